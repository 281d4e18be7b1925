// The customer form: its shape from the edit state, its fields, its submit and reactions.
#include "features/customers/form/customer_form_widget.h"

#include "core/api_number_helpers.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dropdowns/future_country_dropdown_widget.h"
#include "core/ui/dropdowns/multi_select_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "data/models/device/device_info.h"
#include "features/customers/edit/customer_edit_cubit.h"
#include "features/customers/edit/welcome_notifications_widget.h"
#include "features/customers/form/existing_customers_found_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

QLabel *formLabel(const QString &text, bool bold = false) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
    }
    return label;
}

QString typeLabel(CustomerTypeENUM type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case CustomerTypeENUM::company: return t.paymentMethodCustomerTypeCompany();
    case CustomerTypeENUM::b2b: return t.customerTypeB2B();
    case CustomerTypeENUM::person:
    case CustomerTypeENUM::unknown: break;
    }
    return t.paymentMethodCustomerTypePerson();
}

// One row of the form: its fields side by side, as one keyboard traversal group.
QWidget *row(QList<std::pair<QWidget *, int>> parts) {
    auto *inner = new QWidget;
    auto *line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    for (const auto &[part, stretch] : parts) line->addWidget(part, stretch, Qt::AlignTop);
    GlobalKeyboardTraversalConfig config;
    config.mode = KeyboardTraversalModeENUM::direction;
    config.handleEnter = true;
    return new GlobalKeyboardTraversalWidget(inner, config);
}

QWidget *column(QList<QWidget *> parts, int spacing) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    for (QWidget *part : parts) col->addWidget(part);
    return w;
}

struct TextFieldSpec {
    const char *name;
    QString label;
    QString value;
    bool required = false;
    bool readOnly = false;
    bool left = false;
    bool right = false;
    std::function<void(const QString &)> onChanged;
    std::function<std::optional<QString>(const QString &)> validator = {};
    bool digitsOnly = false;
    // Read-only by right, not by the register's lock: no note under it.
    bool noteWhenReadOnly = true;
    bool autofocus = false;
};

GlobalTextFieldWidget *textField(const TextFieldSpec &spec) {
    GlobalTextFieldArgs a;
    a.label = spec.label;
    a.initialValue = spec.value;
    a.required = spec.required;
    a.readOnly = spec.readOnly;
    if (spec.readOnly && spec.noteWhenReadOnly) a.helperText = AppLocalizations::current().canNotBeEdited();
    a.leaveOnArrowLeft = spec.left;
    a.leaveOnArrowRight = spec.right;
    a.textInputAction = TextInputAction::next;
    a.onChanged = spec.onChanged;
    a.validator = spec.validator;
    a.autofocus = spec.autofocus;
    if (spec.digitsOnly) {
        a.inputFormatters = {IntegerInputFormatter{}};
        a.selectAllOnFocus = true;
    }
    auto *field = new GlobalTextFieldWidget(std::move(a));
    field->setObjectName(QString::fromLatin1(spec.name));
    return field;
}

} // namespace

// ---- consents -------------------------------------------------------------------------------

QString CustomerConsentWidget::consentSource(CustomerEditCubit &cubit) {
    const DeviceInfo &device = cubit.deviceInfo();
    return QStringLiteral("Palvik Client ") + device.storeName() + u' ' + device.name;
}

bool CustomerConsentWidget::shownValue(const CustomerEditState &s, const QString &uid, bool isNew) {
    if (isNew) {
        for (const CustomerCreateConsentSchema &c : s.formData.createConsents.value_or(QList<CustomerCreateConsentSchema>{}))
            if (c.consentUid == uid) return c.status;
        return false;
    }
    for (const PendingConsentChange &c : s.pendingConsentChanges)
        if (c.consentUid == uid) return c.status;
    for (const CustomerConsentStatus &c : s.formData.consentStatuses)
        if (c.consentUid == uid) return c.status;
    return false;
}

