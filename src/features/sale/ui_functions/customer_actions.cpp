// The sale's customer actions and the customer checks before payment.
#include "features/sale/ui_functions/customer_actions.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/rich_text_builder.h"
#include "features/address/address_form_data.h"
#include "features/customers/customer_services.h"
#include "features/delivery/delivery_services.h"
#include "features/sale/features/customer/guest_customer_options_dialog.h"
#include "features/sale/features/customer_consent/customer_consent_dialog.h"
#include "features/sale/features/customer/order_customer_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QLabel>
#include <QPointer>
#include <memory>

namespace palvik {

namespace {

SaleCubit *saleOf(QWidget *from) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    return scope ? &scope->saleCubit() : nullptr;
}

// The add of a customer: whether it is on the order afterwards, or none when the order it was to
// go on could not be created. The sale's state holder passes that failure on rather than keeping
// it, so it is shown here.
QCoro::Task<std::optional<bool>> addCustomerShowingFailure(QPointer<SaleCubit> sale, Customer customer,
                                                           QPointer<QWidget> screen) {
    if (!sale) co_return false;
    std::exception_ptr failure;
    try {
        const bool added = co_await sale->onCustomerAdded(std::move(customer));
        co_return added;
    } catch (...) {
        failure = std::current_exception();
    }
    if (screen) GlobalBanner::showErrorBanner(exceptionMessage(failure));
    co_return std::nullopt;
}

// The open order's customer address offered for the sale's deliveries, when they have addresses.
QCoro::Task<> offerCustomerAddressForDeliveries(QWidget *from, SaleCubit &sale) {
    const SaleState &state = sale.state();
    if (!state.order.data || !state.hasDeliveries()) co_return;
    const OrderAddress address = state.order.data->customerAddress;
    const QList<OrderDeliveryWithDetails> deliveries = state.deliveries.data.value_or(QList<OrderDeliveryWithDetails>{});
    co_await DeliveryServices::get().openSetCustomerAddressAsDeliveryAddressDialog(from, address, deliveries);
}

// Remembers what the customer search gave, and the add started from it.
struct SearchOutcome {
    std::optional<Customer> customer;
    std::optional<QCoro::Task<std::optional<bool>>> pendingAdd;
};

QCoro::Task<std::optional<bool>> addThenClose(QPointer<SaleCubit> sale, Customer customer, QPointer<QWidget> screen,
                                              QPointer<QWidget> context) {
    const std::optional<bool> added = co_await addCustomerShowingFailure(sale, std::move(customer), screen);
    if (context)
        if (Route *route = Route::of(context); route && route->isPending()) route->dismiss();
    co_return added;
}

QCoro::Task<> onEditGuestCustomer(QWidget *from, OrderAddress guest) {
    QPointer<QWidget> screen(from);
    AddressFormData initial = AddressFormData::fromOrderAddress(guest);
    const QString title = AppLocalizations::current().orderEditGuestCustomerDialogTitle();
    const std::optional<AddressFormData> edited =
        co_await CustomerServices::current()->openAddressFormDialog(from, std::move(initial), title);
    SaleCubit *sale = screen ? saleOf(screen) : nullptr;
    if (!edited || !sale) co_return;
    startUnawaited(sale->onOrderAddressesChanged(*edited), screen);
}

QCoro::Task<> onCreateCustomerProfile(QWidget *from, OrderAddress guest) {
    QPointer<QWidget> screen(from);
    CustomerEditDialogOptions options;
    options.address = AddressFormData::fromOrderAddress(guest);
    const std::optional<Customer> created = co_await CustomerServices::current()->openCustomerEditDialog(from, options);
    SaleCubit *sale = screen ? saleOf(screen) : nullptr;
    if (!created || !sale) co_return;
    startUnawaited([](QPointer<SaleCubit> s, Customer c, QPointer<QWidget> w) -> QCoro::Task<> {
        co_await addCustomerShowingFailure(s, std::move(c), w);
    }(sale, *created, screen));
}

QCoro::Task<> onOpenGuestCustomerDialog(QWidget *from, SaleCubit &sale) {
    QPointer<QWidget> screen(from);
    if (!sale.state().order.data) co_return;
    const OrderAddress guest = sale.state().order.data->customerAddress;
    const std::optional<GuestCustomerOptionENUM> option = co_await GuestCustomerOptionsDialog::open(from);
    if (!screen || !option) co_return;
    if (*option == GuestCustomerOptionENUM::edit) co_await onEditGuestCustomer(screen, guest);
    else co_await onCreateCustomerProfile(screen, guest);
}

} // namespace

