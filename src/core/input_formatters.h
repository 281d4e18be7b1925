// Text input formatters: pure functions from the field's old and new value (text and selection)
// to the value the field keeps, for integer, number, negative number, percentage, time of day,
// upper and lower case fields (InputFormatterAdapter applies one to a line edit).
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace palvik {

// A selection from base to extent; the caret is at the extent. Collapsed when both are equal;
// -1 for a field without a selection.
struct TextSelection {
    qsizetype baseOffset = -1;
    qsizetype extentOffset = -1;

    static TextSelection collapsed(qsizetype offset) { return {offset, offset}; }
    bool isCollapsed() const { return baseOffset == extentOffset; }
    bool operator==(const TextSelection &) const = default;
};

struct TextEditingValue {
    QString text;
    TextSelection selection;

    // The text with the caret at its end.
    static TextEditingValue atEnd(const QString &text) {
        return {text, TextSelection::collapsed(text.size())};
    }
    bool operator==(const TextEditingValue &) const = default;
};

using InputFormatter =
    std::function<TextEditingValue(const TextEditingValue &oldValue, const TextEditingValue &newValue)>;

// Digits only; the empty text too.
struct IntegerInputFormatter {
    TextEditingValue operator()(const TextEditingValue &oldValue, const TextEditingValue &newValue) const;
};

struct UppercaseInputFormatter {
    TextEditingValue operator()(const TextEditingValue &oldValue, const TextEditingValue &newValue) const;
};

struct LowercaseInputFormatter {
    TextEditingValue operator()(const TextEditingValue &oldValue, const TextEditingValue &newValue) const;
};

// Digits and decimal commas ("." is shown as ","); a doubled comma at the end is not kept.
struct PercentageInputFormatter {
    TextEditingValue operator()(const TextEditingValue &oldValue, const TextEditingValue &newValue) const;
};

// A time of day typed as "HH:MM": the colon comes by itself after a possible hour, an hour of
// 24 or more and minutes above 59 are refused, and deleting the colon takes the digit before
// it along. The caret goes to the end.
struct TimeTextInputFormatter {
    static constexpr int maxHour = 23;
    static constexpr int maxMinute = 59;

    TextEditingValue operator()(const TextEditingValue &oldValue, const TextEditingValue &newValue) const;
};

// What the amount fields let through: a number with at most two decimals, optionally a leading
// "*" or a trailing "%", grouped by thousands as it is typed.
struct NumberInputFormatter {
    bool allowDecimal = true;
    bool allowMultiply = false;
    bool allowPercentage = false;
    // Plain numbers above 100 are refused.
    bool percentageLimit = false;

    TextEditingValue operator()(const TextEditingValue &oldValue, const TextEditingValue &newValue) const;
};

// As NumberInputFormatter, but every number typed is negative.
struct NumberNegativeInputFormatter {
    bool allowDecimal = true;
    bool allowMultiply = false;
    bool allowPercentage = false;
    bool percentageLimit = false;

    TextEditingValue operator()(const TextEditingValue &oldValue, const TextEditingValue &newValue) const;
};

// The typed number text with "." read as ",", or nothing when the number fields refuse it.
std::optional<QString> validNumberCheck(const QString &text, bool allowDecimal, bool allowMultiply,
                                        bool allowPercentage);

// The value a number field keeps for the checked text: the old value for a number of more than
// thirteen digits (or above 100 with the percentage limit), plain numbers regrouped ("1234"
// becomes "1 234"), and the caret kept at the same distance from the end.
TextEditingValue getAmountTextEditingValue(const TextEditingValue &oldValue, const TextEditingValue &newValue,
                                           const QString &text, bool percentageLimit);

} // namespace palvik
