// The phone input: start state, the country button and selector, the change handler and the
// validator over the controller's number.
#include "core/ui/global_phone_number_input_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/ui/global_pressable.h"
#include "core/ui/phone_country_selector_dialog.h"
#include "core/ui/safe_phone_controller.h"
#include "core/ui/tenant_country_reader.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The country's code and dial code in front of the number; "+" while no country is known.
class PhoneCountryButton : public GlobalPressable {
public:
    explicit PhoneCountryButton(QWidget *parent = nullptr) : GlobalPressable(parent) {
        setObjectName(QStringLiteral("phoneCountryButton"));
    }
    void setCountry(const QString &isoCode, const QString &dialCode) {
        setText(isoCode.isEmpty() ? QStringLiteral("+") : QStringLiteral("%1 +%2").arg(isoCode, dialCode));
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()) + 16, fontMetrics().height() + 8};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const ColorTheme &theme = currentColorTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus() || isHovered()) {
            p.setPen(hasFocus() ? QPen(theme.primary, 1) : Qt::NoPen);
            p.setBrush(ColorUtils::withOpacity(theme.mainText, 0.06));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
        p.setPen(isEnabled() ? theme.mainText : theme.hint);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

QString GlobalPhoneNumberInputWidget::isoCodeFromString(const std::optional<QString> &code) {
    if (code && !code->isEmpty())
        if (const std::optional<QString> known = PhoneNumber::knownIsoCode(*code)) return *known;
    // The tenant's country may name no known country either: then there is none.
    if (const std::optional<QString> tenant = tenantCountryCode())
        if (const std::optional<QString> known = PhoneNumber::knownIsoCode(*tenant)) return *known;
    return {};
}

std::pair<QString, PhoneNumber>
GlobalPhoneNumberInputWidget::initialState(const std::optional<QString> &phoneNumber,
                                           const std::optional<QString> &defaultIsoCode) {
    const QString country = isoCodeFromString(defaultIsoCode);
    if (!phoneNumber || phoneNumber->isEmpty()) return {QString(), PhoneNumber{country, {}}};
    if (phoneNumber->startsWith(u'+')) {
        if (const std::optional<PhoneNumber> number = PhoneNumber::parseInternational(*phoneNumber))
            return {number->international(), *number};
        return {QString(), PhoneNumber{country, {}}};
    }
    if (const std::optional<PhoneNumber> number = PhoneNumber::parseNational(*phoneNumber, country))
        return {number->international(), *number};
    return {QString(), PhoneNumber{country, *phoneNumber}};
}

GlobalPhoneNumberInputWidget::GlobalPhoneNumberInputWidget(GlobalPhoneNumberInputArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalPhoneNumberInput"));
    const auto [text, number] = initialState(args_.phoneNumber, args_.defaultIsoCode);
    lastInternational_ = text;
    controller_ = new SafePhoneController(number, this);

    auto *button = new PhoneCountryButton;
    countryButton_ = button;
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalTextFieldArgs field;
    field.initialValue = number.nationalNumber;
    field.label = args_.label;
    field.hint = args_.hint;
    field.autofocus = args_.autofocus;
    field.enabled = args_.enabled;
    field.readOnly = args_.readOnly;
    field.textInputAction = args_.textInputAction;
    field.prefixIcon = button;
    field.required = args_.required;
    field.requiredErrorText = l10n.required();
    // The text is the national number; the controller's number decides.
    const QString invalid = l10n.invalidPhoneNumber();
    field.validator = [this, invalid](const QString &) -> std::optional<QString> {
        if (controller_->value().isValid()) return std::nullopt;
        return invalid;
    };
    field.onChanged = [this](const QString &typed) { onTyped(typed); };
    if (args_.onSubmitted)
        field.onSubmitted = [submitted = args_.onSubmitted](const QString &) { submitted(); };
    // Left and Right leave only an empty number; within digits they move the caret.
    auto leave = [this](FocusDirection direction) {
        if (!controller_->value().nationalNumber.isEmpty()) return KeyResult::ignored;
        moveFocusInDirection(lineEdit(), direction);
        return KeyResult::handled;
    };
    KeypressArgs keys;
    keys.arrowLeftDown = [leave] { return leave(FocusDirection::left); };
    keys.arrowRightDown = [leave] { return leave(FocusDirection::right); };
    field.keypressArgs = keys;
    field_ = new GlobalTextFieldWidget(std::move(field), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field_);
    setFocusProxy(lineEdit());
    button->setEnabled(args_.enabled && !args_.readOnly);

    QPointer<GlobalPhoneNumberInputWidget> self(this);
    connect(button, &QAbstractButton::clicked, this, [self] {
        [](QPointer<GlobalPhoneNumberInputWidget> self) -> QCoro::Task<> {
            const std::optional<QString> code = co_await PhoneCountrySelectorDialog::open(self);
            if (!self) co_return;
            self->lineEdit()->setFocus(Qt::OtherFocusReason);
            if (!code) co_return;
            self->interacted_ = true;
            self->controller_->changeCountry(*code);
        }(self);
    });
    connect(controller_, &PhoneController::changed, this, [this] { onControllerChanged(); });
    refreshCountry();
}

GlobalPhoneNumberInputWidget::~GlobalPhoneNumberInputWidget() = default;

QLineEdit *GlobalPhoneNumberInputWidget::lineEdit() const { return field_->lineEdit(); }

PhoneNumber GlobalPhoneNumberInputWidget::value() const { return controller_->value(); }

std::optional<QString> GlobalPhoneNumberInputWidget::validationError() const {
    return field_->validationError(field_->text());
}

void GlobalPhoneNumberInputWidget::onTyped(const QString &text) {
    interacted_ = true;
    controller_->changeNationalNumber(text);
}

void GlobalPhoneNumberInputWidget::onControllerChanged() {
    const PhoneNumber number = controller_->value();
    // The controller may have moved digits into the country ("+47...", "0047...").
    if (field_->text() != number.nationalNumber) field_->setText(number.nationalNumber);
    refreshCountry();
    const QString international = number.international();
    if (international != lastInternational_) {
        lastInternational_ = international;
        if (!configuring_ && args_.onChanged) args_.onChanged(international);
    }
    // The field checks itself once the user has changed it.
    if (interacted_ && !configuring_) field_->validate();
}

void GlobalPhoneNumberInputWidget::refreshCountry() {
    const PhoneNumber number = controller_->value();
    static_cast<PhoneCountryButton *>(countryButton_)->setCountry(number.isoCode, number.countryDialCode());
}

void GlobalPhoneNumberInputWidget::setNumber(const std::optional<QString> &phoneNumber,
                                             const std::optional<QString> &defaultIsoCode) {
    if (phoneNumber == args_.phoneNumber && defaultIsoCode == args_.defaultIsoCode) return;
    args_.phoneNumber = phoneNumber;
    args_.defaultIsoCode = defaultIsoCode;
    const auto [text, number] = initialState(phoneNumber, defaultIsoCode);
    configuring_ = true;
    if (number != controller_->value()) controller_->setValue(number);
    configuring_ = false;
    lastInternational_ = text;
}

} // namespace palvik
