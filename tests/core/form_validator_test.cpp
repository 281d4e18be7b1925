// Field validators, the e-mail and phone tests, required labels and order item references:
// accepted and refused texts with the exact English error texts.
#include "core/api_number_helpers.h"
#include "core/bounded_regex.h"
#include "core/form_validator.h"
#include "core/order_item_reference_util.h"
#include "l10n/localization_scope.h"

#include <QDate>
#include <QTime>
#include <climits>
#include <gtest/gtest.h>
#include <limits>

using namespace palvik;

namespace {

using Check = std::function<std::optional<QString>(const std::optional<QString> &)>;

struct Case {
    const char *validator;
    Check check;
    std::optional<QString> text;
    std::optional<QString> expected; // nothing: valid
};

const std::optional<QString> valid = std::nullopt;
const std::optional<QString> missing = std::nullopt;

QString s(const char *text) { return QString::fromUtf8(text); }

Check amount(AmountValidation options) {
    return [options](const std::optional<QString> &t) { return FormValidator::ensureAmount(t, options); };
}

Check quantity(bool allowZero, QuantityValidation options = {}) {
    return
        [=](const std::optional<QString> &t) { return FormValidator::ensureQuantity(t, allowZero, options); };
}

Check percentage(bool required) {
    return [=](const std::optional<QString> &t) { return FormValidator::ensurePercentage(t, required); };
}

Check cashLimit(bool isCash) {
    return
        [=](const std::optional<QString> &t) { return FormValidator::ensureNorwegianCashLimit(t, isCash); };
}

Check paymentAmount(bool isCash) {
    return [=](const std::optional<QString> &t) { return FormValidator::ensurePaymentAmount(t, isCash); };
}

DateTime localDateTime(int year, int month, int day, int hour = 12) {
    return DateTime::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::LocalTime));
}

Check date(std::optional<DateTime> first, std::optional<DateTime> last, bool required) {
    return
        [=](const std::optional<QString> &t) { return FormValidator::ensureDate(t, first, last, required); };
}

void runCases(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.validator) + " on " + (c.text ? c.text->toStdString() : "<missing>"));
        EXPECT_EQ(c.check(c.text), c.expected);
    }
}

class NorwegianTenant {
public:
    explicit NorwegianTenant(bool norwegian) {
        setNorwegianTenantReader([norwegian] { return norwegian; });
    }
    ~NorwegianTenant() { setNorwegianTenantReader({}); }
};

class FormValidatorTest : public ::testing::Test {
protected:
    LocalizationScope l10n{Locale(QStringLiteral("en"))};
};

} // namespace

