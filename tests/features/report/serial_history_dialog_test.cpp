// The serial search by keys against the stand-in on the fake clock: the prompt, the timeline
// requests, a new serial while a read runs, the empty page, the product choice and the name
// found for it, the records entries open (or do not), and the re-read after a change.
#include "core/focus/focus_node.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/report/report_services_fakes.h"
#include "features/report/serial_history/serial_history_cubit.h"
#include "features/report/serial_history/serial_history_dialog.h"
#include "support/run_task.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrlQuery>

using namespace palvik;
using namespace palvik::test;

namespace {

class SerialHistoryDialogTest : public ReportDialogFixture {
protected:
    SerialHistoryDialog *openDialog(QString serial = {}, std::optional<SerialTimelineProduct> product = std::nullopt) {
        keep([](QWidget *from, QString serial, std::optional<SerialTimelineProduct> product,
                std::optional<bool> &result) -> QCoro::Task<> {
            result = co_await SerialHistoryDialog::open(from, serial, product);
        }(host->page(), serial, product, result));
        SerialHistoryDialog *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            found = r && r->isPending() ? dynamic_cast<SerialHistoryDialog *>(r->content()) : nullptr;
            return found != nullptr;
        }, 5000));
        settle();
        return found;
    }
    QList<devbackend::BackendRequest> timelines() const { return requestsTo("/timeline"); }
    bool loaded(SerialHistoryDialog *d) {
        return QTest::qWaitFor([&] {
            settle();
            const auto &list = d->cubit()->state().itemList;
            return (list.isComplete() || list.isError()) && d->table();
        }, 5000);
    }
    void search(SerialHistoryDialog *d, const QString &text) {
        d->serialField()->lineEdit()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(focusIsOn(d->serialField()->lineEdit()));
        settle(); // the field selects its text once it has the focus
        d->serialField()->lineEdit()->selectAll();
        if (text.isEmpty()) keyTap(input(), Qt::Key_Backspace);
        else typeText(input(), text);
        keyTap(input(), Qt::Key_Return);
        settle();
    }
    static QStringList references(SerialHistoryDialog *d) {
        QStringList out;
        for (GlobalTableRowWidget *row : d->table()->rows())
            if (auto *l = row->findChild<GlobalElidedLabel *>("reference")) out << l->fullText();
        return out;
    }
    int rowOf(SerialHistoryDialog *d, const QString &reference) { return int(references(d).indexOf(reference)); }
    void enterOnRow(SerialHistoryDialog *d, int index) {
        ASSERT_GE(index, 0);
        GlobalTableRowWidget *row = d->table()->rows().at(index);
        row->focusNode()->requestFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return row->rowHasFocus(); }, 3000));
        keyTap(input(), Qt::Key_Return);
        settle();
    }
    SerialTimelineProduct demoProduct() {
        const auto &p = backend.tenant().products.first().record;
        return {p.productUid, p.name, p.sku};
    }

    // The receivement SN2 was received on, which names no purchase order.
    void addLooseReceivement() {
        api::ReceivementResponseSchema loose;
        loose.receivementUid = QStringLiteral("dev-receivement-loose");
        loose.packingList = QStringLiteral("PL-LOOSE");
        loose.status = api::ReceivementStatusENUM::received;
        loose.store.storeUid = backend.script().storeUid;
        loose.store.name = backend.script().storeName;
        backend.tenant().receivements << loose;
    }

    std::optional<bool> result;
};

TEST_F(SerialHistoryDialogTest, FromTheMenuThePromptShowsAndOnlyATrimmedSerialIsSearched) {
    SerialHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->prompt());
    QStringList texts;
    for (QLabel *l : d->prompt()->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Scan or type a serial number to see where the unit has been.")) << texts.join('|').toStdString();
    EXPECT_TRUE(focusIsOn(d->serialField()->lineEdit()));
    saveScreenshot(window.get(), "serial_history_prompt");
    clock.advance(1000);
    settle();
    EXPECT_TRUE(timelines().isEmpty());

    search(d, "   ");
    EXPECT_TRUE(d->prompt()) << "blanks only";
    EXPECT_TRUE(timelines().isEmpty());

    search(d, "  SN1  ");
    ASSERT_TRUE(loaded(d));
    const QList<devbackend::BackendRequest> reads = timelines();
    ASSERT_EQ(reads.size(), 1);
    const devbackend::BackendRequest &r = reads.first();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, tenant() + "/serialnumbers/SN1/timeline");
    EXPECT_EQ(queryOf(r, "pageNumber"), "1");
    EXPECT_EQ(queryOf(r, "pageSize"), QString::number(d->cubit()->state().pageSize));
    EXPECT_NE(d->cubit()->state().pageSize, 10) << "measured by the table";
    EXPECT_FALSE(QUrlQuery(r.query).hasQueryItem("productUid"));
    EXPECT_EQ(d->table()->rows().size(), 8);
    saveScreenshot(window.get(), "serial_history_results");

    search(d, "");
    EXPECT_TRUE(d->prompt());
    EXPECT_EQ(timelines().size(), 1);
}

