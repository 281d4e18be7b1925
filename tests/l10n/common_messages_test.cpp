// Messages that many screens share: the formats that are the same in every language and the
// texts that are built from other messages.
#include "l10n/app_localizations.h"
#include "l10n/locale.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

std::vector<std::unique_ptr<AppLocalizations>> allLanguages() {
    std::vector<std::unique_ptr<AppLocalizations>> out;
    for (const Locale &l : AppLocalizations::supportedLocales())
        out.push_back(lookupAppLocalizations(l));
    return out;
}

} // namespace

TEST(CommonMessages, FormatsThatAreTheSameInEveryLanguage) {
    for (const auto &l10n : allLanguages()) {
        SCOPED_TRACE(l10n->localeName().toStdString());
        EXPECT_EQ(l10n->serviceShipmentsMoreCaseNumbers(3), QStringLiteral("+3"));
        EXPECT_EQ(l10n->serviceShipmentsMoreCaseNumbers(1234567), QStringLiteral("+1234567"));
        EXPECT_EQ(l10n->serviceShipmentsViewWithCount(QStringLiteral("Inbox"), -5),
                  QString::fromUtf8("Inbox · -5"));
        EXPECT_EQ(l10n->serviceOrdersFilterSummaryItem(QStringLiteral("A"), QStringLiteral("%1")),
                  QStringLiteral("A: %1"));
        EXPECT_EQ(
            l10n->serviceIntakeSaleExternalProductNameSku(QStringLiteral("Phone"), QStringLiteral("X1")),
            QStringLiteral("Phone (SKU X1)"));
    }
}

TEST(CommonMessages, TextsBuiltFromOtherMessages) {
    auto en = lookupAppLocalizations(Locale(QStringLiteral("en")));
    auto nb = lookupAppLocalizations(Locale(QStringLiteral("nb")));
    auto de = lookupAppLocalizations(Locale(QStringLiteral("de")));
    auto fi = lookupAppLocalizations(Locale(QStringLiteral("fi")));
    EXPECT_EQ(en->dialogCloseConfirmationText(en->reservations().toLower()),
              QStringLiteral("Close reservations?"));
    EXPECT_EQ(en->reservedAgainst(en->orderItemSourcePurchaseRequestInSentence()),
              QStringLiteral("Reserved against requested order"));
    EXPECT_EQ(nb->reservedAgainst(nb->orderItemSourcePurchaseRequestInSentence()),
              QStringLiteral("Reservert mot forespurt bestilling"));
    EXPECT_EQ(de->deleteOrderDialogText(QStringLiteral("1042")), QString::fromUtf8("Auftrag 1042 löschen?"));
    EXPECT_EQ(fi->deliveryTimeslotFromToTime(QStringLiteral("10:00"), QStringLiteral("12:00")),
              QString::fromUtf8("klo 10:00–12:00"));
    EXPECT_EQ(fi->deliveryTimeslotFromTime(QStringLiteral("10:00")), QString::fromUtf8("klo 10:00 alkaen"));
    EXPECT_EQ(en->returnn(), QStringLiteral("Return"));
    EXPECT_EQ(en->continuee(), QStringLiteral("Continue"));
}