CustomerConsentWidget::CustomerConsentWidget(CustomerEditCubit &cubit, ConsentSchema consent, bool isNew,
                                             QWidget *parent)
    : QWidget(parent), cubit_(cubit), consent_(std::move(consent)), isNew_(isNew) {
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    CustomerEditCubit *holder = &cubit_;
    const QString uid = consent_.consentUid;
    box_ = new GlobalCheckboxWidget({.onChanged = [holder, uid](bool value) {
                                         holder->onConsentStatusChanged(uid, consentSource(*holder), value);
                                     },
                                     .value = shownValue(cubit_.state(), uid, isNew_),
                                     .label = consent_.name});
    box_->setObjectName(QStringLiteral("consent:") + uid);
    line->addWidget(box_);
}

void CustomerConsentWidget::refresh() { box_->setValue(shownValue(cubit_.state(), consent_.consentUid, isNew_)); }

CustomerConsentFormWidget::CustomerConsentFormWidget(CustomerEditCubit &cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    rebuild();
    cubit_.listen(this, [this](const CustomerEditState &previous, const CustomerEditState &s) {
        if (previous.consents != s.consents) {
            rebuild();
            return;
        }
        for (CustomerConsentWidget *r : rows_) r->refresh();
    });
}

void CustomerConsentFormWidget::rebuild() {
    const AsyncData<QList<ConsentSchema>> &consents = cubit_.state().consents;
    rows_.clear();
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget;
    auto *col = new QVBoxLayout(content_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    const AppLocalizations &t = AppLocalizations::current();
    if (consents.isError()) {
        QLabel *error = formLabel(consents.error.value_or(QString()).isEmpty() ? t.errorLoadingConsents()
                                                                               : *consents.error);
        error->setObjectName(QStringLiteral("consentsError"));
        error->setAlignment(Qt::AlignCenter);
        col->addWidget(error);
    } else if (!consents.isComplete()) {
        col->addWidget(new GlobalWorkingIndicatorWidget(24));
    } else if (!consents.value().isEmpty()) {
        col->addWidget(formLabel(t.consents(), true));
        const bool isNew = cubit_.state().formData.isNew();
        for (const ConsentSchema &c : consents.value()) {
            auto *r = new CustomerConsentWidget(cubit_, c, isNew);
            rows_ << r;
            col->addWidget(r);
        }
    }
    layout()->addWidget(content_);
}

// ---- groups and language --------------------------------------------------------------------

CustomerFormCustomerGroupSelectWidget::CustomerFormCustomerGroupSelectWidget(
    CustomerGroupRepository &groups, QList<QString> selectedUids,
    std::function<void(const QList<CustomerGroup> &)> onChanged, QWidget *parent)
    : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    col->addWidget(formLabel(AppLocalizations::current().customerGroups(), true));
    auto *drop = new FutureCustomerGroupMultiselectDropdownWidget(groups, {std::move(selectedUids), std::move(onChanged)});
    drop->setObjectName(QStringLiteral("customerGroups"));
    col->addWidget(drop);
}

CustomerFormLanguageSelectWidget::CustomerFormLanguageSelectWidget(
    std::optional<QString> selected, QList<QString> codes,
    std::function<void(const std::optional<QString> &)> onChanged, QWidget *parent)
    : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDropDownArgs<QString> a;
    a.label = t.language();
    a.searchHintText = t.languageSearchHintText();
    a.emptyText = t.notSpecified();
    a.isRequired = false;
    a.variant = DropdownVariant::outlined;
    a.items = codes;
    a.itemLabel = [](const QString &code) { return languageCodeToDisplayable(code); };
    if (selected && !selected->isEmpty()) a.value = selected;
    a.onChanged = std::move(onChanged);
    auto *drop = new GlobalDropDownButtonWidget<QString>(std::move(a));
    drop->setObjectName(QStringLiteral("languageDropDown"));
    col->addWidget(drop);
}

// ---- the form -------------------------------------------------------------------------------

