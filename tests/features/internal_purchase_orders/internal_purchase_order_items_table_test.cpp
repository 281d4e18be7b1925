// The internal purchase order items table and status dialogs by keys on the window over the
// stand-in: the columns and cells per status, the ship-from warehouse and the send quantity
// checks, Ctrl+X with its hint bar, the arrows to the search field, and the four dialogs'
// answers, with screenshots of each.
#include "core/focus/focus_node.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_widget.h"
#include "core/ui/table/table_shortcut_hint_bar.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/dialogs/internal_purchase_order_status_dialogs.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_item_table_row_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_items_table_widget.h"
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_dialog.h"
#include "internal_purchase_order_fixture.h"
#include "support/drop_down_rows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace palvik::test {
namespace {

using Json = nlohmann::json;

class InternalPurchaseOrderItemsTableTest : public InternalPurchaseOrderFixture {
protected:
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        delete page_.data();
        InternalPurchaseOrderFixture::TearDown();
    }

    // The table of that order on the page, under the add product form's search field.
    InternalPurchaseOrderOpenItemsTableWidget *showTable(const char *key) {
        openHolder(ipo(key));
        delete page_.data();
        page_ = new QWidget(host->page());
        page_->setGeometry(host->page()->rect());
        auto *column = new QVBoxLayout(page_);
        search_ = new QLineEdit;
        search_->setObjectName("ipoSearchField");
        column->addWidget(search_);
        table_ = new InternalPurchaseOrderOpenItemsTableWidget(*cubit, search_);
        column->addWidget(table_, 1);
        page_->show();
        settle();
        backend.server().clearRequests();
        return table_;
    }
    InternalPurchaseOrderOpenItemTableRowWidget *row(const QString &uid) const { return table_->rowOf(uid); }
    QStringList headers() const {
        QStringList out;
        for (const GlobalTableCell &c : table_->table()->header()->cells())
            if (auto *text = c.content->findChild<GlobalElidedLabel *>()) out << text->fullText();
        return out;
    }
    static QString labelText(QWidget *in, const char *name) {
        auto *label = in ? in->findChild<GlobalElidedLabel *>(name) : nullptr;
        return label ? label->fullText() : QString("<none>");
    }
    bool waitFor(std::function<bool()> done) {
        return QTest::qWaitFor([&] {
            settle();
            return done();
        }, 5000);
    }
    // Types into the cell's editor and commits with Enter.
    void typeInto(GlobalEditableTableCellWidget *cell, const QString &text) {
        // Leaving a cell drops an edit that is still open.
        search_->setFocus();
        settle();
        cell->cellFocusNode()->requestFocus();
        settle();
        keyTap(input(), Qt::Key_Return);
        settle();
        typeText(input(), text);
        keyTap(input(), Qt::Key_Return);
        settle();
    }

    QPointer<QWidget> page_;
    QLineEdit *search_ = nullptr;
    InternalPurchaseOrderOpenItemsTableWidget *table_ = nullptr;
};

