// The RMA order items table by real keys against the stand-in: the rows newest first with their
// columns and the hint bar, in-place edits of quantity and price with their messages and what
// they send, focus moves, deletion without a question, an order that is no longer new, the note
// dialogs, and failures that show their banner while the line keeps its values.
#include "core/app_sizes.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/table_shortcut_hint_bar.h"
#include "features/rma_orders/rma_order_open/items_table/rma_order_item_table_row_widget.h"
#include "features/rma_orders/rma_order_open/items_table/rma_order_items_table_widget.h"
#include "features/rma_orders/rma_order_screens_fixture.h"
#include "support/drop_down_rows.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

using TableRow = RMAOrderItemTableRowWidget;
const QString TABLE_ITEM_PATH = QStringLiteral("/tenants/{t}/rma-orders/{r}/items/{i}");
const QString TABLE_RMA_PATH = QStringLiteral("/tenants/{t}/rma-orders/{r}");

class RMAOrderItemsTableTest : public RMAOrderScreensFixture {
protected:
    RMAOrderItemsTableWidget *showTable(const QString &uid) {
        openOrder(uid);
        table = new RMAOrderItemsTableWidget(*cubit, scope->repositories().warehouseRepository(), mainNode);
        pageLayout->addWidget(table, 1);
        main = addMainAction();
        settle();
        // Every row's warehouses have arrived.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (TableRow *r : table->rows())
                    if (!r->warehouseDropdown()->dropDown()) return false;
                return !table->rows().isEmpty();
            },
            5000));
        backend.server().clearRequests();
        return table;
    }
    TableRow *row(int i) const { return table->rows().at(i); }
    void focusCell(int r, int column) {
        QWidget *target = row(r)->focusTarget(column);
        ASSERT_TRUE(target);
        target->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); }, 2000));
        settle();
    }
    bool focusIn(int r, int column) const {
        QWidget *focused = QApplication::focusWidget();
        QWidget *c = row(r)->cell(column);
        return focused && c && (c == focused || c->isAncestorOf(focused));
    }
    QStringList uids() const {
        QStringList out;
        for (TableRow *r : table->rows()) out << r->line().rmaOrderItemUid;
        return out;
    }
    QString warehouse() { return backend.tenant().warehouses.first().uid; }
    // Waits for the answer to a line write to be in the rows.
    bool answered() {
        return QTest::qWaitFor([&] { return !cubit->state().updateRMAOrderItemState.isInProgress() &&
                                            !cubit->state().deleteRMAOrderItemState.isInProgress(); },
                               5000);
    }

    RMAOrderItemsTableWidget *table = nullptr;
    QPushButton *main = nullptr;
};

TEST_F(RMAOrderItemsTableTest, ListsTheNewestLineFirstInItsColumnsAndShowsTheHintBarWhileARowHasTheFocus) {
    showTable(rmaNew);
    EXPECT_EQ(uids(), QStringList({"dev-rma-1-c", "dev-rma-1-b", "dev-rma-1-a"}));
    const QList<GlobalTableCell> &head = table->header()->cells();
    ASSERT_EQ(head.size(), 8);
    EXPECT_EQ(head[0].width, 70);
    EXPECT_EQ(head[1].width, 70);
    EXPECT_EQ(head[2].flex, 7);
    EXPECT_EQ(head[3].flex, 2);
    EXPECT_EQ(head[4].width, 160);
    EXPECT_EQ(head[5].width, 160);
    EXPECT_EQ(head[6].flex, 2);
    EXPECT_EQ(head[7].flex, 2);
    QStringList titles;
    for (const GlobalTableCell &c : head)
        if (auto *l = qobject_cast<QLabel *>(c.content)) titles << l->text();
    EXPECT_EQ(titles, QStringList({"Ordered", "Name", "Our product code", "Note", "Warehouse", "Price", "Total"}));
    // On a touch device the two narrow columns grow, the two fixed ones do not.
    AppSizesScaler::instance().setScale(1.3);
    EXPECT_DOUBLE_EQ(RMAOrderItemsTableDimensions::current().quantityRequested, 91);
    AppSizesScaler::instance().setScale(1.0);

    // 150 hundredths show as 1,5; amounts with two decimals; the line price is the backend's.
    EXPECT_EQ(row(0)->quantityCell()->value(), "1,5");
    EXPECT_EQ(row(1)->quantityCell()->value(), "2");
    EXPECT_EQ(row(0)->priceCell()->inner()->value(), "49,90");
    EXPECT_EQ(row(1)->totalLabel()->text(), "50,00");
    auto *noted = row(1)->noteView()->findChild<QLabel *>();
    ASSERT_TRUE(noted);
    EXPECT_EQ(noted->text().left(7), "Cracked");

    EXPECT_FALSE(table->hintBar());
    focusCell(0, TableRow::quantityColumn);
    ASSERT_TRUE(table->hintBar());
    EXPECT_TRUE(table->hintBar()->hintsShown());
    ASSERT_EQ(table->hintBar()->hints().size(), 2);
    EXPECT_EQ(table->hintBar()->hints()[0]->description(), "Remove product");
    EXPECT_EQ(table->hintBar()->hints()[1]->description(), "Change cost price");
    ASSERT_TRUE(table->focusedLine());
    EXPECT_EQ(table->focusedLine()->rmaOrderItemUid, "dev-rma-1-c");
    EXPECT_TRUE(row(0)->rowHasFocus());
    saveScreenshot(window.get(), "rma_items_table_new");

    // Leaving the rows takes the bar away.
    main->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_FALSE(table->hintBar());
    EXPECT_FALSE(table->focusedLine());
}

