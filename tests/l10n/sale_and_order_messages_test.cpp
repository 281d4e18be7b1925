// Texts of the sale, payment, delivery and order screens whose wording the screens rely on:
// blanks kept around empty values, counts without plural forms, word order per language.
#include "l10n/app_localizations_da.h"
#include "l10n/app_localizations_de.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fi.h"
#include "l10n/app_localizations_nb.h"
#include "l10n/app_localizations_nn.h"
#include "l10n/app_localizations_sv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace palvik;

namespace {

struct Case {
    const char *what;
    QString actual;
    QString expected;
};

void expectAll(const std::vector<Case> &cases) {
    for (const Case &c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected.toStdString()) << c.what;
}

std::vector<std::unique_ptr<AppLocalizations>> allLanguages() {
    std::vector<std::unique_ptr<AppLocalizations>> all;
    all.push_back(std::make_unique<AppLocalizationsDa>());
    all.push_back(std::make_unique<AppLocalizationsDe>());
    all.push_back(std::make_unique<AppLocalizationsEn>());
    all.push_back(std::make_unique<AppLocalizationsFi>());
    all.push_back(std::make_unique<AppLocalizationsNb>());
    all.push_back(std::make_unique<AppLocalizationsNn>());
    all.push_back(std::make_unique<AppLocalizationsSv>());
    return all;
}

} // namespace

TEST(SaleAndOrderMessages, TextsThatCarryDesign) {
    const AppLocalizationsEn en;
    const AppLocalizationsNb nb;
    const AppLocalizationsNn nn;
    const AppLocalizationsDe de;
    expectAll({
        // No date chosen yet: the sentence stays whole, with both blanks around the missing date.
        {"en park, no date", en.orderParkValidUntil(QString()),
         QStringLiteral("The order is valid through  – after this, it will be automatically deleted. "
                        "Change the date or convert the order to a quote if you don’t want it to be deleted.")},
        {"nb park, no date", nb.orderParkValidUntil(QString()),
         QStringLiteral("Ordren er gyldig til og med  – deretter blir den automatisk kansellert. Endre datoen "
                        "eller gjør den om til et tilbud dersom du ikke vil den skal kanselleres.")},
        {"en park with date", en.orderParkValidUntil(QStringLiteral("31.12.2025")).left(37),
         QStringLiteral("The order is valid through 31.12.2025")},

        // A plain count, not a plural: 0 and 1 read like any other number.
        {"en all 0", en.allOrderLinesSelectedCount(0), QStringLiteral("All (0 selected)")},
        {"en all 1", en.allOrderLinesSelectedCount(1), QStringLiteral("All (1 selected)")},
        {"nb all 1", nb.allOrderLinesSelectedCount(1), QStringLiteral("Alle (1 valgt)")},
        {"en item count 1", en.changeDeliveryItemCount(1), QStringLiteral("1 items")},
        {"nb item count 1", nb.changeDeliveryItemCount(1), QStringLiteral("1 varer")},
        {"en excluded 0", en.changeDeliveryExcludedItems(0),
         QStringLiteral("0 of the selected items can't have item flow and are not included")},
        {"en delivered 1", en.orderHandlingOrderDeliverySubmissionSuccessfulText(1),
         QStringLiteral("1 products was delivered")},
        {"en no grouping", en.invalidOrderItemReferenceNumbersLength(1, 256), QStringLiteral("Must be 1-256 numbers")},

        // German words the two payment headings differently.
        {"de payWith", de.payWith(QStringLiteral("Karte")), QStringLiteral("Bezahlen mit Karte")},
        {"de payWithPaymentMethod", de.payWithPaymentMethod(QStringLiteral("Karte")),
         QStringLiteral("Mit Karte bezahlen")},
        {"en refundWith", en.refundWith(QStringLiteral("Vipps")), QStringLiteral("Pay out with Vipps")},
        {"de step text", de.changeDeliveryTaskPutOnDelivery(QStringLiteral("2 Artikel"), QStringLiteral("Lieferung 1")),
         QStringLiteral("2 Artikel zu Lieferung 1 hinzufügen")},
        {"de warehouse chosen", de.changeDeliveryWarehouseChosenOnDelivery(QStringLiteral("Lieferung 2")),
         QStringLiteral("Das Lager wird auf Lieferung 2 gewählt.")},
        {"en empty items", en.changeDeliveryTaskPutOnDelivery(QString(), QString()), QStringLiteral("Put  on ")},

        // Plurals with only one and other; English newCount has a single form.
        {"en labels 0", en.printPickupLabelsCount(0), QStringLiteral("Print 0 pickup labels")},
        {"en labels 1", en.printPickupLabelsCount(1), QStringLiteral("Print 1 pickup label")},
        {"nb hidden 1", nb.hideDeliveredItemsCount(1), QStringLiteral("Skjul 1 utlevert vare")},
        {"nb hidden 2", nb.hideDeliveredItemsCount(2), QStringLiteral("Skjul 2 utleverte varer")},
        {"en new 1", en.newCount(1, QStringLiteral("1")), QStringLiteral("1 new")},
        {"nn new 1", nn.newCount(1, QStringLiteral("1")), QStringLiteral("1 ny")},
        {"nn new 2", nn.newCount(2, QStringLiteral("2")), QStringLiteral("2 nye")},

        {"en timeslots keeps its trailing blank", en.noTimeslotsAvailable(), QStringLiteral("No available timeslots ")},
    });
}

