// Text utilities: SMS lengths, the ordering of names by language, text conversions, sort orders,
// suggested passwords, masking and name colours.
#include "core/current_language.h"
#include "core/sms_utils.h"
#include "core/sort_order_calculator.h"
#include "core/string_x.h"
#include "core/text_utils.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace palvik;

namespace {

// Sets the catalogue language for one test.
class LanguageGuard {
public:
    explicit LanguageGuard(const QString &locale) {
        setCatalogueLocaleNameReader([locale] { return locale; });
    }
    ~LanguageGuard() { setCatalogueLocaleNameReader({}); }
};

QStringList sortedAsNames(QStringList names) {
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return StringX::compareAsName(a, b) < 0; });
    return names;
}

} // namespace

TEST(SmsUtils, CountsSeptetsCharactersAndSegments) {
    const QString gsm = QStringLiteral("Hei Åse! Ærlig talt, øl på ØRA koster 50$ @ 10 £ (ÄÖÑÜ§¿äöñüà) ");
    struct Case {
        QString text;
        SmsMetrics expected;
        int capacity;
    };
    const QString euro = QStringLiteral("€");
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const std::vector<Case> cases = {
        {QString(), {true, 0, 1}, 160},
        {QString(160, u'a'), {true, 160, 1}, 160},
        {QString(161, u'a'), {true, 161, 2}, 306},
        {QString(306, u'a'), {true, 306, 2}, 306},
        {QString(307, u'a'), {true, 307, 3}, 459},
        // An extension character takes two septets but shows as one character.
        {euro + QString(159, u'a'), {true, 160, 2}, 306},
        {QString(80, u'['), {true, 80, 1}, 160},
        {QString(81, u'['), {true, 81, 2}, 306},
        {gsm, {true, int(gsm.size()), 1}, 160},
        // An emoji counts once although it is two UTF-16 units.
        {emoji + QString(69, u'a'), {false, 70, 1}, 70},
        {emoji + QString(70, u'a'), {false, 71, 2}, 134},
        {QString(134, u'ê'), {false, 134, 2}, 134},
        {QString(135, u'ê'), {false, 135, 3}, 201},
    };
    for (const Case &c : cases) {
        const SmsMetrics m = SmsUtils::calculateSmsMetrics(c.text);
        EXPECT_EQ(m, c.expected) << c.text.left(12).toStdString() << " " << c.text.size();
        EXPECT_EQ(m.capacity(), c.capacity) << c.text.size();
    }
    EXPECT_EQ(SmsUtils::calculateSmsMetrics(euro + QString(159, u'a')).counterText(), QStringLiteral("(160 / 306)"));
    for (const char32_t c : {U'^', U'{', U'}', U'\\', U'[', U'~', U']', U'|', U'€'}) EXPECT_EQ(SmsUtils::gsm7Septets(c), 2);
    for (const char32_t c : {U'\n', U'\r', U'Δ', U'Ξ', U'¤', U'¡', U'ß', U'É', U'Ç'}) EXPECT_EQ(SmsUtils::gsm7Septets(c), 1);
    for (const char32_t c : {U'\t', U'ç', U'Á', U'`', U'ê', U'õ'}) EXPECT_EQ(SmsUtils::gsm7Septets(c), 0);
}

TEST(CompareAsName, FollowsEachLanguagesAlphabet) {
    const QStringList names = {"Zeta", "Åsane", "Ærøy", "Øyer", "Ålesund", "Ärla", "Örebro", "abc", "Arendal"};
    {
        LanguageGuard nb(QStringLiteral("nb"));
        EXPECT_EQ(sortedAsNames(names), (QStringList{"abc", "Arendal", "Zeta", "Ärla", "Ærøy", "Örebro", "Øyer",
                                                      "Ålesund", "Åsane"}));
        EXPECT_LT(StringX::compareAsName("Zeta", "Åsane"), 0);
        EXPECT_LT(StringX::compareAsName("Ærøy", "Øyer"), 0);
    }
    {
        LanguageGuard da(QStringLiteral("da_DK"));
        EXPECT_LT(StringX::compareAsName("Øresund", "Århus"), 0);
    }
    {
        LanguageGuard sv(QStringLiteral("sv_SE"));
        EXPECT_EQ(sortedAsNames(names), (QStringList{"abc", "Arendal", "Zeta", "Ålesund", "Åsane", "Ärla", "Ærøy",
                                                      "Örebro", "Øyer"}));
    }
    {
        LanguageGuard en(QStringLiteral("en"));
        EXPECT_EQ(sortedAsNames(names), (QStringList{"abc", "Ærøy", "Ålesund", "Arendal", "Ärla", "Åsane", "Örebro",
                                                      "Øyer", "Zeta"}));
        // Equal keys fall back to the texts themselves.
        EXPECT_LT(StringX::compareAsName("Ola", "ola"), 0);
        EXPECT_EQ(StringX::compareAsName("Ola", "Ola"), 0);
    }
}

