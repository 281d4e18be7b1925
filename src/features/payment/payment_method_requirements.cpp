// The demands of payment methods on the order's customer and contact, checked one after the
// other with the user; the featured methods of the sale; the cancel of a running settlement.
#include "features/payment/payment_method_requirements.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/enums/sale_enum_operations.h"
#include "features/customers/customer_services.h"
#include "features/delivery/delivery_services.h"
#include "features/payment/open_payment_dialog.h"
#include "features/payment/payment_processing_cubit.h"
#include "features/sale/sale_services.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

PaymentMethodRequirementsCheck &replacement() {
    static PaymentMethodRequirementsCheck check;
    return check;
}

bool demandsAnything(const OrderPaymentMethod &method, bool isPrePayment) {
    const PaymentMethodRequirements &r = method.requirements;
    return r.requireCustomer || r.requireCustomerMobile || r.requireCustomerEmail || r.requireCustomerContact ||
           r.requireExclusiveUse || r.requireRefundToSameMethod || isPrePayment ||
           method.paymentCode == PaymentMethodCodeENUM::loyaltyPoints ||
           method.paymentCode == PaymentMethodCodeENUM::twoInvoice;
}

QString requiredCustomerText(PaymentMethodCustomerTypeENUM type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case PaymentMethodCustomerTypeENUM::person: return t.paymentMethodRequiresCustomerPersonDialogText();
    case PaymentMethodCustomerTypeENUM::company: return t.paymentMethodRequiresCustomerCompanyDialogText();
    default: break;
    }
    return t.paymentMethodRequiresCustomerAnyDialogText();
}

QList<CustomerTypeENUM> searchTypes(PaymentMethodCustomerTypeENUM type) {
    switch (type) {
    case PaymentMethodCustomerTypeENUM::person: return {CustomerTypeENUM::person};
    case PaymentMethodCustomerTypeENUM::company: return {CustomerTypeENUM::company, CustomerTypeENUM::b2b};
    default: break;
    }
    return {};
}

QCoro::Task<bool> ask(QWidget *from, GlobalConfirmDialogType type, QString text) {
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = std::move(text);
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, type, args);
    co_return answer.value_or(false);
}

// The close-only notice of a refusal.
QCoro::Task<> tell(QWidget *from, QString text) {
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = std::move(text);
    args.includeCancelButton = false;
    co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::close, args);
}

// The guest customer notice: its text and one full-width button that closes it (Escape too).
QCoro::Task<> tellGuestCustomerNotValid(QWidget *from) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    QLabel *text = plainLabel(t.paymentGuestCustomerNotValidForSelectedPaymentMethodText(), currentTextTheme().bodyLarge);
    text->setObjectName(QStringLiteral("GuestCustomerNoticeText"));
    text->setWordWrap(true);
    column->addWidget(text);
    GlobalDialogArgs args;
    args.title = QString();
    args.width = 400;
    args.child = body;
    auto *dialog = new GlobalDialog(args);
    QPointer<GlobalDialog> guard(dialog);
    GlobalButtonArgs close;
    close.label = t.close();
    close.autofocus = true;
    close.expandWidth = true;
    close.shortcutHint = ShortcutsHelper::defined().close.label();
    close.onPressed = [guard] {
        if (guard && guard->route()) guard->route()->pop(true);
    };
    auto *button = new GlobalButtonPrimary(close);
    button->setObjectName(QStringLiteral("GuestCustomerNoticeButton"));
    column->addWidget(button);
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("GuestCustomerNoticeDialog"));
}

struct Validation {
    QPointer<QWidget> from;
    PaymentMethodRequirementsArgs args;
    std::optional<Customer> customer;
    std::optional<CustomerContact> contact;
    std::optional<Order> order;

    void reread() {
        customer = args.customer ? args.customer() : std::nullopt;
        contact = args.customerContact ? args.customerContact() : std::nullopt;
        order = args.order ? args.order() : std::nullopt;
    }
    bool gone() const { return !from; }
    QCoro::Task<> customerAdded(Customer c) {
        if (args.onCustomerAdded) co_await args.onCustomerAdded(std::move(c));
        reread();
    }
    QCoro::Task<> contactAdded(CustomerContact c) {
        if (args.onCustomerContactAdded) co_await args.onCustomerContactAdded(std::move(c));
        reread();
    }
};

bool hasCompletedSettlement(const std::optional<ReceiptResponse> &receipt, const std::optional<Order> &order) {
    if (receipt) return receipt->hasCompletedSettlements();
    return order && order->hasCompletedSettlements();
}

