// The sale delivery area's services and their placeholders.
#include "features/delivery/delivery_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {
DeliveryServices *installed = nullptr;
}

bool isDeliveryShown(const OrderDelivery &delivery, const QSet<QString> &deliveryUids) {
    return delivery.deliveryState != DeliveryStateENUM::delivered || deliveryUids.contains(delivery.deliveryUid);
}

QCoro::Task<std::optional<OrderItemChangeDeliveryResult>>
DeliveryServices::openOrderItemChangeDeliveryDialog(QWidget *from, OrderItemChangeDeliveryDialogArgs args) {
    QVariantMap values;
    values.insert(QStringLiteral("orderUid"), args.order.orderUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderItemChangeDeliveryDialog"),
                                                    AppLocalizations::current().itemFlow(), std::move(values));
    co_return std::nullopt;
}

DeliveryServices *DeliveryServices::current() { return installed; }
void DeliveryServices::install(DeliveryServices *services) { installed = services; }

DeliveryServices &DeliveryServices::get() {
    static DeliveryServices placeholders;
    return installed ? *installed : placeholders;
}

} // namespace palvik
