// The stock history by keys against the stand-in on the fake clock: the store, warehouse and log
// pages with their breadcrumbs and keys back, the log search's requests for the warehouse, a type
// and a product, the date form and Update, the rows' quantity and cost forms, and the documents
// behind references.
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_search_results_pager_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/report/report_services_fakes.h"
#include "features/report/warehouse_history/reports_select_store_widget.h"
#include "features/report/warehouse_history/warehouse_history_dialog.h"
#include "features/report/warehouse_history/warehouse_stock_log_list_widget.h"
#include "support/run_task.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString today = QStringLiteral("2025-12-15");

class WarehouseHistoryDialogTest : public ReportDialogFixture {
protected:
    WarehouseHistoryDialog *openDialog() {
        keep([](QWidget *from, bool &done) -> QCoro::Task<> {
            co_await WarehouseHistoryDialog::open(from);
            done = true;
        }(host->page(), closed));
        WarehouseHistoryDialog *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            found = r && r->isPending() ? dynamic_cast<WarehouseHistoryDialog *>(r->content()) : nullptr;
            return found != nullptr;
        }, 5000));
        return found;
    }
    template <typename Layout> bool firstRowFocused(Layout *layout) {
        return QTest::qWaitFor([&] {
            settle();
            return layout && !layout->rows().isEmpty() && layout->rows().first()->rowHasFocus();
        }, 5000);
    }
    bool onRoute(WarehouseHistoryDialog *d, const QString &name) {
        return QTest::qWaitFor([&] { settle(); return d->currentRouteName() == name; }, 5000);
    }
    WarehouseStockLogListWidget *logPage(WarehouseHistoryDialog *d) {
        return dynamic_cast<WarehouseStockLogListWidget *>(d->currentPage());
    }
    // Enter on the first store, then on the first warehouse: the floor of the demo store.
    WarehouseStockLogListWidget *openLog(WarehouseHistoryDialog *d) {
        auto *stores = dynamic_cast<ReportsSelectStoreWidget *>(d->currentPage());
        EXPECT_TRUE(stores && firstRowFocused(stores->layout()));
        keyTap(input(), Qt::Key_Return);
        EXPECT_TRUE(onRoute(d, WarehouseHistoryDialog::warehousesRoute));
        auto *warehouses = dynamic_cast<WarehouseHistorySelectWarehouseWidget *>(d->currentPage());
        EXPECT_TRUE(warehouses && firstRowFocused(warehouses->layout()));
        keyTap(input(), Qt::Key_Return);
        EXPECT_TRUE(onRoute(d, WarehouseHistoryDialog::stockLogRoute));
        WarehouseStockLogListWidget *log = logPage(d);
        EXPECT_TRUE(log && loaded(log));
        return log;
    }
    bool loaded(WarehouseStockLogListWidget *log) {
        return QTest::qWaitFor([&] {
            settle();
            const auto &list = log->cubit()->state().itemList;
            return list.isComplete() || list.isError();
        }, 5000);
    }
    QList<devbackend::BackendRequest> logSearches() const { return requestsTo("/logs/search"); }
    static QStringList cellTexts(WarehouseStockLogListWidget *log, const char *name) {
        QStringList out;
        for (GlobalTableRowWidget *row : log->table()->rows()) {
            auto *label = row->findChild<QLabel *>(QString::fromLatin1(name));
            out << (label ? label->text() : QString());
        }
        return out;
    }
    static QStringList productNames(WarehouseStockLogListWidget *log) {
        QStringList out;
        for (GlobalTableRowWidget *row : log->table()->rows())
            if (auto *l = row->findChild<GlobalElidedLabel *>(QStringLiteral("productName"))) out << l->fullText();
        return out;
    }
    // The row whose reference reads text.
    int rowOf(WarehouseStockLogListWidget *log, const QString &reference) {
        const auto &items = log->cubit()->state().itemList.data->items;
        for (int i = 0; i < items.size(); ++i)
            if (WarehouseStockLogListWidget::referenceText(items[i].referenceDetails) == reference) return i;
        return -1;
    }
    int rowOfType(WarehouseStockLogListWidget *log, TransactionTypeENUM type) {
        const auto &items = log->cubit()->state().itemList.data->items;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].transactionType == type) return i;
        return -1;
    }
    void enterOnRow(WarehouseStockLogListWidget *log, int index) {
        ASSERT_GE(index, 0);
        GlobalTableRowWidget *row = log->table()->rows().at(index);
        row->focusNode()->requestFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return row->rowHasFocus(); }, 3000));
        keyTap(input(), Qt::Key_Return);
        settle();
    }
    // Types the date into the field's three parts, each emptied first.
    void typeDate(GlobalDateFieldWidget *field, const QString &ddmmyyyy) {
        const std::pair<QLineEdit *, QString> parts[] = {{field->dayFocusNode(), ddmmyyyy.mid(0, 2)},
                                                         {field->monthInput(), ddmmyyyy.mid(2, 2)},
                                                         {field->yearInput(), ddmmyyyy.mid(4)}};
        for (const auto &[part, text] : parts) {
            part->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(focusIsOn(part));
            settle(); // the part selects its text once it has the focus
            part->selectAll();
            typeText(input(), text);
            settle();
        }
    }
    void update(WarehouseStockLogListWidget *log) {
        log->dateForm()->fromField()->dayFocusNode()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(focusIsOn(log->dateForm()->fromField()->dayFocusNode()));
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    }

    bool closed = false;
};