TEST_F(RMAOrderItemsTableTest, QuantityAndPriceAreEditedByKeysAndSendEveryValueOfTheLine) {
    showTable(rmaNew);
    // Invalid quantities stay in the editor with their message and send nothing.
    focusCell(1, TableRow::quantityColumn);
    tap(Qt::Key_Return);
    ASSERT_TRUE(row(1)->quantityCell()->isEditing());
    type("0");
    EXPECT_EQ(row(1)->quantityCell()->error(), std::optional<QString>("Cannot be 0"));
    tap(Qt::Key_Return);
    EXPECT_TRUE(row(1)->quantityCell()->isEditing());
    tap(Qt::Key_Backspace);
    type("-1");
    EXPECT_EQ(row(1)->quantityCell()->error(), std::optional<QString>("Must be greater than 0"));
    tap(Qt::Key_Return);
    EXPECT_EQ(rmaWrites(), 0);

    tap(Qt::Key_Backspace);
    tap(Qt::Key_Backspace);
    type("1,5");
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRequest("PUT", "/items/dev-rma-1-b"));
    const nlohmann::json sent = bodyOf(requestsTo("PUT", "/items/dev-rma-1-b").first());
    EXPECT_EQ(sent, nlohmann::json({{"requestedQuantity", 150},
                                    {"requestedUnitPrice", 2500},
                                    {"serialNumber", ""},
                                    {"note", "Cracked casing"},
                                    {"warehouseUid", warehouse().toStdString()}}));
    // The focus went on to the same column of the next row before the answer came.
    EXPECT_TRUE(focusIn(2, TableRow::quantityColumn));
    ASSERT_TRUE(answered());
    EXPECT_EQ(row(1)->quantityCell()->value(), "1,5");

    // Ctrl+P opens the price of the focused row; 0 is refused, 12,5 sends 1250.
    tap(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(row(2)->priceCell()->inner()->isEditing());
    type("0");
    EXPECT_EQ(row(2)->priceCell()->inner()->error(), std::optional<QString>("Must be greater than 0"));
    tap(Qt::Key_Return);
    EXPECT_EQ(requestsTo("PUT", "/items/dev-rma-1-a").size(), 0);
    tap(Qt::Key_Backspace);
    type("12,5");
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRequest("PUT", "/items/dev-rma-1-a"));
    const nlohmann::json price = bodyOf(requestsTo("PUT", "/items/dev-rma-1-a").first());
    EXPECT_EQ(price["requestedUnitPrice"], 1250);
    EXPECT_EQ(price["requestedQuantity"], 100);
    EXPECT_EQ(price["serialNumber"], "SN-A1");
    ASSERT_TRUE(answered());
    EXPECT_EQ(row(2)->priceCell()->inner()->value(), "12,50");
}

TEST_F(RMAOrderItemsTableTest, UnchangedEnterMovesOnClickingAwaySendsNothingAndCtrlXDeletesWithoutAQuestion) {
    showTable(rmaNew);
    focusCell(0, TableRow::quantityColumn);
    tap(Qt::Key_Return);
    tap(Qt::Key_Return);
    EXPECT_TRUE(focusIn(1, TableRow::quantityColumn));
    // The last row hands the focus to the main action; so do arrow down there and arrow up on the first.
    focusCell(2, TableRow::quantityColumn);
    tap(Qt::Key_Return);
    tap(Qt::Key_Return);
    EXPECT_TRUE(main->hasFocus());
    focusCell(0, TableRow::noteColumn);
    tap(Qt::Key_Up);
    EXPECT_TRUE(main->hasFocus());
    focusCell(0, TableRow::noteColumn);
    tap(Qt::Key_Down);
    EXPECT_TRUE(focusIn(1, TableRow::noteColumn));
    focusCell(2, TableRow::priceColumn);
    tap(Qt::Key_Down);
    EXPECT_TRUE(main->hasFocus());
    EXPECT_EQ(rmaWrites(), 0);

    // A new quantity left by a click elsewhere is dropped.
    focusCell(1, TableRow::quantityColumn);
    tap(Qt::Key_Return);
    type("7");
    clickOn(main);
    settle();
    EXPECT_FALSE(row(1)->quantityCell()->isEditing());
    EXPECT_EQ(row(1)->quantityCell()->value(), "2");
    EXPECT_EQ(rmaWrites(), 0);

    focusCell(1, TableRow::skuColumn);
    tap(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(topRoute(), nullptr);
    ASSERT_TRUE(waitForRequest("DELETE", "/items/dev-rma-1-b"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->rows().size() == 2; }, 5000));
    EXPECT_EQ(uids(), QStringList({"dev-rma-1-c", "dev-rma-1-a"}));
    // The row now in its place has the focus.
    EXPECT_TRUE(row(1)->rowHasFocus());
}

