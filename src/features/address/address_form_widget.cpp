// The address form: its rows from the working copy, the person/company switch, the checks and
// the submit.
#include "features/address/address_form_widget.h"

#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dropdowns/future_country_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "data/models/enums/customers_enums.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int choiceWidth = 300;
constexpr int buttonWidth = 280;

// One row of the form: its parts side by side, one keyboard traversal group by direction.
QWidget *row(const QList<std::pair<QWidget *, int>> &parts) {
    auto *inner = new QWidget;
    auto *line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    for (const auto &[part, stretch] : parts) {
        if (part)
            line->addWidget(part, stretch, Qt::AlignTop);
        else
            line->addStretch(stretch);
    }
    GlobalKeyboardTraversalConfig config;
    config.mode = KeyboardTraversalModeENUM::direction;
    config.handleEnter = true;
    return new GlobalKeyboardTraversalWidget(inner, config);
}

struct FieldSpec {
    const char *name;
    QString label;
    QString value;
    bool required = false;
    bool readOnly = false;
    bool left = false;
    bool right = false;
    bool validateWhileTyping = false;
    std::function<void(const QString &)> onChanged;
    std::function<std::optional<QString>(const QString &)> validator = {};
};

GlobalTextFieldWidget *textField(const FieldSpec &spec) {
    GlobalTextFieldArgs a;
    a.label = spec.label;
    a.initialValue = spec.value;
    a.required = spec.required;
    a.requiredErrorText = AppLocalizations::current().fieldIsRequired();
    a.readOnly = spec.readOnly;
    a.leaveOnArrowLeft = spec.left;
    a.leaveOnArrowRight = spec.right;
    a.textInputAction = TextInputAction::next;
    a.onChanged = spec.onChanged;
    a.validator = spec.validator;
    if (spec.validateWhileTyping) a.autovalidateMode = AutovalidateMode::onUserInteraction;
    auto *field = new GlobalTextFieldWidget(std::move(a));
    field->setObjectName(QString::fromLatin1(spec.name));
    return field;
}

} // namespace

AddressFormWidget::AddressFormWidget(CountryRepository &countries, AddressFormWidgetArgs args, QWidget *parent)
    : QWidget(parent), countries_(countries), args_(std::move(args)), data_(args_.formData) {
    setObjectName(QStringLiteral("AddressFormWidget"));
    company_ = args_.initializeAsCompanyAddress || data_.hasCompanyName();
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    new GlobalFormShortcuts(this, {.submit = [this] { submit(); }});
    rebuild();
    pendingFocus_ = firstFocus();
}

QWidget *AddressFormWidget::part(const QString &name) const {
    return content_ ? content_->findChild<QWidget *>(name) : nullptr;
}

QWidget *AddressFormWidget::firstFocus() const {
    if (args_.readOnly) return part(QStringLiteral("close"));
    // The name field of the mode when it is empty; else the confirm button once there is a name.
    if (company_ ? data_.companyName.isEmpty() : data_.firstname.isEmpty()) return nameField_;
    if (!data_.isNameEmpty()) return part(QStringLiteral("confirm"));
    return nullptr;
}

void AddressFormWidget::focusPart(QWidget *target) {
    if (auto *phone = qobject_cast<GlobalPhoneNumberInputWidget *>(target)) target = phone->lineEdit();
    else if (auto *field = qobject_cast<GlobalTextFieldWidget *>(target)) target = field->focusNode();
    if (target && target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

void AddressFormWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Queued: a route being pushed focuses its first stop after showing its content.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QWidget *target = pendingFocus_.data()) focusPart(target);
            pendingFocus_.clear();
        },
        Qt::QueuedConnection);
}

void AddressFormWidget::change(const AddressFormData::Changes &changes) { data_ = data_.copyWith(changes); }

