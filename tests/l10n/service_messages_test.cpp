// Service workshop messages whose plural forms or parameter order differ between languages.
#include "l10n/app_localizations_da.h"
#include "l10n/app_localizations_de.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fi.h"
#include "l10n/app_localizations_nb.h"
#include "l10n/app_localizations_nn.h"
#include "l10n/app_localizations_sv.h"

#include <gtest/gtest.h>

#include <functional>

using namespace palvik;

namespace {

const AppLocalizationsDa da;
const AppLocalizationsDe de;
const AppLocalizationsEn en;
const AppLocalizationsFi fi;
const AppLocalizationsNb nb;
const AppLocalizationsNn nn;
const AppLocalizationsSv sv;

struct Case {
    const AppLocalizations &l10n;
    std::function<QString(const AppLocalizations &)> text;
    QString expected;
};

void expectAll(const std::vector<Case> &cases) {
    for (const Case &c : cases)
        EXPECT_EQ(c.text(c.l10n), c.expected) << c.l10n.localeName().toStdString();
}

} // namespace

TEST(ServiceMessages, IntakePluralsPickZeroOneAndOtherByCount) {
    auto useUnits = [](qint64 n) {
        return [n](const AppLocalizations &l) { return l.serviceSaleLookupUseUnits(n); };
    };
    auto years = [](qint64 n) {
        return [n](const AppLocalizations &l) { return l.serviceIntakePurchaseAgeYears(n); };
    };
    auto registered = [](qint64 n) {
        return [n](const AppLocalizations &l) { return l.serviceIntakeResultTitle(n); };
    };
    expectAll({
        {en, useUnits(0), "Select the units ticked"},
        {en, useUnits(1), "Select 1 unit"},
        {en, useUnits(2), "Select 2 units"},
        {nb, useUnits(0), "Velg enhetene som er krysset av"},
        {nb, useUnits(1), "Velg 1 enhet"},
        {nb, useUnits(21), "Velg 21 enheter"},
        // Bokmål has only the other form: 1 and 2 years read alike.
        {en, years(1), "1 year ago"},
        {en, years(2), "2 years ago"},
        {nb, years(1), "for 1 år siden"},
        {nb, years(2), "for 2 år siden"},
        {fi, years(1), "1 vuosi sitten"},
        {fi, years(2), "2 vuotta sitten"},
        {en, registered(0), "0 service orders registered"},
        {en, registered(1), "1 service order registered"},
        {en, registered(-1), "-1 service orders registered"},
        {en, registered(1000000), "1000000 service orders registered"},
    });
}

TEST(ServiceMessages, BusyDayKeepsTheLiteralPartsAroundAnEmptyTypeName) {
    expectAll({
        {en, [](const AppLocalizations &l) { return l.serviceIntakeBusyDayOfServiceType(1, QString()); },
         "1  order already has this estimated ready date."},
        {en, [](const AppLocalizations &l) { return l.serviceIntakeBusyDayOfServiceType(3, "Repair"); },
         "3 Repair orders already have this estimated ready date."},
        {nb, [](const AppLocalizations &l) { return l.serviceIntakeBusyDayOfServiceType(3, "Reparasjon"); },
         "3 serviceordrer av typen Reparasjon har allerede denne estimerte ferdigdatoen."},
    });
}

TEST(ServiceMessages, TickedCountIsPluralOnlyWhereTheLanguageHasIt) {
    auto ticked = [](qint64 t, qint64 r) {
        return [t, r](const AppLocalizations &l) { return l.serviceShipmentsScanTickedCount(t, r); };
    };
    expectAll({
        {en, ticked(1, 1), "1 of 1 ticked"},
        {en, ticked(2, 5), "2 of 5 ticked"},
        // The form follows the number ticked, never the number remaining.
        {sv, ticked(1, 5), "1 av 5 markerat"},
        {sv, ticked(2, 1), "2 av 1 markerade"},
        {da, ticked(1, 2), "1 af 2 markeret"},
        {nn, ticked(3, 1), "3 av 1 merkte"},
    });
}

TEST(ServiceMessages, CountsWithTwoNumbersKeepEachLanguagesOrder) {
    expectAll({
        {en, [](const AppLocalizations &l) { return l.serviceOrdersWeekTruncatedInList(1000, 1234); },
         "Showing 1000 of 1234 service orders in the week."},
        {de, [](const AppLocalizations &l) { return l.serviceOrdersWeekTruncatedInList(1000, 1234); },
         "1000 von 1234 Serviceaufträgen der Woche werden angezeigt."},
        {fi, [](const AppLocalizations &l) { return l.serviceOrdersWeekTruncated(50, 60); },
         "Näytetään 50/60 tämän viikon huoltotilausta. Rajaa suodatinta nähdäksesi loput."},
        {en, [](const AppLocalizations &l) { return l.serviceSaleLookupShowing(20, 31); },
         "Showing 20 of 31 purchases"},
        {fi, [](const AppLocalizations &l) { return l.serviceOrderCaseChecklistSummary(3, 1234); },
         "3/1234 hyväksytty"},
        {en, [](const AppLocalizations &l) { return l.serviceOrderChecklistCardCount(3, 5); }, "3 of 5"},
        {fi, [](const AppLocalizations &l) { return l.serviceOrderChecklistCardDone(5, 5); }, "Valmis · 5/5"},
        {en, [](const AppLocalizations &l) { return l.serviceOrdersWeekTitle(1, "29.12.2025", "04.01.2026"); },
         QStringLiteral("Week 1 · 29.12.2025 – 04.01.2026")},
    });
}

