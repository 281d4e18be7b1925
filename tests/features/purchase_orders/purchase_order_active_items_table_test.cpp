// The active purchase order's items table by keys on the window over the stand-in, in a small
// host page with an "Add products" button, driven by the purchase order holder: in-place edits
// and what they send, the locked and package rules, row navigation, the hint bar, sorting,
// moving lines by keyboard and mouse, and the send and date dialogs. Also the move rules alone.
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_choice_row.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/table/table_shortcut_hint_bar.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/change_expected_delivery_date_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_item_table_row_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_items_table_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_item_sort_button_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_keyboard_drag.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/send_to_supplier_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "receivement_screens_fixture.h"

#include <QDateTime>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace palvik::test {
namespace {

using Json = nlohmann::ordered_json;
using Col = PurchaseOrderActiveColumn;
using PoStatus = api::PurchaseOrderStatusENUM;

// --- the move rules alone ---

PurchaseOrderItem lineOf(const QString &uid, qint64 sortOrder, const QString &parent = {}) {
    PurchaseOrderItem l;
    l.purchaseOrderItemUid = uid;
    l.sortOrder = sortOrder;
    if (!parent.isEmpty()) l.purchaseOrderItemLinks << PurchaseOrderItemLink{parent, PurchaseOrderLinkTypeResponseENUM::package};
    return l;
}

PurchaseOrderKeyboardDrag::Answer press(PurchaseOrderKeyboardDrag &drag, const QList<PurchaseOrderItem> &lines, Qt::Key key,
                                        Qt::KeyboardModifiers mods = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods);
    return drag.handleKey(down, int(lines.size()), [&lines](int at) { return purchaseOrderCanDropAt(lines, at); });
}

TEST(PurchaseOrderKeyboardDragTest, MovesBetweenTheEndsDropsOnlyWhereAllowedAndSendsTheNeighboursSortOrder) {
    const QList<PurchaseOrderItem> abc{lineOf("A", 100), lineOf("B", 200), lineOf("C", 300)};
    using O = PurchaseOrderKeyboardDrag::Outcome;
    PurchaseOrderKeyboardDrag drag;
    EXPECT_EQ(press(drag, abc, Qt::Key_Up).outcome, O::ignored);
    ASSERT_TRUE(drag.start("C", abc));
    EXPECT_FALSE(drag.start("A", abc)) << "one move at a time";
    EXPECT_EQ(press(drag, abc, Qt::Key_Up).outcome, O::moved);
    EXPECT_EQ(press(drag, abc, Qt::Key_Up).outcome, O::moved);
    EXPECT_EQ(press(drag, abc, Qt::Key_Up).outcome, O::kept) << "not above the first place";
    EXPECT_EQ(press(drag, abc, Qt::Key_Left).outcome, O::ignored);
    EXPECT_EQ(press(drag, abc, Qt::Key_Up, Qt::ShiftModifier).outcome, O::ignored);
    const auto done = press(drag, abc, Qt::Key_Return);
    EXPECT_EQ(done.outcome, O::completed);
    EXPECT_EQ(done.startPosition, 2);
    EXPECT_EQ(done.targetPosition, 0);
    EXPECT_FALSE(drag.isMoving());
    EXPECT_EQ(purchaseOrderSortOrderAt(abc, done.targetPosition), 50);

    // Down past the last line stops after it.
    ASSERT_TRUE(drag.start("C", abc));
    EXPECT_EQ(press(drag, abc, Qt::Key_Down).outcome, O::moved);
    EXPECT_EQ(press(drag, abc, Qt::Key_Down).outcome, O::kept);
    EXPECT_EQ(drag.targetPosition(), 3);
    const auto last = press(drag, abc, Qt::Key_Enter);
    EXPECT_EQ(last.outcome, O::completed);
    EXPECT_GT(purchaseOrderSortOrderAt(abc, last.targetPosition), 300);
    // Enter where it started, and Ctrl+M, end without a drop.
    ASSERT_TRUE(drag.start("A", abc));
    EXPECT_EQ(press(drag, abc, Qt::Key_Return).outcome, O::cancelled);
    ASSERT_TRUE(drag.start("A", abc));
    EXPECT_EQ(press(drag, abc, Qt::Key_M, Qt::ControlModifier).outcome, O::cancelled);
    EXPECT_FALSE(drag.isMoving());
    EXPECT_FALSE(drag.start("X", abc));

    // A component's place refuses Enter and the move goes on.
    const QList<PurchaseOrderItem> pkg{lineOf("P", 100), lineOf("K", 150, "P"), lineOf("C", 300)};
    ASSERT_TRUE(drag.start("C", pkg));
    press(drag, pkg, Qt::Key_Up);
    EXPECT_EQ(press(drag, pkg, Qt::Key_Return).outcome, O::kept);
    EXPECT_TRUE(drag.isMoving());
    EXPECT_TRUE(drag.cancel());
    EXPECT_FALSE(drag.cancel());
}

