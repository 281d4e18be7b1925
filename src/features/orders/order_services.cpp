// The orders area's services and their placeholders.
#include "features/orders/order_services.h"

#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "features/orders/receipt_details/receipt_details_dialog_args.h"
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

QCoro::Task<std::optional<Order>> OrderServices::onOpenOrderSearchParked(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderSearchParked"),
                                                    AppLocalizations::current().parked());
    co_return std::nullopt;
}

QCoro::Task<std::optional<Order>> OrderServices::onOpenOrderSearchConfirmed(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderSearchConfirmed"),
                                                    AppLocalizations::current().confirmed());
    co_return std::nullopt;
}

QCoro::Task<> OrderServices::onOpenOrderSearchSettled(QWidget *from, std::optional<QString> initialSearchText) {
    QVariantMap args;
    args.insert(QStringLiteral("initialSearchText"), initialSearchText.value_or(QString()));
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderSearchSettled"),
                                                    AppLocalizations::current().settled(), std::move(args));
}

QCoro::Task<> OrderServices::onOpenOrderSearchSoldNotDelivered(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderSearchSoldNotDelivered"),
                                                    AppLocalizations::current().soldNotDelivered());
}

OrderDeliveryTileHandle OrderServices::createOrderDeliveryTile(OrderRepository &, TimeslotRepository &,
                                                               OrderDeliveryTileArgs) {
    return nullptr;
}

namespace {
QVariantMap copyArgs(const Order &order, const std::optional<QString> &receiptUid) {
    return {{QStringLiteral("orderUid"), order.orderUid}, {QStringLiteral("receiptUid"), receiptUid.value_or(QString())}};
}

// The device's printers; none known before the device is read.
const DeviceInfo *deviceInfo() {
    try {
        return &DeviceManager::instance().deviceInfo();
    } catch (...) {
        return nullptr;
    }
}
} // namespace

QCoro::Task<> OrderServices::openOrderReceiptPrintOrderView(QWidget *from, Order order, QString printerUid,
                                                            OrderPrintTypeENUM type, std::optional<QString> receiptUid) {
    QVariantMap args = copyArgs(order, receiptUid);
    args.insert(QStringLiteral("printerUid"), printerUid);
    args.insert(QStringLiteral("type"), int(type));
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderReceiptPrintOrderView"),
                                                    AppLocalizations::current().print(), std::move(args));
}

QCoro::Task<> OrderServices::openOrderReceiptSendToEmailView(QWidget *from, Order order, OrderEmailTypeENUM type,
                                                             std::optional<QString> receiptUid) {
    QVariantMap args = copyArgs(order, receiptUid);
    args.insert(QStringLiteral("type"), int(type));
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderReceiptSendReceiptToEmailView"),
                                                    AppLocalizations::current().sendToEmail(), std::move(args));
}

bool OrderServices::showPrintReceiptButton(QWidget *, const Order &order, std::optional<QString> receiptUid) {
    const DeviceInfo *device = deviceInfo();
    if (!device || !device->hasReceiptPrinter()) return false;
    if (receiptUid && !receiptUid->isEmpty()) return true;
    const bool invoiced = std::any_of(order.settlements.cbegin(), order.settlements.cend(), [](const Settlement &s) {
        return s.isComplete() &&
               (s.settlementCode == SettlementCodeENUM::invoice || s.settlementCode == SettlementCodeENUM::twoInvoice);
    });
    return order.settleState == OrderSettleStateENUM::complete && !invoiced;
}

bool OrderServices::showPrintGiftcardButton(QWidget *, const Order &order) {
    const DeviceInfo *device = deviceInfo();
    return device && device->hasGiftcardBarcodePrinter() && order.hasDeliveredTeskalGiftcard();
}

QCoro::Task<bool> OrderServices::printOrderAsPdf(QWidget *from, Order order, std::optional<QString> receiptUid,
                                                 bool ignoreReceiptScope) {
    const std::optional<QString> scope = ignoreReceiptScope ? std::nullopt : receiptUid;
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderPrintAsPdf"),
                                                    AppLocalizations::current().print(), copyArgs(order, scope));
    co_return false;
}

QCoro::Task<std::optional<ReceiptDetailsDialogResult>>
OrderServices::openReceiptDetailsDialog(QWidget *from, ReceiptDetailsDialogArgs args) {
    QVariantMap map = copyArgs(args.order, args.receipt.orderReceiptUid);
    map.insert(QStringLiteral("readOnly"), args.readOnly);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ReceiptDetailsDialog"),
                                                    AppLocalizations::current().receipt(), std::move(map));
    co_return std::nullopt;
}

QCoro::Task<std::optional<Order>> OrderServices::openOrderCreditDialog(QWidget *from, Order order) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderCreditDialog"),
                                                    AppLocalizations::current().returnOrExchange(),
                                                    copyArgs(order, std::nullopt));
    co_return std::nullopt;
}

QCoro::Task<std::optional<OrderReceiptsDialogResult>> OrderServices::openOrderReceiptsDialog(QWidget *from,
                                                                                            Order order) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderReceiptsDialog"),
                                                    AppLocalizations::current().receipts(), copyArgs(order, std::nullopt));
    co_return std::nullopt;
}

OrderServices *OrderServices::current() { return installed; }
void OrderServices::install(OrderServices *services) { installed = services; }

OrderServices &OrderServices::get() {
    static OrderServices placeholders;
    return installed ? *installed : placeholders;
}

} // namespace palvik