TEST_F(SerialHistoryDialogTest, ANewSerialWhileAReadRunsIsReadFromPageOneAndOnlyItsAnswerShows) {
    SerialHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/serialnumbers/SN1/timeline");
    search(d, "SN1");
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return held.caught(); }, 5000));
    search(d, "SN2");
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return timelines().size() == 2 && loaded(d); }, 5000));
    EXPECT_TRUE(timelines()[1].path.endsWith("/serialnumbers/SN2/timeline"));
    EXPECT_EQ(queryOf(timelines()[1], "pageNumber"), "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->cubit()->state().itemList.isComplete(); }, 5000));
    EXPECT_EQ(references(d), QStringList({"PL-LOOSE"}));
    EXPECT_EQ(d->cubit()->state().filter.serial, "SN2");
}

TEST_F(SerialHistoryDialogTest, AnEmptyPageNamesTheSerial) {
    SerialHistoryDialog *d = openDialog();
    ASSERT_TRUE(d);
    search(d, "SN9");
    ASSERT_TRUE(loaded(d));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->table()->emptyView(); }, 5000));
    QStringList texts;
    for (QLabel *l : d->table()->emptyView()->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Nothing is recorded for SN9.")) << texts.join('|').toStdString();
    EXPECT_TRUE(focusIsOn(d->serialField()->lineEdit()));
    saveScreenshot(window.get(), "serial_history_empty");
}

TEST(SerialHistoryRulesTest, TimesReadInTheTenantsZone) {
    const DateTime at = *DateTime::fromFields({2025, 12, 15, 23, 30, 0, 0}, true);
    EXPECT_EQ(formatSerialHistoryOccurredAt(at, QTimeZone("Europe/Oslo")), "16.12.2025, 00:30");
    EXPECT_EQ(formatSerialHistoryOccurredAt(at, QTimeZone("America/New_York")), "15.12.2025, 18:30");
}

TEST(SerialHistoryRulesTest, TheRecordOfAnEntry) {
    SerialTimelineEntry service;
    service.serviceOrder = SerialTimelineServiceOrder{"so-1", "S-1"};
    service.salesOrder = SerialTimelineSalesOrder{"o-1", "1001"};
    SerialTimelineEntry sale;
    sale.salesOrder = SerialTimelineSalesOrder{"o-1", "1001"};
    SerialTimelineEntry rma;
    rma.rmaOrder = SerialTimelineRmaOrder{"r-1", "RMA-1"};
    SerialTimelineEntry received;
    received.receivement = SerialTimelineReceivement{"rc-1", "PL-1"};
    received.store = StoreRef{"st-1", "Store"};
    SerialTimelineEntry receivedNoStore = received;
    receivedNoStore.store = StoreRef{};
    SerialTimelineEntry counted;
    counted.stocktaking = SerialTimelineStocktaking{"c-1"};
    EXPECT_EQ(serialHistoryRecordOf(service, {}), SerialHistoryRecord(SerialHistoryServiceOrderRecord{"so-1"}));
    EXPECT_EQ(serialHistoryRecordOf(service, {"so-1"}), std::nullopt) << "its case is open below; no fall-back";
    EXPECT_EQ(serialHistoryRecordOf(sale, {}), SerialHistoryRecord(SerialHistorySalesOrderRecord{"o-1"}));
    EXPECT_EQ(serialHistoryRecordOf(rma, {}), SerialHistoryRecord(SerialHistoryRmaOrderRecord{"r-1"}));
    EXPECT_EQ(serialHistoryRecordOf(received, {}), SerialHistoryRecord(SerialHistoryReceivementRecord{"rc-1", "st-1"}));
    EXPECT_EQ(serialHistoryRecordOf(receivedNoStore, {}), std::nullopt);
    EXPECT_EQ(serialHistoryRecordOf(counted, {}), std::nullopt);
    EXPECT_EQ(serialHistoryReferenceOf(service), "S-1");
    EXPECT_EQ(serialHistoryReferenceOf(counted), "");

    SerialTimelineEntry unnamed = sale;
    unnamed.product = SerialTimelineProduct{"p-1", "", ""};
    SerialTimelineEntry named = sale;
    named.product = SerialTimelineProduct{"p-1", "Coffee", "COF"};
    EXPECT_EQ(serialHistoryNamedProduct({unnamed, named}, "p-1"), named.product);
    EXPECT_EQ(serialHistoryNamedProduct({named}, ""), std::nullopt);
}