TEST_F(FormValidatorTest, PlainChecks) {
    const QString required = s("The field is required.");
    const QString invalidNumber = s("Invalid number.");
    const QString invalidEmail = s("Invalid E-mail address.");
    const QString checksum = s("Incorrect format, checksum does not match.");
    runCases({
        {"ensureNotEmpty", &FormValidator::ensureNotEmpty, missing, required},
        {"ensureNotEmpty", &FormValidator::ensureNotEmpty, s(" \t\u00a0"), required},
        {"ensureNotEmpty", &FormValidator::ensureNotEmpty, s(" a "), valid},

        {"ensureNumber", &FormValidator::ensureNumber, s(" -12 "), valid},
        {"ensureNumber", &FormValidator::ensureNumber, s("+7"), valid},
        {"ensureNumber", &FormValidator::ensureNumber, s("1.5"), invalidNumber},
        {"ensureNumber", &FormValidator::ensureNumber, s("1 000"), invalidNumber},
        {"ensureNumber", &FormValidator::ensureNumber, s("0x1F"), invalidNumber},
        {"ensureNumber", &FormValidator::ensureNumber, s("-"), invalidNumber},
        {"ensureNumber", &FormValidator::ensureNumber, s(""), invalidNumber},
        {"ensureNumber", &FormValidator::ensureNumber, missing, invalidNumber},
        {"ensureNumber", &FormValidator::ensureNumber, s("99999999999999999999"), invalidNumber},
        {"ensureNumber", &FormValidator::ensureNumber, s("\u0661\u0662"), invalidNumber},

        {"ensureValidEmail", &FormValidator::ensureValidEmail, s("Ola.Nordmann@Example.NO"), valid},
        {"ensureValidEmail", &FormValidator::ensureValidEmail, s("send to kari@butikk.no today"), valid},
        {"ensureValidEmail", &FormValidator::ensureValidEmail, s("kari@butikk"), invalidEmail},
        {"ensureValidEmail", &FormValidator::ensureValidEmail, s("kari@-butikk.no"), invalidEmail},
        {"ensureValidEmail", &FormValidator::ensureValidEmail, s("@butikk.no"), invalidEmail},
        {"ensureValidEmail", &FormValidator::ensureValidEmail, missing, invalidEmail},

        {"ensureValidModulus10", &FormValidator::ensureValidModulus10, s("79927398713"), valid},
        {"ensureValidModulus10", &FormValidator::ensureValidModulus10, s("00"), valid},
        {"ensureValidModulus10", &FormValidator::ensureValidModulus10, s("79927398710"), checksum},
        {"ensureValidModulus10", &FormValidator::ensureValidModulus10, s("0"), checksum},
        {"ensureValidModulus10", &FormValidator::ensureValidModulus10, s("+79927398713"), checksum},
        {"ensureValidModulus10", &FormValidator::ensureValidModulus10, s("7992 7398713"), checksum},
        {"ensureValidModulus10", &FormValidator::ensureValidModulus10, s("79927398713 "), checksum},
        {"ensureValidModulus10", &FormValidator::ensureValidModulus10, missing, checksum},

        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, s("12345678903"), valid},
        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, s(" 12345678903\t"), valid},
        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, s("00000000000"), valid},
        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, s("12345678901"), checksum},
        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, s("1234567890"), checksum},
        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, s("123456789030"), checksum},
        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, s("1234 5678903"), checksum},
        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, s("-2345678903"), checksum},
        {"ensureValidModulus11", &FormValidator::ensureValidModulus11, missing, checksum},
    });
}

TEST_F(FormValidatorTest, Modulus11RefusesEveryNumberWhoseCheckDigitWouldBeTen) {
    for (int last = 0; last <= 9; ++last) {
        const QString number = s("1000000009") + QString::number(last);
        EXPECT_EQ(FormValidator::ensureValidModulus11(number),
                  s("Incorrect format, checksum does not match."))
            << number.toStdString();
    }
}

TEST_F(FormValidatorTest, Amounts) {
    const QString required = s("The field is required.");
    const QString invalid = s("Invalid amount");
    runCases({
        {"defaults", amount({}), s("1 234,50"), valid},
        {"defaults", amount({}), s("-0,5"), valid},
        {"defaults", amount({}), s("12."), valid},
        {"defaults", amount({}), s(""), required},
        {"defaults", amount({}), missing, required},
        {"defaults", amount({}), s("abc"), invalid},
        {"defaults", amount({}), s("1,2,3"), invalid},
        {"defaults", amount({}), s("NaN"), invalid},
        {"defaults", amount({}), s("1e5"), invalid},
        {"defaults", amount({}), s("10%"), invalid},
        {"defaults", amount({}), s("*5"), invalid},
        {"not required", amount({.required = false}), s(""), invalid},
        {"not required", amount({.required = false}), s("5"), valid},

        {"no decimals", amount({.allowDecimal = false}), s("12,0"), s("Must be an integer")},
        {"no decimals", amount({.allowDecimal = false}), s("12"), valid},
        {"no negative", amount({.allowNegative = false}), s("-1"), s("Must be greater than 0")},
        {"force negative", amount({.forceNegative = true}), s("-5"), valid},
        {"force negative", amount({.forceNegative = true}), s("5"), s("Must be less than 0")},
        {"no zero", amount({.allowZero = false}), s("0,00"), s("Must be greater than 0")},
        {"no zero, negative", amount({.allowZero = false, .forceNegative = true}), s("0"),
         s("Must be less than 0")},
        // The first failing rule decides: a decimal before the sign.
        {"no decimals, no negative", amount({.allowDecimal = false, .allowNegative = false}), s("-1,5"),
         s("Must be an integer")},

        {"min 100", amount({.minAmount = 100}), s("99,99"), s("Minimum 100")},
        {"min 100", amount({.minAmount = 100}), s("100"), valid},
        {"min 99.5", amount({.minAmount = 99.5}), s("10"), s("Minimum 99,50")},
        {"max 1000", amount({.maxAmount = 1000}), s("1 000,01"), s("Maximum 1 000")},
        {"max 1000", amount({.maxAmount = 1000}), s("1000"), valid},
        // With forced negative amounts the limits are compared the other way round.
        {"negative, min -100", amount({.forceNegative = true, .minAmount = -100}), s("-50"),
         s("Minimum -100")},
        {"negative, min -100", amount({.forceNegative = true, .minAmount = -100}), s("-150"), valid},
        {"negative, max -10", amount({.forceNegative = true, .maxAmount = -10}), s("-5"), valid},
        {"negative, max -10", amount({.forceNegative = true, .maxAmount = -10}), s("-50"), s("Maximum -10")},

        {"percentage", amount({.allowPercentageCharacter = true}), s("150%"), s("Maximum value is 100")},
        {"percentage", amount({.allowPercentageCharacter = true}), s("-150%"), valid},
        {"percentage", amount({.allowPercentageCharacter = true}), s("12,5 %"), valid},
        {"percentage", amount({.allowPercentageCharacter = true}), s("%"), invalid},
        // A percentage skips the range rules.
        {"percentage, no negative", amount({.allowNegative = false, .allowPercentageCharacter = true}),
         s("-5%"), valid},

        {"multiply", amount({.allowMultiplyCharacter = true}), s("*"), valid},
        {"multiply", amount({.allowMultiplyCharacter = true}), s("* 3"), valid},
        {"multiply", amount({.allowMultiplyCharacter = true, .allowNegative = false}), s("*-3"), valid},
        {"multiply", amount({.allowMultiplyCharacter = true}), s("*x"), invalid},

        {"default error", amount({.defaultErrorText = s("Bad")}), s("abc"), s("Bad")},
        {"default error", amount({.defaultErrorText = s("Bad"), .forceNegative = true}), s("5"), s("Bad")},
        {"default error", amount({.allowPercentageCharacter = true, .defaultErrorText = s("Bad")}), s("101%"),
         s("Bad")},
        {"default error", amount({.defaultErrorText = s("Bad")}), s(" "), required},
    });
}