TEST(PurchaseOrderKeyboardDragTest, AMouseDropIsRefusedUnlessEveryRuleHolds) {
    const QList<PurchaseOrderItem> lines{lineOf("P", 100), lineOf("K", 150, "P"), lineOf("C", 300)};
    struct Case {
        int from, to;
        bool manual;
        std::optional<qint64> sent;
    };
    for (const Case &c : {Case{2, 0, true, 50}, Case{2, 3, true, 399}, Case{2, 1, true, std::nullopt},
                          Case{1, 0, true, std::nullopt}, Case{2, 0, false, std::nullopt}, Case{3, 0, true, std::nullopt},
                          Case{-1, 0, true, std::nullopt}, Case{0, 4, true, std::nullopt}}) {
        const std::optional<qint64> got = purchaseOrderReorderSortOrder(lines, c.from, c.to, c.manual);
        EXPECT_EQ(got, c.sent) << c.from << " -> " << c.to << (c.manual ? "" : " not manual");
    }
}

// --- the table over the stand-in ---

class ActiveItemsTableTest : public ReceivementScreensFixture {
protected:
    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        demoPo().status = PoStatus::new_;
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        delete page_;
        settle();
        if (cubit) cubit->close();
        cubit.reset();
        ReceivementScreensFixture::TearDown();
    }

    // Lines A, B and C with sort orders 100, 200 and 300; A at 200,00.
    void addABC(qint64 receivedA = 0) {
        auto &a = addPoLine("A", "Anchor", 500, receivedA);
        a.sortOrder = 100;
        a.unitPrice = 20000;
        a.supplierSku = "SUP-A";
        auto &b = addPoLine("B", "Bucket", 200);
        b.sortOrder = 200;
        b.unitPrice = 5000;
        b.supplierSku = "SUP-B";
        auto &c = addPoLine("C", "Chain", 100);
        c.sortOrder = 300;
        c.unitPrice = 1000;
        c.supplierSku = "SUP-C";
    }
    void show() {
        TeskalUser user;
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        Repositories &r = scope->repositories();
        cubit = std::make_unique<PurchaseOrderOpenCubit>(user, r.supplierRepository(), r.purchaseRepository(),
                                                         r.receivementRepository());
        runTask(cubit->onInit(poUid, user.storeUid));
        ASSERT_TRUE(cubit->state().purchaseOrder.isComplete()) << cubit->state().purchaseOrder.error.value_or(QString()).toStdString();
        page_ = new QWidget(host->page());
        auto *layout = new QVBoxLayout(page_);
        addProducts = new QPushButton("Add products");
        addProducts->setObjectName("addProducts");
        addProducts->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(addProducts);
        QPointer<QPushButton> button = addProducts;
        table = new PurchaseOrderActiveItemsTableWidget(*cubit, {[button] {
                                                            if (button) button->setFocus(Qt::OtherFocusReason);
                                                        }});
        layout->addWidget(table, 1);
        page_->setGeometry(host->page()->rect().isEmpty() ? QRect(0, 0, 1280, 960) : host->page()->rect());
        page_->show();
        settle();
        backend.server().clearRequests();
    }
    PurchaseOrderActiveItemTableRowWidget *row(const QString &uid) const { return table->rowOf(uid); }
    void focusRow(const QString &uid) {
        table->rowFocusNode(uid)->requestFocus();
        settle();
    }
    void focusIn(QWidget *cell) {
        auto *focusable = qobject_cast<GlobalFocusableTableCellWidget *>(cell);
        if (!focusable) focusable = cell->findChild<GlobalFocusableTableCellWidget *>();
        ASSERT_TRUE(focusable);
        focusable->setFocus(Qt::OtherFocusReason);
        settle();
    }
    void tap(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        keyTap(input(), key, mods);
        settle();
    }
    void type(const QString &text) {
        for (const QChar c : text) {
            const Qt::Key key = c == u'%' ? Qt::Key_Percent : c == u'.' ? Qt::Key_Period : Qt::Key(c.toUpper().unicode());
            keyTap(input(), key, {}, QString(c));
        }
        settle();
    }
    QStringList writes() const {
        QStringList out;
        for (const QString &l : requestLines())
            if (!l.startsWith("GET")) out << l;
        return out;
    }
    Json lastBody(const QByteArray &method) const {
        for (auto it = backend.requests().crbegin(); it != backend.requests().crend(); ++it)
            if (it->method == method) return Json::parse(it->body.toStdString());
        return Json();
    }
    bool idle() const {
        return QTest::qWaitFor([&] { return cubit->state().updateItemState.status != AsyncStatus::inProgress &&
                                            cubit->state().deleteItemState.status != AsyncStatus::inProgress; },
                               5000);
    }
    QString itemPath(const QString &uid) const {
        return "/tenants/T/stores/S/purchase-orders/" + QString(poUid) + "/purchase-order-items/" + uid;
    }
    QStringList hintTexts() const {
        QStringList out;
        if (!table->hintBar() || !table->hintBar()->hintsShown()) return out;
        for (GlobalShortcutHintTextWidget *h : table->hintBar()->hints()) out << h->description() + " | " + h->label();
        return out;
    }
    QStringList headerTexts() const {
        QStringList out;
        for (QLabel *l : table->header()->findChildren<QLabel *>())
            if (!l->text().isEmpty()) out << l->text();
        return out;
    }
    QStringList shownOrder() const {
        QStringList out;
        for (auto *r : table->rows()) out << r->line().purchaseOrderItemUid;
        return out;
    }
    bool topIs(const QString &name) const { return topRoute() && topRoute()->name() == name; }

    std::unique_ptr<PurchaseOrderOpenCubit> cubit;
    QPointer<QWidget> page_;
    QPointer<QPushButton> addProducts;
    QPointer<PurchaseOrderActiveItemsTableWidget> table;
};

