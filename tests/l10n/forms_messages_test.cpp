// Catalogue messages of forms, lists, validation, labels and login whose parameters,
// plurals or word order carry design, pinned in a few languages.
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_de.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fi.h"
#include "l10n/app_localizations_nb.h"

#include <gtest/gtest.h>


using namespace palvik;

namespace {

const AppLocalizationsEn en;
const AppLocalizationsNb nb;
const AppLocalizationsDe de;
const AppLocalizationsFi fi;

struct Case {
    const char *what;
    QString actual;
    QString expected;
};

void expectAll(std::initializer_list<Case> cases) {
    for (const Case &c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected.toStdString()) << c.what;
}

}  // namespace

TEST(FormsMessages, PluralsTakeTheOneFormOnlyForOne) {
    expectAll({
        {"en 0", en.orderLineCount(0), "0 lines"},
        {"en 1", en.orderLineCount(1), "1 line"},
        {"en 2", en.orderLineCount(2), "2 lines"},
        {"en -1", en.orderLineCount(-1), "-1 lines"},
        {"en million", en.orderLineCount(1000000), "1000000 lines"},
        {"nb 0", nb.orderLineCount(0), "0 linjer"},
        {"nb 1", nb.orderLineCount(1), "1 linje"},
        {"nb 21", nb.orderLineCount(21), "21 linjer"},
        {"en failed 1", en.receiptTasksFailedCount(1), "1 failed"},
        {"en failed 3", en.receiptTasksFailedCount(3), "3 failed"},
        {"nb failed 0", nb.receiptTasksFailedCount(0), "0 feilet"},
    });
}

TEST(FormsMessages, FilePickerBannersWriteListsInBrackets) {
    const QStringList extensions{".exe", ".bat"};
    const QStringList names{"setup.exe", "run.bat"};
    expectAll({
        {"en unsupported", en.filePickerUnsupportedFileExtensionsErrorBannerText(extensions, names),
         "The following file formats are not supported: [.exe, .bat].\n\nInvalid files: [setup.exe, run.bat]"},
        {"nb unsupported", nb.filePickerUnsupportedFileExtensionsErrorBannerText(extensions, names),
         QString::fromUtf8("Følgende fil-formater er ikke støttet: [.exe, .bat].\n\nUgyldige filer: [setup.exe, run.bat]")},
        {"en one name", en.filePickerFilesAlreadyAddedErrorBannerText({"a.pdf"}), "File(s) [a.pdf] are already added"},
        {"en empty list", en.filePickerFileErrorBannerText({}), "Could not read following files: []"},
    });
}

TEST(FormsMessages, ReadyAtDayAndTimeFollowEachLanguage) {
    expectAll({
        {"en", en.serviceReadyAtDayTime("Tomorrow", "14:30"), "Tomorrow 14:30"},
        {"nb", nb.serviceReadyAtDayTime("I morgen", "14:30"), "I morgen kl. 14:30"},
        {"de", de.serviceReadyAtDayTime("Morgen", "14:30"), "Morgen, 14:30 Uhr"},
        {"fi", fi.serviceReadyAtDayTime("ti 4. maalis", "09:05"), "ti 4. maalis klo 09:05"},
        {"nb end of day", nb.serviceReadyAtDayEndOfDay("fre 7. mar"), QString::fromUtf8("fre 7. mar, i løpet av dagen")},
        {"en end of day", en.serviceReadyAtDayEndOfDay("Tomorrow"), "Tomorrow, end of day"},
    });
}

TEST(FormsMessages, FileSizeUnitsIndexedByStep) {
    // The file-size text keeps the three larger units in a list indexed by the number of steps.
    auto units = [](const AppLocalizations &l10n) {
        using Unit = QString (AppLocalizations::*)(const QString &) const;
        const Unit steps[] = {&AppLocalizations::fileSizeKilobytes, &AppLocalizations::fileSizeMegabytes,
                              &AppLocalizations::fileSizeGigabytes};
        QStringList out;
        for (Unit u : steps) out << (l10n.*u)(QStringLiteral("1,5"));
        return out.join(u'|');
    };
    expectAll({
        {"fi units", units(fi), "1,5 kt|1,5 Mt|1,5 Gt"},
        {"en units", units(en), "1,5 kB|1,5 MB|1,5 GB"},
        {"fi bytes", fi.fileSizeBytes("999"), "999 tavua"},
        {"de bytes", de.fileSizeBytes("999"), "999 Bytes"},
        {"nb bytes", nb.fileSizeBytes("999"), "999 byte"},
    });
}

TEST(FormsMessages, ParametersStandWhereTheLanguagePutsThem) {
    expectAll({
        {"fi page", fi.showingPageOf(2, 5), QString::fromUtf8("Näytetään sivu 2 5:sta")},
        {"en page", en.showingPageOf(2, 5), "Showing page 2 of 5"},
        {"de copy", de.longPressToCopyValueTooltipMessage("SKU"), QString::fromUtf8("Lange drücken, um SKU zu kopieren")},
        {"de pickup", de.pickUpOnDate("01.03.2025"), "Wird am 01.03.2025 abgeholt"},
        {"de missing", de.orderStockStatusMissingCount(3), "3 fehlen"},
        {"fi source", fi.orderItemDeliveryFromSourceWithMethod("Toimitettu", "Keskusvarasto", "Posti"),
         QString::fromUtf8("Toimitettu, lähde: Keskusvarasto, toimitustapa: Posti")},
        {"de quantity", de.quantityMustBeAtLeast("5"), "Die Menge muss mindestens 5 betragen."},
        {"en quantity", en.quantityMustBeAtLeast("5"), "Quantity must be at least 5"},
        {"en latest date", en.dateCanLatestBe("01.03.2025"), "The date can be 01.03.2025 at the latest"},
        {"en next days", en.dateRangeIntervalNextXDays(10), "Next 10 days"},
        {"nb next days", nb.dateRangeIntervalNextXDays(20), "Neste 20 dager"},
        {"de sign in", de.loginDeviceUserDialogTitle("Kari"), "Als Kari anmelden"},
        {"en signed out, no name", en.loginSignedOutNotice(""), " was signed out."},
    });
}

TEST(FormsMessages, IgnoredParametersLeaveTheTextAlone) {
    EXPECT_EQ(en.autoLogoutWarningText(3), en.autoLogoutWarningText(10));
    EXPECT_TRUE(nb.autoLogoutWarningText(0).contains(QStringLiteral("10 sekunder")));
    EXPECT_EQ(de.percentageMustBeAtMost("50"), de.percentageMustBeAtMost("100"));
    EXPECT_EQ(en.percentageMustBeAtMost("100"), QStringLiteral("Maximum value is 100"));
}

TEST(FormsMessages, DeliverySentenceSplitsAtTheSourceInEveryLanguage) {
    // The delivery line cuts the sentence at a marker passed as the source, so the source must
    // stand exactly once and unbroken in every language.
    const QString marker(QChar(0xE000));
    for (const char *code : {"da", "de", "en", "fi", "nb", "nn", "sv"}) {
        const auto l10n = lookupAppLocalizations(Locale(QString::fromLatin1(code)));
        EXPECT_EQ(l10n->orderItemDeliveryFromSource("Label", marker).count(marker), 1) << code;
        EXPECT_EQ(l10n->orderItemDeliveryFromSourceWithMethod("Label", marker, "Post").count(marker), 1) << code;
    }
}
