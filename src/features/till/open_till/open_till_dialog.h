// OpenTillDialog: starts the till day: the float typed or counted with the counting help, then
// the opening through the till state holder; a till without a cash drawer opens at once with 0.
// Its content follows the till data: loading, the two error views, or the form.
#pragma once

#include "data/models/till/till_cash_report.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonPrimary;
class GlobalButtonText;
class TillCubit;
struct Till;
struct TillState;

class OpenTillDialog : public QWidget {
    Q_OBJECT
public:
    // withForm: false for the invisible dialog of a till without a cash drawer.
    OpenTillDialog(TillCubit &till, bool withForm, bool drawerWithControl, QWidget *parent = nullptr);

    // True once the till is open; none when the dialog was left.
    static QCoro::Task<std::optional<bool>> open(QWidget *from);

    // The form's parts while the form shows, else null.
    GlobalAmountTextFieldWidget *amountField() const { return amount_; }
    GlobalButtonText *countButton() const { return count_; }
    GlobalButtonText *drawerButton() const { return drawer_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    QWidget *content() const { return current_; }
    const QList<CashDetail> &countedLines() const { return counted_; }

    void submit();
    QCoro::Task<> openCountingHelp();
    // Leaves the sale's open order (parked or confirmed), then links the device to a till.
    QCoro::Task<> connectToTill();

private:
    enum class View { none, loading, tillNotFound, error, form };
    void onTill(const TillState &previous, const TillState &current);
    void show(View view, const TillState &state);
    QWidget *buildForm();

    TillCubit &till_;
    bool withForm_;
    bool drawerWithControl_;
    View view_ = View::none;
    bool connecting_ = false;
    QPointer<QWidget> current_;
    GlobalAmountTextFieldWidget *amount_ = nullptr;
    GlobalButtonText *count_ = nullptr;
    GlobalButtonText *drawer_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
    QList<CashDetail> counted_;
};

} // namespace palvik