CustomerFormWidget::CustomerFormWidget(CustomerEditCubit &cubit, CountryRepository &countries,
                                       CustomerGroupRepository &groups, QWidget *parent)
    : QWidget(parent), cubit_(cubit), countries_(countries), groups_(groups) {
    setObjectName(QStringLiteral("CustomerFormWidget"));
    setMaximumHeight(maxBodyHeight);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The form takes the body's height less the button, and scrolls beyond it.
    scroll_->setMinimumHeight(maxBodyHeight - 80);
    col->addWidget(scroll_, 1);

    GlobalButtonArgs named;
    named.fixedWidth = 280;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, named, AppLocalizations::current().create());
    submit_->setObjectName(QStringLiteral("submit"));
    GlobalKeyboardHandlerConfig keys;
    // Up from the button: the field above it.
    keys.onArrowUpPressedDown = [this] {
        moveFocusInDirection(submit_, FocusDirection::up);
        return KeyResult::handled;
    };
    col->addWidget(new GlobalKeyboardHandlerWidget(submit_, keys), 0, Qt::AlignLeft);

    new GlobalFormShortcuts(this, {.submit = [this] { submit(); }});
    cubit_.listen(this, [this](const CustomerEditState &previous, const CustomerEditState &s) { onState(previous, s); });
    focusAfterRebuild_ = QStringLiteral("name");
    rebuild();
    refreshSubmit();
}

CustomerFormWidget::~CustomerFormWidget() {
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (overlay && (overlayHeld_ || lookupOverlayHeld_)) overlay->hide();
}

void CustomerFormWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!focusAfterRebuild_.isEmpty()) {
        const QString name = std::exchange(focusAfterRebuild_, QString());
        QWidget *target = name == QStringLiteral("name") ? nameField_.data() : part(name);
        if (auto *field = qobject_cast<GlobalTextFieldWidget *>(target)) field->focusNode()->setFocus();
        else if (target) target->setFocus();
    }
}

CustomerFormWidget::Shape CustomerFormWidget::shape() const {
    const CustomerEditState &s = cubit_.state();
    const DeviceInfo &device = cubit_.deviceInfo();
    const CustomerFormData &d = s.formData;
    Shape out;
    out.ready = s.isFormReady();
    out.lookupPending = s.isMissingCompanyRegistryLookup(device);
    out.customerType = int(d.customerType);
    out.department = d.isDepartment();
    out.ehfEnabled = d.ehf && d.ehf->enabled;
    const CustomerFormData &initial = s.initialFormData;
    out.addressShown = !out.department || s.requiredFields(device).hasAnyAddressField() ||
                       !initial.address.isEmpty() || !initial.postalCode.isEmpty() || !initial.city.isEmpty();
    out.creditShown = device.tenantHasB2BExtension() && d.customerType == CustomerTypeENUM::b2b;
    return out;
}

QWidget *CustomerFormWidget::part(const QString &name) const {
    if (!content_) return nullptr;
    if (content_->objectName() == name) return content_;
    return content_->findChild<QWidget *>(name);
}

void CustomerFormWidget::rebuild() {
    shown_ = shape();
    // Keep the focus on the part that had it, unless a change chose another one.
    if (focusAfterRebuild_.isEmpty() && content_) {
        for (QWidget *w = QApplication::focusWidget(); w && w != content_; w = w->parentWidget())
            if (!w->objectName().isEmpty() && content_->findChild<QWidget *>(w->objectName()) == w) {
                focusAfterRebuild_ = w->objectName();
                break;
            }
    }
    if (QWidget *old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    nameField_.clear();
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 8, 0);
    col->setSpacing(20);
    if (!shown_.ready) {
        col->addWidget(new GlobalWorkingIndicatorWidget(50));
    } else {
        QWidget *body = shown_.lookupPending ? buildPendingLookup() : buildRows();
        if (!shown_.department) {
            col->addWidget(buildTypeChoice(), 0, Qt::AlignLeft);
            if (shown_.lookupPending) col->addSpacing(16);
        }
        col->addWidget(body, 0, shown_.lookupPending ? Qt::AlignLeft : Qt::Alignment());
    }
    col->addStretch(1);
    content_ = content;
    scroll_->setWidget(content);
    if (isVisible()) {
        const QString name = std::exchange(focusAfterRebuild_, QString());
        QWidget *target = name == QStringLiteral("name") ? nameField_.data() : part(name);
        if (auto *field = qobject_cast<GlobalTextFieldWidget *>(target)) field->focusNode()->setFocus();
        else if (auto *phone = qobject_cast<GlobalPhoneNumberInputWidget *>(target)) phone->lineEdit()->setFocus();
        else if (target) target->setFocus();
    }
}