TEST_F(SerialHistoryDialogTest, APickedProductIsSentPickingItAgainClearsItAndAnUnnamedOneGetsItsName) {
    SerialTimelineProduct unnamed = demoProduct();
    unnamed.name.clear();
    unnamed.sku.clear();
    SerialHistoryDialog *d = openDialog("SN1", unnamed);
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    ASSERT_EQ(timelines().size(), 1) << "a serial given reads at once";
    EXPECT_EQ(queryOf(timelines()[0], "productUid"), unnamed.productUid);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->chosenProduct() == demoProduct(); }, 3000))
        << "the name and SKU from the first read";

    StoreProduct other;
    other.productUid = backend.tenant().products.at(1).record.productUid;
    other.name = QStringLiteral("Espresso");
    products.storeProducts << other;
    d->productDropDown()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusIsOn(d->productDropDown()));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->chosenProduct() && d->chosenProduct()->name == "Espresso"; }, 3000));
    ASSERT_EQ(products.storeSearches.size(), 1);
    EXPECT_EQ(products.storeSearches[0].preset, StoreProductSearchPreset::service);
    EXPECT_EQ(products.storeSearches[0].storeUid, "dev-store-1");
    EXPECT_EQ(products.storeSearches[0].title, "Products");
    EXPECT_EQ(timelines().size(), 1) << "choosing does not search";
    EXPECT_TRUE(focusIsOn(d->productDropDown())) << "back on the drop-down after the search dialog";
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return timelines().size() == 2; }, 5000));
    EXPECT_EQ(queryOf(timelines()[1], "productUid"), other.productUid);
    ASSERT_TRUE(loaded(d));

    // The new page took the focus; back to the drop-down to pick the same product.
    products.storeProducts << other;
    d->productDropDown()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusIsOn(d->productDropDown()));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return !d->chosenProduct(); }, 3000)) << "the same product clears it";
}

TEST_F(SerialHistoryDialogTest, EntriesOpenTheirRecordsAndAChangedCaseReadsThePageAgainAndEndsTrue) {
    SerialHistoryDialog *d = openDialog("SN1");
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->table()->rows().size() == 8; }, 5000));

    // A receivement with a purchase order opens that order's dialog.
    const api::SerialTimelineEntrySchema received = backend.tenant().serialTimelines.value("SN1").last();
    ASSERT_TRUE(received.receivement);
    // Its packing list is empty; it is the oldest entry, on the last row.
    enterOnRow(d, int(d->table()->rows().size()) - 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return purchaseOrders.opened.size() == 1; }, 5000));

    // A changed case: the page is read again, and the dialog ends with true.
    serviceLists.answer = true;
    const qsizetype before = timelines().size();
    enterOnRow(d, rowOf(d, "S-1001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return serviceLists.opened.size() == 1 && timelines().size() == before + 1; }, 5000));
    EXPECT_TRUE(d->changed());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return result.has_value(); }, 5000));
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(SerialHistoryDialogTest, AnOpenCaseBelowAndAReceivementWithoutAPurchaseOrderOpenNothing) {
    addLooseReceivement();
    cases.open = {"dev-service-order-1"};
    SerialHistoryDialog *d = openDialog("SN1");
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->table()->rows().size() == 8; }, 5000));
    const int service = rowOf(d, "S-1001");
    ASSERT_GE(service, 0);
    EXPECT_FALSE(d->table()->rows().at(service)->findChild<QWidget *>("reference")->property("opens").toBool());
    enterOnRow(d, service);
    settle();
    EXPECT_TRUE(serviceLists.opened.isEmpty());

    search(d, "SN2");
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return references(d) == QStringList({"PL-LOOSE"}); }, 5000));
    backend.server().clearRequests();
    enterOnRow(d, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return !requestsTo("/receivements/").isEmpty(); }, 5000));
    settle();
    EXPECT_TRUE(requestsTo("/purchase-orders/").isEmpty());
    EXPECT_TRUE(purchaseOrders.opened.isEmpty());
    EXPECT_EQ(bannerText(), "");
}

} // namespace