TEST_F(RMAOrderItemsTableTest, AnOrderSentToTheSupplierOnlyChangesItsWarehouses) {
    const auto &warehouses = backend.tenant().warehouses;
    ASSERT_GE(warehouses.size(), 2);
    showTable(rmaSent);
    ASSERT_EQ(table->rows().size(), 2);
    EXPECT_TRUE(row(0)->deleteButton()->isDisabled());
    EXPECT_EQ(row(0)->deleteButton()->focusPolicy(), Qt::NoFocus);
    // Line b of this order has no note: the cell is empty.
    const int plain = row(0)->line().note.isEmpty() ? 0 : 1;
    EXPECT_TRUE(row(plain)->noteView()->findChildren<QLabel *>().isEmpty());

    focusCell(0, TableRow::quantityColumn);
    tap(Qt::Key_Return);
    EXPECT_FALSE(row(0)->quantityCell()->isEditing());
    tap(Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(row(0)->priceCell()->inner()->isEditing());
    tap(Qt::Key_X, Qt::ControlModifier);
    focusCell(plain, TableRow::noteColumn);
    tap(Qt::Key_Return);
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_FALSE(table->hintBar());
    EXPECT_EQ(rmaWrites(), 0);
    saveScreenshot(window.get(), "rma_items_table_sent");

    const QString other = warehouses[1].uid;
    ASSERT_TRUE(chooseDropDownRow(row(0)->warehouseDropdown()->dropDown(), warehouses[1].name));
    ASSERT_TRUE(waitForRequest("PUT", "/items/" + row(0)->line().rmaOrderItemUid));
    EXPECT_EQ(bodyOf(requestsTo("PUT", "/items/").first())["warehouseUid"], other.toStdString());
    ASSERT_TRUE(answered());
    EXPECT_EQ(row(0)->line().warehouseUid, other);
}

TEST_F(RMAOrderItemsTableTest, AFailedChangeShowsItsBannerAndTheOldValuesAndAnAnsweredDeleteIsDone) {
    showTable(rmaNew);
    GlobalBanner::clearBanner();
    backend.failNext("PUT", TABLE_ITEM_PATH, 500, "ErrInternal", "The line is locked");
    focusCell(1, TableRow::quantityColumn);
    tap(Qt::Key_Return);
    type("5");
    tap(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The line is locked"; }, 5000));
    EXPECT_EQ(row(1)->quantityCell()->value(), "2");
    EXPECT_EQ(row(1)->line().requestedQuantity, 200);

    backend.failNext("DELETE", TABLE_ITEM_PATH, 409, "ErrLocked", "Locked");
    focusCell(0, TableRow::skuColumn);
    tap(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Locked"; }, 5000));
    EXPECT_EQ(table->rows().size(), 3);

    // The delete was answered; the read after it fails: the line is gone and nothing is wrong.
    GlobalBanner::clearBanner();
    backend.failNext("GET", TABLE_RMA_PATH, 500, "ErrInternal", "Reads are down");
    focusCell(0, TableRow::skuColumn);
    tap(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().rmaOrder().items.size() == 2; }, 5000));
    settle();
    EXPECT_EQ(uids(), QStringList({"dev-rma-1-b", "dev-rma-1-a"}));
    EXPECT_EQ(bannerText(), QString());
}

TEST_F(RMAOrderItemsTableTest, TheNoteDialogAddsOrEditsAndAnUnchangedNoteSendsNothing) {
    showTable(rmaNew);
    focusCell(2, TableRow::noteColumn);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("GlobalTextareaDialog"));
    auto *dialog = window->findChild<GlobalTextareaDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->args().title, std::optional<QString>("Add note"));
    dialog->field()->focusNode()->setFocus();
    type("Scratched");
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRequest("PUT", "/items/dev-rma-1-a"));
    EXPECT_EQ(bodyOf(requestsTo("PUT", "/items/dev-rma-1-a").first())["note"], "Scratched");
    ASSERT_TRUE(answered());
    settle();

    backend.server().clearRequests();
    focusCell(1, TableRow::noteColumn);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("GlobalTextareaDialog"));
    dialog = window->findChild<GlobalTextareaDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->args().title, std::optional<QString>("Edit note"));
    EXPECT_EQ(dialog->field()->text(), "Cracked casing");
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 3000));
    settle();
    EXPECT_EQ(rmaWrites(), 0);
}

} // namespace