TEST_F(ActiveItemsTableTest, TheQuantityCellChecksAgainstTheReceivedQuantityAndSendsOnlyAChangedQuantity) {
    demoPo().status = PoStatus::partiallyReceived;
    addABC(300);
    show();
    GlobalEditableTableCellWidget *quantity = row("A")->quantityCell()->inner();
    focusIn(quantity);
    tap(Qt::Key_Return);
    ASSERT_TRUE(quantity->isEditing());
    struct Step {
        QString typed;
        QString error;
    };
    for (const Step &s : {Step{"2", "Quantity must be at least 3"}, Step{"0", "Cannot be 0"}, Step{"", "The field is required."}}) {
        row("A")->quantityCell()->inner()->editor()->setText(QString());
        type(s.typed);
        tap(Qt::Key_Return);
        EXPECT_EQ(row("A")->quantityCell()->inner()->error().value_or(QString()), s.error) << s.typed.toStdString();
        EXPECT_TRUE(row("A")->quantityCell()->inner()->isEditing());
    }
    saveScreenshot(window.get(), "purchase_order_active_items_partially_received");
    row("A")->quantityCell()->inner()->editor()->setText(QString());
    type("4");
    tap(Qt::Key_Return);
    ASSERT_TRUE(idle());
    EXPECT_EQ(writes(), QStringList{"PUT " + itemPath("A")});
    EXPECT_EQ(lastBody("PUT"), Json::parse(R"({"quantityOrdered":400})"));
    EXPECT_TRUE(table->rowFocusNode("B")->hasFocus());
    EXPECT_EQ(row("A")->line().quantityOrdered, 400);

    // An unchanged Enter moves on without a write; leaving while editing sends nothing.
    backend.server().clearRequests();
    focusIn(row("B")->quantityCell()->inner());
    tap(Qt::Key_Return);
    tap(Qt::Key_Return);
    EXPECT_TRUE(table->rowFocusNode("C")->hasFocus());
    focusIn(row("C")->quantityCell()->inner());
    tap(Qt::Key_Return);
    type("7");
    addProducts->setFocus();
    settle();
    EXPECT_FALSE(row("C")->quantityCell()->inner()->isEditing());
    EXPECT_EQ(writes(), QStringList{});
}

