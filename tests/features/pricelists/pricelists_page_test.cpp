// The price lists page and the price list choices by keys to the window on the stand-in: a list
// opened from its row with the search run again once it closes, a created list opened at once,
// the price list and currency drop-downs, and the scan entry of the price list dialog.
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "data/repository/repositories.h"
#include "features/currencies/future_currency_dropdown_widget.h"
#include "features/orders/order_search_fixture.h"
#include "features/pricelists/future_pricelist_dropdown_widget.h"
#include "features/pricelists/pricelist_create_dialog.h"
#include "features/pricelists/pricelist_open_add_product_dialog.h"
#include "features/pricelists/pricelist_open_dialog.h"
#include "features/products/product_services_impl.h"
#include "features/products/scan_product/scan_product_dialog.h"
#include "features/sale/start_unawaited.h"
#include "pages/products/pricelists/pricelists_page.h"
#include "support/run_task.h"

#include <QLabel>
#include <QLineEdit>

namespace palvik::test {
namespace {

class PricelistsPageTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        signInSeller();
        ProductServices::install(&products);
    }
    void TearDown() override {
        ProductServices::install(nullptr);
        OrderScreensFixture::TearDown();
    }
    int listReads() const {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.method == "GET" && r.path == "/tenants/" + backend.script().tenantUid + "/pricelists";
        return n;
    }
    QList<GlobalListItem *> rows() const {
        QList<GlobalListItem *> out;
        for (GlobalListItem *row : window->findChildren<GlobalListItem *>(QStringLiteral("pricelistRow")))
            if (row->isVisible()) out << row;
        return out;
    }
    PricelistOpenDialog *openedList() const { return window->findChild<PricelistOpenDialog *>(); }
    static QStringList rowTexts(GlobalDropDownButtonCore *drop) {
        drop->openMenu();
        settle();
        QStringList out;
        for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText"))) out << label->text();
        return out;
    }

    ProductServicesImpl products;
};

TEST_F(PricelistsPageTest, ARowOpensItsListAndTheSearchRunsAgainOnceItClosesAsAfterACreatedOne) {
    auto *page = new PricelistsPage(window.get());
    host->setPage(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 2; }, 5000));
    settle();
    saveScreenshot(window.get(), "pricelists_page");

    const int before = listReads();
    rows().first()->setFocus(Qt::OtherFocusReason);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedList() != nullptr; }, 5000));
    settle();
    backend.tenant().pricelists[0].record.name = QStringLiteral("Renamed elsewhere");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedList() == nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listReads() > before; }, 5000)) << "read again after the close";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QLabel *l : page->findChildren<QLabel *>())
                if (l->isVisible() && l->text() == "Renamed elsewhere") return true;
            return false;
        },
        5000));

    // Ctrl+N creates a list, which opens at once; its close reads the lists again.
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    PricelistCreateDialog *create = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (create = window->findChild<PricelistCreateDialog *>()) && create->nameField(); }, 5000));
    settle();
    create->nameField()->lineEdit()->setFocus(Qt::OtherFocusReason);
    settle();
    typeText(input(), "Autumn");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedList() != nullptr; }, 5000));
    EXPECT_EQ(backend.tenant().pricelists.back().record.name, "Autumn");
    const int afterCreate = listReads();
    settle();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedList() == nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listReads() > afterCreate; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 3; }, 5000));
}

TEST_F(PricelistsPageTest, TheDropDownsListWhatTheTenantHasAndACodeItLacksShowsNone) {
    std::optional<Pricelist> chosenList;
    auto *lists = new FuturePricelistDropdownWidget(scope->repositories().priceRepository(),
                                                    [&](const Pricelist &p) { chosenList = p; }, host->page());
    lists->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists->dropDown() != nullptr; }, 5000));
    EXPECT_FALSE(lists->dropDown()->value().has_value());
    EXPECT_EQ(rowTexts(lists->dropDown()), (QStringList{"Standard prices", "Summer campaign"})) << "no blank entry";
    lists->dropDown()->closeMenu();
    settle();

    struct Case {
        const char *name;
        std::optional<QString> code;
        std::optional<QString> shown;
    };
    for (const Case &c : {Case{"a code of the tenant", QString("SEK"), QString("SEK")},
                          Case{"a code not among the currencies", QString("XXX"), std::nullopt},
                          Case{"no code", std::nullopt, std::nullopt}}) {
        FutureCurrencyDropdownArgs args;
        args.selectedCurrencyCode = c.code;
        auto *currencies = new FutureCurrencyDropdownWidget(scope->repositories().currencyRepository(), args, host->page());
        currencies->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return currencies->dropDown() != nullptr; }, 5000)) << c.name;
        const std::optional<CurrencyDetails> value = currencies->dropDown()->value();
        EXPECT_EQ(value ? std::optional<QString>(value->currencyCode) : std::nullopt, c.shown) << c.name;
        delete currencies;
    }
}

TEST_F(PricelistsPageTest, AScannedProductOpensTheAddDialogForIt) {
    keep(PricelistOpenDialog::open(host->page(), "dev-pricelist-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedList() != nullptr; }, 5000));
    settle();
    startUnawaited(openedList()->onAddProductByScan(), openedList());
    ScanProductDialog *scan = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (scan = window->findChild<ScanProductDialog *>()) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan->barcodeField()->focusNode()->hasFocus(); }, 3000));
    const devbackend::DemoProduct &product = backend.tenant().products[30];
    typeText(input(), product.record.sku);
    keyTap(input(), Qt::Key_Return);
    PricelistOpenAddProductDialog *add = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (add = window->findChild<PricelistOpenAddProductDialog *>()) != nullptr; }, 5000));
    settle();
    ASSERT_TRUE(add->cubit());
    EXPECT_EQ(add->cubit()->state().product.productUid, product.record.productUid);
}

TEST_F(PricelistsPageTest, TheProductChoiceOpensTheTenantSearchTitledSelect) {
    keep(PricelistOpenDialog::open(host->page(), "dev-pricelist-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedList() != nullptr; }, 5000));
    settle();
    startUnawaited(openedList()->onAddProductBySearch(), openedList());
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute() != Route::of(openedList()); }, 5000));
    // The rows of the tenant's search carry the chip column of the list's prices.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !topRoute()->findChildren<QWidget *>(QStringLiteral("pricelistAddedChip")).isEmpty(); }, 5000));
    settle();
    saveScreenshot(window.get(), "pricelist_select_product");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == Route::of(openedList()); }, 5000));
}

} // namespace
} // namespace palvik::test