void AddressFormWidget::setCompanyMode(bool company) {
    if (company == company_) return;
    AddressFormData::Changes cleared;
    if (company) {
        cleared.firstname = QString();
        cleared.lastname = QString();
    } else {
        cleared.companyName = QString();
        cleared.vatNumber = QString();
    }
    change(cleared);
    company_ = company;
    // Not now: the press comes from a segment that the rebuild deletes.
    QTimer::singleShot(0, this, [this] {
        rebuild();
        // The focus stays on the chosen option.
        if (auto *choice = qobject_cast<GlobalSegmentedRadioButtonsBase *>(part(QStringLiteral("customerType")))) {
            const QList<GlobalRadioButtonWidget *> segments = choice->segments();
            if (segments.size() == 2) segments[company_ ? 1 : 0]->setFocus(Qt::OtherFocusReason);
        }
    });
}

void AddressFormWidget::rebuild() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    nameField_.clear();
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(20);
    // The names first, so that the choice can hand Tab on to the name field.
    QWidget *names = buildNames();
    if (!args_.readOnly) col->addWidget(buildTypeChoice(), 0, Qt::AlignLeft);
    col->addWidget(names);
    col->addWidget(buildContact());
    col->addWidget(buildStreet());
    col->addWidget(buildCountry());
    col->addSpacing(36 - 20);
    col->addWidget(buildButton(), 0, Qt::AlignHCenter);
    content_ = content;
    layout()->addWidget(content);
}

QWidget *AddressFormWidget::buildTypeChoice() {
    QList<RadioButtonOption<bool>> options;
    options.append({false, label(CustomerTypeENUM::person), std::nullopt, std::nullopt, false});
    options.append({true, label(CustomerTypeENUM::company), std::nullopt, std::nullopt, false});
    GlobalSegmentedRadioButtonsBase::Config config;
    // Tab on the company option: the name field.
    config.nextFocusNode = nameField_.data();
    auto *choice = new GlobalSegmentedRadioButtonsWidget<bool>(
        options, company_, [this](bool company) { setCompanyMode(company); }, config);
    choice->setObjectName(QStringLiteral("customerType"));
    choice->setFixedWidth(choiceWidth);
    return choice;
}

QWidget *AddressFormWidget::buildNames() {
    const AppLocalizations &t = AppLocalizations::current();
    const bool ro = args_.readOnly;
    QList<std::pair<QWidget *, int>> parts;
    if (company_) {
        GlobalTextFieldWidget *name = textField({.name = "companyName",
                                                 .label = t.companyName(),
                                                 .value = data_.companyName,
                                                 .required = data_.isFieldRequired(AddressField::companyName),
                                                 .readOnly = ro,
                                                 .right = true,
                                                 .onChanged = [this](const QString &v) { change({.companyName = v}); }});
        nameField_ = name;
        parts.append({name, 1});
        if (data_.hasVatNumberField())
            parts.append({textField({.name = "vatNumber",
                                     .label = t.vatNumber(),
                                     .value = data_.vatNumber,
                                     .required = data_.isFieldRequired(AddressField::vatNumber),
                                     .readOnly = ro,
                                     .left = true,
                                     .onChanged = [this](const QString &v) { change({.vatNumber = v}); }}),
                          1});
        else
            parts.append({nullptr, 1});
    } else {
        GlobalTextFieldWidget *first = textField({.name = "customerFirstName",
                                                  .label = t.firstname(),
                                                  .value = data_.firstname,
                                                  .required = data_.isFieldRequired(AddressField::firstname),
                                                  .readOnly = ro,
                                                  .right = true,
                                                  .onChanged = [this](const QString &v) { change({.firstname = v}); }});
        nameField_ = first;
        parts.append({first, 1});
        parts.append({textField({.name = "customerLastName",
                                 .label = t.lastname(),
                                 .value = data_.lastname,
                                 .required = data_.isFieldRequired(AddressField::lastname),
                                 .readOnly = ro,
                                 .left = true,
                                 .onChanged = [this](const QString &v) { change({.lastname = v}); }}),
                      1});
    }
    return row(parts);
}