TEST_F(InternalPurchaseOrderItemsTableTest, NewOrderEditsAndDeletesLinesWithTheHintBar) {
    showTable("new");
    EXPECT_EQ(headers(), QStringList({"", "Ordered", "Name", "Item code"}));
    ASSERT_EQ(table_->rows().size(), 3);
    auto *first = table_->rows().first();
    EXPECT_EQ(first->item().internalPurchaseOrderItemUid, "dev-ipo-new-3");
    ASSERT_TRUE(first->deleteCell());
    ASSERT_TRUE(first->orderedCell());
    EXPECT_FALSE(table_->hintBar());

    first->rowFocusNode()->requestFocus();
    ASSERT_TRUE(waitFor([&] { return table_->hintBar() != nullptr; }));
    EXPECT_EQ(table_->focusedLine()->internalPurchaseOrderItemUid, "dev-ipo-new-3");
    ASSERT_EQ(table_->hintBar()->hints().size(), 1);
    EXPECT_EQ(table_->hintBar()->hints()[0]->description(), "Remove product");
    EXPECT_EQ(table_->hintBar()->bar()->palette().color(QPalette::Window).rgba(), 0xFFF7E8D3);
    saveScreenshot(window.get(), "internal_purchase_order_table_new");

    // A fraction is refused, a whole number goes as hundredths.
    typeInto(first->orderedCell(), "1,5");
    EXPECT_EQ(first->orderedCell()->error().value_or(""), "Invalid number.");
    EXPECT_TRUE(backend.requests().isEmpty());
    typeInto(row("dev-ipo-new-3")->orderedCell(), "4");
    ASSERT_TRUE(waitFor([&] { return calls().size() >= 2; }));
    EXPECT_EQ(bodies("PUT", "/items/dev-ipo-new-3").value(0)["quantityOrdered"], 400);

    // Ctrl+X on a focused line deletes it.
    backend.server().clearRequests();
    ASSERT_TRUE(waitFor([&] { return row("dev-ipo-new-1") != nullptr; }));
    row("dev-ipo-new-1")->rowFocusNode()->requestFocus();
    settle();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return table_->rows().size() == 2; }));
    EXPECT_EQ(calls().value(0), "DELETE /internal-purchase-orders/dev-ipo-new/items/dev-ipo-new-1");

    // Arrow Down on the last row goes to the search field, and the bar goes with the focus.
    table_->rows().last()->rowFocusNode()->requestFocus();
    settle();
    keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return search_->hasFocus(); }));
    EXPECT_FALSE(table_->hintBar());
    EXPECT_FALSE(table_->focusedLine());
}