bool isCustomerCardText(const QString &text) {
    return text.trimmed().toLower().startsWith(QStringLiteral("cust#"));
}

QCoro::Task<bool> onHandleCustomerScan(QWidget *from, QString text) {
    if (!isCustomerCardText(text)) co_return false;
    QPointer<SaleCubit> sale(saleOf(from));
    if (!sale) co_return false;
    QPointer<QWidget> screen(from);
    const AppLocalizations &t = AppLocalizations::current();
    const QString code = text.trimmed().toUpper();
    std::optional<Customer> found;
    std::exception_ptr failure;
    try {
        found = co_await sale->onFindCustomerExactMatch(code);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (screen) GlobalBanner::showErrorBanner(exceptionMessage(failure));
        co_return true;
    }
    if (!screen || !sale) co_return true;
    if (!found) {
        GlobalBanner::showErrorBanner(t.noCustomersFound());
        co_return true;
    }
    if (sale->state().order.data && sale->state().order.data->hasCustomer()) {
        // The whole sentence, with the name in semi-bold; the name is escaped like every run.
        const QString sentence = t.changeCustomerToConfirmText(found->displayName);
        RichTextBuilder body;
        body.spans = SimpleRichTextX::emphasizing(sentence, {found->displayName}, SimpleRichTextX::semiBold);
        body.addSpaces = false;
        QLabel *label = body.build();
        label->setObjectName(QStringLiteral("changeCustomerBody"));
        GlobalConfirmDialogOpenArgs ask;
        ask.title = t.changeCustomer();
        ask.bodyContent = label;
        const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::yesNo, ask);
        if (!screen || !sale || answer != std::optional<bool>(true)) co_return true;
    }
    // The outcome of this add, not whatever the sale's state shows by now.
    const std::optional<bool> added = co_await addCustomerShowingFailure(sale, *found, screen);
    if (!screen || !added) co_return true;
    if (*added) GlobalBanner::showSuccessBanner(t.customerAddedToOrder());
    else GlobalBanner::showErrorBanner(t.somethingWentWrong());
    co_return true;
}

QCoro::Task<> onAddCustomer(QWidget *from) {
    QPointer<SaleCubit> sale(saleOf(from));
    if (!sale) co_return;
    QPointer<QWidget> screen(from);
    auto outcome = std::make_shared<SearchOutcome>();
    CustomerSearchDialogArgs args;
    args.dialogTitle = AppLocalizations::current().addCustomer();
    args.itemShortcutHints = [] {
        return QList<GlobalShortcutHintTextWidget *>{GlobalShortcutHintTextWidget::add(),
                                                     GlobalShortcutHintTextWidget::showMore()};
    };
    args.onAddActionPressed = [outcome, sale, screen](Customer customer) {
        outcome->customer = customer;
        outcome->pendingAdd = addCustomerShowingFailure(sale, std::move(customer), screen);
    };
    args.onCustomerCreated = [outcome, sale, screen](QWidget *context, Customer customer) {
        outcome->customer = customer;
        outcome->pendingAdd = addThenClose(sale, std::move(customer), screen, context);
    };
    co_await CustomerServices::current()->openCustomerSearchDialog(from, std::move(args));
    // The post check must see the sale with the new customer.
    if (outcome->pendingAdd) {
        QCoro::Task<std::optional<bool>> pending = std::move(*outcome->pendingAdd);
        outcome->pendingAdd.reset();
        co_await std::move(pending);
    }
    if (!screen || !outcome->customer) co_return;
    co_await onAddCustomerPostCheck(screen, *outcome->customer);
}

QCoro::Task<> onAddCustomerPostCheck(QWidget *from, Customer customer) {
    QPointer<QWidget> screen(from);
    const std::optional<CustomerContact> contact =
        co_await CustomerServices::current()->onSelectCompanyCustomerContact(from, std::move(customer));
    QPointer<SaleCubit> sale(screen ? saleOf(screen) : nullptr);
    if (!screen || !sale) co_return;
    if (contact) {
        co_await sale->onCustomerContactAdded(*contact);
        if (!screen || !sale) co_return;
    }
    co_await offerCustomerAddressForDeliveries(screen, *sale);
}

QCoro::Task<> onAddGuestCustomer(QWidget *from) {
    QPointer<QWidget> screen(from);
    const QString title = AppLocalizations::current().orderAddGuestCustomerDialogTitle();
    AddressFormData empty = AddressFormData::empty();
    const std::optional<AddressFormData> address =
        co_await CustomerServices::current()->openAddressFormDialog(from, std::move(empty), title);
    SaleCubit *sale = screen ? saleOf(screen) : nullptr;
    if (!address || !sale) co_return;
    startUnawaited(sale->onOrderAddressesChanged(*address), screen);
}

