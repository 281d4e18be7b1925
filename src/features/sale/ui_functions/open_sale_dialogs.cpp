// The sale's dialogs opened by name through the view registry, and the activation code.
#include "features/sale/ui_functions/open_sale_dialogs.h"

#include "features/sale/features/send_to_email/order_send_to_email_dialog.h"
#include "features/sale/features/order_handling/add_order_handling_dialog.h"
#include "features/sale/start_unawaited.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "features/sale/features/digital_product/digital_product_activation_code_dialog.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

QCoro::Task<> openOpenSaleDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OpenSaleDialog"),
                                                    AppLocalizations::current().sale());
}

QCoro::Task<> openOrderItemChangePriceDialog(QWidget *from, OrderItem line) {
    QVariantMap args;
    args.insert(QStringLiteral("orderItemUid"), line.orderItemUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderItemChangePriceDialog"),
                                                    AppLocalizations::current().price(), std::move(args));
}

QCoro::Task<> onOpenCreateOfferDialog(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().order.data) co_return;
    QVariantMap args;
    args.insert(QStringLiteral("orderUid"), scope->saleCubit().state().order.data->orderUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CreateOfferDialog"),
                                                    AppLocalizations::current().createOffer(), std::move(args));
}

namespace {

// The open order's uid for a dialog opened by name; empty without one.
QVariantMap openOrderArgs(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    QVariantMap args;
    if (scope && scope->saleCubit().state().order.data)
        args.insert(QStringLiteral("orderUid"), scope->saleCubit().state().order.data->orderUid);
    return args;
}

} // namespace

QCoro::Task<> openSaleDiscountDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SaleDiscountDialog"),
                                                    AppLocalizations::current().discount(), openOrderArgs(from));
}

QCoro::Task<> openOrderSendToEmailDialog(QWidget *from) { co_await OrderSendToEmailDialog::open(from); }

QCoro::Task<> openOfferChangeExpirationDateDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OfferChangeExpirationDateDialog"),
                                                    AppLocalizations::current().orderOfferChangeExpirationDateLabel(),
                                                    openOrderArgs(from));
}

QCoro::Task<> onOpenAddOrderHandlingDialog(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    // The dialog follows the read; it need not wait for it.
    startUnawaited(scope->saleCubit().onFetchHandlings(), from);
    co_await AddOrderHandlingDialog::open(from);
}

QCoro::Task<> onRequestDigitalProductActivationCode(QWidget *from, OrderItem line) {
    QPointer<QWidget> screen(from);
    const std::optional<QString> code = co_await DigitalProductActivationCodeDialog::open(from, line);
    if (!code || !screen) co_return;
    AppScope *scope = AppScope::of(screen);
    if (!scope) co_return;
    co_await scope->saleCubit().onUpdateDigitalProductActivationCode(*code, std::move(line));
}

} // namespace palvik