TEST_F(ActiveItemsTableTest, PriceTakesAPercentageAndTheRowShortcutsReachTheirEdits) {
    addABC();
    show();
    focusIn(row("A")->priceCell()->inner());
    tap(Qt::Key_Return);
    type("90%");
    tap(Qt::Key_Return);
    ASSERT_TRUE(idle());
    EXPECT_EQ(lastBody("PUT"), Json::parse(R"({"unitPrice":18000})"));
    backend.server().clearRequests();
    focusIn(row("B")->priceCell()->inner());
    tap(Qt::Key_Return);
    row("B")->priceCell()->inner()->editor()->setText(QString());
    type("0");
    tap(Qt::Key_Return);
    EXPECT_TRUE(row("B")->priceCell()->inner()->error().has_value());
    tap(Qt::Key_Escape);
    addProducts->setFocus();
    settle();
    EXPECT_EQ(writes(), QStringList{});

    focusRow("B");
    tap(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(row("B")->supplierSkuCell()->isEditing());
    focusRow("B");
    tap(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(row("B")->priceCell()->inner()->isEditing());
    focusRow("B");
    tap(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topIs("ChangeExpectedDeliveryDateDialog"); }, 3000));
    topRoute()->dismiss();
    settle();

    // Ctrl+X deletes at once; the delete button asks first.
    focusRow("C");
    tap(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(idle());
    EXPECT_EQ(writes(), QStringList{"DELETE " + itemPath("C")});
    backend.server().clearRequests();
    auto *del = row("B")->cell(Col::remove);
    ASSERT_TRUE(del);
    del->setFocus();
    settle();
    tap(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->content()->findChild<QLabel *>(); }, 3000));
    bool asked = false;
    for (QLabel *l : topRoute()->findChildren<QLabel *>()) asked = asked || l->text() == "Delete order line";
    EXPECT_TRUE(asked);
    EXPECT_EQ(writes(), QStringList{});
    tap(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().isEmpty(); }, 3000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(writes(), QStringList{"DELETE " + itemPath("B")});
}

