// TillStatusDialog: the cashier's door to the till day: the device's till with its status, and
// by that status the actions to open it, close it, take cash out, open the drawer and, in stores
// that reconcile cash per store, see the store's tills. It shows and drives the till state holder.
#pragma once

#include "data/models/till/till.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonSecondary;
class TillCubit;
struct TillState;

class TillStatusDialog : public QWidget {
    Q_OBJECT
public:
    // reconcilesPerStore: the store setting; till: the device's till (its cash drawer).
    TillStatusDialog(TillCubit &till, bool reconcilesPerStore, Till deviceTill, QWidget *parent = nullptr);

    // Ends when the dialog closes.
    static QCoro::Task<> open(QWidget *from);

    // The current view's parts; null where the view has none.
    QWidget *content() const { return content_; }
    GlobalButtonPrimary *primaryButton() const { return primary_; }
    GlobalButtonSecondary *drawerButton() const { return drawer_; }
    GlobalButtonSecondary *storeTillsButton() const { return storeTills_; }
    GlobalButtonSecondary *withdrawalButton() const { return withdrawal_; }

    void onOpenTillPressed();
    QCoro::Task<> onCloseTillPressed();
    QCoro::Task<> onOpenCashWithdrawalPressed();

private:
    void onTill(const TillState &state);
    QWidget *buildStatusView(const TillState &state);
    QCoro::Task<> connectToTill();
    // Closes the dialog's route; the widget to open what follows from, which outlives it.
    QWidget *closeDialog();

    TillCubit &till_;
    bool reconcilesPerStore_;
    Till deviceTill_;
    bool busy_ = false;
    QPointer<QWidget> content_;
    GlobalButtonPrimary *primary_ = nullptr;
    GlobalButtonSecondary *drawer_ = nullptr;
    GlobalButtonSecondary *storeTills_ = nullptr;
    GlobalButtonSecondary *withdrawal_ = nullptr;
};

} // namespace palvik
