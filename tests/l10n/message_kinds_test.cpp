// The kinds of message as the generator writes them: plurals, parameters inserted in one pass,
// whole numbers and lists, escapes and texts kept to the last blank.
#include "fixture_localizations_en.h"
#include "fixture_localizations_fi.h"
#include "fixture_localizations_nb.h"

#include <gtest/gtest.h>

// Inside the fixture catalogue's namespace, so its classes hide the real catalogue's.
namespace palvik::fixture {

TEST(MessageKinds, PluralPicksZeroOneAndOtherByTheCountAlone) {
    AppLocalizationsEn en;
    AppLocalizationsNb nb;
    AppLocalizationsFi fi;
    struct Case {
        qint64 count;
        const char *items, *lines, *nbItems, *fiLines;
    };
    const Case cases[] = {
        {0, "No items", "0 lines", "Ingen varer", "0 riviä"},
        {1, "One item", "One line", "Én vare", "1 riviä"},
        {2, "2 items", "2 lines", "2 varer", "2 riviä"},
        {21, "21 items", "21 lines", "21 varer", "21 riviä"},
        {-1, "-1 items", "-1 lines", "-1 varer", "-1 riviä"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(en.items(c.count), QString::fromUtf8(c.items)) << c.count;
        EXPECT_EQ(en.lines(c.count), QString::fromUtf8(c.lines)) << c.count;
        EXPECT_EQ(nb.items(c.count), QString::fromUtf8(c.nbItems)) << c.count;
        EXPECT_EQ(fi.lines(c.count), QString::fromUtf8(c.fiLines)) << c.count;
    }
    EXPECT_EQ(en.countInText(1, QStringLiteral("Oslo")), QStringLiteral("In Oslo: one sale."));
    EXPECT_EQ(en.countInText(3, QStringLiteral("Oslo")), QStringLiteral("In Oslo: 3 sales."));
}

TEST(MessageKinds, ParametersAreInsertedInOnePassInTheLanguagesOrder) {
    AppLocalizationsEn en;
    AppLocalizationsNb nb;
    EXPECT_EQ(en.greeting(QStringLiteral("%2 and {count}"), 1234567),
              QStringLiteral("%2 and {count} has 1234567 greetings"));
    EXPECT_EQ(nb.greeting(QStringLiteral("%1"), -5), QStringLiteral("-5 hilsener til %1"));
    EXPECT_EQ(en.tags({QStringLiteral("a"), QStringLiteral("b c")}), QStringLiteral("Tags: [a, b c]"));
    EXPECT_EQ(en.tags({}), QStringLiteral("Tags: []"));
}

TEST(MessageKinds, TextsKeepEscapesAndBlanks) {
    AppLocalizationsEn en;
    EXPECT_EQ(en.escapes(), QString::fromUtf8("Line\nbreak \\ {x} a\u00A0b \U0001F600?\""));
    EXPECT_EQ(en.spaced(), QStringLiteral(" two  "));
    EXPECT_EQ(en.localeName(), QStringLiteral("en"));
}

} // namespace palvik::fixture