TEST_F(FormValidatorTest, PercentagesAndQuantities) {
    const QString required = s("The field is required.");
    runCases({
        {"required", percentage(true), s(" "), required},
        {"not required", percentage(false), s(""), s("Invalid percentage")},
        {"required", percentage(true), s("12,5 %"), valid},
        {"required", percentage(true), s("100"), valid},
        {"required", percentage(true), s("100,01"), s("Maximum value is 100")},
        {"required", percentage(true), s("ten"), s("Invalid percentage")},

        {"ensurePercentageIsConverted", &FormValidator::ensurePercentageIsConverted, s("10 % "),
         s("Press Enter to convert the percentage to an amount")},
        {"ensurePercentageIsConverted", &FormValidator::ensurePercentageIsConverted, s("10"), valid},
        {"ensurePercentageIsConverted", &FormValidator::ensurePercentageIsConverted, missing, valid},

        {"quantity", quantity(true), s(""), required},
        {"quantity", quantity(true), s("1 000,5"), valid},
        {"quantity", quantity(true), s("-3"), valid},
        {"quantity", quantity(true), s("abc"), s("Invalid number.")},
        {"quantity", quantity(true), s("*5"), s("Invalid number.")},
        {"quantity multiply", quantity(true, {.allowMultiplyCharacter = true}), s("*anything"), valid},
        {"quantity no zero", quantity(false), s("0,0"), s("Cannot be 0")},
        {"quantity no negative", quantity(true, {.allowNegative = false}), s("-1"),
         s("Must be greater than 0")},
        {"quantity min 2", quantity(true, {.minQuantity = 2}), s("1,5"), s("Quantity must be at least 2")},
        {"quantity max 10", quantity(true, {.maxQuantity = 10}), s("11"), s("Quantity can be max 10")},
        {"quantity max 10", quantity(true, {.maxQuantity = 10}), s("10"), valid},
    });
}

