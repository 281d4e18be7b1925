// The contact form's body.
#include "features/customers/contacts/customer_contact_form_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/form_validator.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_form.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/models/auth/teskal_user_x.h"
#include "features/customers/contacts/customer_contact_form_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t addIcon = 0xE145;
constexpr int buttonWidth = 280;

struct FieldSpec {
    const char *name;
    QString label;
    std::optional<QString> value;
    bool required = false;
    bool autofocus = false;
    std::function<void(const QString &)> onChanged;
    std::function<std::optional<QString>(const QString &)> validator = {};
};

GlobalTextFieldWidget *textField(const FieldSpec &spec) {
    GlobalTextFieldArgs a;
    a.label = spec.label;
    a.initialValue = spec.value.value_or(QString());
    a.required = spec.required;
    a.requiredErrorText = AppLocalizations::current().fieldIsRequired();
    a.autofocus = spec.autofocus;
    a.textInputAction = TextInputAction::next;
    a.onChanged = spec.onChanged;
    // Blanks alone do not fill a required field.
    a.validator = [required = spec.required, validator = spec.validator](const QString &text) -> std::optional<QString> {
        if (required && text.trimmed().isEmpty()) return AppLocalizations::current().fieldIsRequired();
        return validator ? validator(text) : std::nullopt;
    };
    auto *field = new GlobalTextFieldWidget(std::move(a));
    field->setObjectName(QString::fromLatin1(spec.name));
    return field;
}

QWidget *fact(const char *name, const QString &label, const QString &value) {
    auto *row = new GlobalKeyValueWidget(label, value);
    row->setObjectName(QString::fromLatin1(name));
    return row;
}

} // namespace

CustomerContactFormWidget::CustomerContactFormWidget(CustomerContactFormCubit *cubit,
                                                     CustomerRequiredFields requiredFields, QString countryCode,
                                                     QWidget *parent)
    : QWidget(parent), cubit_(cubit), required_(std::move(requiredFields)) {
    setObjectName(QStringLiteral("CustomerContactFormWidget"));
    const AppLocalizations &t = AppLocalizations::current();
    const CustomerContactFormState &start = cubit->state();
    const CustomerContactFormData &data = start.formData;
    QPointer<CustomerContactFormCubit> c(cubit);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    fields_ = new QWidget;
    auto *list = new QVBoxLayout(fields_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(16);
    list->addWidget(textField({.name = "firstname",
                               .label = t.firstname(),
                               .value = data.firstname,
                               .required = true,
                               .autofocus = true,
                               .onChanged = [c](const QString &v) {
                                   if (c) c->onFirstnameChanged(v);
                               }}));
    list->addWidget(textField({.name = "lastname",
                               .label = t.lastname(),
                               .value = data.lastname,
                               .required = true,
                               .onChanged = [c](const QString &v) {
                                   if (c) c->onLastnameChanged(v);
                               }}));
    GlobalPhoneNumberInputArgs phone;
    if (!data.mobile.value_or(QString()).isEmpty()) phone.phoneNumber = data.mobile;
    if (!countryCode.isEmpty()) phone.defaultIsoCode = countryCode;
    phone.label = t.mobile();
    phone.required = required_.mobile();
    phone.textInputAction = TextInputAction::next;
    phone.onChanged = [c](const QString &international) {
        if (c) c->onMobileChanged(international);
    };
    auto *mobile = new GlobalPhoneNumberInputWidget(std::move(phone));
    mobile->setObjectName(QStringLiteral("mobile"));
    list->addWidget(mobile);
    list->addWidget(textField({.name = "email",
                               .label = t.emailAddress(),
                               .value = data.email,
                               .required = required_.email(),
                               .onChanged = [c](const QString &v) {
                                   if (c) c->onEmailChanged(v);
                               },
                               .validator = [](const QString &text) { return FormValidator::ensureValidEmail(text); }}));
    addressSlot_ = new QVBoxLayout;
    addressSlot_->setContentsMargins(0, 0, 0, 0);
    list->addLayout(addressSlot_);
    if (data.hasAddressValue() || required_.hasAnyAddressField()) {
        showAddressFields(false);
    } else {
        GlobalButtonTextArgs add;
        add.label = t.customerInfoDialogAddAddressButtonLabel();
        add.icon = addIcon;
        add.leftAligned = true;
        QPointer<CustomerContactFormWidget> self(this);
        add.onPressed = [self] {
            // Not now: the press comes from the button that goes.
            if (self) QTimer::singleShot(0, self, [self] {
                if (self) self->showAddressFields(true);
            });
        };
        auto *button = new GlobalButtonText(std::move(add));
        button->setObjectName(QStringLiteral("addAddress"));
        addressSlot_->addWidget(button, 0, Qt::AlignLeft);
    }
    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::traversal;
    traversal.handleEnter = true;
    traversal.handleTab = true;
    column->addWidget(new GlobalKeyboardTraversalWidget(fields_, traversal));

    // Facts, each only when it has a value.
    QStringList customerNames;
    for (const CustomerContactCustomerLink &link : data.customers.value_or(QList<CustomerContactCustomerLink>{}))
        customerNames << link.displayName;
    const QString created = DateTimeX::toUserFacedTime(data.createdAt);
    const QString changed = DateTimeX::toUserFacedTime(data.lastModifiedAt);
    if (!created.isEmpty()) column->addWidget(fact("created", t.created(), created));
    if (!changed.isEmpty()) column->addWidget(fact("lastModified", t.lastModified(), changed));
    if (!customerNames.isEmpty()) column->addWidget(fact("customers", t.customers(), customerNames.join(u'\n')));

    GlobalButtonArgs wide;
    wide.fixedWidth = buttonWidth;
    const QString submitLabel = data.hasUid() ? t.update() : (start.customerUid ? t.createandAdd() : t.create());
    QPointer<CustomerContactFormWidget> self(this);
    GlobalButtonBody *submitButton = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->submit();
        },
        wide, submitLabel);
    submitButton->setObjectName(QStringLiteral("submit"));
    column->addWidget(submitButton, 0, Qt::AlignHCenter);
    if (start.showDelete()) {
        GlobalButtonArgs named = wide;
        named.disabled = !start.enableDelete();
        GlobalButtonBody *deleteButton = GlobalButtonSecondary::desctructive(
            t.deletee(),
            [self] {
                if (self) startUnawaited(self->onDeletePressed(), self);
            },
            named);
        deleteButton->setObjectName(QStringLiteral("delete"));
        column->addWidget(deleteButton, 0, Qt::AlignHCenter);
    }

    FormShortcutCallbacks keys;
    keys.submit = [self] {
        if (self) self->submit();
    };
    keys.remove = [self] {
        if (self) startUnawaited(self->onDeletePressed(), self);
    };
    new GlobalFormShortcuts(this, keys);

    cubit->listen(this, [self](const CustomerContactFormState &previous, const CustomerContactFormState &now) {
        if (self) self->onState(previous, now);
    });
}