TEST_F(WarehouseHistoryDialogTest, EnterWalksFromTheStoresToTheLogOfTodayNewestFirst) {
    WarehouseHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    auto *stores = dynamic_cast<ReportsSelectStoreWidget *>(d->currentPage());
    ASSERT_TRUE(stores);
    ASSERT_TRUE(firstRowFocused(stores->layout()));
    EXPECT_EQ(d->breadcrumbs(), QStringList({"Shops"}));
    saveScreenshot(window.get(), "stock_history_stores");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(onRoute(d, WarehouseHistoryDialog::warehousesRoute));
    auto *warehouses = dynamic_cast<WarehouseHistorySelectWarehouseWidget *>(d->currentPage());
    ASSERT_TRUE(warehouses && firstRowFocused(warehouses->layout()));
    EXPECT_EQ(d->breadcrumbs(), QStringList({"Shops", "Demo Store"}));
    saveScreenshot(window.get(), "stock_history_warehouses");
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(onRoute(d, WarehouseHistoryDialog::stockLogRoute));
    WarehouseStockLogListWidget *log = logPage(d);
    ASSERT_TRUE(log && loaded(log));
    EXPECT_EQ(d->breadcrumbs(), QStringList({"Shops", "Demo Store", "Shop floor"}));
    const QList<devbackend::BackendRequest> searches = logSearches();
    ASSERT_EQ(searches.size(), 1);
    const devbackend::BackendRequest &r = searches.first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, tenant() + "/stores/dev-store-1/warehouses/logs/search");
    EXPECT_EQ(queryOf(r, "sortBy"), "createdAt");
    EXPECT_EQ(queryOf(r, "sortDirection"), "DESC") << "the wire value of desc";
    EXPECT_EQ(queryOf(r, "pageNumber"), "1");
    const qint64 pageSize = log->cubit()->state().pageSize;
    EXPECT_EQ(queryOf(r, "pageSize"), QString::number(pageSize));
    EXPECT_EQ(pageSize, ListSearchPageLayoutBase::pageSizeFor(std::nullopt, log->table()->listArea()->height()))
        << "the size the table measured";
    EXPECT_EQ(bodyOf(r), nlohmann::json::parse(("{\"fromDateTime\":\"" + today + "T00:00:00.000Z\",\"toDateTime\":\"" +
                                                today + "T23:59:59.000Z\",\"warehouseUids\":[\"dev-warehouse-floor\"],"
                                                        "\"transactionTypes\":[]}").toStdString()));
    // Today's ten movements, newest first (the day before's are not listed).
    const auto &items = log->cubit()->state().itemList.data->items;
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first().transactionType, TransactionTypeENUM::rmaOrder);
    EXPECT_EQ(items.last().transactionType, TransactionTypeENUM::receive);
    EXPECT_TRUE(QTest::qWaitFor([&] { settle(); return log->typeDropDown()->hasFocus(); }, 3000)) << "the type first";
    saveScreenshot(window.get(), "stock_history_log");
}