TEST_F(ActiveItemsTableTest, LockedLinesPackagesAndComponentsOfferOnlyWhatTheirRulesAllow) {
    addABC();
    // B is locked: an inter-store order with a line reserved on the purchase order.
    api::InterStoreSalesOrderResponseSchema inter;
    inter.orderUid = "inter-1";
    inter.orderNumber = "9001";
    demoPo().interStoreSalesOrder = inter;
    reserve("B", "77", 100);
    // P is a package of the component K.
    auto &p = addPoLine("P", "Package", 100);
    p.sortOrder = 400;
    p.unitPrice = 9000;
    auto &k = addPoLine("K", "Part", 100);
    k.sortOrder = 10;
    k.purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{"P", api::PurchaseOrderLinkTypeResponseENUM::package};
    for (auto &l : demoPo().items)
        if (l.purchaseOrderItemUid == "P")
            l.purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{"K", api::PurchaseOrderLinkTypeResponseENUM::packageComponent};
    show();
    EXPECT_EQ(shownOrder(), (QStringList{"A", "B", "C", "P", "K"}));

    auto *locked = row("B");
    EXPECT_TRUE(locked->isLocked());
    EXPECT_FALSE(locked->quantityCell());
    EXPECT_FALSE(locked->supplierSkuCell());
    EXPECT_FALSE(locked->priceCell());
    auto *lockedDelete = qobject_cast<GlobalDeleteButtonCellWidget *>(locked->cell(Col::remove));
    ASSERT_TRUE(lockedDelete);
    EXPECT_TRUE(lockedDelete->isDisabled());
    focusIn(locked->cell(Col::date));
    tap(Qt::Key_Return);
    EXPECT_EQ(topRoute(), nullptr) << "the date cell of a locked line is inert";
    focusRow("B");
    for (Qt::Key key : {Qt::Key_L, Qt::Key_P, Qt::Key_E, Qt::Key_X}) tap(key, Qt::ControlModifier);
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_EQ(writes(), QStringList{});
    EXPECT_EQ(hintTexts(), (QStringList{"Remove product | ctrl  X", "Change supl. item code | ctrl  L",
                                        "Change cost price | ctrl  P", "Change est. delivery date | ctrl  E",
                                        "Reorder | ctrl  M"}));
    saveScreenshot(window.get(), "purchase_order_active_items_locked_line");

    auto *package = row("P");
    EXPECT_TRUE(package->quantityCell());
    EXPECT_FALSE(package->priceCell());
    for (Col c : {Col::price, Col::total, Col::date}) EXPECT_TRUE(package->cell(c)->findChildren<QLabel *>().isEmpty());
    EXPECT_TRUE(package->findChild<QWidget *>("packageProductChip"));
    focusRow("P");
    tap(Qt::Key_P, Qt::ControlModifier);
    tap(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_EQ(hintTexts(), (QStringList{"Remove product | ctrl  X", "Change supl. item code | ctrl  L", "Reorder | ctrl  M"}));
    saveScreenshot(window.get(), "purchase_order_active_items_package");

    auto *component = row("K");
    EXPECT_FALSE(component->quantityCell());
    EXPECT_FALSE(qobject_cast<GlobalDeleteButtonCellWidget *>(component->cell(Col::remove)));
    EXPECT_FALSE(component->dragHandle());
    EXPECT_TRUE(component->findChild<QWidget *>("componentArrow"));
    focusRow("K");
    for (Qt::Key key : {Qt::Key_X, Qt::Key_E, Qt::Key_M}) tap(key, Qt::ControlModifier);
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_FALSE(table->keyboardDrag().isMoving());
    EXPECT_EQ(writes(), QStringList{});
    EXPECT_EQ(hintTexts(), (QStringList{"Change supl. item code | ctrl  L", "Change cost price | ctrl  P"}));
}

TEST_F(ActiveItemsTableTest, ArrowsLeaveAtTheEndsColumnsFollowStatusAndDetailsAndRowsAreKeptByUid) {
    addABC();
    show();
    EXPECT_EQ(headerTexts(), (QStringList{"Ordered", "Name", "Our product code", "Supl. item code", "Purchase price",
                                          "Total", "Note", "Est. delivery date"}));
    saveScreenshot(window.get(), "purchase_order_active_items_new");
    focusRow("A");
    tap(Qt::Key_Down);
    EXPECT_TRUE(table->rowFocusNode("B")->hasFocus());
    EXPECT_EQ(table->focusedItem()->purchaseOrderItemUid, QString("B"));
    tap(Qt::Key_Up);
    EXPECT_TRUE(table->rowFocusNode("A")->hasFocus());
    tap(Qt::Key_Up);
    EXPECT_TRUE(addProducts->hasFocus());
    EXPECT_FALSE(table->hintBar()) << "the bar goes with the focus";
    focusRow("C");
    tap(Qt::Key_Down);
    EXPECT_TRUE(addProducts->hasFocus());

    cubit->onSetShowDetailedAmounts(true);
    settle();
    const QStringList detailed = headerTexts();
    EXPECT_EQ(detailed.count("Total"), 2);
    EXPECT_TRUE(detailed.contains("Discount") && detailed.contains("Freight cost"));
    EXPECT_EQ(row("A")->row()->cells().size(), 13);
    saveScreenshot(window.get(), "purchase_order_active_items_details");

    // A changed line rebuilds its own row only; the focus stays on its line. The stand-in works
    // out every line's amounts on its first write, so the count starts after one.
    runTask(cubit->onNewUpdateItemSupplierSku("B", "SUP-B1"));
    settle();
    focusRow("B");
    const int builtA = row("A")->buildCount(), builtB = row("B")->buildCount(), builtC = row("C")->buildCount();
    runTask(cubit->onNewUpdateItemSupplierSku("B", "SUP-B2"));
    settle();
    EXPECT_EQ(row("A")->buildCount(), builtA);
    EXPECT_EQ(row("C")->buildCount(), builtC);
    EXPECT_EQ(row("B")->buildCount(), builtB + 1);
    EXPECT_TRUE(table->rowFocusNode("B")->hasFocus());
    EXPECT_EQ(table->rowFocusNodeCount(), 3);
}

TEST_F(ActiveItemsTableTest, ArrowDownScrollsTheFocusedRowToTheMiddleOfTheList) {
    for (int i = 0; i < 40; ++i) addPoLine(QString("L%1").arg(i, 2, 10, QChar('0')), QString("Line %1").arg(i), 100).sortOrder = 100 * (i + 1);
    show();
    QScrollBar *bar = table->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    focusRow("L00");
    for (int i = 0; i < 20; ++i) tap(Qt::Key_Down);
    ASSERT_TRUE(table->rowFocusNode("L20")->hasFocus());
    QWidget *focused = row("L20");
    const int middle = focused->mapTo(table->scrollArea()->viewport(), focused->rect().center()).y();
    EXPECT_GT(bar->value(), 0);
    EXPECT_NEAR(middle, table->scrollArea()->viewport()->height() / 2, focused->height());
}

TEST_F(ActiveItemsTableTest, StatusesAfterNewShowTheReceivedQuantityAndHistory) {
    demoPo().status = PoStatus::sentToSupplier;
    addABC();
    show();
    const QStringList texts = headerTexts();
    EXPECT_TRUE(texts.contains(AppLocalizations::current().purchaseOrderReceivedQuantityColumnHeader()));
    EXPECT_TRUE(texts.contains("History"));
    EXPECT_EQ(row("A")->row()->cells().size(), 12);
}

TEST_F(ActiveItemsTableTest, TheHintBarFollowsTheFocusedLineAndTheMoveAndLiesUnderTheLoadingOverlay) {
    addABC();
    show();
    focusRow("A");
    ASSERT_TRUE(table->hintBar());
    EXPECT_EQ(hintTexts(), (QStringList{"Remove product | ctrl  X", "Change supl. item code | ctrl  L",
                                        "Change cost price | ctrl  P", "Change est. delivery date | ctrl  E",
                                        "Reorder | ctrl  M"}));
    EXPECT_EQ(table->hintBar()->bar()->height(), TableShortcutHintBar::barHeight);
    EXPECT_EQ(table->hintBar()->geometry().bottom(), table->hintBar()->parentWidget()->height() - 1);
    // The window's loading overlay lies over it.
    GlobalLoadingOverlayWidget *overlay = window->findChild<GlobalLoadingOverlayWidget *>();
    if (overlay) {
        overlay->show();
        settle();
        QWidget *bar = table->hintBar()->bar();
        const QPoint at = bar->mapTo(window.get(), bar->rect().center());
        QWidget *top = window->childAt(at);
        EXPECT_TRUE(top && !table->hintBar()->isAncestorOf(top)) << "the overlay covers the bar";
        tap(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(writes(), QStringList{}) << "row shortcuts are off under the overlay";
        overlay->hide();
        settle();
    }
    tap(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(table->keyboardDrag().isMoving());
    EXPECT_EQ(hintTexts(), (QStringList{"Move up | ↑", "Move down | ↓", "Place here | ⏎"}));
    saveScreenshot(window.get(), "purchase_order_active_items_hint_bar_move");
    tap(Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(table->keyboardDrag().isMoving());
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->rowFocusNode("A")->hasFocus(); }, 2000));
    saveScreenshot(window.get(), "purchase_order_active_items_hint_bar");
    addProducts->setFocus();
    settle();
    EXPECT_FALSE(table->hintBar());
}

TEST_F(ActiveItemsTableTest, TheSortingPopoverListsTheOrdersAndAnyButDefaultTurnsMovingOff) {
    addABC();
    show();
    auto *button = table->header()->findChild<PurchaseOrderItemSortButtonWidget *>();
    ASSERT_TRUE(button);
    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() != nullptr; }, 3000));
    settle();
    QStringList labels;
    for (QLabel *l : topRoute()->findChildren<QLabel *>()) labels << l->text();
    EXPECT_EQ(labels, (QStringList{"Sorting", "Default", "Date added", "Product name", "Item code", "Quantity ordered"}));
    auto *focused = qobject_cast<GlobalChoiceRow *>(QApplication::focusWidget());
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focused->findChild<QLabel *>() && focused->findChild<QLabel *>()->text() == "Default");
    saveScreenshot(window.get(), "purchase_order_active_items_sorting_popover");
    tap(Qt::Key_Down);
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    EXPECT_EQ(cubit->state().itemSortingSetting, PurchaseOrderItemSortingSetting::productName);
    EXPECT_TRUE(topRoute()) << "the popover stays open";
    topRoute()->dismiss();
    settle();
    for (auto *r : table->rows()) EXPECT_FALSE(r->dragHandle()) << r->line().productName.toStdString();
    focusRow("A");
    tap(Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(table->keyboardDrag().isMoving());
    EXPECT_FALSE(hintTexts().join(",").contains("Reorder"));
    // A dialog opened anew starts at the default order.
    PurchaseOrderOpenCubit again(TeskalUser{}, scope->repositories().supplierRepository(),
                                 scope->repositories().purchaseRepository(), scope->repositories().receivementRepository());
    EXPECT_EQ(again.state().itemSortingSetting, PurchaseOrderItemSortingSetting::manual);
    again.close();
}