QCoro::Task<> onOpenOrderCustomerDialog(QWidget *from) {
    QPointer<SaleCubit> sale(saleOf(from));
    if (!sale) co_return;
    if (sale->state().hasGuestCustomer()) {
        co_await onOpenGuestCustomerDialog(from, *sale);
        co_return;
    }
    QPointer<QWidget> screen(from);
    const std::optional<bool> saved = co_await OrderCustomerDialog::open(from);
    if (!screen || !sale || saved != std::optional<bool>(true)) co_return;
    startUnawaited(offerCustomerAddressForDeliveries(screen, *sale), screen);
}

QCoro::Task<> onRemoveCustomer(QWidget *from) {
    QPointer<SaleCubit> sale(saleOf(from));
    if (!sale || !sale->state().hasOpenOrder()) co_return;
    QPointer<QWidget> screen(from);
    const Order &order = *sale->state().order.data;
    if (order.hasPrePaymentSettlement() || order.hasReceipts()) {
        GlobalConfirmDialogOpenArgs ask;
        ask.title = AppLocalizations::current().removeFromOrder();
        ask.bodyText = AppLocalizations::current().removeCustomerFromOrderWarningText();
        const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::remove, ask);
        if (!screen || !sale || answer != std::optional<bool>(true)) co_return;
    }
    co_await sale->onCustomerRemoved();
}

QCoro::Task<bool> onCheckCustomerRequiredForCentralWarehouse(QWidget *from) {
    QPointer<SaleCubit> sale(saleOf(from));
    if (!sale || !sale->state().order.data) co_return true;
    const Order &order = *sale->state().order.data;
    // A guest customer does not do: the central warehouse delivers to a customer record.
    if (order.hasCustomer() || !order.hasOrderItemsFromCentralWarehouse()) co_return true;
    QPointer<QWidget> screen(from);
    GlobalConfirmDialogOpenArgs ask;
    ask.title = AppLocalizations::current().customer();
    ask.bodyText = AppLocalizations::current().orderHandlingOrderDeliveryCustomerRequiredForCentralWarehouseDeliveryDialogText();
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::add, ask);
    if (!screen || !sale || answer != std::optional<bool>(true)) co_return false;
    const std::optional<Customer> customer = co_await CustomerServices::current()->onOpenSelectCustomerDialog(screen);
    if (!screen || !sale || !customer) co_return false;
    co_await addCustomerShowingFailure(sale, *customer, screen);
    // What counts is the order as it is now, not what the add reported.
    co_return sale && sale->state().order.data && sale->state().order.data->hasCustomer();
}

QCoro::Task<bool> onRequestCustomerConsent(QWidget *from, Order order) {
    const std::optional<bool> consented = co_await CustomerConsentDialog::open(from, std::move(order));
    co_return consented.value_or(false);
}

QCoro::Task<std::optional<CustomerMissingDialogResultENUM>>
openCustomerRequirementsMissingInfoDialog(QWidget *from, std::optional<QList<OrderItem>> items, bool prePayment) {
    QPointer<SaleCubit> sale(saleOf(from));
    if (!sale) co_return std::nullopt;
    const SaleState &state = sale->state();
    const std::optional<Customer> customer = state.selectedCustomer;
    if (!items && state.order.data) items = state.order.data->items;
    if (!items || items->isEmpty()) co_return std::nullopt;
    const AppLocalizations &t = AppLocalizations::current();
    GlobalConfirmDialogOpenArgs ask;
    ask.title = t.customer();
    ask.bodyText = prePayment ? t.prePaymentCustomerRequirementMissingText()
                              : missingCustomerInfoText(customer.has_value(), items->size() > 1,
                                                        state.getMissingCustomerInfo(*items));
    QPointer<QWidget> screen(from);
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::add, ask);
    if (!screen || answer != std::optional<bool>(true)) co_return std::nullopt;
    if (!customer) co_return CustomerMissingDialogResultENUM::addCustomer;
    CustomerEditDialogOptions options;
    options.customer = customer;
    const std::optional<Customer> edited = co_await CustomerServices::current()->openCustomerEditDialog(screen, options);
    if (edited && screen && sale)
        startUnawaited([](QPointer<SaleCubit> s, Customer c, QPointer<QWidget> w) -> QCoro::Task<> {
            co_await addCustomerShowingFailure(s, std::move(c), w);
        }(sale, *edited, screen));
    co_return CustomerMissingDialogResultENUM::changeCustomer;
}

} // namespace palvik