TEST(StringX, FoldsForSearch) {
    EXPECT_EQ(StringX::foldedForSearch(QStringLiteral("Ærøy Ñandú Straße")), QStringLiteral("aeroy nandu strasse"));
    EXPECT_EQ(StringX::foldedForSearch(QStringLiteral("Cafe\u0301 Œuvre")), QStringLiteral("cafe oeuvre"));
}

TEST(StringX, ConvertsAndChecksTexts) {
    EXPECT_EQ(StringX::capitalize(QStringLiteral("ÆRØY")), QStringLiteral("Ærøy"));
    EXPECT_EQ(StringX::capitalize(QString()), QString());
    EXPECT_EQ(StringX::getInitials(QStringLiteral("  ola \t  nordmann ")), QStringLiteral("ON"));
    EXPECT_EQ(StringX::getInitials(QStringLiteral("ola")), QStringLiteral("O"));
    EXPECT_EQ(StringX::getInitials(QStringLiteral("ola jens nordmann")), QStringLiteral("ON"));
    EXPECT_EQ(StringX::getInitials(QStringLiteral("   ")), QStringLiteral("?"));
    EXPECT_EQ(StringX::trimAll(QStringLiteral(" a\u00A0b c\t\n")), QStringLiteral("abc"));
    EXPECT_EQ(StringX::appendIf("Pris", true, "inkl. mva"), QStringLiteral("Pris inkl. mva"));
    EXPECT_EQ(StringX::appendColonIf("Pris", false), QStringLiteral("Pris"));
    EXPECT_EQ(StringX::ifEmptyPlaceholder("  ", "-"), QStringLiteral("-"));
    EXPECT_TRUE(StringNullX::isNullOrEmpty(std::nullopt));
    EXPECT_TRUE(StringNullX::isNullOrEmpty(QStringLiteral(" \t")));
    EXPECT_EQ(StringNullX::normalized(QStringLiteral("  ÅSE ")), QStringLiteral("åse"));

    EXPECT_EQ(StringX::toInt("42"), 42);
    EXPECT_EQ(StringX::toInt("1.5"), 0);
    EXPECT_EQ(StringX::toInt("abc"), 0);
    EXPECT_DOUBLE_EQ(StringX::toDouble("1,5"), 1.5);
    EXPECT_EQ(StringX::tryToDouble("abc"), std::nullopt);
    EXPECT_TRUE(StringX::isNumeric("1.5"));
    EXPECT_FALSE(StringX::isNumeric("1,5"));

    for (const char *ean : {"12345678", "123456789012", "1234567890123"}) EXPECT_TRUE(StringX::isEanNumberFormat(ean));
    for (const char *no : {"12345678901", "12345678901234", "1234567a", ""}) EXPECT_FALSE(StringX::isEanNumberFormat(no));

    EXPECT_EQ(StringX::tryToColor(" #00ff00 "), QColor(0, 255, 0));
    EXPECT_EQ(StringX::tryToColor("#00ff0"), std::nullopt);
    EXPECT_EQ(StringX::tryToColor("00ff00"), std::nullopt);

    EXPECT_EQ(StringX::tryToTimeOfDay("7:30"), (TimeOfDay{7, 30}));
    EXPECT_EQ(StringX::tryToTimeOfDay("12:30:15"), (TimeOfDay{12, 30}));
    EXPECT_EQ(StringX::tryToTimeOfDay("24:00"), std::nullopt);
    EXPECT_EQ(StringX::tryToTimeOfDay("12:60"), std::nullopt);
    EXPECT_EQ(StringX::tryToTimeOfDay("12"), std::nullopt);
    EXPECT_EQ((TimeOfDay{9, 5}).toTimeString(), QStringLiteral("09:05"));
}

