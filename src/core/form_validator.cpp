// The field checks and the two plain tests. Numbers are read with a strict grammar of our own
// (sign, ASCII digits, one decimal point), so that texts such as "NaN", "1e5" or "0x1F" never
// pass as amounts.
#include "core/form_validator.h"

#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/price.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace palvik {

namespace {

const AppLocalizations &texts() { return AppLocalizations::current(); }

std::function<bool()> &norwegianTenantReader() {
    static std::function<bool()> reader;
    return reader;
}

bool isNorwegianTenant() {
    const auto &reader = norwegianTenantReader();
    return reader && reader();
}

bool isEmpty(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allAsciiDigits(QStringView text) {
    for (const QChar c : text)
        if (!isAsciiDigit(c)) return false;
    return true;
}

QString withoutBlanks(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// An optional sign and digits.
std::optional<qint64> parseWholeNumber(QStringView text) {
    const QStringView digits = (text.startsWith(u'-') || text.startsWith(u'+')) ? text.mid(1) : text;
    if (digits.isEmpty() || !allAsciiDigits(digits)) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// A number as written: a whole number without a decimal point, a real number with one.
struct ReadNumber {
    double value = 0;
    bool hasDecimalPoint = false;
};

std::optional<ReadNumber> readNumber(QStringView text) {
    if (text.contains(u'.')) {
        const auto real = readPlainDecimal(text, true);
        if (!real) return std::nullopt;
        return ReadNumber{*real, true};
    }
    const auto whole = parseWholeNumber(text);
    if (!whole) return std::nullopt;
    return ReadNumber{double(*whole), false};
}

// The limit as an amount text without zero decimals: 1000 gives "1 000", 99.5 gives "99,50".
QString amountLimitText(double limit) {
    try {
        return Price::fromDouble(limit).displayableRaw();
    } catch (const AppException &) {
        return QLocale::c().toString(limit, 'g', 17);
    }
}

QDate localDay(const DateTime &date) { return date.toQDateTime().toLocalTime().date(); }

} // namespace

std::optional<QString> FormValidator::ensureNotEmpty(const std::optional<QString> &text) {
    if (isEmpty(text)) return texts().fieldIsRequired();
    return std::nullopt;
}

std::optional<QString> FormValidator::ensureNumber(const std::optional<QString> &text) {
    if (text && parseWholeNumber(text->trimmed())) return std::nullopt;
    return texts().invalidNumber();
}

std::optional<QString> FormValidator::ensureValidEmail(const std::optional<QString> &text) {
    if (Validator::isEmail(text)) return std::nullopt;
    return texts().invalidEmailAddress();
}

std::optional<QString> FormValidator::ensureValidModulus10(const std::optional<QString> &text) {
    if (!text || text->size() < 2 || !allAsciiDigits(*text)) return texts().invalidChecksum();
    // Luhn: every second digit from the right is doubled, and the digit sum of the whole must
    // end in 0.
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = text->size() - 1; i >= 0; --i) {
        int digit = text->at(i).unicode() - u'0';
        if (doubled) {
            digit *= 2;
            if (digit > 9) digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    if (sum % 10 == 0) return std::nullopt;
    return texts().invalidChecksum();
}

std::optional<QString> FormValidator::ensureValidModulus11(const std::optional<QString> &text) {
    const QString number = text ? text->trimmed() : QString();
    if (number.size() != 11 || !allAsciiDigits(number)) return texts().invalidChecksum();
    static constexpr int weights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += weights[i] * (number[i].unicode() - u'0');
    const int remainder = sum % 11;
    // A check digit of 10 cannot be written, so such numbers never match.
    const int checkDigit = remainder == 0 ? 0 : 11 - remainder;
    if (checkDigit == number[10].unicode() - u'0') return std::nullopt;
    return texts().invalidChecksum();
}

std::optional<QString> FormValidator::ensureAmount(const std::optional<QString> &text,
                                                   const AmountValidation &o) {
    if (o.required && isEmpty(text)) return texts().fieldIsRequired();

    QString normal = text.value_or(QString());
    normal.replace(u',', u'.');
    normal = withoutBlanks(normal);

    const auto notANumber = [&] {
        return o.defaultErrorText ? *o.defaultErrorText : texts().invalidAmount();
    };
    const auto rangeError = [&](const QString &error) {
        return o.defaultErrorText ? *o.defaultErrorText : error;
    };

    bool isPercentage = false;
    if (o.allowPercentageCharacter && normal.endsWith(u'%')) {
        normal.remove(u'%');
        isPercentage = true;
    } else if (o.allowMultiplyCharacter && normal.startsWith(u'*')) {
        const QString rest = normal.mid(1);
        if (rest.isEmpty() || readNumber(rest)) return std::nullopt;
        return notANumber();
    }

    const auto number = readNumber(normal);
    if (!number) return notANumber();
    const double value = number->value;

    if (isPercentage) {
        if (value > 100) return rangeError(texts().percentageMustBeAtMost(QStringLiteral("100")));
        return std::nullopt;
    }

    if (!o.allowDecimal && number->hasDecimalPoint) return rangeError(texts().amountMustBeInteger());
    if (!o.allowNegative && value < 0) return rangeError(texts().amountMustExceedZero());
    if (o.forceNegative && value > 0) return rangeError(texts().amountCannotExceedZero());
    if (!o.allowZero && value == 0)
        return rangeError(o.forceNegative ? texts().amountCannotExceedZero()
                                          : texts().amountMustExceedZero());
    if (o.minAmount && (o.forceNegative ? value > *o.minAmount : value < *o.minAmount))
        return rangeError(texts().amountMustBeAtLeast(amountLimitText(*o.minAmount)));
    if (o.maxAmount && (o.forceNegative ? value < *o.maxAmount : value > *o.maxAmount))
        return rangeError(texts().amountMustBeAtMost(amountLimitText(*o.maxAmount)));
    return std::nullopt;
}

std::optional<QString> FormValidator::ensurePercentage(const std::optional<QString> &text, bool required) {
    if (required && isEmpty(text)) return texts().fieldIsRequired();
    QString normal = text.value_or(QString());
    normal.replace(u',', u'.');
    normal = withoutBlanks(normal);
    normal.remove(u'%');
    const auto value = readPlainDecimal(normal, true);
    if (!value) return texts().invalidPercentage();
    if (*value > 100) return texts().percentageMustBeAtMost(QStringLiteral("100"));
    return std::nullopt;
}

std::optional<QString> FormValidator::ensurePercentageIsConverted(const std::optional<QString> &text) {
    if (text && withoutBlanks(*text).endsWith(u'%')) return texts().pressEnterToConvertPercentage();
    return std::nullopt;
}

std::optional<QString> FormValidator::ensurePaymentAmount(const std::optional<QString> &text, bool isCash) {
    return validateMultiple(
        text,
        {&FormValidator::ensurePercentageIsConverted,
         [isCash](const std::optional<QString> &t) { return ensureNorwegianCashLimit(t, isCash); }},
        false);
}

std::optional<QString> FormValidator::ensureNorwegianCashLimit(const std::optional<QString> &text,
                                                               bool isCash) {
    if (!isCash || isEmpty(text) || !isNorwegianTenant()) return std::nullopt;
    qint64 hundredths = 0;
    try {
        hundredths = parseStringToApiDecimalValue(*text);
    } catch (const AppException &) {
        // The reader gave up: the text is not a number, which is what the field is told.
        return texts().invalidAmount();
    }
    if (hundredths > norwegianCashLimit) return texts().cashPaymentExceedsNorwegianLimit();
    return std::nullopt;
}

std::optional<QString> FormValidator::ensureQuantity(const std::optional<QString> &text, bool allowZero,
                                                     const QuantityValidation &o) {
    if (isEmpty(text)) return texts().fieldIsRequired();
    if (o.allowMultiplyCharacter && text->startsWith(u'*')) return std::nullopt;
    QString normal = *text;
    normal.replace(u',', u'.');
    const auto value = readPlainDecimal(withoutBlanks(normal), true);
    if (!value) return texts().invalidNumber();
    if (!allowZero && *value == 0) return texts().cantBeZero();
    if (!o.allowNegative && *value < 0) return texts().mustExceedZero();
    if (o.minQuantity && *value < double(*o.minQuantity))
        return texts().quantityMustBeAtLeast(QString::number(*o.minQuantity));
    if (o.maxQuantity && *value > double(*o.maxQuantity))
        return texts().quantityMustBeAtMost(QString::number(*o.maxQuantity));
    return std::nullopt;
}

std::optional<QString> FormValidator::ensureDate(const std::optional<QString> &text,
                                                 const std::optional<DateTime> &firstDate,
                                                 const std::optional<DateTime> &lastDate, bool required) {
    if (isEmpty(text)) return required ? std::optional(texts().fieldIsRequired()) : std::nullopt;
    const auto parsed = tryParseDate(*text);
    if (!parsed) return texts().invalidDate();
    const QDate day = localDay(*parsed);
    if (firstDate) {
        const QDate first = localDay(*firstDate);
        // The first day itself is always allowed, whatever the last date says.
        if (day == first) return std::nullopt;
        if (day < first) return texts().dateCanEarliestBe(formatDate(*firstDate));
    }
    if (lastDate && day > localDay(*lastDate)) return texts().dateCanLatestBe(formatDate(*lastDate));
    return std::nullopt;
}

std::optional<QString> FormValidator::validateMultiple(const std::optional<QString> &text,
                                                       const std::vector<FieldValidator> &validators,
                                                       bool required) {
    if (required && isEmpty(text)) return texts().fieldIsRequired();
    for (const FieldValidator &validator : validators)
        if (auto error = validator(text)) return error;
    return std::nullopt;
}

void setNorwegianTenantReader(std::function<bool()> reader) { norwegianTenantReader() = std::move(reader); }

bool Validator::isEmail(const std::optional<QString> &text) {
    if (!text) return false;
    // Local part, "@", dot-separated domain labels; searched for anywhere in the text.
    static const QRegularExpression email(QStringLiteral(
        R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)"));
    return email.match(text->toLower()).hasMatch();
}

bool Validator::isPhoneNumberCandidate(const QString &text) {
    if (text.trimmed().isEmpty()) return false;
    static const QRegularExpression separators(QStringLiteral(R"([\s\-\(\)])"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString rest = text.trimmed();
    rest.remove(separators);
    const QStringView digits = rest.startsWith(u'+') ? QStringView(rest).mid(1) : QStringView(rest);
    return !digits.isEmpty() && allAsciiDigits(digits);
}

std::optional<QString> requiredFieldLabel(const std::optional<QString> &label, bool required) {
    if (!label) return std::nullopt;
    return required ? *label + QStringLiteral(" *") : *label;
}

} // namespace palvik
