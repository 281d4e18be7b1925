// PurchaseOrderMoreButton: the more menu of the purchase order dialog's action row: discount,
// e-mail, PDF, message history, addresses, the reserve-after date, labels, return to supplier,
// the status steps, archive and delete. The entries follow the holder's state; every action
// reads the state when it runs.
#pragma once

#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_options.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseOrderOpenCubit;
struct PurchaseOrderOpenState;

class PurchaseOrderMoreButton final : public GlobalButtonOptions {
    Q_OBJECT
public:
    // The holder outlives the button.
    explicit PurchaseOrderMoreButton(PurchaseOrderOpenCubit *cubit, QWidget *parent = nullptr);

    // The actions behind the entries.
    QCoro::Task<> openEmail();
    QCoro::Task<> openMessageHistory();
    QCoro::Task<> changeReserveAfter();
    QCoro::Task<> openLabelPrint();
    QCoro::Task<> createRma();
    QCoro::Task<> complete();
    QCoro::Task<> archive();
    QCoro::Task<> deleteOrder();

private:
    void refresh();
    QList<GlobalButtonOptionsItem> entries(const PurchaseOrderOpenState &s);
    // Asks with the confirmation of that kind; true only on an explicit yes while this button
    // still shows the same purchase order and the rule still allows the step.
    QCoro::Task<bool> confirmed(GlobalConfirmDialogType type, QWidget *body,
                                bool (PurchaseOrderOpenState::*stillAllowed)() const);

    PurchaseOrderOpenCubit *cubit_;
};

} // namespace palvik
