// The sale delivery area's services and their placeholders.
#include "features/delivery/delivery_services.h"

#include "app/app_view_registry.h"
#include "features/delivery/set_customer_address_as_delivery_address_dialog.h"
#include "features/sale/change_delivery/order_item_change_delivery_dialog.h"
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

QCoro::Task<> DeliveryServices::openSetCustomerAddressAsDeliveryAddressDialog(QWidget *from, OrderAddress,
                                                                               QList<OrderDeliveryWithDetails>) {
    co_await AppViewRegistry::instance().openDialog(
        from, QStringLiteral("SetCustomerAddressAsDeliveryAddressDialog"),
        AppLocalizations::current().setCustomerAddressAsDeliveryAddressDialogTitle());
}

DeliveryServicesImpl::~DeliveryServicesImpl() {
    if (DeliveryServices::current() == this) DeliveryServices::install(nullptr);
}

QCoro::Task<std::optional<OrderItemChangeDeliveryResult>>
DeliveryServicesImpl::openOrderItemChangeDeliveryDialog(QWidget *from, OrderItemChangeDeliveryDialogArgs args) {
    co_return co_await OrderItemChangeDeliveryDialog::open(from, std::move(args));
}

QCoro::Task<> DeliveryServicesImpl::openSetCustomerAddressAsDeliveryAddressDialog(
    QWidget *from, OrderAddress customerAddress, QList<OrderDeliveryWithDetails> deliveries) {
    co_await SetCustomerAddressAsDeliveryAddressDialog::open(from, std::move(customerAddress), std::move(deliveries));
}

DeliveryServices *DeliveryServices::current() { return installed; }
void DeliveryServices::install(DeliveryServices *services) { installed = services; }

DeliveryServices &DeliveryServices::get() {
    static DeliveryServices placeholders;
    return installed ? *installed : placeholders;
}

} // namespace palvik