TEST_F(WarehouseHistoryDialogTest, EscapeAndBackspaceGoBackAPageAndEscapeClosesOnTheStores) {
    WarehouseHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    auto *stores = dynamic_cast<ReportsSelectStoreWidget *>(d->currentPage());
    ASSERT_TRUE(stores && firstRowFocused(stores->layout()));
    keyTap(input(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(d->currentRouteName(), WarehouseHistoryDialog::storesRoute) << "Backspace on the stores does nothing";
    EXPECT_FALSE(closed);

    WarehouseStockLogListWidget *log = openLog(d);
    ASSERT_TRUE(log);
    enterOnRow(log, rowOf(log, "No reference"));
    keyTap(input(), Qt::Key_Backspace);
    ASSERT_TRUE(onRoute(d, WarehouseHistoryDialog::warehousesRoute)) << "Backspace in the table";
    auto *warehouses = dynamic_cast<WarehouseHistorySelectWarehouseWidget *>(d->currentPage());
    ASSERT_TRUE(warehouses && firstRowFocused(warehouses->layout()));
    keyTap(input(), Qt::Key_Backspace);
    ASSERT_TRUE(onRoute(d, WarehouseHistoryDialog::storesRoute));

    log = openLog(d);
    ASSERT_TRUE(log);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(onRoute(d, WarehouseHistoryDialog::warehousesRoute));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(onRoute(d, WarehouseHistoryDialog::storesRoute));
    EXPECT_FALSE(closed);
    keyTap(input(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { settle(); return closed; }, 5000));
}

TEST_F(WarehouseHistoryDialogTest, ATypeReadsPageOneOfItAndAProductReplacesTheTypeWithItsOwnHistory) {
    const devbackend::DemoProduct &coffee = backend.tenant().products.first();
    WarehouseHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    WarehouseStockLogListWidget *log = openLog(d);
    ASSERT_TRUE(log);

    backend.server().clearRequests();
    log->typeDropDown()->setFocus(Qt::OtherFocusReason);
    settle();
    keyTap(input(), Qt::Key_Return);
    settle();
    clock.advance(GlobalDropDownButtonCore::focusDelayMs);
    settle();
    typeText(input(), "Moved");
    // Held, so that the step to the product selector is seen before the new page takes the focus.
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/warehouses/logs/search");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return held.caught(); }, 5000));
    EXPECT_TRUE(focusIsOn(log->productSelector())) << "the product selector is next";
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return logSearches().size() == 1 && loaded(log); }, 5000));
    EXPECT_EQ(queryOf(logSearches()[0], "pageNumber"), "1");
    EXPECT_EQ(bodyOf(logSearches()[0])["transactionTypes"], nlohmann::json::parse(R"(["MOVE"])"));
    for (const WarehouseHistoryItem &item : log->cubit()->state().itemList.data->items)
        EXPECT_EQ(item.transactionType, TransactionTypeENUM::move);

    Product picked;
    picked.productUid = coffee.record.productUid;
    picked.name = QStringLiteral("Chosen coffee");
    products.products << picked;
    backend.server().clearRequests();
    log->productSelector()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusIsOn(log->productSelector()));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return logSearches().size() == 1 && loaded(log); }, 5000));
    EXPECT_EQ(products.titles, QStringList({"Search"}));
    EXPECT_EQ(log->typeDropDown(), nullptr) << "no type with a product";
    EXPECT_TRUE(log->cubit()->state().filter.transactionTypes.isEmpty());
    const QList<devbackend::BackendRequest> searches = logSearches();
    const devbackend::BackendRequest &r = searches[0];
    EXPECT_EQ(r.path, tenant() + "/stores/dev-store-1/warehouses/dev-warehouse-floor/stock/" + coffee.record.productUid +
                          "/logs/search");
    EXPECT_EQ(queryOf(r, "sortBy"), "");
    EXPECT_EQ(bodyOf(r), nlohmann::json::parse(("{\"fromDateTime\":\"" + today + "T00:00:00.000Z\",\"toDateTime\":\"" +
                                                today + "T23:59:59.000Z\"}").toStdString()));
    const QStringList names = productNames(log);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names, QStringList(names.size(), "Chosen coffee"));
    saveScreenshot(window.get(), "stock_history_log_filtered");

    auto *clear = log->productSelector()->findChild<GlobalFieldIconButton *>();
    ASSERT_TRUE(clear);
    backend.server().clearRequests();
    clickOn(clear);
    EXPECT_EQ(products.titles, QStringList({"Search"})) << "the clear button does not open the search";
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return logSearches().size() == 1 && loaded(log); }, 5000));
    EXPECT_TRUE(logSearches()[0].path.endsWith("/warehouses/logs/search"));
    ASSERT_NE(log->typeDropDown(), nullptr) << "the type choice is back";
    EXPECT_FALSE(log->typeDropDown()->chosenIndex().has_value()) << "with every type";
}