TEST(ServiceMessages, LogCountTakesItsFormFromTheTotalAndShowsTheShownFirst) {
    auto filtered = [](qint64 total, qint64 shown) {
        return [total, shown](const AppLocalizations &l) { return l.serviceOrderCaseLogCountFiltered(total, shown); };
    };
    expectAll({
        {en, filtered(1, 0), "0 of 1 entry, newest first"},
        {en, filtered(2, 1), "1 of 2 entries, newest first"},
        {nb, filtered(2, 1), "1 av 2 oppføringer, nyeste først"},
        {fi, filtered(7, 3), "3/7 merkintää, uusin ensin"},
        {en, [](const AppLocalizations &l) { return l.serviceOrderCaseLogCount(0); }, "0 entries, newest first"},
        {en, [](const AppLocalizations &l) { return l.serviceOrderCaseLogCount(1); }, "1 entry, newest first"},
    });
}

TEST(ServiceMessages, MovesPutPlacesInEachLanguagesOrder) {
    expectAll({
        {en, [](const AppLocalizations &l) { return l.serviceOrderCaseLogMovedLocationFromTo("Oslo", "Bergen"); },
         "The case is now at Bergen (was at Oslo)"},
        {nb, [](const AppLocalizations &l) { return l.serviceOrderCaseLogMovedLocationFromTo("Oslo", "Bergen"); },
         "Saken er nå hos Bergen (var hos Oslo)"},
        {fi, [](const AppLocalizations &l) { return l.serviceOrderCaseLogMovedStoreFromTo("Oulu", "Turku"); },
         QStringLiteral("Myymälä vaihdettu: Oulu → Turku")},
        {fi, [](const AppLocalizations &l) { return l.serviceOrderCaseLogMovedFromTo("Oulu", "Turku"); },
         QStringLiteral("Myymälästä Oulu myymälään Turku")},
        {fi, [](const AppLocalizations &l) { return l.serviceOrderStatusAway("Oulu", "Turku"); },
         "Tapauksen sijainti on Oulu, ei Turku."},
        {de, [](const AppLocalizations &l) { return l.serviceOrderHandOutMark("S-12", "Abgeholt"); },
         "Serviceauftrag S-12 als Abgeholt markieren"},
        {en, [](const AppLocalizations &l) { return l.serviceShipmentActSendInfo("Don't send", "Own text"); },
         "When you send, the cases get a new status and the customers the message that goes with it. "
         "If you don't want that, choose Don't send or Own text."},
    });
}

TEST(ServiceMessages, CaseViewPluralsThatHideOrRepeatTheCount) {
    auto saleFirst = [](qint64 n) {
        return [n](const AppLocalizations &l) { return l.serviceOrderStatusSaleFirstBody(n, "Ready", "1 200,00"); };
    };
    auto failed = [](qint64 n) {
        return [n](const AppLocalizations &l) { return l.serviceOrderChecklistCardFailedCount(n); };
    };
    auto stores = [](qint64 n) {
        return [n](const AppLocalizations &l) { return l.serviceOrdersFilterStoreCount(n); };
    };
    expectAll({
        {en, saleFirst(1), "Before the case can be set to Ready, the line goes on a new sales order (1 200,00)."},
        {en, saleFirst(2), "Before the case can be set to Ready, the lines go on a new sales order (1 200,00)."},
        {en, failed(1), "1 failed"},
        {en, failed(2), "2 failed"},
        {sv, failed(1), "1 underkänd"},
        {sv, failed(2), "2 underkända"},
        {en, stores(1), "1 store"},
        {nb, stores(1), "1 butikk"},
        {en, stores(2), "2 stores"},
        {en, [](const AppLocalizations &l) { return l.serviceOrderFinishMoneyUnbilled(0); },
         "0 lines are not on a sales order"},
        {nb, [](const AppLocalizations &l) { return l.serviceOrderFinishMoneyUnbilled(1); },
         "1 linje ligger ikke på en salgsordre"},
        {en, [](const AppLocalizations &l) { return l.serviceOrderStatusSaleFirstTitle(0); },
         "0 lines are not on a sales order yet"},
        {nn, [](const AppLocalizations &l) { return l.serviceOrderChecklistUnanswered(1); },
         "1 sjekkpunkt manglar svar"},
        {nb, [](const AppLocalizations &l) { return l.serviceOrderPaperPhotosOverLimit(12); },
         QStringLiteral("Velg 12 bilder eller færre for å åpne PDF-en.")},
    });
}
