// The catalogue: the choice of a language class for a locale, the delegate and the scope.
#include "core/fatal_error.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_nb.h"
#include "l10n/app_localizations_nn.h"
#include "l10n/localization_scope.h"

#include <gtest/gtest.h>
#include <memory>

using namespace palvik;

TEST(Catalogue, LooksUpByLanguageCodeAlone) {
    struct Case {
        Locale locale;
        QString localeName;
    };
    const Case cases[] = {
        {Locale(QStringLiteral("nb"), {}, QStringLiteral("NO")), QStringLiteral("nb")},
        {Locale::fromString(QStringLiteral("en_US")), QStringLiteral("en")},
        {Locale(QStringLiteral("nn")), QStringLiteral("nn")},
        {Locale(QStringLiteral("sv"), QStringLiteral("Latn"), QStringLiteral("FI")), QStringLiteral("sv")},
    };
    for (const Case &c : cases) {
        auto l10n = lookupAppLocalizations(c.locale);
        EXPECT_EQ(l10n->localeName(), c.localeName) << c.locale.toString().toStdString();
    }
    EXPECT_NE(dynamic_cast<AppLocalizationsNb *>(lookupAppLocalizations(Locale::fromString("nb_NO")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<AppLocalizationsEn *>(lookupAppLocalizations(Locale::fromString("en_US")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<AppLocalizationsNn *>(lookupAppLocalizations(Locale::fromString("nn")).get()),
              nullptr);
}

TEST(Catalogue, UnsupportedLocaleIsAFatalErrorNamingIt) {
    for (const char *code : {"no", "iw", "fr_FR"}) {
        try {
            lookupAppLocalizations(Locale::fromString(QString::fromLatin1(code)));
            ADD_FAILURE() << code << " was loaded";
        } catch (const FatalError &e) {
            const QString expected =
                code == QByteArray("iw") ? QStringLiteral("\"he\"") : u'"' + QString::fromLatin1(code) + u'"';
            EXPECT_TRUE(e.message().contains(expected)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("unsupported locale")));
        }
    }
}

TEST(Catalogue, DelegateSupportsTheSevenLanguagesOnly) {
    const auto &delegate = AppLocalizations::delegate();
    EXPECT_TRUE(delegate.isSupported(Locale::fromString("nb_NO")));
    EXPECT_TRUE(delegate.isSupported(Locale::fromString("en_US")));
    EXPECT_FALSE(delegate.isSupported(Locale::fromString("no")));
    EXPECT_FALSE(delegate.isSupported(Locale::fromString("iw")));
    EXPECT_EQ(Locale::fromString("iw").languageCode(), QStringLiteral("he"));
    EXPECT_EQ(Locale::fromString("in_ID").toString(), QStringLiteral("id_ID"));
    EXPECT_FALSE(delegate.shouldReload(delegate));

    auto a = delegate.load(Locale::fromString("nb"));
    auto b = delegate.load(Locale::fromString("nb"));
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->somethingWentWrong(), b->somethingWentWrong());

    QStringList codes;
    for (const Locale &l : AppLocalizations::supportedLocales())
        codes << l.toString();
    EXPECT_EQ(codes.join(u','), QStringLiteral("da,de,en,fi,nb,nn,sv"));
}

TEST(Catalogue, NynorskRunsAsNoWithTheNynorskCatalogue) {
    LocalizationScope scope(Locale(QStringLiteral("no")));
    EXPECT_NE(dynamic_cast<const AppLocalizationsNn *>(&AppLocalizations::current()), nullptr);
    EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("nn"));
    EXPECT_EQ(intlLocale(), QStringLiteral("no"));
    EXPECT_EQ(currentLocale(), QStringLiteral("no"));
    EXPECT_EQ(scope.locale().toQLocale().language(), QLocale::NorwegianBokmal);
}

TEST(Catalogue, NoTextsWithoutAnInstalledCatalogue) {
    ASSERT_EQ(LocalizationScope::current(), nullptr);
    EXPECT_EQ(AppLocalizations::maybeCurrent(), nullptr);
    EXPECT_THROW(AppLocalizations::current(), FatalError);
    EXPECT_THROW(intlLocale(), FatalError);
    {
        LocalizationScope outer(Locale(QStringLiteral("en")));
        {
            LocalizationScope inner(Locale(QStringLiteral("nb")));
            EXPECT_EQ(intlLocale(), QStringLiteral("nb"));
        }
        EXPECT_EQ(intlLocale(), QStringLiteral("en"));
    }
    EXPECT_THROW(currentLocale(), FatalError);
}

// The language switch builds the new scope before the old one goes; either order of
// destruction leaves a live catalogue installed, and the last one leaves none.
TEST(Catalogue, ScopesLeaveTheChainInAnyOrder) {
    for (const bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "reverse order" : "creation order");
        auto en = std::make_unique<LocalizationScope>(Locale(QStringLiteral("en")));
        auto nb = std::make_unique<LocalizationScope>(Locale(QStringLiteral("nb")));
        EXPECT_EQ(LocalizationScope::current(), nb.get());
        if (newestFirst) {
            nb.reset();
            EXPECT_EQ(LocalizationScope::current(), en.get());
            EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("en"));
            en.reset();
        } else {
            en.reset();
            EXPECT_EQ(LocalizationScope::current(), nb.get());
            EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("nb"));
            EXPECT_EQ(currentLocale(), QStringLiteral("nb"));
            nb.reset();
        }
        EXPECT_EQ(LocalizationScope::current(), nullptr);
        EXPECT_THROW(AppLocalizations::current(), FatalError);
        EXPECT_THROW(intlLocale(), FatalError);
    }

    // The natural switch: the assignment builds nb first, then destroys en.
    auto scope = std::make_unique<LocalizationScope>(Locale(QStringLiteral("en")));
    scope = std::make_unique<LocalizationScope>(Locale(QStringLiteral("nb")));
    EXPECT_EQ(LocalizationScope::current(), scope.get());
    EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("nb"));
    scope.reset();
    EXPECT_THROW(AppLocalizations::current(), FatalError);
}
