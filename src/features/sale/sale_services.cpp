// The installed sale services and the placeholders of the sale's dialogs not built yet.
#include "features/sale/sale_services.h"

#include "app/app_view_registry.h"
#include "features/customers/customer_services.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {
SaleServices *installed = nullptr;

// Outside the coroutines: g++ 12 cannot take a braced list of literals inside one.
QVariantMap argsOf(const QString &key, const QVariant &value) { return {{key, value}}; }
} // namespace

SaleServices *SaleServices::current() { return installed; }
void SaleServices::install(SaleServices *services) { installed = services; }

namespace {
QCoro::Task<> exchangeNotePlaceholder(QWidget *from, Order order, QString printerUid, QString receiptUid) {
    QVariantMap args = argsOf(QStringLiteral("orderUid"), order.orderUid);
    args.insert(QStringLiteral("printerUid"), printerUid);
    args.insert(QStringLiteral("receiptUid"), receiptUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ExchangeNotePrintDialog"),
                                                    AppLocalizations::current().printActionExchangeNote(),
                                                    std::move(args));
}
} // namespace

QCoro::Task<> SaleServices::openExchangeNotePrintDialog(QWidget *from, Order order, QString printerUid,
                                                        QString receiptUid) {
    co_await exchangeNotePlaceholder(from, std::move(order), std::move(printerUid), std::move(receiptUid));
}

QCoro::Task<> onOpenExchangeNotePrintDialog(QWidget *from, Order order, QString printerUid, QString receiptUid) {
    if (SaleServices *sale = SaleServices::current()) {
        co_await sale->openExchangeNotePrintDialog(from, std::move(order), std::move(printerUid), std::move(receiptUid));
        co_return;
    }
    co_await exchangeNotePlaceholder(from, std::move(order), std::move(printerUid), std::move(receiptUid));
}

QCoro::Task<> SaleServices::onRefreshOrder() { co_return; }
QCoro::Task<> SaleServices::onOrderSettled() { co_return; }
QCoro::Task<> SaleServices::onOrderConfirmed() { co_return; }
QCoro::Task<> SaleServices::onParkOrConfirmOrder(QWidget *) { co_return; }
QCoro::Task<> SaleServices::onOpenOrder(QWidget *, Order, std::optional<bool>, bool) { co_return; }
QCoro::Task<> SaleServices::onOrderDeleted() { co_return; }

QCoro::Task<> SaleServices::onCustomerAdded(Customer) { co_return; }
QCoro::Task<> SaleServices::onCustomerContactAdded(CustomerContact) { co_return; }
QCoro::Task<> SaleServices::onSetCustomerAddressAsDeliveryAddress(QList<QString>) { co_return; }

QCoro::Task<> SaleServices::onAddCustomer(QWidget *) { co_return; }

QCoro::Task<> SaleServices::onOpenOrderItemEditSerialNumberDialog(QWidget *from, OrderItem item) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SerialnumberInputDialog"), item.name,
                                                    argsOf(QStringLiteral("orderItemUid"), item.orderItemUid));
}

QCoro::Task<std::optional<CustomerMissingDialogResultENUM>>
SaleServices::openCustomerRequirementsMissingInfoDialog(QWidget *from, QList<OrderItem>, bool prePayment) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CustomerRequirementsMissingInfoDialog"),
                                                    AppLocalizations::current().customer(),
                                                    argsOf(QStringLiteral("prePayment"), prePayment));
    co_return std::nullopt;
}

QCoro::Task<bool> SaleServices::onCheckCustomerRequiredForCentralWarehouse(QWidget *from) {
    const std::optional<Order> order = saleState().order.data;
    if (!order || order->hasCustomer() || !order->hasOrderItemsFromCentralWarehouse()) co_return true;
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SelectCustomerDialog"),
                                                    AppLocalizations::current().customer());
    co_return false;
}

QCoro::Task<bool> SaleServices::onRequestCustomerConsent(QWidget *from, Order order) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CustomerConsentDialog"),
                                                    AppLocalizations::current().customer(),
                                                    argsOf(QStringLiteral("orderUid"), order.orderUid));
    co_return false;
}

QCoro::Task<std::optional<Order>> SaleServices::openChangeOfferToOrderDialog(QWidget *from, QString orderUid) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ChangeOfferToOrderDialog"),
                                                    AppLocalizations::current().changeToOrder(),
                                                    argsOf(QStringLiteral("orderUid"), orderUid));
    co_return std::nullopt;
}

} // namespace palvik