QWidget *AddressFormWidget::buildContact() {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalPhoneNumberInputArgs phone;
    if (!data_.mobile.isEmpty()) phone.phoneNumber = data_.mobile;
    if (!data_.countryCode.isEmpty()) phone.defaultIsoCode = data_.countryCode;
    phone.required = data_.isFieldRequired(AddressField::mobile);
    phone.enabled = !args_.readOnly;
    phone.textInputAction = TextInputAction::next;
    phone.onChanged = [this](const QString &international) { change({.mobile = international}); };
    auto *mobile = new GlobalPhoneNumberInputWidget(std::move(phone));
    mobile->setObjectName(QStringLiteral("mobile"));
    GlobalTextFieldWidget *email = textField({.name = "email",
                                              .label = t.emailAddress(),
                                              .value = data_.email,
                                              .required = data_.isFieldRequired(AddressField::email),
                                              .readOnly = args_.readOnly,
                                              .left = true,
                                              .onChanged = [this](const QString &v) { change({.email = v}); },
                                              .validator = [](const QString &text) {
                                                  return FormValidator::ensureValidEmail(text);
                                              }});
    return row({{mobile, 1}, {email, 1}});
}

QWidget *AddressFormWidget::buildStreet() {
    const AppLocalizations &t = AppLocalizations::current();
    const bool ro = args_.readOnly;
    return row({{textField({.name = "address",
                            .label = t.streetAddress(),
                            .value = data_.address,
                            .required = data_.isFieldRequired(AddressField::address),
                            .readOnly = ro,
                            .right = true,
                            .validateWhileTyping = true,
                            .onChanged = [this](const QString &v) { change({.address = v}); }}),
                 5},
                {textField({.name = "postalCode",
                            .label = t.postalCode(),
                            .value = data_.postalCode,
                            .required = data_.isFieldRequired(AddressField::postalCode),
                            .readOnly = ro,
                            .left = true,
                            .right = true,
                            .validateWhileTyping = true,
                            .onChanged = [this](const QString &v) { change({.postalCode = v}); }}),
                 2},
                {textField({.name = "city",
                            .label = t.postalPlace(),
                            .value = data_.city,
                            .required = data_.isFieldRequired(AddressField::city),
                            .readOnly = ro,
                            .left = true,
                            .validateWhileTyping = true,
                            .onChanged = [this](const QString &v) { change({.city = v}); }}),
                 3}});
}

QWidget *AddressFormWidget::buildCountry() {
    FutureCountryDropdownArgs country;
    country.required = true;
    country.disabled = args_.readOnly;
    if (!data_.countryCode.isEmpty()) country.countryCode = data_.countryCode;
    QPointer<AddressFormWidget> self(this);
    // Clearing the choice keeps the country the form has.
    country.onChanged = [self](const std::optional<Country> &c) {
        if (!self || !c) return;
        self->change({.countryCode = c->code});
        // On to the next field once the choice has closed.
        QTimer::singleShot(0, self, [self] {
            if (QWidget *drop = self ? self->part(QStringLiteral("country")) : nullptr)
                if (QWidget *focused = QApplication::focusWidget(); focused && drop->isAncestorOf(focused))
                    moveFocusInOrder(focused, true);
        });
    };
    auto *drop = new FutureCountryDropdownWidget(countries_, std::move(country));
    drop->setObjectName(QStringLiteral("country"));
    return row({{drop, 1}, {nullptr, 1}});
}

QWidget *AddressFormWidget::buildButton() {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalButtonArgs named;
    named.fixedWidth = buttonWidth;
    GlobalButtonBody *button = nullptr;
    if (args_.readOnly) {
        button = GlobalButtonSecondary::closeOrDismiss(
            t.close(),
            [this] {
                if (Route *route = Route::of(this); route && route->isPending()) route->dismiss();
            },
            named);
        button->setObjectName(QStringLiteral("close"));
    } else {
        button = GlobalButtonPrimary::submit([this] { submit(); }, named);
        button->setObjectName(QStringLiteral("confirm"));
    }
    return button;
}

void AddressFormWidget::submit() {
    if (args_.readOnly) {
        if (args_.onSubmitted) args_.onSubmitted(args_.formData);
        return;
    }
    if (!content_ || !GlobalForm::validate(content_)) return;
    if (args_.onSubmitted) args_.onSubmitted(data_);
}

} // namespace palvik