QWidget *CustomerFormWidget::buildTypeChoice() {
    const CustomerEditState &s = cubit_.state();
    const DeviceInfo &device = cubit_.deviceInfo();
    const CustomerFormData &d = s.formData;
    const bool locked = s.initialFormData.customerType != CustomerTypeENUM::unknown &&
                        (d.isExternal || (device.tenantHasOmniumExtension() && !d.isNew()));
    QList<CustomerTypeENUM> types;
    if (locked) {
        types << d.customerType;
    } else {
        types << CustomerTypeENUM::person << CustomerTypeENUM::company;
        if (device.tenantHasB2BExtension()) types << CustomerTypeENUM::b2b;
    }
    QList<RadioButtonOption<CustomerTypeENUM>> options;
    for (CustomerTypeENUM type : types) options.append({type, typeLabel(type), std::nullopt, std::nullopt, false});
    GlobalSegmentedRadioButtonsBase::Config config;
    config.nextFocusNode = nameField_.data();
    CustomerEditCubit *cubit = &cubit_;
    auto *choice = new GlobalSegmentedRadioButtonsWidget<CustomerTypeENUM>(
        options, d.customerType,
        [this, cubit](CustomerTypeENUM type) {
            if (type == cubit->state().formData.customerType) return;
            focusAfterRebuild_ = QStringLiteral("customerType");
            cubit->onCustomerTypeChanged(type);
        },
        config);
    choice->setObjectName(QStringLiteral("customerType"));
    choice->setFixedWidth(420);
    return choice;
}

QWidget *CustomerFormWidget::buildPendingLookup() {
    const AppLocalizations &t = AppLocalizations::current();
    const CustomerFormData &d = cubit_.state().formData;
    CustomerEditCubit *cubit = &cubit_;
    FutureCountryDropdownArgs country;
    country.required = true;
    country.countryCode = d.countryCode.isEmpty() ? cubit_.deviceInfo().tenantInfo.countryCode : d.countryCode;
    country.onChanged = [cubit](const std::optional<Country> &c) {
        if (c) cubit->onCountryChanged(c->code);
    };
    auto *countryDrop = new FutureCountryDropdownWidget(countries_, std::move(country));
    countryDrop->setObjectName(QStringLiteral("country"));
    // Starts empty: the number must be typed for the lookup.
    GlobalTextFieldWidget *vat = textField({.name = "companyOrgNumber",
                                            .label = t.vatNumber(),
                                            .value = QString(),
                                            .required = true,
                                            .onChanged = [cubit](const QString &v) { cubit->onVatNumberChanged(v); },
                                            .autofocus = true});
    nameField_ = vat;
    auto *col = new QWidget;
    col->setFixedWidth(280);
    QPointer<QWidget> lookupArea(col);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.label = t.findInformation();
    // The number typed first; the register is asked only with one.
    wide.onPressed = [cubit, lookupArea] {
        if (!lookupArea || !GlobalForm::validate(lookupArea)) return;
        startUnawaited(cubit->onCompanyRegistryLookup(), lookupArea);
    };
    auto *find = new GlobalButtonSecondary(wide);
    find->setObjectName(QStringLiteral("findInformation"));
    auto *lines = new QVBoxLayout(col);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(16);
    for (QWidget *w : {static_cast<QWidget *>(countryDrop), static_cast<QWidget *>(vat), static_cast<QWidget *>(find)})
        lines->addWidget(w);
    return col;
}