TEST(HtmlX, RemovesTagsThenEntitiesInOrder) {
    EXPECT_EQ(HtmlX::removeHtmlTags("<p>A &amp; B</p>"), QStringLiteral("A & B"));
    EXPECT_EQ(HtmlX::removeHtmlTags("&amp;lt;b&gt;"), QStringLiteral("<b>"));
    EXPECT_EQ(HtmlX::removeHtmlTags("<b class=\"x\">5&nbsp;&euro;</b>&hellip;"), QStringLiteral("5 €…"));
}

TEST(SortOrderCalculator, KeepsMultiplesOfHundredFree) {
    using SortOrderCalculator::calculate;
    struct Case {
        qsizetype index;
        std::vector<qint64> orders;
        qint64 expected;
    };
    const std::vector<Case> cases = {
        {0, {}, 100},           {0, {100}, 50},        {0, {200}, 99},        {0, {1}, 0},
        {0, {-5}, -6},          {1, {100, 300}, 201},  {1, {100, 101}, 101},  {1, {100, 102}, 101},
        {2, {100, 200, 350}, 275}, {1, {100}, 199},    {1, {101}, 201},       {5, {100, 250}, 349},
    };
    for (const Case &c : cases) EXPECT_EQ(calculate(c.index, c.orders), c.expected) << c.index;
    struct Line {
        int sortOrder;
    };
    EXPECT_EQ(calculate(1, QList<Line>{{100}, {300}}, [](const Line &l) { return l.sortOrder; }), 201);
}

TEST(GenerateSuggestedPassword, HasThreeGroupsOneWithADigitAndOneCapital) {
    static const QRegularExpression group(QStringLiteral("^(?:[2-9][bcdfghjkmnprstvwxzBDFGHJMNRT][aeiou][bcdfghjkmnprstvwxz]"
                                                         "|[bcdfghjkmnprstvwxzBDFGHJMNRT][aeiou][bcdfghjkmnprstvwxz][aeiou2-9])$"));
    QSet<QString> seen;
    bool digitFirstSeen = false, digitLastSeen = false;
    for (int i = 0; i < 300; ++i) {
        const QString password = generateSuggestedPassword();
        ASSERT_EQ(password.size(), 14) << password.toStdString();
        const QStringList groups = password.split(u'-');
        ASSERT_EQ(groups.size(), 3);
        int digits = 0, capitals = 0;
        for (const QString &g : groups) {
            EXPECT_TRUE(group.match(g).hasMatch()) << password.toStdString();
            for (const QChar c : g) {
                digits += c.isDigit();
                capitals += c.isUpper();
            }
            if (g.front().isDigit()) {
                digitFirstSeen = true;
                EXPECT_FALSE(g.at(1).isUpper()) << password.toStdString();
            }
            if (g.back().isDigit()) digitLastSeen = true;
        }
        EXPECT_EQ(digits, 1) << password.toStdString();
        EXPECT_EQ(capitals, 1) << password.toStdString();
        seen.insert(password);
    }
    EXPECT_GT(seen.size(), 290);
    EXPECT_TRUE(digitFirstSeen && digitLastSeen);
}

TEST(TextUtils, MasksColoursAndShortensStoreNames) {
    EXPECT_EQ(obfuscateString("123456"), QStringLiteral("***456"));
    EXPECT_EQ(obfuscateString("12345"), QStringLiteral("***45"));
    EXPECT_EQ(obfuscateString("1"), QStringLiteral("1"));
    EXPECT_EQ(obfuscateString(""), QString());

    EXPECT_EQ(calculateColorFromString(""), QColor(Qt::transparent));
    EXPECT_EQ(calculateColorFromString("A"), QColor(176, 200, 140)); // light: darkened
    EXPECT_EQ(calculateColorFromString("AB"), QColor(208, 37, 184));
    EXPECT_EQ(calculateColorFromString("AB"), calculateColorFromString("BA"));

    EXPECT_EQ(formatStoreName("Nordhandel Sentrum"), QStringLiteral("Nordhandel Sentrum"));
    setTenantNameReader([] { return std::optional<QString>(QStringLiteral("Nordhandel")); });
    EXPECT_EQ(formatStoreName("Nordhandel Sentrum"), QStringLiteral("Sentrum"));
    EXPECT_EQ(formatStoreName("Outlet Nordhandel Nordhandel Øst"), QStringLiteral("Outlet Nordhandel Øst"));
    setTenantNameReader([] { return std::optional<QString>(QString()); });
    EXPECT_EQ(formatStoreName("Nordhandel Sentrum"), QStringLiteral("Nordhandel Sentrum"));
    setTenantNameReader({});
}