TEST_F(ActiveItemsTableTest, KeyboardMovesSendTheNewSortOrderAndRefusedPlacesKeepTheMoveGoing) {
    addABC();
    show();
    struct Case {
        QString line;
        QList<Qt::Key> keys;
        std::optional<qint64> sent;
    };
    for (const Case &c : {Case{"C", {Qt::Key_Up, Qt::Key_Up}, 50}, Case{"A", {Qt::Key_Down}, 150},
                          Case{"B", {Qt::Key_Down, Qt::Key_Down}, 299}, Case{"B", {}, std::nullopt}}) {
        backend.server().clearRequests();
        focusRow(c.line);
        tap(Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(table->keyboardDrag().isMoving());
        EXPECT_TRUE(table->moveFocusWidget()->hasFocus());
        for (Qt::Key k : c.keys) tap(k);
        ASSERT_TRUE(table->dropMarker());
        if (c.line == "C") saveScreenshot(window.get(), "purchase_order_active_items_move_marker");
        tap(Qt::Key_Return);
        ASSERT_TRUE(idle());
        settle();
        EXPECT_FALSE(table->keyboardDrag().isMoving());
        EXPECT_FALSE(table->dropMarker());
        if (c.sent) {
            ASSERT_EQ(writes(), QStringList{"PUT " + itemPath(c.line)}) << c.line.toStdString();
            EXPECT_EQ(lastBody("PUT"), (Json{{"sortOrder", *c.sent}}));
        } else {
            EXPECT_EQ(writes(), QStringList{});
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->rowFocusNode(c.line)->hasFocus(); }, 2000)) << c.line.toStdString();
        if (c.line == "A") EXPECT_EQ(shownOrder(), (QStringList{"C", "A", "B"})) << "A keeps its place";
    }
    EXPECT_EQ(shownOrder(), (QStringList{"C", "A", "B"}));

    // A 500 puts the lines back; a red marker refuses Enter.
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/purchase-orders/{po}/purchase-order-items/{i}", 500, "error", "Boom");
    focusRow("B");
    tap(Qt::Key_M, Qt::ControlModifier);
    tap(Qt::Key_Up);
    tap(Qt::Key_Up);
    tap(Qt::Key_Return);
    ASSERT_TRUE(idle());
    settle();
    EXPECT_EQ(shownOrder(), (QStringList{"C", "A", "B"}));

    // Leaving the manual order ends a move without a write.
    backend.server().clearRequests();
    focusRow("A");
    tap(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(table->keyboardDrag().isMoving());
    cubit->onItemSortingSettingChanged(PurchaseOrderItemSortingSetting::productSku);
    settle();
    EXPECT_FALSE(table->keyboardDrag().isMoving());
    EXPECT_FALSE(table->dropMarker());
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->rowFocusNode("A")->hasFocus(); }, 2000));
    EXPECT_EQ(writes(), QStringList{});
}

