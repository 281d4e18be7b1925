// The text input formatters and the two checks that the number formatters share.
#include "core/input_formatters.h"

#include "core/api_number_helpers.h"

#include "core/price.h"

#include <QLocale>
#include <algorithm>

namespace palvik {

namespace {

// Typed numbers beyond thirteen whole digits are refused.
constexpr double largestTypedAmount = 9999999999999.0;

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allOf(QStringView text, bool (*accepts)(QChar)) {
    return std::all_of(text.begin(), text.end(), accepts);
}

// "^-?[\d, ]*$": an optional minus, then digits, commas and blanks.
bool isNumberDraft(QStringView text) {
    if (text.startsWith(u'-')) text = text.mid(1);
    return allOf(text, [](QChar c) { return isAsciiDigit(c) || c == u',' || c == u' '; });
}

// A selection that fits the text (case changes can make a text shorter or longer).
TextSelection clamped(TextSelection selection, qsizetype length) {
    if (selection.baseOffset < 0 || selection.extentOffset < 0) return selection;
    selection.baseOffset = std::min(selection.baseOffset, length);
    selection.extentOffset = std::min(selection.extentOffset, length);
    return selection;
}

} // namespace

TextEditingValue IntegerInputFormatter::operator()(const TextEditingValue &oldValue,
                                                   const TextEditingValue &newValue) const {
    return allOf(newValue.text, isAsciiDigit) ? newValue : oldValue;
}

TextEditingValue UppercaseInputFormatter::operator()(const TextEditingValue &,
                                                     const TextEditingValue &newValue) const {
    const QString text = newValue.text.toUpper();
    return {text, clamped(newValue.selection, text.size())};
}

TextEditingValue LowercaseInputFormatter::operator()(const TextEditingValue &,
                                                     const TextEditingValue &newValue) const {
    const QString text = newValue.text.toLower();
    return {text, clamped(newValue.selection, text.size())};
}

TextEditingValue PercentageInputFormatter::operator()(const TextEditingValue &oldValue,
                                                      const TextEditingValue &newValue) const {
    QString text = newValue.text;
    text.replace(u'.', u',');
    if (!allOf(text, [](QChar c) { return isAsciiDigit(c) || c == u','; })) return oldValue;
    if (text.endsWith(QStringLiteral(",,"))) text.chop(1);
    return TextEditingValue::atEnd(text);
}

namespace {

// A whole number, or 0 for a text that is none ("9:" reads as 0).
int wholeNumberOr0(QStringView text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TextEditingValue TimeTextInputFormatter::operator()(const TextEditingValue &oldValue,
                                                    const TextEditingValue &newValue) const {
    const QString &text = newValue.text;
    const QString &old = oldValue.text;
    const qsizetype n = text.size();
    // Searched, not anchored at the start: empty, or ending in a digit or a colon.
    if (!text.isEmpty() && !isAsciiDigit(text.back()) && text.back() != u':') return oldValue;
    QString result;
    if (n > 1 && wholeNumberOr0(QStringView(text).left(2)) == 24) {
        result = old.contains(u':') ? text.left(1) : text.left(2) + QStringLiteral(":00");
    } else if (n > 5) {
        result = old;
    } else if (n == 5) {
        result = wholeNumberOr0(QStringView(text).mid(3)) > maxMinute ? old : text;
    } else if (n == 2) {
        // Deleting the colon behind two digits also takes the second digit.
        if (old.contains(u':'))
            result = text.left(1);
        else
            result = wholeNumberOr0(text) <= maxHour ? text + u':' : old;
    } else {
        result = text;
    }
    if (result == u"24:00") result = QStringLiteral("2");
    return TextEditingValue::atEnd(result);
}

namespace {

// A whole-number field can be given a fraction by its owner ("1,5"): edits that type no new
// separator are let through, so the user can delete their way to a whole number.
bool decimalsAllowedFor(bool allowDecimal, const TextEditingValue &oldValue, const TextEditingValue &newValue) {
    if (allowDecimal) return true;
    const auto separators = [](const QString &text) { return text.count(u',') + text.count(u'.'); };
    const qsizetype before = separators(oldValue.text);
    return before > 0 && separators(newValue.text) <= before;
}

} // namespace

TextEditingValue NumberInputFormatter::operator()(const TextEditingValue &oldValue,
                                                  const TextEditingValue &newValue) const {
    std::optional<QString> text = validNumberCheck(
        newValue.text, decimalsAllowedFor(allowDecimal, oldValue, newValue), allowMultiply, allowPercentage);
    if (!text) return oldValue;
    if (*text == u"-0") text = QStringLiteral("0");
    return getAmountTextEditingValue(oldValue, newValue, *text, percentageLimit);
}

TextEditingValue NumberNegativeInputFormatter::operator()(const TextEditingValue &oldValue,
                                                          const TextEditingValue &newValue) const {
    std::optional<QString> text = validNumberCheck(
        newValue.text, decimalsAllowedFor(allowDecimal, oldValue, newValue), allowMultiply, allowPercentage);
    if (!text) return oldValue;
    if (!text->isEmpty() && !text->startsWith(u'-')) text->prepend(u'-');
    if (*text == u"-")
        text = QString();
    else if (*text == u"-0")
        text = QStringLiteral("0");
    return getAmountTextEditingValue(oldValue, newValue, *text, percentageLimit);
}

std::optional<QString> validNumberCheck(const QString &input, bool allowDecimal, bool allowMultiply,
                                        bool allowPercentage) {
    QString text = input;
    text.replace(u'.', u',');
    if (!allowDecimal && text.contains(u',')) return std::nullopt;

    bool cutPercentage = false;
    if (allowPercentage && text.endsWith(u'%')) {
        text.chop(1);
        if (text.isEmpty()) return std::nullopt;
        cutPercentage = true;
    }
    bool cutMultiply = false;
    if (allowMultiply && text.startsWith(u'*')) {
        text.remove(0, 1);
        cutMultiply = true;
    }

    if (text == u"," || text == u"-,") return std::nullopt;
    if (text.count(u',') > 1) return std::nullopt;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0 && text.size() - comma - 1 > 2) return std::nullopt;
    if (!isNumberDraft(text)) return std::nullopt;

    if (cutPercentage) text.append(u'%');
    if (cutMultiply) text.prepend(u'*');
    return text;
}

TextEditingValue getAmountTextEditingValue(const TextEditingValue &oldValue, const TextEditingValue &newValue,
                                           const QString &input, bool percentageLimit) {
    QString stripped = input;
    stripped.removeIf([](QChar c) { return c.isSpace(); });
    QString asNumber = stripped;
    asNumber.replace(u',', u'.');
    const std::optional<double> number = readPlainDecimal(asNumber);
    if (number && std::abs(*number) > largestTypedAmount) return oldValue;

    QString text = input;
    const QStringView digits =
        stripped.startsWith(u'-') ? QStringView(stripped).mid(1) : QStringView(stripped);
    if (number && !digits.isEmpty() && allOf(digits, isAsciiDigit)) {
        if (percentageLimit && *number > 100) return oldValue;
        // At most thirteen digits after the check above, leading zeros aside.
        const qint64 whole = qint64(*number);
        text = Price::fromInt(whole * 100).displayableRaw();
    }

    // The caret stays where the user put it, counted from the end, as grouping shifts the front.
    qsizetype caret = text.size();
    if (oldValue.selection.extentOffset != oldValue.text.size()) {
        const qsizetype newCaret =
            newValue.selection.extentOffset < 0 ? newValue.text.size() : newValue.selection.extentOffset;
        const qsizetype fromEnd = std::max<qsizetype>(0, newValue.text.size() - newCaret);
        caret = std::max<qsizetype>(0, text.size() - fromEnd);
    }
    return {text, TextSelection::collapsed(caret)};
}

} // namespace palvik
