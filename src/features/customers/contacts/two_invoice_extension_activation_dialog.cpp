// The TWO invoice activation dialog and its action.
#include "features/customers/contacts/two_invoice_extension_activation_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "auth/login/login_tumbik_animations.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/global_assets.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/customers/contacts/customer_contact_form_dialog.h"
#include "features/customers/contacts/two_invoice_extension_activation_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The phone animation played over and over: one run of the asset per period.
class PhoneNotificationAnimation : public QWidget {
public:
    static constexpr qint64 runMs = 2000;

    explicit PhoneNotificationAnimation(int side) {
        setObjectName(QStringLiteral("twoInvoicePhoneAnimation"));
        controller_ = new TumbikAnimationController(runMs, this);
        auto *view = new TumbikAnimationView(GlobalAssets::animations().phoneNotification, controller_, side, this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view, 0, Qt::AlignHCenter);
        playOnce();
        loop_.startRepeating(runMs, [this] { playOnce(); });
    }

private:
    void playOnce() {
        controller_->setValue(0);
        controller_->animateTo(1, runMs);
    }

    TumbikAnimationController *controller_;
    Timer loop_;
};

QLabel *text(const QString &value, const char *name, double scale = 1.0) {
    auto *label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setObjectName(QString::fromLatin1(name));
    if (scale != 1.0) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        font.setWeight(QFont::DemiBold);
        label->setFont(font);
    }
    return label;
}

GlobalDialogArgs frameArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().twoInvoiceActivateOnContactStatusDialogTitle();
    args.width = TwoInvoiceExtensionActivationDialog::dialogWidth;
    args.child = new QWidget;
    return args;
}

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

// The contact as the form saved it, with the extensions it had.
CustomerContact savedContact(const CustomerContactWithCustomers &saved, const CustomerContact &before) {
    CustomerContact c = before;
    c.firstname = saved.firstname;
    c.lastname = saved.lastname;
    c.email = saved.email;
    c.mobile = saved.mobile;
    c.address = saved.address;
    c.postalCode = saved.postalCode;
    c.city = saved.city;
    c.createdAt = saved.createdAt;
    c.lastModifiedAt = saved.lastModifiedAt;
    c.customerContactUid = saved.customerContactUid;
    c.displayName = saved.displayName;
    return c;
}

} // namespace

TwoInvoiceExtensionActivationDialog::TwoInvoiceExtensionActivationDialog(TwoInvoiceExtensionActivationCubit *cubit,
                                                                         QWidget *parent)
    : GlobalDialog(frameArgs(), parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
    cubit->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(text(t.twoInvoiceActivateOnContactStatusDialogSmsSent(), "twoInvoiceSmsSent"));
    column->addWidget(text(cubit->contact().mobile, "twoInvoiceMobile", 1.4));
    column->addWidget(text(t.twoInvoiceActivateOnContactStatusDialogWaitingForConfirmation(), "twoInvoiceWaiting"));
    column->addWidget(new PhoneNotificationAnimation(animationSide), 0, Qt::AlignHCenter);
    QPointer<TwoInvoiceExtensionActivationDialog> self(this);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    GlobalButtonBody *close = GlobalButtonSecondary::closeOrDismiss(
        t.close(),
        [self] {
            if (!self) return;
            if (Route *r = self->route(); r && r->isPending()) r->dismiss();
        },
        wide);
    close->setObjectName(QStringLiteral("twoInvoiceClose"));
    column->addWidget(close);
    cubit->listen(this, [self](const TwoInvoiceExtensionActivationState &previous,
                               const TwoInvoiceExtensionActivationState &now) {
        if (self) self->onState(previous, now);
    });
}

TwoInvoiceExtensionActivationDialog::~TwoInvoiceExtensionActivationDialog() {
    // However it closes, the reads stop.
    cubit_->close();
}

void TwoInvoiceExtensionActivationDialog::onState(const TwoInvoiceExtensionActivationState &previous,
                                                  const TwoInvoiceExtensionActivationState &now) {
    const AppLocalizations &t = AppLocalizations::current();
    Route *r = route();
    if (previous.activationState != now.activationState) {
        const AsyncData<CustomerContact> &a = now.activationState;
        if (a.isComplete()) {
            GlobalBanner::showSuccessBanner(t.twoInvoiceActivateOnContactSuccessBanner());
            if (r && r->isPending()) r->pop(a.value());
            return;
        }
        if (a.isError()) {
            const QString error = a.error.value_or(QString());
            GlobalBanner::showErrorBanner(error.isEmpty() ? t.somethingWentWrong() : error);
        }
    }
    if (now.pollingError && !previous.pollingError) {
        GlobalBanner::showErrorBanner(t.twoInvoiceActivateOnContactPollErrorBanner());
        if (r && r->isPending()) r->dismiss();
    }
}

QCoro::Task<std::optional<CustomerContact>>
TwoInvoiceExtensionActivationDialog::open(QWidget *from, CustomerContact contact, QString customerUid) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return std::nullopt;
    auto *cubit = new TwoInvoiceExtensionActivationCubit(std::move(contact), std::move(customerUid),
                                                         scope->repositories().customerContactRepository());
    auto *dialog = new TwoInvoiceExtensionActivationDialog(cubit);
    co_return co_await GlobalDialog::open<CustomerContact>(from, dialog, QString::fromLatin1(routeName));
}

QCoro::Task<std::optional<CustomerContact>> onAddTwoInvoiceToContact(QWidget *from, CustomerContact contact,
                                                                     Customer customer) {
    QPointer<QWidget> context(from);
    if (isBlank(contact.email) || isBlank(contact.mobile)) {
        GlobalConfirmDialogOpenArgs args;
        args.bodyText = AppLocalizations::current().customerInfoDialogContactsContactInfoRequiredToActivate();
        auto ask = GlobalConfirmDialog::open(from, GlobalConfirmDialogType::add, args);
        const std::optional<bool> yes = co_await std::move(ask);
        if (!context || yes != true) co_return std::nullopt;
        auto form = CustomerContactFormDialog::open(context, customer.customerUid, contact);
        const std::optional<CustomerContactAction> saved = co_await std::move(form);
        // Closed without saving: nothing is activated for a contact that still lacks its data.
        if (!context || !saved || !saved->withCustomers()) co_return std::nullopt;
        contact = savedContact(*saved->withCustomers(), contact);
    }
    auto activation = TwoInvoiceExtensionActivationDialog::open(context, std::move(contact), customer.customerUid);
    co_return co_await std::move(activation);
}

} // namespace palvik
