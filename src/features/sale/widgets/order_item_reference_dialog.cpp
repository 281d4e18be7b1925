// The order item reference dialog, its title and its check.
#include "features/sale/widgets/order_item_reference_dialog.h"

#include "core/keys/key_router.h"
#include "core/order_item_reference_util.h"
#include "core/keys/scan_detector.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

using Type = OrderItemReferenceTypeEnum;

constexpr int dialogWidth = 450;
constexpr int defaultMinimum = 1;
constexpr int defaultMaximum = 256;

bool hasLimits(const ParsedOrderItemReference &p) { return p.minLength || p.maxLength; }

// An equal minimum and maximum read as a minimum, as the rule "exactly N" is shown.
QString formatLengthDisplay(std::optional<int> minimum, std::optional<int> maximum) {
    const AppLocalizations &l10n = AppLocalizations::current();
    if (!minimum && !maximum) return {};
    if (minimum && (!maximum || *minimum == *maximum)) return l10n.orderItemReferenceCharactersMin(*minimum);
    if (!minimum) return l10n.orderItemReferenceCharactersMax(*maximum);
    return l10n.orderItemReferenceCharactersRange(*minimum, *maximum);
}

QString orderItemReferenceDisplayName(const ParsedOrderItemReference &p) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const auto withLength = [&p](const QString &name) {
        return name + QStringLiteral(" (") + formatLengthDisplay(p.minLength, p.maxLength) + u')';
    };
    switch (p.type) {
    case Type::none: return {};
    case Type::phone: return l10n.telephoneNumber().toLower();
    case Type::email: return l10n.emailAddress().toLower();
    case Type::notEmpty:
    case Type::custom: return l10n.reference().toLower();
    case Type::numbersOnly:
        return hasLimits(p) ? withLength(l10n.orderItemReferenceNumbers()) : l10n.orderItemReferenceNumbersOnly();
    case Type::lettersOnly:
        return hasLimits(p) ? withLength(l10n.orderItemReferenceLetters()) : l10n.orderItemReferenceLettersOnly();
    case Type::alphanumeric:
        return hasLimits(p) ? withLength(l10n.orderItemReferenceAlphanumeric())
                            : l10n.orderItemReferenceAlphanumeric();
    }
    return {};
}

// Keeps the old value when the new one holds a character outside the allowed ones.
InputFormatter onlyCharacters(bool (*allowed)(QChar)) {
    return [allowed](const TextEditingValue &oldValue, const TextEditingValue &newValue) {
        for (QChar c : newValue.text)
            if (!allowed(c)) return oldValue;
        return newValue;
    };
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isLetterOrSpace(QChar c) { return isAsciiLetter(c) || c.isSpace(); }
bool isLetterOrDigit(QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); }

std::vector<InputFormatter> formattersFor(Type type) {
    switch (type) {
    case Type::numbersOnly: return {onlyCharacters(isAsciiDigit)};
    case Type::lettersOnly: return {onlyCharacters(isLetterOrSpace)};
    case Type::alphanumeric: return {onlyCharacters(isLetterOrDigit)};
    default: return {};
    }
}

QString labelFor(Type type) {
    const AppLocalizations &l10n = AppLocalizations::current();
    return type == Type::email ? l10n.emailAddress() : l10n.reference();
}

} // namespace

bool isOrderItemReferenceRule(const QString &rule) {
    return OrderItemReferenceUtil::parseReference(rule).type != Type::none;
}

QString orderItemReferencePrompt(const ParsedOrderItemReference &parsed) {
    return AppLocalizations::current().orderItemReferenceDialogenterReferenceForProduct(
        orderItemReferenceDisplayName(parsed).toLower());
}

