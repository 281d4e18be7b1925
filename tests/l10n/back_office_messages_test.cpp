// Messages of customers, stock, purchasing, internal and RMA orders, the till and campaigns whose
// wording or parameter placement matters: word order, counts, lists, line breaks, fixed words.
#include "l10n/app_localizations_da.h"
#include "l10n/app_localizations_de.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fi.h"
#include "l10n/app_localizations_nb.h"
#include "l10n/app_localizations_nn.h"
#include "l10n/app_localizations_sv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace palvik;

namespace {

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

const AppLocalizationsEn en;
const AppLocalizationsNb nb;
const AppLocalizationsFi fi;
const AppLocalizationsDe de;

struct Case {
    const char *what;
    QString actual;
    QString expected;
};

}  // namespace

TEST(BackOfficeMessages, TextsWithParametersInTheirPlace) {
    const Case cases[] = {
        // The product name comes before the quantity and the cost price.
        {"stock quantity en", en.productStockQuantityWasChanged("5", "Chair", "100"),
         "Stock level of Chair is changed to 5 pcs, with cost price 100"},
        {"stock quantity nb", nb.productStockQuantityWasChanged("5", "Chair", "100"),
         "Lagerbeholdningen til Chair er endret til 5 stk, med kostpris 100"},
        {"cost price en", en.productStockCostPriceWasChanged("1 299,00", "Chair"),
         "Cost price of Chair is changed to 1 299,00"},
        {"withdrawn nb", nb.productWasWithdrawnFromStock("3", "Chair"), "3 stk Chair ble trukket fra lager"},
        {"moved en", en.productStockWasMovedBetweenWarehouses("2", "Chair", "Main", "Back"),
         "2 x Chair moved from Main to Back"},
        // Counts are plain digits, never grouped; Finnish puts them first.
        {"variants en", en.pricelistProductWithVariantsAlreadyAddedChipLabel(1234, 5678),
         "Already added (1234 / 5678)"},
        {"variants nb", nb.pricelistProductWithVariantsAlreadyAddedChipLabel(1000, 9999),
         "Allerede lagt til (1000 / 9999)"},
        {"variants fi", fi.pricelistProductWithVariantsAlreadyAddedChipLabel(1234, 5678),
         "(1234 / 5678) on jo lisätty"},
        {"variants million", en.pricelistProductWithVariantsAlreadyAddedChipLabel(-5, 1000000),
         "Already added (-5 / 1000000)"},
        {"paste list of two", en.purchaseOrderMagicPasteInvalidOrEmptyValuesInRowError(3, {"Item code", "Quantity"}),
         "Invalid or empty values in row 3: [Item code, Quantity]"},
        {"paste list of one", nb.purchaseOrderMagicPasteInvalidOrEmptyValuesInRowError(12, {"Price"}),
         "Ugyldig eller tom verdi i rad 12: [Price]"},
        {"paste sku fi row first", fi.purchaseOrderMagicPasteNoProductFoundWithSkuError("A-1", 4),
         "Rivillä 4 ei löytynyt tuotetta tuotekoodilla A-1"},
        {"inter-store en", en.purchaseOrderInterStoreReservationConfirmDialogText("2", "Oslo"),
         "Reserve 2 pcs from Oslo?\n\nA purchase order to that store is created automatically."},
        {"available en", en.availableToReserve(7), "Available to reserve (7)"},
        {"available fi", fi.availableToReserve(7), "Varattavissa"},
        {"failed fi", fi.failedToSendNotifications(3), "3 ilmoituksen lähetys epäonnistui"},
        {"pdf name fi", fi.downloadFileNameInternalPurchaseOrderPdf("12", "Oslo", "Bergen"), "Tilaus 12 Oslo ➔ Bergen"},
        {"pdf name nb", nb.downloadFileNameInternalPurchaseOrderPdf("12", "Oslo", "Bergen"),
         "Bestilling 12 fra Oslo til Bergen"},
        {"ipo status fi", fi.internalPurchaseOrderStatusWasChanged("12", "Saapunut"),
         "Tilauksen 12 tila muutettiin Saapunut:ksi"},
        {"header empty store nb", nb.internalPurchaseOrderOpenDialogHeaderTitle("7", "", "Bergen"),
         "Ordre 7 fra  til Bergen"},
        {"rma status quoted", en.rmaOrderStatusUpdatedSuccessBannerText("\"Sent\""), "Status updated to \"Sent\""},
        {"sms de", de.sendSmsTo("Kari"), "SMS an Kari senden"},
        {"serial de", de.serialHistoryEmpty("SN1"), "Für SN1 ist nichts erfasst."},
        {"gift card fi", fi.giftcardDetailsDialogTitle("Teskal"), "Tarkista korttityypin Teskal tiedot"},
        {"withdrawal banner", en.tillCashWithDrawalDialogSuccessBanner("1 500,00"),
         "Cash withdrawal / deposit on 1 500,00 was registered"},
        // An empty parameter leaves the fixed words and their blanks.
        {"gtin empty", en.gtinCheckDialogPrompt(""), "Scan or type the barcode of "},
        {"serial empty", en.serialHistoryEmpty(""), "Nothing is recorded for ."},
        {"customer empty", en.snackbarCustomerCreated(""), "Customer  was created"},
        {"contact empty", en.customerContactEmailAlreadyInUseError("a@b.no", ""),
         "The email address a@b.no is already in use by the contact "},
        {"ledger nb", nb.snackbarCustomerUpdatedLedgerNumberNotSaved("Kari", "timeout"),
         "Kunde Kari ble oppdatert, men kundereskontroen kunne ikke lagres: timeout"},
        {"open order nb", nb.updatedCustomerDetailsOfCustomerOnActiveOpenOrderConfirmDialogText(),
         "Du har en åpen ordre med samme kunde.\n\nVil du oppdatere kundeadresse på ordren også?"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(BackOfficeMessages, CountsPickOneOnlyForOne) {
    const Case cases[] = {
        {"en 0", en.notifyCustomersCount(0), "Notify 0 customers"},
        {"en 1", en.notifyCustomersCount(1), "Notify 1 customer"},
        {"en 2", en.notifyCustomersCount(2), "Notify 2 customers"},
        {"nb 1", nb.notifyCustomersCount(1), "Varsle 1 kunde"},
        {"nb 21", nb.notifyCustomersCount(21), "Varsle 21 kunder"},
        {"de 1", de.notifyCustomersCount(1), "1 Kunden benachrichtigen"},
        {"de 2", de.notifyCustomersCount(2), "2 Kunden benachrichtigen"},
        {"en received 1", en.hideReceivedItemsCount(1), "Hide 1 received item"},
        {"nb received -1", nb.hideReceivedItemsCount(-1), "Skjul -1 mottatte varer"},
        {"en handled 1", en.hideHandledReservationsCount(1), "Hide 1 handled reservation"},
        {"en handled 1000", en.hideHandledReservationsCount(1000), "Hide 1000 handled reservations"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(BackOfficeMessages, RulesThatHoldInEveryLanguage) {
    for (const auto &l : allLanguages()) {
        const std::string lang = l->localeName().toStdString();
        // Reordered parameters: the product name stands before the value in every language.
        const QString quantity = l->productStockQuantityWasChanged("57", "Chair", "890");
        EXPECT_LT(quantity.indexOf("Chair"), quantity.indexOf("57")) << lang;
        EXPECT_TRUE(quantity.contains("890")) << lang;
        const QString cost = l->productStockCostPriceWasChanged("890", "Chair");
        EXPECT_LT(cost.indexOf("Chair"), cost.indexOf("890")) << lang;

        EXPECT_TRUE(l->purchaseOrderInterStoreReservationConfirmDialogText("2", "Oslo").contains("?\n\n")) << lang;
        EXPECT_TRUE(l->purchaseOrderContinueFreightCostRecalculationPromptDialogText().contains(".\n\n")) << lang;
        EXPECT_TRUE(l->missingPermissionCustomerDelete().endsWith(": Customer delete")) << lang;

        const QString supplierPrompt = l->purchaseOrderPurchasePriceConfirmUpdateSupplierDialogText();
        EXPECT_FALSE(supplierPrompt.endsWith(' ') || supplierPrompt.endsWith('?')) << lang;
        EXPECT_TRUE(l->campaignDiscountAndRulesEditDisabledLabelText("Active").endsWith("Active")) << lang;

        EXPECT_EQ(l->ean(), "EAN") << lang;
        EXPECT_EQ(l->twoInvoiceShort(), "TWO") << lang;
        EXPECT_EQ(l->giftcardHollinLabel(), "Hollin") << lang;
        EXPECT_EQ(l->giftcardTeskalLabel(), "Teskal") << lang;
        EXPECT_EQ(l->giftcardPayExLabel(), "PayEx") << lang;
    }
}
