// The orders area's services and their placeholders.
#include "features/orders/order_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

#include <QLabel>

namespace palvik {

namespace {
OrderServices *installed = nullptr;

// Outside the coroutine: g++ 12 cannot take a braced list of literals inside one.
QVariantMap deliverArgs(const Order &order, const std::optional<QString> &deliveryUid) {
    return {{QStringLiteral("orderUid"), order.orderUid}, {QStringLiteral("deliveryUid"), deliveryUid.value_or(QString())}};
}
} // namespace

QCoro::Task<std::optional<bool>> OrderServices::onOpenOrderDetailsDialog(QWidget *from, Order order,
                                                                         OrderDetailsOpenOptions) {
    QVariantMap args;
    args.insert(QStringLiteral("orderUid"), order.orderUid);
    args.insert(QStringLiteral("storeUid"), order.storeUid);
    const QString title = AppLocalizations::current().order() + u' ' + order.orderNumber;
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderDetailsOpenDialog"), title,
                                                    std::move(args));
    co_return std::nullopt;
}

QWidget *OrderServices::createSoldNotDeliveredOrderSearchView(QWidget *parent) {
    return AppViewRegistry::instance().buildPage(QStringLiteral("SoldNotDeliveredPage"),
                                                 AppLocalizations::current().soldNotDelivered(), parent);
}

QCoro::Task<std::optional<Order>> OrderServices::openOrderDeliverDialog(QWidget *from, Order order,
                                                                        std::optional<QString> deliveryUid) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderDeliverDialog"), order.orderNumber,
                                                    deliverArgs(order, deliveryUid));
    co_return std::nullopt;
}

OrderDeliveryTileHandle OrderServices::createOrderDeliveryTile(OrderRepository &, TimeslotRepository &,
                                                               OrderDeliveryTileArgs) {
    return nullptr;
}

QCoro::Task<> OrderServices::openOrderReceiptPrintOrderView(QWidget *from, Order order, QString printerUid,
                                                            OrderPrintTypeENUM, std::optional<QString> receiptUid) {
    QVariantMap args;
    args.insert(QStringLiteral("orderUid"), order.orderUid);
    args.insert(QStringLiteral("printerUid"), printerUid);
    args.insert(QStringLiteral("receiptUid"), receiptUid.value_or(QString()));
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderReceiptPrintOrderView"),
                                                    AppLocalizations::current().print(), std::move(args));
}

QCoro::Task<> OrderServices::openOrderReceiptSendToEmailView(QWidget *from, Order order, OrderEmailTypeENUM,
                                                             std::optional<QString> receiptUid) {
    QVariantMap args;
    args.insert(QStringLiteral("orderUid"), order.orderUid);
    args.insert(QStringLiteral("receiptUid"), receiptUid.value_or(QString()));
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderReceiptSendReceiptToEmailView"),
                                                    AppLocalizations::current().sendToEmail(), std::move(args));
}

bool OrderServices::showPrintReceiptButton(QWidget *, const Order &, std::optional<QString>) { return false; }
bool OrderServices::showPrintGiftcardButton(QWidget *, const Order &) { return false; }

QCoro::Task<bool> OrderServices::printOrderAsPdf(QWidget *, Order, std::optional<QString>, bool) { co_return false; }

OrderServices *OrderServices::current() { return installed; }
void OrderServices::install(OrderServices *services) { installed = services; }

OrderServices &OrderServices::get() {
    static OrderServices placeholders;
    return installed ? *installed : placeholders;
}

} // namespace palvik