QWidget *CustomerFormWidget::buildRows() {
    const AppLocalizations &t = AppLocalizations::current();
    const CustomerEditState &s = cubit_.state();
    const DeviceInfo &device = cubit_.deviceInfo();
    const CustomerFormData &d = s.formData;
    const CustomerRequiredFields required = s.requiredFields(device);
    CustomerEditCubit *cubit = &cubit_;
    const bool companyLike = d.isCompanyOrB2B();
    const bool registry = device.tenantHasCompanyRegistryExtension();
    // The form opens in the name field.
    const bool nameAutofocus = !isVisible() && focusAfterRebuild_ == QStringLiteral("name");
    QList<QWidget *> rows;

    // Row 1: the names, or the company with its VAT number and EHF.
    if (companyLike) {
        GlobalTextFieldWidget *name = textField({.name = "companyName",
                                                 .label = shown_.department ? t.name() : t.companyName(),
                                                 .value = d.companyName,
                                                 .required = true,
                                                 .readOnly = registry && !shown_.department,
                                                 .right = true,
                                                 .onChanged = [cubit](const QString &v) { cubit->onCompanyNameChanged(v); },
                                                 .autofocus = nameAutofocus});
        nameField_ = name;
        QList<QWidget *> right;
        right << textField({.name = "companyOrgNumber",
                            .label = t.vatNumber(),
                            .value = d.vatNumber,
                            .required = true,
                            .readOnly = registry || shown_.department,
                            .left = true,
                            .onChanged = [cubit](const QString &v) { cubit->onVatNumberChanged(v); }});
        if (device.tenantHasEHFExtension()) {
            auto *ehf = new GlobalCheckboxWidget({.onChanged =
                                                      [this, cubit](bool on) {
                                                          if (on) focusAfterRebuild_ = QStringLiteral("ehfAddress");
                                                          cubit->onEhfEnabledChanged(on);
                                                      },
                                                  .value = shown_.ehfEnabled,
                                                  .label = t.ehfInvoice()});
            ehf->setObjectName(QStringLiteral("ehfInvoice"));
            right << ehf;
            if (shown_.ehfEnabled)
                right << textField({.name = "ehfAddress",
                                    .label = t.ehfAddress(),
                                    .value = d.ehf->address,
                                    .onChanged = [cubit](const QString &v) { cubit->onEhfAddressChanged(v); }});
        }
        rows << row({{name, 1}, {column(right, 4), 1}});
    } else {
        GlobalTextFieldWidget *first = textField({.name = "customerFirstName",
                                                  .label = t.firstname(),
                                                  .value = d.firstname,
                                                  .required = true,
                                                  .right = true,
                                                  .onChanged = [cubit](const QString &v) { cubit->onFirstnameChanged(v); },
                                                  .autofocus = nameAutofocus});
        nameField_ = first;
        rows << row({{first, 1},
                     {textField({.name = "customerLastName",
                                 .label = t.lastname(),
                                 .value = d.lastname,
                                 .required = true,
                                 .left = true,
                                 .onChanged = [cubit](const QString &v) { cubit->onLastnameChanged(v); }}),
                      1}});
    }

    // Row 2: mobile and e-mail.
    GlobalPhoneNumberInputArgs phone;
    phone.phoneNumber = d.mobile;
    phone.defaultIsoCode = d.countryCode;
    phone.label = t.mobile();
    phone.required = required.mobile();
    phone.textInputAction = TextInputAction::next;
    phone.onChanged = [cubit](const QString &international) { cubit->onMobileChanged(international); };
    auto *mobile = new GlobalPhoneNumberInputWidget(std::move(phone));
    mobile->setObjectName(QStringLiteral("mobile"));
    GlobalTextFieldWidget *email = textField({.name = "email",
                                              .label = t.emailAddress(),
                                              .value = d.email,
                                              .required = required.email(),
                                              .left = true,
                                              .onChanged = [cubit](const QString &v) { cubit->onEmailChanged(v); },
                                              .validator = [](const QString &text) {
                                                  return FormValidator::ensureValidEmail(text);
                                              }});
    rows << row({{mobile, 1}, {email, 1}});

    // Row 3: the preferred language over the whole width.
    auto *language = new CustomerFormLanguageSelectWidget(
        d.preferredLanguage, s.preferredLanguageCodes(),
        [cubit](const std::optional<QString> &code) { cubit->onPreferredLanguageChanged(code); });
    language->setObjectName(QStringLiteral("language"));
    rows << row({{language, 1}});

    // Row 4: customer groups, then consents and (for a new customer) the welcome messages.
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("groupsAndConsents"));
    box->setFrameShape(QFrame::StyledPanel);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 12, 12, 12);
    boxColumn->setSpacing(16);
    boxColumn->addWidget(new CustomerFormCustomerGroupSelectWidget(
        groups_, d.customerGroupUids, [cubit](const QList<CustomerGroup> &g) { cubit->onCustomerGroupsChanged(g); }));
    auto *consentLine = new QHBoxLayout;
    consentLine->setSpacing(24);
    auto *consents = new CustomerConsentFormWidget(cubit_);
    consents->setObjectName(QStringLiteral("consents"));
    consentLine->addWidget(consents, 1, Qt::AlignTop);
    if (d.isNew()) {
        auto *welcome = new WelcomeNotificationsWidget(cubit_);
        welcome->setObjectName(QStringLiteral("welcome"));
        consentLine->addWidget(welcome, 1, Qt::AlignTop);
    }
    boxColumn->addLayout(consentLine);
    rows << box;

    // Row 5: the address.
    if (shown_.addressShown) {
        rows << row({{textField({.name = "address",
                                 .label = t.address(),
                                 .value = d.address,
                                 .required = required.address(),
                                 .right = true,
                                 .onChanged = [cubit](const QString &v) { cubit->onAddressChanged(v); }}),
                      5},
                     {textField({.name = "postalCode",
                                 .label = t.postalCode(),
                                 .value = d.postalCode,
                                 .required = required.postalCode(),
                                 .left = true,
                                 .right = true,
                                 .onChanged = [cubit](const QString &v) { cubit->onPostalCodeChanged(v); }}),
                      2},
                     {textField({.name = "city",
                                 .label = t.postalPlace(),
                                 .value = d.city,
                                 .required = required.city(),
                                 .left = true,
                                 .onChanged = [cubit](const QString &v) { cubit->onCityChanged(v); }}),
                      3}});
    }

    // Row 6: country and ledger number.
    FutureCountryDropdownArgs country;
    country.required = true;
    if (!d.countryCode.isEmpty()) country.countryCode = d.countryCode;
    // Clearing the choice keeps the country the form has.
    country.onChanged = [cubit](const std::optional<Country> &c) {
        if (c) cubit->onCountryChanged(c->code);
    };
    auto *countryDrop = new FutureCountryDropdownWidget(countries_, std::move(country));
    countryDrop->setObjectName(QStringLiteral("country"));
    rows << row({{countryDrop, 1},
                 {textField({.name = "ledgerNumber",
                             .label = t.ledgerNumber(),
                             .value = d.ledgerNumber,
                             .left = true,
                             .right = true,
                             .onChanged = [cubit](const QString &v) { cubit->onLedgerNumberChanged(v); }}),
                  1}});

    // Row 7: the credit of a business customer; only an admin changes it.
    if (shown_.creditShown) {
        const TeskalUser &user = UserManager::instance().user();
        const bool admin = user.tenantUser && user.tenantUser->role == TenantRoleENUM::admin;
        GlobalAmountTextFieldArgs limit;
        limit.label = t.customerCreditLimitLabel();
        limit.initialValue = Price::fromInt(d.creditLimit).displayableRaw();
        limit.required = true;
        limit.allowDecimal = true;
        limit.allowZero = true;
        limit.allowNegative = false;
        limit.selectAllOnFocus = true;
        limit.autovalidateMode = AutovalidateMode::onUserInteraction;
        limit.readOnly = !admin;
        limit.leaveOnArrowRight = true;
        limit.textInputAction = TextInputAction::next;
        // A typed point is a decimal comma here too, so that the check and the amount agree.
        limit.onChanged = [cubit](const QString &text) {
            QString typed = text;
            typed.replace(u'.', u',');
            cubit->onCreditLimitChanged(parseStringToApiDecimalValueOrNull(typed).value_or(0));
        };
        auto *limitField = new GlobalAmountTextFieldWidget(std::move(limit));
        limitField->setObjectName(QStringLiteral("creditLimit"));
        auto *balance = new QWidget;
        auto *balanceLine = new QHBoxLayout(balance);
        balanceLine->setContentsMargins(0, 0, 0, 0);
        balanceLine->addWidget(formLabel(t.customerCreditBalanceLabel()));
        QLabel *amount = formLabel(Price::fromInt(d.creditBalance).displayable(), true);
        amount->setObjectName(QStringLiteral("creditBalance"));
        balanceLine->addWidget(amount);
        balanceLine->addStretch(1);
        GlobalTextFieldWidget *terms = textField({.name = "paymentTerms",
                                                  .label = t.customerPaymentTermsLabel(),
                                                  .value = QString::number(d.paymentTerms),
                                                  .readOnly = !admin,
                                                  .left = true,
                                                  .onChanged = [cubit](const QString &v) {
                                                      cubit->onPaymentTermsChanged(v.toLongLong());
                                                  },
                                                  .digitsOnly = true,
                                                  .noteWhenReadOnly = false});
        rows << row({{column({limitField, balance}, 12), 1}, {terms, 1}});
    }

    // Row 8: the internal note.
    rows << row({{textField({.name = "internalInfo",
                             .label = t.internalInfo(),
                             .value = d.internalNote,
                             .right = true,
                             .onChanged = [cubit](const QString &v) { cubit->onInternalNoteChanged(v); }}),
                  1}});
    return column(rows, 20);
}