std::optional<QString> OrderItemReferenceDialog::check(const QString &text) const {
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return l10n.required();
    if (OrderItemReferenceUtil::validateReference(trimmed, *parsed_)) return std::nullopt;
    const int minimum = parsed_->minLength.value_or(defaultMinimum);
    const int maximum = parsed_->maxLength.value_or(defaultMaximum);
    switch (parsed_->type) {
    case Type::numbersOnly:
        return hasLimits(*parsed_) ? l10n.invalidOrderItemReferenceNumbersLength(minimum, maximum)
                                  : l10n.invalidOrderItemReferenceNumbers();
    case Type::lettersOnly:
        return hasLimits(*parsed_) ? l10n.invalidOrderItemReferenceLettersLength(minimum, maximum)
                                  : l10n.invalidOrderItemReferenceLetters();
    case Type::alphanumeric:
        return hasLimits(*parsed_) ? l10n.invalidOrderItemReferenceAlphanumericLength(minimum, maximum)
                                  : l10n.invalidOrderItemReferenceAlphanumeric();
    case Type::custom: return l10n.invalidReference();
    case Type::email: return l10n.invalidEmailAddress();
    case Type::notEmpty:
    case Type::none:
    case Type::phone: return l10n.required();
    }
    return l10n.required();
}

OrderItemReferenceDialog::OrderItemReferenceDialog(const QString &rule, const QString &productName,
                                                   QWidget *parent)
    : GlobalDialog(
          [&] {
              GlobalDialogArgs frame;
              frame.title = orderItemReferencePrompt(OrderItemReferenceUtil::parseReference(rule));
              if (!productName.isEmpty()) frame.subtitle = productName;
              frame.width = dialogWidth;
              frame.child = new QWidget;
              return frame;
          }(),
          parent),
      parsed_(std::make_unique<ParsedOrderItemReference>(OrderItemReferenceUtil::parseReference(rule))) {
    setObjectName(QStringLiteral("OrderItemReferenceDialog"));
    new GlobalIgnoreScan(this);
    QPointer<OrderItemReferenceDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    if (parsed_->type == Type::phone) {
        GlobalPhoneNumberInputArgs args;
        args.label = AppLocalizations::current().telephoneNumber();
        args.autofocus = true;
        args.required = true;
        args.textInputAction = TextInputAction::done;
        args.onChanged = [self](const QString &international) {
            if (self) self->text_ = international;
        };
        args.onSubmitted = [self] {
            if (self) self->submit();
        };
        phone_ = new GlobalPhoneNumberInputWidget(std::move(args));
        column->addWidget(phone_);
    } else {
        GlobalTextFieldArgs args;
        args.autofocus = true;
        args.label = labelFor(parsed_->type);
        args.textInputAction = TextInputAction::done;
        args.inputFormatters = formattersFor(parsed_->type);
        args.onChanged = [self](const QString &text) {
            if (!self) return;
            self->text_ = text;
            self->field_->setErrorText(std::nullopt);
        };
        args.onSubmitted = [self](const QString &) {
            if (self) self->submit();
        };
        field_ = new GlobalTextFieldWidget(std::move(args));
        field_->setObjectName(QStringLiteral("orderItemReferenceField"));
        column->addWidget(field_);
    }

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    column->addWidget(confirm_);
    for (const ShortcutConfig &binding :
         {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
}

OrderItemReferenceDialog::~OrderItemReferenceDialog() = default;

void OrderItemReferenceDialog::submit() {
    if (phone_) {
        if (phone_->validationError()) {
            phone_->field()->validate();
            return;
        }
    } else {
        const std::optional<QString> error = check(field_->text());
        field_->setErrorText(error);
        if (error) return;
    }
    if (Route *r = route()) r->pop(OrderItemReferenceResult{text_.trimmed()});
}

QCoro::Task<std::optional<OrderItemReferenceResult>> OrderItemReferenceDialog::open(QWidget *from, QString rule,
                                                                                    QString productName) {
    co_return co_await GlobalDialog::open<OrderItemReferenceResult>(
        from, new OrderItemReferenceDialog(rule, productName), QStringLiteral("OrderItemReferenceDialog"));
}

} // namespace palvik