TEST_F(InternalPurchaseOrderItemsTableTest, PreparingRecordsTheWarehouseAndTheQuantitySent) {
    auto &product = backend.tenant().products[0];
    product.stock[w1] = 900;
    product.stock[w2] = 250;
    showTable("preparing");
    EXPECT_EQ(headers(), QStringList({"Ordered", "Sent from", "Quantity", "Name", "Item code"}));
    auto *line = row("dev-ipo-preparing-0");
    ASSERT_TRUE(line && line->warehouseDropdown() && line->sendQuantityCell());
    // The ordered quantity only shows.
    ASSERT_TRUE(line->orderedDisplay());
    EXPECT_FALSE(line->orderedCell());
    for (QWidget *w : line->orderedDisplay()->findChildren<QWidget *>()) EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(line->orderedDisplay()->focusPolicy(), Qt::NoFocus);
    // The serial-numbered line counts its numbers instead.
    auto *serial = row("dev-ipo-preparing-3");
    ASSERT_TRUE(serial && serial->serialCell());
    EXPECT_FALSE(serial->sendQuantityCell());
    saveScreenshot(window.get(), "internal_purchase_order_table_preparing");

    // Another warehouse sends 0 without serial numbers; the focus goes on to the quantity.
    line->warehouseDropdown()->setFocus();
    settle();
    ASSERT_TRUE(chooseDropDownRow(line->warehouseDropdown(), "Back store"));
    ASSERT_TRUE(waitFor([&] { return calls().size() >= 2 && cubit->state().updateItemState.isComplete(); }));
    EXPECT_EQ(calls(), QStringList({"PUT /internal-purchase-orders/dev-ipo-preparing/items/dev-ipo-preparing-0/send",
                                    "GET /internal-purchase-orders/dev-ipo-preparing"}));
    EXPECT_EQ(bodies("PUT", "/send").value(0),
              Json::parse(R"({"quantitySent":0,"serialnumbers":[],"shipFromWarehouseUid":"dev-warehouse-back"})"));
    line = row("dev-ipo-preparing-0");
    ASSERT_TRUE(waitFor([&] { return line->sendQuantityFocusNode()->hasFocus(); }));

    // 250 in the back store: at most 2 whole pieces.
    backend.server().clearRequests();
    struct Case {
        const char *typed;
        const char *error;
    } cases[] = {{"3", "Quantity can be max 2"}, {"1,5", "Invalid number."}, {"0", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(row("dev-ipo-preparing-0")->sendQuantityCell(), c.typed);
        EXPECT_EQ(row("dev-ipo-preparing-0")->sendQuantityCell()->error().value_or(""), c.error);
    }
    // 0 was the quantity already: nothing went out.
    EXPECT_TRUE(backend.requests().isEmpty());
    typeInto(row("dev-ipo-preparing-0")->sendQuantityCell(), "2");
    ASSERT_TRUE(waitFor([&] { return calls().size() >= 2; }));
    EXPECT_EQ(bodies("PUT", "/send").value(0)["quantitySent"], 200);
}

TEST_F(InternalPurchaseOrderItemsTableTest, LaterStatusesShowWhatWasSentFromAndToWhere) {
    showTable("transit");
    EXPECT_EQ(headers(), QStringList({"Ordered", "Sent", "Name", "Item code", "Sent from warehouse", "Cost price", "Total"}));
    EXPECT_EQ(labelText(row("dev-ipo-transit-0"), "ipoSentText"), "1");
    EXPECT_EQ(labelText(row("dev-ipo-transit-0"), "ipoSentFromWarehouseText"), "Shop floor");
    EXPECT_EQ(labelText(row("dev-ipo-transit-1"), "ipoSentFromWarehouseText"), "Back store");
    EXPECT_FALSE(row("dev-ipo-transit-0")->rowFocusNode());
    EXPECT_FALSE(table_->hintBar());
    saveScreenshot(window.get(), "internal_purchase_order_table_in_transit");

    showTable("complete");
    const QStringList h = headers();
    const qsizetype at = h.indexOf("Received to warehouse");
    ASSERT_GT(at, 0);
    EXPECT_EQ(h.value(at - 1), "Sent from warehouse");
    EXPECT_EQ(h.value(at + 1), "Cost price");
    EXPECT_EQ(labelText(row("dev-ipo-complete-0"), "ipoReceivedToWarehouseText"), "Outlet main");
    saveScreenshot(window.get(), "internal_purchase_order_table_complete");
}

TEST_F(InternalPurchaseOrderItemsTableTest, TheSetInTransitDialogSumsWholePiecesAndAllowsAnEmptyTrackingNumber) {
    openHolder(ipo("transit"));
    QList<InternalPurchaseOrderItemWithWarehouse> lines;
    for (const auto &l : s().itemsWithSendQuantity()) lines << InternalPurchaseOrderItemWithWarehouse{l, s().itemShipFromWarehouse(l)};
    EXPECT_EQ(InternalPurchaseOrderConfirmSetInTransitDialog::sumOfSent(lines), 3);
    std::optional<InternalPurchaseOrderConfirmSetInTransitDialogResult> result;
    bool done = false;
    const auto run = [&]() -> QCoro::Task<> {
        result = co_await InternalPurchaseOrderConfirmSetInTransitDialog::open(host->page(), lines);
        done = true;
    };
    QCoro::Task<> running = run();
    Route *route = waitForRoute(InternalPurchaseOrderConfirmSetInTransitDialog::routeName);
    ASSERT_TRUE(route);
    EXPECT_EQ(labelText(route->content(), "ipoTransitSum"), "3");
    EXPECT_EQ(route->content()->width(), InternalPurchaseOrderConfirmSetInTransitDialog::width);
    saveScreenshot(window.get(), "internal_purchase_order_set_in_transit_dialog");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->trackingNumber, "");

    // The number as typed.
    done = false;
    running = run();
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderConfirmSetInTransitDialog::routeName));
    typeText(input(), "TRK 9");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(result.value_or(InternalPurchaseOrderConfirmSetInTransitDialogResult{}).trackingNumber, "TRK 9");
}

TEST_F(InternalPurchaseOrderItemsTableTest, TheNoteDialogSavesOnlyAChangedNoteButCtrlEnterAlwaysCloses) {
    std::optional<QString> result;
    bool done = false;
    const auto run = [&]() -> QCoro::Task<> {
        const QString note = "For the weekend";
        result = co_await InternalPurchaseOrderOpenNoteDialog::open(host->page(), note);
        done = true;
    };
    QCoro::Task<> running = run();
    Route *route = waitForRoute(InternalPurchaseOrderOpenNoteDialog::routeName);
    ASSERT_TRUE(route);
    auto *dialog = qobject_cast<InternalPurchaseOrderOpenNoteDialog *>(route->content());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->saveButton()->isButtonDisabled());
    saveScreenshot(window.get(), "internal_purchase_order_note_dialog");
    dialog->noteField()->textEdit()->moveCursor(QTextCursor::End);
    typeText(input(), "!");
    settle();
    EXPECT_FALSE(dialog->saveButton()->isButtonDisabled());
    keyTap(input(), Qt::Key_Backspace);
    settle();
    EXPECT_TRUE(dialog->saveButton()->isButtonDisabled());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(result.value_or("<none>"), "For the weekend");
}