QCoro::Task<bool> validate(Validation &v) {
    const AppLocalizations &t = AppLocalizations::current();
    const OrderPaymentMethod &method = v.args.paymentMethod;
    const PaymentMethodRequirements &r = method.requirements;
    const PaymentMethodCustomerTypeENUM type = r.requireCustomerType;
    v.reread();

    // 1. No other settlement beside an exclusive method.
    if (r.requireExclusiveUse &&
        hasCompletedSettlement(v.args.orderReceipt ? v.args.orderReceipt() : std::nullopt, v.order)) {
        co_await tell(v.from, t.paymentMethodRequiresExclusiveUseDialogText());
        co_return false;
    }

    // 2. A customer on the order.
    bool customerChosen = false;
    if (!v.order || !v.order->hasCustomer()) {
        if (v.order && v.order->hasGuestCustomer()) {
            co_await tellGuestCustomerNotValid(v.from);
            co_return false;
        }
        const bool add = co_await ask(v.from, GlobalConfirmDialogType::add, requiredCustomerText(type));
        if (v.gone() || !add) co_return false;
        const std::optional<Customer> chosen =
            co_await CustomerServices::current()->onOpenSelectCustomerDialog(v.from, searchTypes(type));
        if (v.gone() || !chosen) co_return false;
        co_await v.customerAdded(*chosen);
        if (v.gone()) co_return false;
        customerChosen = true;
    }

    // 3. A customer of the method's type.
    if (!v.customer || !customerTypeIsValid(type, v.customer->customerType)) {
        const QString prompt = v.customer ? t.paymentCustomerTypeRequiredForPaymentMethodChangeCustomerPrompt()
                                          : t.paymentCustomerTypeRequiredForPaymentMethodAddCustomerPrompt();
        const bool change =
            co_await ask(v.from, GlobalConfirmDialogType::confirm, requiredCustomerText(type) + QStringLiteral("\n\n") + prompt);
        if (v.gone() || !change) co_return false;
        const std::optional<Customer> chosen =
            co_await CustomerServices::current()->onOpenSelectCustomerDialog(v.from, searchTypes(type));
        if (v.gone()) co_return false;
        if (!chosen) {
            GlobalBanner::showErrorBanner(t.paymentCustomerTypeRequiredForPaymentMethodBannerText(method.name, label(type)));
            co_return false;
        }
        co_await v.customerAdded(*chosen);
        if (v.gone()) co_return false;
        customerChosen = true;
    }

    // 4. The customer's e-mail and mobile number.
    if (const QStringList missing = missingRequiredCustomerInfo(v.order ? v.order->customerAddress : OrderAddress{}, method);
        !missing.isEmpty()) {
        const bool add = co_await ask(v.from, GlobalConfirmDialogType::yesNo,
                                      t.paymentRequiredCustomerInfoMissingDialogText(method.name, missing.join(QStringLiteral(", "))));
        if (v.gone() || !add) co_return false;
        CustomerEditDialogOptions edit;
        edit.customer = v.customer;
        const std::optional<Customer> edited = co_await CustomerServices::current()->openCustomerEditDialog(v.from, edit);
        if (v.gone() || !edited) co_return false;
        co_await v.customerAdded(*edited);
        if (v.gone()) co_return false;
    }

    // 5. A contact, when demanded or when a business customer was chosen just now.
    const bool contactDemanded = r.requireCustomerContact && !v.contact;
    const bool businessChosen = customerChosen && v.customer && v.customer->isCompanyOrB2B();
    if (v.customer && (contactDemanded || businessChosen)) {
        const QString cancelLabel = r.requireCustomerContact ? t.cancel() : t.buttonTextSkip();
        const std::optional<CustomerContact> contact = co_await CustomerServices::current()->openSelectCustomerContactDialog(
            v.from, cancelLabel, *v.customer, method.paymentCode == PaymentMethodCodeENUM::twoInvoice);
        if (v.gone()) co_return false;
        if (contact) {
            co_await v.contactAdded(*contact);
            if (v.gone()) co_return false;
        } else if (r.requireCustomerContact) {
            co_return false;
        }
    }

    // 6. The new customer's address for the sale's deliveries, read from the sale wherever this runs.
    if (customerChosen)
        if (SaleServices *sale = SaleServices::current()) {
            const SaleState &state = sale->saleState();
            if (state.order.data && !state.deliveriesWithDeliveryAddress().isEmpty()) {
                co_await DeliveryServices::get().openSetCustomerAddressAsDeliveryAddressDialog(
                    v.from, state.order.data->customerAddress, state.deliveries.data.value_or(QList<OrderDeliveryWithDetails>{}));
                if (v.gone()) co_return false;
                v.reread();
            }
        }

    // 7. The loyalty program for loyalty points.
    if (method.paymentCode == PaymentMethodCodeENUM::loyaltyPoints && !(v.order && v.order->hasLoyaltyPointsProgram())) {
        co_await tell(v.from, t.paymentLoyaltyProgramNotEnrolledDialogText());
        co_return false;
    }

    // 8. The TWO invoice service on the customer and the contact.
    if (method.paymentCode == PaymentMethodCodeENUM::twoInvoice) {
        if (!v.customer || !v.customer->hasTwoInvoiceExtension()) {
            const bool add = co_await ask(v.from, GlobalConfirmDialogType::add,
                                          t.paymentDialogTwoInvoiceSelectedAndCustomerMissingTwoExtensionDialogText());
            if (v.gone() || !add || !v.customer) co_return false;
            const std::optional<CustomerInfoDialogResult> info =
                co_await CustomerServices::current()->openCustomerInfoDialog(v.from, v.customer->customerUid);
            if (v.gone() || !info) co_return false;
            if (info->changed && v.args.onRefreshOrderCustomer) {
                co_await v.args.onRefreshOrderCustomer();
                if (v.gone()) co_return false;
                v.reread();
            }
            if (!info->customer || !info->customer->hasTwoInvoiceExtension()) co_return false;
        }
        if (r.requireCustomerContact && !(v.contact && v.contact->hasExtension())) {
            const bool add = co_await ask(v.from, GlobalConfirmDialogType::add,
                                          t.paymentDialogTwoInvoiceSelectedAndCustomerContactMissingTwoExtensionDialogText());
            if (v.gone() || !add || !v.contact || !v.customer) co_return false;
            const std::optional<CustomerContact> contact =
                co_await CustomerServices::current()->onAddTwoInvoiceToContact(v.from, *v.contact, *v.customer);
            if (v.gone() || !contact) co_return false;
            co_await v.contactAdded(*contact);
            if (v.gone()) co_return false;
        }
    }
    co_return true;
}

} // namespace