TEST_F(FormValidatorTest, NorwegianCashLimitOnlyForCashInNorway) {
    const QString limit = s("Maximum allowed amount: 39.999");
    {
        NorwegianTenant norway(true);
        runCases({
            {"cash", cashLimit(true), s("39 999,00"), valid},
            {"cash", cashLimit(true), s("39 999,01"), limit},
            {"cash", cashLimit(true), s("39999.01"), limit},
            {"cash", cashLimit(true), s("39 999,004"), valid},
            {"cash", cashLimit(true), s("39 999,005"), valid}, // the real number is just below ,005
            {"cash", cashLimit(true), s("kr 50 000"), limit},
            {"cash", cashLimit(true), s("-50000"), valid},
            {"cash", cashLimit(true), s(" "), valid},
            // The reader gives up on this one; the field is told that it is not a number.
            {"cash", cashLimit(true), s("1,2,3"), s("Invalid amount")},
            {"card", cashLimit(false), s("50000"), valid},
            {"payment, cash", paymentAmount(true), s("50 000"), limit},
            {"payment, cash", paymentAmount(true), s("10 %"),
             s("Press Enter to convert the percentage to an amount")},
            {"payment, cash", paymentAmount(true), s(""), valid},
            {"payment, card", paymentAmount(false), s("50 000"), valid},
        });
    }
    NorwegianTenant sweden(false);
    runCases(
        {{"cash", cashLimit(true), s("50000"), valid}, {"payment", paymentAmount(true), s("50000"), valid}});
}

TEST(ParseStringToApiDecimalValue, ReadsTypedAmountsAsHundredths) {
    struct Amount {
        QString text;
        qint64 hundredths;
    };
    const std::vector<Amount> amounts = {
        {s(""), 0},
        {s("-"), 0},
        {s("kr"), 0},
        {s("39 999,01"), 3999901},
        {s("12"), 1200},
        {s("-12,5"), -1250},
        {s("5."), 500},
        {s(",5"), 50},
        {s("0,125"), 13},
        {s("-0,125"), -13},
        {s("1,005"), 100}, // read as a real number, which holds 1.005 just below it
        {s("12,344"), 1234},
        {s("kr -7"), 700},
        {s("-kr 7"), -700},
        {s("9 999 999 999 999,99"), 999999999999999},
    };
    for (const Amount &a : amounts)
        EXPECT_EQ(parseStringToApiDecimalValue(a.text), a.hundredths) << a.text.toStdString();
    // Group separators written as points are not told from a decimal point.
    EXPECT_THROW(parseStringToApiDecimalValue(s("1.234,5")), FormatException);
    EXPECT_THROW(parseStringToApiDecimalValue(s("1,2,3")), FormatException);
    EXPECT_THROW(parseStringToApiDecimalValue(s(".")), FormatException);
    // Past the hundredths' range an amount is refused, never clamped.
    EXPECT_THROW(parseStringToApiDecimalValue(s("100000000000000000000")), ArgumentError);
    EXPECT_THROW(parseStringToApiDecimalValue(s("1000000000000000000000")), ArgumentError);
}

TEST_F(FormValidatorTest, DatesAreComparedAsLocalCalendarDays) {
    const DateTime first = localDateTime(2024, 3, 10);
    const DateTime last = localDateTime(2024, 3, 20);
    // 23:30 UTC is already the next day in Oslo.
    const DateTime lateUtc = DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 9), QTime(23, 30), Qt::UTC));
    runCases({
        {"not required", date(first, last, false), s(""), valid},
        {"required", date(first, last, true), s(" "), s("The field is required.")},
        {"range", date(first, last, true), s("15.03.2024"), valid},
        {"range", date(first, last, true), s("10.03.2024"), valid},
        {"range", date(first, last, true), s("20.03.2024"), valid},
        {"range", date(first, last, true), s("09.03.2024"), s("The earliest the date can be is 10.03.2024")},
        {"range", date(first, last, true), s("21.03.2024"), s("The date can be 20.03.2024 at the latest")},
        {"range", date(first, last, true), s("31.02.2024"), s("Invalid date.")},
        {"range", date(first, last, true), s("2024-03-15"), s("Invalid date.")},
        {"range", date(first, last, true), s("15.03.2024 "), s("Invalid date.")},
        // The first day is accepted before the last date is looked at.
        {"first after last", date(first, localDateTime(2024, 3, 9), true), s("10.03.2024"), valid},
        {"first after last", date(first, localDateTime(2024, 3, 9), true), s("11.03.2024"),
         s("The date can be 09.03.2024 at the latest")},
        {"utc first", date(lateUtc, std::nullopt, true), s("10.03.2024"), valid},
        {"utc first", date(lateUtc, std::nullopt, true), s("09.03.2024"),
         s("The earliest the date can be is 10.03.2024")},
        {"open", date(std::nullopt, std::nullopt, true), s("01.01.1900"), valid},
    });
}

