// PurchaseOrderServicesImpl: the purchasing area's own services, installed at start-up (the
// purchase order search picker, lines added with their reservations); what is not built yet
// stays with the defaults. And the registration of the area's views by name.
#pragma once

#include "features/purchase_orders/purchase_order_services.h"

#include <QPointer>

namespace palvik {

class AppScope;

class PurchaseOrderServicesImpl final : public PurchaseOrderServices {
public:
    explicit PurchaseOrderServicesImpl(AppScope &scope);
    ~PurchaseOrderServicesImpl() override;

    QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
    openPurchaseOrderItemsForProductDialog(QWidget *from, PurchaseOrderItemsForProductDialogArgs args) override;
    // The preset's list with its filter button.
    QCoro::Task<std::optional<PurchaseOrder>> openPurchaseOrderSearchDialog(QWidget *from,
                                                                            PurchaseOrderSearchDialogArgs args) override;
    // The creation dialog; the created order, which the caller carries on with.
    QCoro::Task<std::optional<PurchaseOrder>> openCreatePurchaseOrderDialog(QWidget *from) override;
    QCoro::Task<std::optional<PurchaseOrder>>
    addPurchaseOrderItemWithReservation(PurchaseOrderItemWithReservation reservation,
                                        std::function<void(const PurchaseOrder &, const QString &)> onAdded,
                                        PurchaseOrder purchaseOrder, QString tenantUid) override;
    QCoro::Task<std::optional<bool>> reserveOrderItemOnPurchaseOrderItem(QString orderItemUid, QString salesOrderUid,
                                                                         QString purchaseOrderItemUid,
                                                                         QString tenantUid) override;
    // The purchase order dialog.
    QCoro::Task<std::optional<PurchaseOrderDialogResult>>
    onOpenPurchaseOrderEditDialog(QWidget *from, QString purchaseOrderUid, QString storeUid) override;

private:
    QPointer<AppScope> scope_;
};

// "PurchaseOrderDialog" (see registerPurchaseOrderDialogView), "PurchaseOrderSearchDialog" (args "title", "preset": "purchase", "rma" or "receivement") and
// "PurchaseOrderItemsForProductDialog" (args "productUid", "name", "storeUid"); once at start.
void registerPurchaseOrderViews();

} // namespace palvik