TEST_F(ActiveItemsTableTest, ARedMarkerOnAComponentsPlaceRefusesTheDropAndTheMouseDragsByTheHandle) {
    addABC();
    auto &k = addPoLine("K", "Part", 100);
    k.sortOrder = 250;
    k.purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{"B", api::PurchaseOrderLinkTypeResponseENUM::package};
    for (auto &l : demoPo().items)
        if (l.purchaseOrderItemUid == "B")
            l.purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{"K", api::PurchaseOrderLinkTypeResponseENUM::packageComponent};
    show();
    ASSERT_EQ(shownOrder(), (QStringList{"A", "B", "K", "C"}));
    focusRow("C");
    tap(Qt::Key_M, Qt::ControlModifier);
    tap(Qt::Key_Up);
    ASSERT_TRUE(table->dropMarker());
    EXPECT_EQ(table->dropMarker()->property("dropColor").value<QRgb>(), PurchaseOrderActiveItemsTableWidget::refusedDropColor);
    tap(Qt::Key_Return);
    EXPECT_TRUE(table->keyboardDrag().isMoving()) << "Enter on a red marker does nothing";
    tap(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->rowFocusNode("C")->hasFocus(); }, 2000));
    EXPECT_EQ(writes(), QStringList{});

    // The mouse: C's handle onto A's place, then onto the component's place.
    const auto drag = [&](const QString &uid, const QString &onto) {
        QWidget *handle = row(uid)->dragHandle();
        ASSERT_TRUE(handle);
        EXPECT_EQ(handle->cursor().shape(), Qt::OpenHandCursor);
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
        EXPECT_EQ(handle->cursor().shape(), Qt::ClosedHandCursor);
        ASSERT_TRUE(table->dragImage());
        QWidget *target = row(onto);
        const QPoint at = handle->mapFromGlobal(target->mapToGlobal(QPoint(5, 2)));
        QMouseEvent move(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        settle();
        EXPECT_FALSE(table->dragImage());
    };
    drag("C", "K");
    EXPECT_EQ(writes(), QStringList{}) << "no drop on a component's place";
    drag("C", "A");
    ASSERT_TRUE(idle());
    EXPECT_EQ(writes(), QStringList{"PUT " + itemPath("C")});
    EXPECT_EQ(lastBody("PUT"), Json::parse(R"({"sortOrder":50})"));
}