void CustomerFormWidget::refreshSubmit() {
    const CustomerEditState &s = cubit_.state();
    const AppLocalizations &t = AppLocalizations::current();
    submit_->setLabel(s.submitButtonText.value_or(s.formData.isNew() ? t.create() : t.update()));
    submit_->setButtonDisabled(!cubit_.canSave());
}

void CustomerFormWidget::submit() {
    if (!cubit_.canSave()) {
        finish(std::nullopt);
        return;
    }
    if (!content_ || !GlobalForm::validate(content_)) return;
    startUnawaited(cubit_.onFormSubmitted(), this);
}

void CustomerFormWidget::finish(const std::optional<Customer> &customer) {
    Route *route = Route::of(this);
    if (!route) return;
    if (customer)
        route->pop(*customer);
    else
        route->dismiss();
}

QCoro::Task<> CustomerFormWidget::askAboutDuplicates() {
    QPointer<CustomerFormWidget> self(this);
    const CustomerEditState &s = cubit_.state();
    const ExistingCustomersFound found = *s.existingCustomersFound;
    const CustomerTypeENUM type = s.formData.customerType;
    const bool isNew = s.formData.isNew() || s.formData.isExternal;
    const bool goOn = co_await onOpenExistingCustomersFoundDialog(this, type, found, isNew);
    if (!self || !goOn) co_return;
    co_await cubit_.onFormSubmitted(true);
}