TEST_F(InternalPurchaseOrderItemsTableTest, TheDialogsAnswerWhatWasChosenAndNothingOnEscape) {
    openHolder(ipo("new"));
    // The receiving warehouse starts on B's default.
    std::optional<QString> warehouse;
    bool done = false;
    const auto pick = [&]() -> QCoro::Task<> {
        const Store to = storeBRecord();
        warehouse = co_await InternalPurchaseOrderOpenSelectReceiveWarehouseDialog::open(host->page(), to);
        done = true;
    };
    QCoro::Task<> picking = pick();
    Route *route = waitForRoute(InternalPurchaseOrderOpenSelectReceiveWarehouseDialog::routeName);
    ASSERT_TRUE(route);
    auto *dialog = qobject_cast<InternalPurchaseOrderOpenSelectReceiveWarehouseDialog *>(route->content());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->selectedWarehouseUid(), bMain);
    ASSERT_TRUE(waitFor([&] { return dialog->dropdown()->dropDown() != nullptr; }));
    EXPECT_EQ(dialog->dropdown()->dropDown()->value().value_or(WarehouseAccess{}).warehouseUid, bMain);
    saveScreenshot(window.get(), "internal_purchase_order_select_receive_warehouse_dialog");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(warehouse.value_or("<none>"), bMain);

    // Confirm: submit and cancel answer, Escape does not.
    std::optional<InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult> confirmed;
    done = false;
    const auto confirm = [&]() -> QCoro::Task<> {
        const Store from = storeA();
        const Store to = storeBRecord();
        const InternalPurchaseOrder shown = order();
        confirmed = co_await InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::open(host->page(), from, shown, to);
        done = true;
    };
    QCoro::Task<> confirming = confirm();
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::routeName));
    saveScreenshot(window.get(), "internal_purchase_order_confirm_ready_for_confirmation_dialog");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(confirmed, InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult{true});
    done = false;
    confirming = confirm();
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::routeName));
    keyTap(input(), Qt::Key_Left);
    settle();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(confirmed, InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult{false});

    // Escape in each of the four gives nothing.
    struct Dialog {
        const char *route;
        std::function<QCoro::Task<bool>()> open;
    } dialogs[] = {
        {InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::routeName,
         [&]() -> QCoro::Task<bool> {
             const Store from = storeA();
             const Store to = storeBRecord();
             const InternalPurchaseOrder shown = order();
             const auto answer =
                 co_await InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::open(host->page(), from, shown, to);
             co_return answer.has_value();
         }},
        {InternalPurchaseOrderConfirmSetInTransitDialog::routeName,
         [&]() -> QCoro::Task<bool> {
             const QList<InternalPurchaseOrderItemWithWarehouse> none;
             const auto answer = co_await InternalPurchaseOrderConfirmSetInTransitDialog::open(host->page(), none);
             co_return answer.has_value();
         }},
        {InternalPurchaseOrderOpenNoteDialog::routeName,
         [&]() -> QCoro::Task<bool> {
             const QString note = "Note";
             const auto answer = co_await InternalPurchaseOrderOpenNoteDialog::open(host->page(), note);
             co_return answer.has_value();
         }},
        {InternalPurchaseOrderOpenSelectReceiveWarehouseDialog::routeName,
         [&]() -> QCoro::Task<bool> {
             const Store to = storeBRecord();
             const auto answer = co_await InternalPurchaseOrderOpenSelectReceiveWarehouseDialog::open(host->page(), to);
             co_return answer.has_value();
         }},
    };
    for (const Dialog &d : dialogs) {
        SCOPED_TRACE(d.route);
        std::optional<bool> answered;
        const auto runOne = [&]() -> QCoro::Task<> { answered = co_await d.open(); };
        QCoro::Task<> one = runOne();
        ASSERT_TRUE(waitForRoute(d.route));
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return answered.has_value(); }));
        EXPECT_FALSE(*answered);
    }
}

} // namespace
} // namespace palvik::test
