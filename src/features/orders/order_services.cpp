// The installed order services and the placeholders of the orders' dialogs.
#include "features/orders/order_services.h"

#include "app/app_view_registry.h"

namespace palvik {

namespace {
OrderServices *installed = nullptr;

// Outside the coroutine: g++ 12 cannot take a braced list of literals inside one.
QVariantMap deliverArgs(const Order &order, const std::optional<QString> &deliveryUid) {
    return {{QStringLiteral("orderUid"), order.orderUid}, {QStringLiteral("deliveryUid"), deliveryUid.value_or(QString())}};
}
} // namespace

OrderServices *OrderServices::current() {
    static OrderServices defaults;
    return installed ? installed : &defaults;
}

void OrderServices::install(OrderServices *services) { installed = services; }

QCoro::Task<std::optional<Order>> OrderServices::openOrderDeliverDialog(QWidget *from, Order order,
                                                                        std::optional<QString> deliveryUid) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderDeliverDialog"), order.orderNumber,
                                                    deliverArgs(order, deliveryUid));
    co_return std::nullopt;
}

} // namespace palvik