TEST_F(FormValidatorTest, ValidateMultipleStopsAtTheFirstError) {
    int calls = 0;
    const FieldValidator counting = [&](const std::optional<QString> &) {
        ++calls;
        return std::optional<QString>();
    };
    const std::vector<FieldValidator> validators = {counting, &FormValidator::ensureNumber, counting,
                                                    &FormValidator::ensureValidEmail};
    EXPECT_EQ(FormValidator::validateMultiple(s(""), validators, true), s("The field is required."));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FormValidator::validateMultiple(s("x"), validators, true), s("Invalid number."));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FormValidator::validateMultiple(s("12"), validators, false), s("Invalid E-mail address."));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(FormValidator::validateMultiple(s(""), {counting}, false), valid);
}

TEST_F(FormValidatorTest, ErrorTextsFollowTheLanguage) {
    LocalizationScope norwegian(Locale(QStringLiteral("nb")));
    NorwegianTenant norway(true);
    EXPECT_EQ(FormValidator::ensureNotEmpty(s("")), s("Feltet er påkrevd."));
    EXPECT_EQ(FormValidator::ensureNorwegianCashLimit(s("40 000"), true), s("Maksimalt tillatt beløp: 39.999"));
}

TEST(Validator, PhoneNumberCandidates) {
    struct PhoneCase {
        QString text;
        bool expected;
    };
    const std::vector<PhoneCase> cases = {
        {s("+47 (22) 33-44"), true},
        {s(" 22334455 "), true},
        {s("22\u00a033\u00a044"), true},
        {s("22a"), false},
        {s(""), false},
        {s("  "), false},
        {s("+"), false},
        {s("++47"), false},
        {s("47+22"), false},
        {s("\u0664\u0667"), false},
        {s("-()"), false},
    };
    for (const PhoneCase &c : cases)
        EXPECT_EQ(Validator::isPhoneNumberCandidate(c.text), c.expected) << c.text.toStdString();
}

TEST(RequiredFieldLabel, AddsTheStarOnlyWhenRequired) {
    EXPECT_EQ(requiredFieldLabel(std::nullopt), std::nullopt);
    EXPECT_EQ(requiredFieldLabel(s("Name")), s("Name *"));
    EXPECT_EQ(requiredFieldLabel(s("Name"), false), s("Name"));
}

TEST(OrderItemReferenceUtil, ParsesRules) {
    using T = OrderItemReferenceTypeEnum;
    struct RuleCase {
        QString rule;
        ParsedOrderItemReference expected;
    };
    const std::vector<RuleCase> cases = {
        {s(""), {T::none}},
        {s(" phone "), {T::phone}},
        {s("email"), {T::email}},
        {s("not_empty"), {T::notEmpty}},
        {s("Phone"), {T::custom, std::nullopt, std::nullopt, s("Phone")}},
        {s(R"(^\d+$)"), {T::numbersOnly}},
        {s(R"(^\d{4}$)"), {T::numbersOnly, 4, 4}},
        {s(R"( ^\d{4,8}$ )"), {T::numbersOnly, 4, 8}},
        {s(R"(^\d{4,}$)"), {T::numbersOnly, 4, std::nullopt}},
        {s(R"(^\d{99999999999}$)"), {T::numbersOnly, INT_MAX, INT_MAX}},
        {s(R"(^[a-zA-Z\s]+$)"), {T::lettersOnly}},
        {s(R"(^[a-zA-Z\s]{2,5}$)"), {T::lettersOnly, 2, 5}},
        {s(R"(^[a-zA-Z0-9]+$)"), {T::alphanumeric}},
        {s(R"(^[a-zA-Z0-9]{6}$)"), {T::alphanumeric, 6, 6}},
        {s(R"(^\d{4}$x)"), {T::custom, std::nullopt, std::nullopt, s(R"(^\d{4}$x)")}},
        {s(R"(^\d{,4}$)"), {T::custom, std::nullopt, std::nullopt, s(R"(^\d{,4}$)")}},
        {s("ABC"), {T::custom, std::nullopt, std::nullopt, s("ABC")}},
        {s("  "), {T::custom, std::nullopt, std::nullopt, s("")}},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.rule.toStdString());
        const ParsedOrderItemReference parsed = OrderItemReferenceUtil::parseReference(c.rule);
        EXPECT_EQ(int(parsed.type), int(c.expected.type));
        EXPECT_EQ(parsed.minLength, c.expected.minLength);
        EXPECT_EQ(parsed.maxLength, c.expected.maxLength);
        EXPECT_EQ(parsed.pattern, c.expected.pattern);
    }
}