void replacePaymentMethodRequirementsCheck(PaymentMethodRequirementsCheck check) { replacement() = std::move(check); }

QStringList missingRequiredCustomerInfo(const OrderAddress &address, const OrderPaymentMethod &method) {
    const AppLocalizations &t = AppLocalizations::current();
    QStringList missing;
    if (method.requirements.requireCustomerEmail && address.email.isEmpty()) missing << t.email();
    if (method.requirements.requireCustomerMobile && address.mobile.isEmpty()) missing << t.mobile();
    return missing;
}

QCoro::Task<bool> onValidatePaymentMethodRequirements(QWidget *from, PaymentMethodRequirementsArgs args) {
    if (const PaymentMethodRequirementsCheck check = replacement()) co_return co_await check(from, args);
    if (!demandsAnything(args.paymentMethod, args.isPrePayment)) co_return true;
    Validation v{from, std::move(args), {}, {}, {}};
    co_return co_await validate(v);
}

QCoro::Task<std::optional<bool>> onFeaturedPaymentMethodSelected(QWidget *from, OrderPaymentMethod method,
                                                                 std::optional<QList<OrderItem>> orderItems) {
    SaleServices *sale = SaleServices::current();
    if (!sale || !sale->saleState().order.data) co_return false;
    QPointer<QWidget> guard(from);
    PaymentMethodRequirementsArgs args;
    args.customer = [] {
        SaleServices *s = SaleServices::current();
        return s ? s->saleState().selectedCustomer : std::nullopt;
    };
    args.customerContact = [] {
        SaleServices *s = SaleServices::current();
        return s ? s->saleState().selectedCustomerContact : std::nullopt;
    };
    args.order = [] {
        SaleServices *s = SaleServices::current();
        return s ? s->saleState().order.data : std::nullopt;
    };
    args.orderReceipt = [] { return std::optional<ReceiptResponse>{}; };
    args.onCustomerAdded = [](Customer customer) -> QCoro::Task<> {
        if (SaleServices *s = SaleServices::current()) co_await s->onCustomerAdded(std::move(customer));
    };
    args.onCustomerContactAdded = [](CustomerContact contact) -> QCoro::Task<> {
        if (SaleServices *s = SaleServices::current()) co_await s->onCustomerContactAdded(std::move(contact));
    };
    args.paymentMethod = method;
    const bool valid = co_await onValidatePaymentMethodRequirements(from, std::move(args));
    if (!guard || !valid || !SaleServices::current()) co_return false;
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::openOrder;
    options.paymentMethod = std::move(method);
    options.onAddCustomer = [guard]() -> QCoro::Task<> {
        SaleServices *s = SaleServices::current();
        if (s && guard) co_await s->onAddCustomer(guard);
    };
    if (orderItems && !orderItems->isEmpty()) options.orderItems = std::move(orderItems);
    co_return co_await onOpenPaymentDialog(from, std::move(options));
}

QCoro::Task<> onCancelPayment(QWidget *from, PaymentProcessingCubit &processing, Settlement settlement,
                              bool forceDelete) {
    QPointer<PaymentProcessingCubit> holder(&processing);
    QPointer<QWidget> guard(from);
    if (settlement.isCustomerPaymentPagePayment()) {
        const AppLocalizations &t = AppLocalizations::current();
        GlobalConfirmDialogOpenArgs args;
        args.title = t.paymentDialogCancelCustomerPaymentTitle();
        args.bodyText = t.paymentDialogCancelCustomerPaymentText();
        args.confirmLabel = t.paymentDialogCancelCustomerPaymentConfirm();
        args.autofocusPrimaryButton = false;
        args.autofocusCancelButton = true;
        const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::cancel, args);
        if (!guard || !holder || !answer || !*answer) co_return;
    }
    const bool escalate = settlement.settlementCode != SettlementCodeENUM::dinteroCheckout;
    co_await holder->onUserCanceledPayment(forceDelete, escalate);
}

} // namespace palvik