CustomerContactFormWidget::~CustomerContactFormWidget() {
    // The overlay goes with the form when it closes while a save runs.
    if (overlayHeld_)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
}

QWidget *CustomerContactFormWidget::part(const QString &name) const { return findChild<QWidget *>(name); }

void CustomerContactFormWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Queued: a route being pushed focuses its first stop after showing its content.
    QPointer<CustomerContactFormWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self) return;
            if (auto *first = qobject_cast<GlobalTextFieldWidget *>(self->part(QStringLiteral("firstname"))))
                first->focusNode()->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void CustomerContactFormWidget::showAddressFields(bool focusFirst) {
    if (addressShown_ || !cubit_) return;
    addressShown_ = true;
    const AppLocalizations &t = AppLocalizations::current();
    const CustomerContactFormData &data = cubit_->state().formData;
    QPointer<CustomerContactFormCubit> c(cubit_);
    if (QWidget *button = part(QStringLiteral("addAddress"))) {
        button->hide();
        button->deleteLater();
    }
    GlobalTextFieldWidget *address = textField({.name = "address",
                                                .label = t.address(),
                                                .value = data.address,
                                                .required = required_.address(),
                                                .onChanged = [c](const QString &v) {
                                                    if (c) c->onAddressChanged(v);
                                                }});
    addressSlot_->addWidget(address);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(textField({.name = "postalCode",
                              .label = t.postalCode(),
                              .value = data.postalCode,
                              .required = required_.postalCode(),
                              .onChanged = [c](const QString &v) {
                                  if (c) c->onPostalCodeChanged(v);
                              }}),
                   2, Qt::AlignTop);
    row->addWidget(textField({.name = "city",
                              .label = t.postalPlace(),
                              .value = data.city,
                              .required = required_.city(),
                              .onChanged = [c](const QString &v) {
                                  if (c) c->onCityChanged(v);
                              }}),
                   3, Qt::AlignTop);
    addressSlot_->addLayout(row);
    if (focusFirst) address->focusNode()->setFocus(Qt::OtherFocusReason);
}

void CustomerContactFormWidget::submit() {
    if (!cubit_ || !fields_) return;
    if (!GlobalForm::validate(fields_)) return;
    startUnawaited(cubit_->onFormSubmitted(), this);
}

QCoro::Task<> CustomerContactFormWidget::onDeletePressed() {
    QPointer<CustomerContactFormWidget> self(this);
    if (!cubit_ || !cubit_->state().enableDelete()) co_return;
    const AppLocalizations &t = AppLocalizations::current();
    if (!hasPermission(UserManager::instance().user(), PermissionENUM::customerDelete)) {
        GlobalBanner::showErrorBanner(t.missingPermissionCustomerDelete());
        co_return;
    }
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = t.customerContactDeleteconfirmDialogText();
    args.confirmCheckBox = t.iAmSure();
    auto ask = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    const std::optional<bool> confirmed = co_await std::move(ask);
    if (!self || confirmed != true || !self->cubit_) co_return;
    auto remove = self->cubit_->onDeleteCustomerContact();
    co_await std::move(remove);
}

void CustomerContactFormWidget::onState(const CustomerContactFormState &previous, const CustomerContactFormState &now) {
    if (previous.busyState == now.busyState) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    const AsyncData<CustomerContactAction> &busy = now.busyState;
    if (busy.isInProgress()) {
        if (overlay && !overlayHeld_) overlay->show();
        overlayHeld_ = true;
        return;
    }
    if (overlay && overlayHeld_) overlay->hide();
    overlayHeld_ = false;
    const AppLocalizations &t = AppLocalizations::current();
    if (busy.isError()) {
        const QString text = busy.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        return;
    }
    if (!busy.isComplete()) return;
    const CustomerContactAction &action = busy.value();
    switch (action.kind()) {
    case CustomerContactAction::Kind::created: GlobalBanner::showSuccessBanner(t.customerContactWasCreated()); break;
    case CustomerContactAction::Kind::createdAndAdded:
        GlobalBanner::showSuccessBanner(t.customerContactWasAddedToCustomer());
        break;
    case CustomerContactAction::Kind::updated: GlobalBanner::showSuccessBanner(t.customerContactWasUpdated()); break;
    case CustomerContactAction::Kind::deleted: GlobalBanner::showSuccessBanner(t.customerContactWasDeleted()); break;
    case CustomerContactAction::Kind::selected: break;
    }
    if (Route *route = Route::of(this); route && route->isPending()) route->pop(action);
}

} // namespace palvik