TEST(OrderItemReferenceUtil, ValidatesReferences) {
    struct RefCase {
        QString rule;
        QString text;
        bool expected;
    };
    const std::vector<RefCase> cases = {
        {s(""), s(""), true},
        {s("phone"), s("call me"), true},
        {s("phone"), s("  "), false},
        {s("phone"), s(""), false},
        {s("not_empty"), s("x"), true},
        {s("email"), s("kari@butikk.no"), true},
        {s("email"), s("kari"), false},
        {s(R"(^\d+$)"), s("1"), true},
        {s(R"(^\d+$)"), s("1a"), false},
        {s(R"(^\d{4}$)"), s("1234"), true},
        {s(R"(^\d{4}$)"), s("123"), false},
        {s(R"(^\d{4}$)"), s("12345"), false},
        {s(R"(^\d{4}$)"), s("\u0661\u0662\u0663\u0664"), false},
        {s(R"(^\d{4,}$)"), s("123456789012"), true},
        {s(R"(^[a-zA-Z\s]+$)"), s("Ola Nordmann"), true},
        {s(R"(^[a-zA-Z\s]+$)"), s("Ola\u00a0Nordmann"), true},
        {s(R"(^[a-zA-Z\s]+$)"), s("\u00d8ystein"), false},
        {s(R"(^[a-zA-Z\s]{2,3}$)"), s("abcd"), false},
        {s(R"(^[a-zA-Z0-9]{6}$)"), s("AB12cd"), true},
        {s(R"(^[a-zA-Z0-9]{6}$)"), s("AB 2cd"), false},
        // Custom patterns: searched anywhere, case-sensitive, as written.
        {s(R"(^[A-Z]{2}[0-9]+$)"), s("AB12"), true},
        {s(R"(^[A-Z]{2}[0-9]+$)"), s("ab12"), false},
        {s("[0-9]{3}"), s("no 123 here"), true},
        {s(R"(\s)"), s("a\u00a0b"), true},
        {s("("), s("("), false},
        {s("  "), s("anything"), true},
    };
    for (const RefCase &c : cases) {
        SCOPED_TRACE(c.rule.toStdString() + " on " + c.text.toStdString());
        EXPECT_EQ(
            OrderItemReferenceUtil::validateReference(c.text, OrderItemReferenceUtil::parseReference(c.rule)),
            c.expected);
    }
    EXPECT_TRUE(OrderItemReferenceUtil::validateReference(s("x"), {OrderItemReferenceTypeEnum::custom}));
}

TEST(OrderItemReferenceUtil, RunawayCustomPatternsGiveUpAsNoMatch) {
    const auto check = [](const QString &text, const char *pattern) {
        return OrderItemReferenceUtil::validateReference(text,
                                                         OrderItemReferenceUtil::parseReference(s(pattern)));
    };
    // The first branch backtracks through every split of the run of a's before "z" is tried;
    // eighteen a's take far more steps than the bound allows, so the match gives up, while the
    // same pattern on ten a's is found. Without the bound the engine would work on for every
    // start position in the text.
    EXPECT_FALSE(check(QString(18, u'a') + s("!z"), "^(a+)+$|z"));
    EXPECT_TRUE(check(QString(10, u'a') + s("!z"), "^(a+)+$|z"));
    // A pattern cannot set the limits again: its own start options do not compile.
    EXPECT_FALSE(check(s("z"), "(*LIMIT_MATCH=100000000)z"));
    EXPECT_FALSE(check(QString(18, u'a') + s("!z"), "(*LIMIT_MATCH=100000000)^(a+)+$|z"));
    // Texts beyond the bound are not searched at all; up to it they are.
    EXPECT_TRUE(check(QString(boundedRegexMaxSubjectLength, u'a'), "a$"));
    EXPECT_FALSE(check(QString(boundedRegexMaxSubjectLength + 1, u'a'), "a$"));
}