TEST_F(WarehouseHistoryDialogTest, DatesAreHeldUntilUpdateWhichReadsPageOneAfterAChangeAndElseTheShownPage) {
    // Enough movements today for several pages.
    for (int i = 0; i < 40; ++i) {
        devbackend::DemoTenant::StockLog extra = backend.tenant().stockLogs.first();
        extra.at = QTime(7, 0).addSecs(i * 60);
        backend.tenant().stockLogs << extra;
    }
    WarehouseHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    WarehouseStockLogListWidget *log = openLog(d);
    ASSERT_TRUE(log);
    ASSERT_TRUE(log->cubit()->state().hasMultipleResultPages());
    runTask(log->cubit()->onFetchNextPage());
    ASSERT_TRUE(loaded(log));

    backend.server().clearRequests();
    update(log); // without a change
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return logSearches().size() == 1 && loaded(log); }, 5000));
    EXPECT_EQ(queryOf(logSearches()[0], "pageNumber"), "2") << "the shown page again";

    EXPECT_EQ(log->dateForm()->fromField()->valueText(), "15.12.2025");
    EXPECT_EQ(log->dateForm()->toField()->valueText(), "15.12.2025") << "the day of the range's end";
    backend.server().clearRequests();
    typeDate(log->dateForm()->fromField(), "14122025");
    settle();
    EXPECT_TRUE(logSearches().isEmpty()) << "a date alone reads nothing";
    EXPECT_EQ(calendarDate(log->cubit()->state().filter.fromDate), QDate(2025, 12, 14));
    update(log);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return logSearches().size() == 1 && loaded(log); }, 5000));
    EXPECT_EQ(queryOf(logSearches()[0], "pageNumber"), "1") << "a changed range starts on its first page";
    EXPECT_EQ(bodyOf(logSearches()[0])["fromDateTime"], "2025-12-14T00:00:00.000Z");

    // Refused dates never reach the range (what the year reads while it is typed may).
    const struct {
        const char *typed;
        bool from;
        QDate refused;
    } refused[] = {{"16122025", true, QDate(2025, 12, 16)},
                   {"31121999", true, QDate(1999, 12, 31)},
                   {"31121999", false, QDate(1999, 12, 31)}};
    for (const auto &c : refused) {
        GlobalDateFieldWidget *field = c.from ? log->dateForm()->fromField() : log->dateForm()->toField();
        typeDate(field, QString::fromLatin1(c.typed));
        const WarehouseHistoryFilter &filter = log->cubit()->state().filter;
        EXPECT_NE(calendarDate(c.from ? filter.fromDate : filter.toDate), c.refused) << c.typed;
        EXPECT_FALSE(field->validate()) << c.typed;
    }
}

TEST(WarehouseHistoryRowsTest, QuantityAndCostForms) {
    const struct {
        qint64 change, after, notAvailable;
        const char *text;
        std::optional<QColor> color;
    } quantities[] = {
        {-200, 1000, 0, "10 ( -2 )", QColor(0xC2, 0x0A, 0x0A)},
        {0, 1000, 300, "10 ( -3 )", QColor(0xC2, 0x0A, 0x0A)},
        {0, 1000, 0, "10", std::nullopt},
        {250, 123450, 0, "1 234,50 ( +2,50 )", QColor(0x06, 0x6F, 0x2C)},
    };
    for (const auto &c : quantities) {
        WarehouseHistoryItem item;
        item.quantityChange = c.change;
        item.quantityAfter = c.after;
        item.quantityNotAvailable = c.notAvailable;
        EXPECT_EQ(WarehouseStockLogListWidget::inventoryText(item), QString::fromUtf8(c.text));
        EXPECT_EQ(WarehouseStockLogListWidget::inventoryChangeColor(item), c.color) << c.text;
    }
    const struct {
        qint64 change, after;
        const char *text;
    } costs[] = {{0, 125000, "1 250,00"}, {5000, 125000, "1 250,00 ( +50,00 )"}, {-5050, 120000, "1 200,00 ( -50,50 )"}};
    for (const auto &c : costs) {
        WarehouseHistoryItem item;
        item.costChange = c.change;
        item.costAfter = c.after;
        EXPECT_EQ(WarehouseStockLogListWidget::costText(item), QString::fromUtf8(c.text));
    }
}