TEST(SaleAndOrderMessages, SmsTextKeepsItsEmptyLines) {
    const AppLocalizationsEn en;
    const AppLocalizationsNb nb;
    const QString lines = QStringLiteral("- Jakke\n- Lue");
    expectAll({
        {"en sms", en.notificationTemplateOrderedProductsArrivedAtStore(QStringLiteral("Kari"), QStringLiteral("Sentrum"),
                                                                        lines, QStringLiteral("+4799999999")),
         QStringLiteral("We have good news Kari! The product(s) you ordered at Sentrum has arrived at the store!\n\n"
                        "- Jakke\n- Lue\n\n"
                        "Please provide your mobile number +4799999999 and full name when you come to us. "
                        "You can check our opening hours on our websites.")},
        {"nb sms", nb.notificationTemplateOrderedProductsArrivedAtStore(QStringLiteral("Kari"), QStringLiteral("Sentrum"),
                                                                        lines, QStringLiteral("+4799999999")),
         QStringLiteral("Vi har gode nyheter Kari! Varen(e) du har bestilt hos Sentrum er nå ankommet butikken!\n\n"
                        "- Jakke\n- Lue\n\n"
                        "Oppgi ditt mobilnummer +4799999999 samt fullt navn når du kommer til oss. "
                        "Du kan sjekke åpningstidene på nettsidene våre.")},
    });
    // Without deliverable items the two empty lines meet.
    for (const auto &l10n : allLanguages()) {
        const QString text = l10n->notificationTemplateOrderedProductsArrivedAtStore(
            QStringLiteral("Kari"), QStringLiteral("Sentrum"), QString(), QStringLiteral("+4799999999"));
        EXPECT_TRUE(text.contains(QStringLiteral("\n\n\n\n"))) << l10n->localeName().toStdString();
        EXPECT_EQ(text.count(u'\n'), 4) << l10n->localeName().toStdString();
    }
}

TEST(SaleAndOrderMessages, SameWordInEveryLanguage) {
    for (const auto &l10n : allLanguages()) {
        const std::string lang = l10n->localeName().toStdString();
        EXPECT_EQ(l10n->paymentMethodAmountInputHelperTextPart2(), QStringLiteral("ENTER")) << lang;
        EXPECT_EQ(l10n->cvc(), QStringLiteral("CVC")) << lang;
        // The choice is quoted with straight double quotes in every language.
        EXPECT_EQ(l10n->selectWarehouseDialogNoWarehousesWithStockHelperText().count(u'"'), 2) << lang;
    }
}
