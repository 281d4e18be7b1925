// Parsing and checking of order item references. The length rules are recognised as text, so
// they are checked without a regular expression; only custom rules run one.
#include "core/order_item_reference_util.h"

#include "core/bounded_regex.h"
#include "core/form_validator.h"

#include <QRegularExpression>
#include <limits>

namespace palvik {

namespace {

using Type = OrderItemReferenceTypeEnum;

// One kind of length rule: its plain form and the pattern that recognises its {min,max} form.
struct LengthRule {
    Type type;
    QLatin1StringView plain;
    QRegularExpression withLength;
};

const std::vector<LengthRule> &lengthRules() {
    // \z rather than $, which would also match before a final line break.
    static const std::vector<LengthRule> rules = {
        {Type::numbersOnly, QLatin1StringView(R"(^\d+$)"),
         QRegularExpression(QStringLiteral(R"(^\^\\d\{([0-9]+)(?:,([0-9]*))?\}\$\z)"))},
        {Type::lettersOnly, QLatin1StringView(R"(^[a-zA-Z\s]+$)"),
         QRegularExpression(QStringLiteral(R"(^\^\[a-zA-Z\\s\]\{([0-9]+)(?:,([0-9]*))?\}\$\z)"))},
        {Type::alphanumeric, QLatin1StringView(R"(^[a-zA-Z0-9]+$)"),
         QRegularExpression(QStringLiteral(R"(^\^\[a-zA-Z0-9\]\{([0-9]+)(?:,([0-9]*))?\}\$\z)"))},
    };
    return rules;
}

// A length of the rule; a number too large for an int is as good as no bound at all.
int lengthOf(const QString &digits) {
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : std::numeric_limits<int>::max();
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool allOf(const QString &text, bool (*accepts)(QChar)) {
    for (const QChar c : text)
        if (!accepts(c)) return false;
    return true;
}

bool matchesKind(Type type, const QString &text) {
    switch (type) {
    case Type::numbersOnly:
        return allOf(text, isAsciiDigit);
    case Type::lettersOnly:
        // Letters of the English alphabet and white space (a no-break space too).
        return allOf(text, [](QChar c) { return isAsciiLetter(c) || c.isSpace(); });
    case Type::alphanumeric:
        return allOf(text, [](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); });
    default:
        return false;
    }
}

} // namespace

ParsedOrderItemReference OrderItemReferenceUtil::parseReference(const QString &rule) {
    if (rule.isEmpty()) return {};
    const QString trimmed = rule.trimmed();
    if (trimmed == u"phone") return {Type::phone};
    if (trimmed == u"email") return {Type::email};
    if (trimmed == u"not_empty") return {Type::notEmpty};
    for (const LengthRule &kind : lengthRules()) {
        if (trimmed == kind.plain) return {kind.type};
        const QRegularExpressionMatch m = kind.withLength.match(trimmed);
        if (!m.hasMatch()) continue;
        ParsedOrderItemReference parsed{kind.type, lengthOf(m.captured(1))};
        if (!m.hasCaptured(2))
            parsed.maxLength = parsed.minLength;
        else if (!m.captured(2).isEmpty())
            parsed.maxLength = lengthOf(m.captured(2));
        return parsed;
    }
    return {Type::custom, std::nullopt, std::nullopt, trimmed};
}

bool OrderItemReferenceUtil::validateReference(const QString &text, const ParsedOrderItemReference &parsed) {
    if (parsed.type == Type::none) return true;
    if (text.isEmpty()) return false;
    switch (parsed.type) {
    case Type::phone:
    case Type::notEmpty:
        return !text.trimmed().isEmpty();
    case Type::email:
        return Validator::isEmail(text);
    case Type::numbersOnly:
    case Type::lettersOnly:
    case Type::alphanumeric:
        return matchesKind(parsed.type, text) && text.size() >= parsed.minLength.value_or(1) &&
               (!parsed.maxLength || text.size() <= *parsed.maxLength);
    case Type::custom:
        return !parsed.pattern || boundedRegexHasMatch(*parsed.pattern, text);
    case Type::none:
        break;
    }
    return true;
}

} // namespace palvik