TEST_F(WarehouseHistoryDialogTest, RowsShowTheSerialBadgeAndTheReferenceKinds) {
    WarehouseHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    WarehouseStockLogListWidget *log = openLog(d);
    ASSERT_TRUE(log);
    const int rma = rowOf(log, "RMA order: RMA-1001");
    ASSERT_GE(rma, 0);
    EXPECT_TRUE(log->table()->rows().at(rma)->findChild<QWidget *>("serialBadge"));
    const int moved = rowOfType(log, TransactionTypeENUM::move);
    ASSERT_GE(moved, 0);
    EXPECT_FALSE(log->table()->rows().at(moved)->findChild<QWidget *>("serialBadge"));
    const QString shown = log->table()->rows().at(moved)->findChild<QLabel *>("inventory")->property("plainText").toString();
    EXPECT_EQ(shown, "3 ( -1 )");
    const int counted = rowOf(log, "Stock taking: Annual count");
    ASSERT_GE(counted, 0);
    EXPECT_TRUE(log->table()->rows().at(counted)->findChild<QWidget *>("referenceNumber")) << "plain text";
    EXPECT_FALSE(log->table()->rows().at(counted)->findChild<QWidget *>("referenceButton"));
}

TEST_F(WarehouseHistoryDialogTest, ReferencesOpenTheirDocumentsAndAStocktakingOpensNothing) {
    // The demo movements of sales orders point at an order of the store.
    const api::OrderResponseSchema order = addOrder("1001");
    for (devbackend::DemoTenant::StockLog &movement : backend.tenant().stockLogs)
        if (auto &sold = movement.record.referenceDetails.salesOrder) {
            sold->orderUid = order.orderUid;
            sold->orderNumber = order.orderNumber;
        }
    WarehouseHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    WarehouseStockLogListWidget *log = openLog(d);
    ASSERT_TRUE(log);

    backend.server().clearRequests();
    enterOnRow(log, rowOf(log, "Stock taking: Annual count"));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(services.opened.isEmpty());

    // A sales order is read under the overlay, then shown read-only.
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/stores/{s}/orders/{o}");
    enterOnRow(log, rowOf(log, "Sales order: " + order.orderNumber));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(d);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isLoading());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return services.opened.size() == 1; }, 5000));
    EXPECT_EQ(services.opened.first().orderUid, order.orderUid);
    EXPECT_FALSE(overlay->isLoading());
    EXPECT_EQ(requestsTo("/orders/").first().path, tenant() + "/stores/dev-store-1/orders/" + order.orderUid);

    // A failed read shows the backend's text and opens nothing.
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/{o}", 500, "ErrInternal", "The order is away");
    enterOnRow(log, rowOf(log, "Sales order: " + order.orderNumber));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return bannerText() == "The order is away"; }, 5000));
    EXPECT_EQ(services.opened.size(), 1);
    EXPECT_FALSE(overlay->isLoading());

    // An internal order is read with both its stores.
    backend.server().clearRequests();
    enterOnRow(log, rowOf(log, "Internal order: IO-1001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return internalOrders.opened.size() == 1; }, 5000));
    EXPECT_EQ(internalOrders.opened.first(), "dev-internal-order-1: dev-store-1 -> dev-store-2");
    QStringList paths;
    for (const auto &r : backend.requests()) paths << r.path;
    EXPECT_EQ(paths, QStringList({tenant() + "/organizations/dev-organization-1/internal-purchase-orders/dev-internal-order-1",
                                  tenant() + "/stores/dev-store-1", tenant() + "/stores/dev-store-2"}));

    enterOnRow(log, rowOf(log, "RMA order: RMA-1001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return rmaOrders.opened.size() == 1; }, 5000));
    EXPECT_EQ(rmaOrders.opened, QStringList({"dev-rma-order-1"}));

    const auto &po = backend.tenant().purchaseOrders.first();
    enterOnRow(log, rowOf(log, "Purchase: " + po.purchaseNumber));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return purchaseOrders.opened.size() == 1; }, 5000));
    EXPECT_EQ(purchaseOrders.opened, QStringList({po.purchaseOrderUid + " @ dev-store-1"}));

    enterOnRow(log, rowOf(log, "Service: S-1001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return serviceLists.opened.size() == 1; }, 5000));
    EXPECT_EQ(serviceLists.opened, QStringList({"dev-service-order-1"}));
}

} // namespace
