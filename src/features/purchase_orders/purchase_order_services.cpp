// The purchasing area's services and their defaults.
#include "features/purchase_orders/purchase_order_services.h"

namespace palvik {

namespace {
PurchaseOrderServices *installed = nullptr;
} // namespace

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrderServices::addPurchaseOrderItemWithReservation(
    PurchaseOrderItemWithReservation, std::function<void(const PurchaseOrder &, const QString &)>,
    PurchaseOrder, QString) {
    co_return std::nullopt;
}

QCoro::Task<std::optional<bool>>
PurchaseOrderServices::reserveOrderItemOnPurchaseOrderItem(QString, QString, QString, QString) {
    co_return std::nullopt;
}

PurchaseOrderServices *PurchaseOrderServices::current() { return installed; }
void PurchaseOrderServices::install(PurchaseOrderServices *services) { installed = services; }

PurchaseOrderServices &PurchaseOrderServices::get() {
    static PurchaseOrderServices defaults;
    return installed ? *installed : defaults;
}

} // namespace palvik