TEST_F(ActiveItemsTableTest, SendToSupplierChecksTheAddressOnlyWhileTheBoxIsOn) {
    addABC();
    show();
    PurchaseOrder order = *cubit->state().purchaseOrder.data;
    Supplier noMail;
    noMail.name = "Supplier AS";
    {
        auto run = SendToSupplierDialog::open(host->page(), order, noMail);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topIs("SendToSupplierDialog"); }, 3000));
        settle();
        auto *dialog = topRoute()->findChild<SendToSupplierDialog *>();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->submitButton()->hasFocus() || dialog->submitButton()->isAncestorOf(QApplication::focusWidget()));
        saveScreenshot(window.get(), "purchase_order_send_to_supplier_dialog");
        tap(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(run.isReady());
        ASSERT_TRUE(dialog->emailField());
        EXPECT_EQ(dialog->emailField()->shownError().value_or(QString()), QString("Invalid E-mail address."));
        dialog->sendEmailBox()->row()->click();
        settle();
        EXPECT_FALSE(dialog->emailField());
        tap(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.isReady(); }, 3000));
        const auto result = runTask(std::move(run));
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, (SendToSupplierDialogResult{true, false, QString()}));
    }
    {
        Supplier mail;
        mail.email = "  orders@supplier.test ";
        auto run = SendToSupplierDialog::open(host->page(), order, mail);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topIs("SendToSupplierDialog"); }, 3000));
        settle();
        auto *dialog = topRoute()->findChild<SendToSupplierDialog *>();
        dialog->cancelButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.isReady(); }, 3000));
        EXPECT_EQ(runTask(std::move(run)), std::optional(SendToSupplierDialogResult::cancelled()));
        auto again = SendToSupplierDialog::open(host->page(), order, mail);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topIs("SendToSupplierDialog"); }, 3000));
        settle();
        tap(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return again.isReady(); }, 3000));
        EXPECT_EQ(runTask(std::move(again)), std::optional(SendToSupplierDialogResult{true, true, "orders@supplier.test"}));
    }
    EXPECT_EQ(writes(), QStringList{});
}

TEST_F(ActiveItemsTableTest, TheDateDialogSendsTodayForAnUndatedLineNothingWhenEmptiedAndThenEveryLine) {
    addABC();
    show();
    const auto openFor = [&](const QString &uid) {
        focusRow(uid);
        tap(Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return topIs("ChangeExpectedDeliveryDateDialog"); }, 3000));
        settle();
        return topRoute()->findChild<ChangeExpectedDeliveryDateDialog *>();
    };
    // Without a date the dialog starts on now: submitted untouched, that is the answer.
    {
        auto run = ChangeExpectedDeliveryDateDialog::open(host->page(), std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topIs("ChangeExpectedDeliveryDateDialog"); }, 3000));
        settle();
        EXPECT_TRUE(GlobalDateFieldWidget::isDateStringEmpty(topRoute()->findChild<ChangeExpectedDeliveryDateDialog *>()->dateField()->valueText()));
        saveScreenshot(window.get(), "purchase_order_expected_delivery_date_dialog");
        tap(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.isReady(); }, 3000));
        const auto result = runTask(std::move(run));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->date, std::optional(clock.now()));
        EXPECT_FALSE(result->setForAll);
    }
    // From the row: the chosen date goes out as the line's only change.
    auto *dialog = openFor("A");
    ASSERT_TRUE(dialog);
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().isEmpty(); }, 3000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(writes(), QStringList{"PUT " + itemPath("A")});
    const Json sent = lastBody("PUT");
    ASSERT_TRUE(sent.contains("expectedDeliveryDate"));
    EXPECT_EQ(sent.size(), 1u);
    // The focus comes back 50 ms after the dialog went.
    clock.advance(PurchaseOrderActiveItemsTableWidget::focusReturnDelayMs);
    settle();
    EXPECT_TRUE(table->rowFocusNode("A")->hasFocus());

    // Emptied: nothing goes out, neither for the line nor for all lines.
    backend.server().clearRequests();
    dialog = openFor("A");
    ASSERT_TRUE(dialog);
    for (QLineEdit *part : {dialog->dateField()->yearInput(), dialog->dateField()->monthInput(), dialog->dateField()->dayFocusNode()}) {
        part->setFocus();
        part->selectAll();
        tap(Qt::Key_Backspace);
    }
    EXPECT_TRUE(GlobalDateFieldWidget::isDateStringEmpty(dialog->dateField()->valueText()));
    dialog->setForAllBox()->row()->click();
    settle();
    dialog->submit();
    settle();
    clock.advance(PurchaseOrderActiveItemsTableWidget::focusReturnDelayMs);
    settle();
    EXPECT_EQ(writes(), QStringList{});

    // Set for all: this line, every line, then one read of the order.
    dialog = openFor("B");
    ASSERT_TRUE(dialog);
    dialog->setForAllBox()->row()->click();
    settle();
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestLines().size() >= 5; }, 5000));
    ASSERT_TRUE(idle());
    const QStringList lines = requestLines();
    ASSERT_EQ(lines.size(), 5) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[0], "PUT " + itemPath("B"));
    EXPECT_EQ((QStringList{lines[1], lines[2], lines[3]}).filter("PUT").size(), 3);
    EXPECT_EQ(lines[4], "GET /tenants/T/stores/S/purchase-orders/" + QString(poUid));
    clock.advance(PurchaseOrderActiveItemsTableWidget::focusReturnDelayMs);
    settle();
}

} // namespace
} // namespace palvik::test
