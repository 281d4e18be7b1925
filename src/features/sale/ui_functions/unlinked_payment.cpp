// onUnlinkedPayment.
#include "features/sale/ui_functions/unlinked_payment.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/time_source.h"
#include "core/ui/route_host.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "data/models/order/order_create.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_services.h"
#include "features/payment/payment_services.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <memory>

namespace palvik {

namespace {

// A payment order lives one day; the payment takes it over within that time.
constexpr qint64 paymentOrderLifetimeSeconds = 86400;

OrderCreate paymentOrderCreate(const Customer &customer, const std::optional<CustomerContact> &contact,
                               const QString &reference) {
    OrderCreate create;
    create.customerUid = customer.customerUid;
    if (contact) create.customerContactUid = contact->customerContactUid;
    create.customerAddress = customer.toOrderAddressCreate();
    create.note = reference;
    create.type = OrderTypeENUM::payment;
    create.overrideValidUntil = TimeSource::current().nowUtc().addSeconds(paymentOrderLifetimeSeconds);
    return create;
}

// Deletes the payment order unless a payment was taken on it: the order is read again first, so
// that a part payment made before the payment dialog closed is never thrown away with it.
QCoro::Task<> deletePaymentOrderIfUnpaid(QPointer<QWidget> from, OrderRepository &orders, Order order,
                                         QString tenantUid) {
    try {
        const Order current = co_await orders.getOrder(order.orderUid, order.storeUid, tenantUid);
        if (!current.settlements.isEmpty()) co_return;
        co_await orders.deleteOrder(order.orderUid, order.storeUid, tenantUid);
    } catch (...) {
        if (from) GlobalBanner::showErrorBanner(exceptionMessage(std::current_exception()));
    }
}

} // namespace

QCoro::Task<> onUnlinkedPayment(QWidget *fromWidget) {
    QPointer<QWidget> from(fromWidget);
    AppScope *scope = AppScope::of(fromWidget);
    if (!scope) co_return;
    QPointer<AppScope> scopeRef(scope);
    const AppLocalizations &l10n = AppLocalizations::current();

    // The search answers through its add action only.
    auto chosen = std::make_shared<std::optional<Customer>>();
    CustomerSearchDialogArgs search;
    search.dialogTitle = l10n.selectCustomer();
    search.updatesOpenSale = false;
    // Add closes the search by itself; a customer created there is taken as well.
    search.onAddActionPressed = [chosen](Customer customer) { *chosen = std::move(customer); };
    search.onCustomerCreated = [chosen](QWidget *context, Customer customer) {
        *chosen = std::move(customer);
        if (Route *route = Route::of(context)) route->dismiss();
    };
    co_await CustomerServices::current()->openCustomerSearchDialog(fromWidget, std::move(search));
    if (!from || !scopeRef || !*chosen) co_return;
    const Customer customer = **chosen;

    std::optional<CustomerContact> contact;
    if (customer.isCompanyOrB2B()) {
        contact = co_await CustomerServices::current()->onSelectCompanyCustomerContact(from, customer);
        if (!from || !scopeRef) co_return;
    }

    GlobalTextareaDialogArgs referenceArgs;
    referenceArgs.singleLine = true;
    const std::optional<TextareaDialogResult> reference =
        co_await GlobalTextareaDialog::open(from, l10n.reference(), std::move(referenceArgs));
    if (!from || !scopeRef || !reference || reference->text.trimmed().isEmpty()) co_return;

    DeviceManager &device = scopeRef->deviceManager();
    const QString tenantUid = device.tenantUid();
    OrderRepository &orders = scopeRef->repositories().orderRepository();
    std::optional<Order> order;
    {
        LoadingOverlayScope overlay(from.data());
        try {
            OrderCreate create = paymentOrderCreate(customer, contact, reference->text);
            order = co_await orders.createOrder(std::move(create), device.storeUid(), tenantUid);
        } catch (...) {
            if (from) GlobalBanner::showErrorBanner(exceptionMessage(std::current_exception()));
            co_return;
        }
        if (!from || !scopeRef) {
            try {
                co_await orders.deleteOrder(order->orderUid, order->storeUid, tenantUid);
            } catch (...) {
                // The screen is gone; nobody to tell.
            }
            co_return;
        }
    }

    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::unlinkedPayment;
    options.order = *order;
    options.unlinkedPaymentInfo = UnlinkedPaymentInfo{reference->text, customer, contact};
    PaymentServices *payment = PaymentServices::current();
    std::optional<bool> paid;
    if (payment) paid = co_await payment->onOpenPaymentDialog(from, std::move(options));
    if (paid == true) co_return;
    if (!scopeRef) co_return;
    co_await deletePaymentOrderIfUnpaid(from, orders, *order, tenantUid);
}

} // namespace palvik
