// The installed service case services and their defaults.
#include "features/service/service_case_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

#include <QWidget>

namespace palvik {

namespace {
ServiceCaseServices *installed = nullptr;
}

QList<ServiceOrderSaleLineCase> serviceOrderSaleLineCases(const QList<OrderItem> &orderItems) {
    QList<ServiceOrderSaleLineCase> out;
    for (const OrderItem &item : orderItems)
        for (const OrderItemServiceItem &s : item.serviceItems) {
            const bool seen = std::any_of(out.cbegin(), out.cend(),
                                          [&](const ServiceOrderSaleLineCase &c) { return c.serviceOrderUid == s.serviceOrderUid; });
            if (!seen) out << ServiceOrderSaleLineCase{s.serviceOrderUid, s.serviceNumber};
        }
    return out;
}

ServiceCaseServices *ServiceCaseServices::current() {
    static ServiceCaseServices defaults;
    return installed ? installed : &defaults;
}

void ServiceCaseServices::install(ServiceCaseServices *services) { installed = services; }

QWidget *ServiceCaseServices::createServiceOrderSaleCasesWidget(QWidget *parent, QString, Qt::Orientation,
                                                                QWidget *shortcutHint) {
    delete shortcutHint;
    return new QWidget(parent);
}

QCoro::Task<> ServiceCaseServices::onOpenServiceOrderSaleLineCase(QWidget *from, QList<OrderItem> orderItems) {
    const QList<ServiceOrderSaleLineCase> cases = serviceOrderSaleLineCases(orderItems);
    if (cases.isEmpty()) co_return;
    QVariantMap args;
    args.insert(QStringLiteral("serviceOrderUid"), cases.first().serviceOrderUid);
    args.insert(QStringLiteral("readOnly"), true);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ServiceOrderDialog"),
                                                    AppLocalizations::current().service(), std::move(args));
}

bool ServiceCaseServices::serviceOrderSaleOffersHandOut(const Order &order, const QString &storeUid,
                                                        bool tenantHasServiceExtension) {
    return tenantHasServiceExtension && order.settleState == OrderSettleStateENUM::complete &&
           !order.storeUid.isEmpty() && order.storeUid == storeUid;
}

ServiceOrderHandOutOffersWidget *ServiceCaseServices::createServiceOrderHandOutOffersWidget(QWidget *parent,
                                                                                            ServiceOrderHandOutOffersArgs) {
    return new ServiceOrderHandOutOffersWidget(parent);
}

QCoro::Task<bool> ServiceCaseServices::onHandOutServiceOrder(QWidget *from, ServiceOrderHandOutOffer offer) {
    QVariantMap args;
    args.insert(QStringLiteral("serviceOrderUid"), offer.serviceOrderUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ServiceOrderHandOutDialog"),
                                                    AppLocalizations::current().service(), std::move(args));
    co_return false;
}

std::optional<QString> ServiceCaseServices::serviceOrderUidForSale(const QString &) { return std::nullopt; }

void ServiceCaseServices::onSaleLeft(const QString &) {}

QCoro::Task<> ServiceCaseServices::onReturnToServiceOrder(QWidget *from, QString serviceOrderUid) {
    QVariantMap args;
    args.insert(QStringLiteral("serviceOrderUid"), serviceOrderUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ServiceOrderDialog"),
                                                    AppLocalizations::current().service(), std::move(args));
}

QList<QString> ServiceCaseServices::openServiceOrderUids() const { return {}; }

QWidget *ServiceCaseServices::createCustomerCasesTable(QWidget *parent, QString, QString, std::function<void()>,
                                                      FocusNode *, QString, std::function<void()>) {
    return AppViewRegistry::instance().buildPage(QStringLiteral("ServiceOrderCaseCustomerCasesTableWidget"),
                                                 AppLocalizations::current().serviceMenuServiceOrders(), parent);
}

} // namespace palvik