void CustomerFormWidget::onState(const CustomerEditState &previous, const CustomerEditState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (shape() != shown_) {
        // Not now: the change may come from inside a part that a rebuild would delete.
        QTimer::singleShot(0, this, [this] {
            if (shape() != shown_) rebuild();
        });
    }
    refreshSubmit();

    if (s.existingCustomersFound) {
        if (overlay && overlayHeld_) overlay->hide();
        overlayHeld_ = false;
        startUnawaited(askAboutDuplicates(), this);
    }

    if (previous.newCustomer != s.newCustomer) {
        if (s.newCustomer.isInProgress()) {
            if (overlay && !overlayHeld_) overlay->show(s.newCustomerMessage);
            overlayHeld_ = true;
        } else {
            if (overlay && overlayHeld_) overlay->hide();
            overlayHeld_ = false;
        }
        if (s.newCustomer.isError()) {
            const QString text = s.newCustomer.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        }
        if (s.newCustomer.isComplete()) {
            const Customer &customer = s.newCustomer.value();
            const bool created = s.formData.isNew();
            const std::optional<QString> &ledgerError = s.ledgerNumberUpdateState.error;
            if (s.ledgerNumberUpdateState.isError() && ledgerError && !ledgerError->isEmpty()) {
                GlobalBanner::showWarningBanner(
                    created ? t.snackbarCustomerCreatedLedgerNumberNotSaved(customer.displayName, *ledgerError)
                            : t.snackbarCustomerUpdatedLedgerNumberNotSaved(customer.displayName, *ledgerError));
            } else {
                GlobalBanner::showSuccessBanner(created ? t.snackbarCustomerCreated(customer.displayName)
                                                        : t.snackbarCustomerUpdated(customer.displayName));
            }
            finish(customer);
            return;
        }
    }

    if (previous.companyRegistryLookup != s.companyRegistryLookup) {
        if (s.companyRegistryLookup.isInProgress()) {
            if (overlay && !lookupOverlayHeld_) overlay->show(t.companyRegistryLookupInProgressText());
            lookupOverlayHeld_ = true;
        } else {
            if (overlay && lookupOverlayHeld_) overlay->hide();
            lookupOverlayHeld_ = false;
        }
        // Once, when the lookup turns to error; later changes of the form keep it quiet.
        if (s.companyRegistryLookup.isError()) {
            const QString text = s.companyRegistryLookup.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        }
        if (s.companyRegistryLookup.isComplete()) focusAfterRebuild_ = QStringLiteral("name");
    }
}

} // namespace palvik
