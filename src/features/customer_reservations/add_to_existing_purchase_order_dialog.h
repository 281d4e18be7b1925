// AddToExistingPurchaseOrderDialog: runs the addition of purchase requests to an existing
// purchase order. It shows a working indicator while the addition runs (it cannot be closed
// then), the error view with a retry when it failed, and closes with the result once it is done.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/customer_reservations/add_to_existing_purchase_order_cubit.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalErrorWidget;

class AddToExistingPurchaseOrderDialog final : public GlobalDialog {
    Q_OBJECT
public:
    // Takes the holder.
    explicit AddToExistingPurchaseOrderDialog(AddToExistingPurchaseOrderCubit *cubit,
                                              QWidget *parent = nullptr);
    ~AddToExistingPurchaseOrderDialog() override;

    // Exactly one of orderLinesToAdd and productsToAdd is given. None when the dialog was closed
    // without a result. Throws AppException without an application scope above from.
    static QCoro::Task<std::optional<AddToExistingPurchaseOrderResult>>
    open(QWidget *from, PurchaseOrder purchaseOrder,
         std::optional<QList<PurchaseRequestOrderLine>> orderLinesToAdd = {},
         std::optional<QList<PurchaseRequestProduct>> productsToAdd = {});

    AddToExistingPurchaseOrderCubit *cubit() const { return cubit_; }
    // Null unless the addition failed.
    GlobalErrorWidget *errorView() const { return error_; }

private:
    AddToExistingPurchaseOrderDialog(std::shared_ptr<QPointer<AddToExistingPurchaseOrderDialog>> self,
                                     AddToExistingPurchaseOrderCubit *cubit, QWidget *parent);
    static GlobalDialogArgs frame(std::shared_ptr<QPointer<AddToExistingPurchaseOrderDialog>> self);
    // Closing is refused while the addition runs.
    void onClosing();
    void showLook();

    AddToExistingPurchaseOrderCubit *cubit_;
    QPointer<QWidget> content_;
    GlobalErrorWidget *error_ = nullptr;
    std::optional<AsyncStatus> look_;
};

} // namespace palvik
