// The internal purchase order dialog by keys on the window over the stand-in: the views (loading,
// error with Close, order), the header chip and stepper, the actions offered by the state, and
// the steps carried out from the action dialog with their banners and closing.
#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_stepper_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/dialogs/internal_purchase_order_status_dialogs.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/internal_purchase_order_open_dialog.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_add_product_form_table_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_item_table_row_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_items_table_widget.h"
#include "internal_purchase_order_fixture.h"

#include <QLabel>
#include <QLineEdit>

namespace palvik::test {
namespace {

using Action = InternalPurchaseOrderOpenActionENUM;
using Entry = InternalPurchaseOrderOpenExitDialog::Entry;
using View = InternalPurchaseOrderOpenDialog::View;
using Status = InternalPurchaseOrderStatusENUM;

class InternalPurchaseOrderOpenDialogTest : public InternalPurchaseOrderFixture {
protected:
    void SetUp() override {
        InternalPurchaseOrderFixture::SetUp();
        signInSeller();
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        if (running) EXPECT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
        running.reset();
        settle();
        InternalPurchaseOrderFixture::TearDown();
    }

    InternalPurchaseOrderOpenDialog *openDialog(const QString &uid, View view = View::order) {
        backend.server().clearRequests();
        InternalPurchaseOrder order;
        order.internalPurchaseOrderUid = uid;
        running = InternalPurchaseOrderOpenDialog::open(host->page(), storeA(), order, storeBRecord());
        if (!waitForRoute(InternalPurchaseOrderOpenDialog::routeName)) return nullptr;
        dialog = qobject_cast<InternalPurchaseOrderOpenDialog *>(topRoute()->content());
        if (!dialog || !QTest::qWaitFor([&] { settle(); return dialog->view() == view; }, 5000)) return nullptr;
        settle();
        backend.server().clearRequests();
        return dialog;
    }
    std::optional<InternalPurchaseOrderOpenDialogResult> result() {
        EXPECT_TRUE(QTest::qWaitFor([&] { settle(); return running && running->isReady(); }, 5000));
        if (!running || !running->isReady()) return std::nullopt;
        auto r = runTask(std::move(*running));
        running.reset();
        return r;
    }
    // The tile names of the action dialog on top, in their order; disabled ones marked with "-".
    QStringList tiles() const {
        QStringList out;
        Route *r = topRoute();
        if (!r || r->name() != InternalPurchaseOrderOpenExitDialog::routeName) return out;
        for (auto *tile : r->content()->findChildren<GlobalListTileWidget *>())
            out << (tile->args().disabled ? QStringLiteral("-") : QString()) + tile->objectName().mid(9);
        return out;
    }
    // Arrow Down until that tile has the focus, then Enter.
    void choose(const char *name) {
        const QString wanted = QStringLiteral("ipoAction") + QLatin1String(name);
        for (int i = 0; i < 15; ++i) {
            QWidget *f = QApplication::focusWidget();
            bool on = false;
            for (QWidget *w = f; w; w = w->parentWidget())
                if (w->objectName() == wanted) on = true;
            if (on) break;
            keyTap(input(), Qt::Key_Down);
            settle();
        }
        keyTap(input(), Qt::Key_Return);
        settle();
    }
    bool waitFor(std::function<bool()> done) {
        return QTest::qWaitFor([&] { settle(); return done(); }, 5000);
    }
    // The order the dialog's holder shows.
    const InternalPurchaseOrder &shown() const { return dialog->cubit()->state().order.value(); }
    bool focusInRows() const {
        QWidget *f = QApplication::focusWidget();
        return f && dialog && dialog->itemsTable() && dialog->itemsTable()->isAncestorOf(f);
    }

    std::optional<QCoro::Task<std::optional<InternalPurchaseOrderOpenDialogResult>>> running;
    QPointer<InternalPurchaseOrderOpenDialog> dialog;
};

InternalPurchaseOrderOpenFormState stateOf(Status status, QList<Status> allowed, int lines, qint64 sent = 0,
                                           QString note = {}) {
    InternalPurchaseOrderOpenFormState s;
    InternalPurchaseOrder o;
    o.status = status;
    o.allowedStatuses = allowed;
    o.note = note;
    for (int i = 0; i < lines; ++i) {
        InternalPurchaseOrderItem item;
        item.internalPurchaseOrderItemUid = QString::number(i);
        item.quantityOrdered = 100;
        item.quantitySent = i == 0 ? sent : 0;
        o.items << item;
    }
    s.order.data = o;
    return s;
}

TEST(InternalPurchaseOrderOpenExitDialogEntries, FollowTheOrderAndItsAllowedSteps) {
    struct Case {
        const char *what;
        InternalPurchaseOrderOpenFormState state;
        bool printer;
        QList<Entry> expected;
    };
    const QList<Case> cases = {
        {"new without lines",
         stateOf(Status::new_, {Status::readyForConfirmation, Status::cancelled}, 0),
         false,
         {{Action::saveAndClose}, {Action::readyForConfirmation, true}, {Action::addNote}, {Action::printLabels, true},
          {Action::delete_}}},
        {"nothing allowed, with lines and a note",
         stateOf(Status::inTransit, {}, 2, 0, "n"),
         true,
         {{Action::saveAndClose}, {Action::editNote}, {Action::downloadPdf}, {Action::printPdf}, {Action::printLabels}}},
        {"nothing sent yet",
         stateOf(Status::preparingForShipment, {Status::inTransit, Status::cancelled}, 2),
         true,
         {{Action::saveAndClose}, {Action::readyToSend, true}, {Action::addNote}, {Action::downloadPdf},
          {Action::printPdf}, {Action::printLabels}, {Action::cancel}}},
        {"a line sent",
         stateOf(Status::preparingForShipment, {Status::inTransit}, 2, 100),
         true,
         {{Action::saveAndClose}, {Action::readyToSend}, {Action::addNote}, {Action::downloadPdf}, {Action::printPdf},
          {Action::printLabels}}},
        {"every step allowed",
         stateOf(Status::arrived, {Status::preparingForShipment, Status::arrived, Status::complete}, 1),
         true,
         {{Action::saveAndClose}, {Action::confirmFromStore}, {Action::confirmArrivalAtStore},
          {Action::receiveItemsToWarehouse}, {Action::addNote}, {Action::downloadPdf}, {Action::printPdf},
          {Action::printLabels}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InternalPurchaseOrderOpenExitDialog::entries(c.state, c.printer), c.expected) << c.what;
}

TEST_F(InternalPurchaseOrderOpenDialogTest, NewWithoutLinesFocusesTheSearchAndDeletes) {
    demo(ipo("new")).items.clear();
    ASSERT_TRUE(openDialog(ipo("new")));
    EXPECT_EQ(dialog->headerTitle()->text(), "Order <b>5001</b> from <b>Store A</b> to <b>Store B</b>");
    EXPECT_FALSE(dialog->cancelledChip());
    ASSERT_TRUE(dialog->stepper());
    EXPECT_EQ(dialog->stepper()->titleLabel(0)->text(), "New");
    ASSERT_TRUE(dialog->searchField());
    EXPECT_EQ(QApplication::focusWidget(), dialog->searchField());
    saveScreenshot(window.get(), "internal_purchase_order_dialog_new_empty");

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenExitDialog::routeName));
    EXPECT_EQ(tiles(), QStringList({"SaveAndClose", "-ReadyForConfirmation", "EditNote", "-PrintLabels", "Delete"}));
    Route *actions = topRoute();
    auto *labels = actions->content()->findChild<GlobalListTileWidget *>("ipoActionPrintLabels");
    ASSERT_TRUE(labels && labels->disabledNoteChip());
    EXPECT_TRUE(labels->disabledNoteChip()->findChild<QLabel *>());
    saveScreenshot(window.get(), "internal_purchase_order_action_dialog");
    // Escape leaves the action dialog without a choice.
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenDialog::routeName));
    EXPECT_TRUE(backend.requests().isEmpty());

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenExitDialog::routeName));
    choose("Delete");
    const auto r = result();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->refresh);
    EXPECT_EQ(calls(), QStringList({"DELETE /internal-purchase-orders/dev-ipo-new"}));
    EXPECT_EQ(bannerText(), "Order 5001 was deleted");
}

TEST_F(InternalPurchaseOrderOpenDialogTest, ConfirmRequestStaysOpenWithTheRowsFocusedLater) {
    ASSERT_TRUE(openDialog(ipo("ready")));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenExitDialog::routeName));
    choose("ConfirmFromStore");
    ASSERT_TRUE(waitFor([&] { return shown().status == Status::preparingForShipment; }));
    EXPECT_EQ(bannerText(), "Status on order 5002 was changed to Preparing for shipment");
    EXPECT_EQ(bodies("PUT", ordersPath + ipo("ready")).value(0), nlohmann::json({{"status", "PREPARING_FOR_SHIPMENT"}}));
    ASSERT_TRUE(waitFor([&] { return dialog && dialog->view() == View::order && dialog->itemsTable(); }));
    EXPECT_FALSE(running->isReady());
    clock.advance(20);
    ASSERT_TRUE(waitFor([&] { return focusInRows(); }));
    saveScreenshot(window.get(), "internal_purchase_order_dialog_preparing");
}

TEST_F(InternalPurchaseOrderOpenDialogTest, ReadyToSendSendsTheTrackingNumberAndCloses) {
    ASSERT_TRUE(openDialog(ipo("preparing")));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenExitDialog::routeName));
    EXPECT_TRUE(tiles().contains("ReadyToSend"));
    choose("ReadyToSend");
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderConfirmSetInTransitDialog::routeName));
    typeText(input(), "TRK1");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    const auto r = result();
    ASSERT_TRUE(r);
    EXPECT_EQ(bodies("PUT", ordersPath + ipo("preparing")).value(0),
              nlohmann::json({{"status", "IN_TRANSIT"}, {"trackingNumber", "TRK1"}}));
    EXPECT_EQ(bannerText(), "Status on order 5003 was changed to In transit");
}

TEST_F(InternalPurchaseOrderOpenDialogTest, NoteAndCancelAskFirst) {
    ASSERT_TRUE(openDialog(ipo("preparing")));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenExitDialog::routeName));
    choose("AddNote");
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenNoteDialog::routeName));
    typeText(input(), "Fragile");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return bannerText() == "Order 5003 was updated"; }));
    EXPECT_EQ(shown().note, "Fragile");
    EXPECT_FALSE(running->isReady());

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(InternalPurchaseOrderOpenExitDialog::routeName));
    choose("Cancel");
    Route *confirm = topRoute();
    ASSERT_TRUE(confirm);
    ASSERT_NE(confirm->name(), InternalPurchaseOrderOpenDialog::routeName);
    auto *body = confirm->content()->findChild<QLabel *>();
    bool asked = false;
    for (QLabel *l : confirm->content()->findChildren<QLabel *>())
        asked = asked || l->text() == "Are you sure you want to cancel the order?";
    EXPECT_TRUE(asked) << (body ? body->text().toStdString() : "");
    EXPECT_TRUE(bodies("PUT", ordersPath + ipo("preparing")).size() == 1);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    const auto r = result();
    ASSERT_TRUE(r);
    EXPECT_EQ(bodies("PUT", ordersPath + ipo("preparing")).value(1), nlohmann::json({{"status", "CANCELLED"}}));
}

TEST_F(InternalPurchaseOrderOpenDialogTest, CancelledShowsTheRedChipWithoutStepper) {
    ASSERT_TRUE(openDialog(ipo("cancelled")));
    EXPECT_FALSE(dialog->stepper());
    ASSERT_TRUE(dialog->cancelledChip());
    EXPECT_EQ(dialog->cancelledChip()->fillColor().rgba(), 0xFFF8DDD7);
    auto *text = dialog->cancelledChip()->findChild<QLabel *>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Cancelled");
    EXPECT_EQ(text->palette().color(QPalette::WindowText).rgba(), 0xFFC20A0A);
    EXPECT_FALSE(dialog->searchField());
    saveScreenshot(window.get(), "internal_purchase_order_dialog_cancelled");
}

TEST_F(InternalPurchaseOrderOpenDialogTest, FailedFirstReadShowsTheTextAndCloseGivesTrue) {
    backend.failNext("GET", "/tenants/{t}/organizations/{o}/internal-purchase-orders/{i}", 500, "ErrInternal",
                     "Order store is down");
    ASSERT_TRUE(openDialog(ipo("new"), View::error));
    bool shown = false;
    for (QLabel *l : dialog->content()->findChildren<QLabel *>()) shown = shown || l->text() == "Order store is down";
    EXPECT_TRUE(shown);
    saveScreenshot(window.get(), "internal_purchase_order_dialog_error");
    keyTap(input(), Qt::Key_Return);
    const auto r = result();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->refresh);
}

// The add row: a product by its item code, the quantity typed into its cell, Ctrl+Enter.
TEST_F(InternalPurchaseOrderOpenDialogTest, AddRowSendsWholePiecesAndStartsAfresh) {
    ASSERT_TRUE(openDialog(ipo("new")));
    ASSERT_TRUE(dialog->searchField());
    auto *form = dialog->findChild<InternalPurchaseOrderOpenAddProductFormTableWidget *>();
    ASSERT_TRUE(form);
    AddProductFormTable *row = form->table();
    const QString sku = backend.tenant().products[1].record.sku;
    const QString uid = backend.tenant().products[1].record.productUid;
    const auto pickProduct = [&](const QString &prefix = {}) {
        dialog->searchField()->setFocus();
        settle();
        typeText(input(), prefix + sku);
        keyTap(input(), Qt::Key_Return);
        return waitFor([&] { return form->cubit()->state().formData.storeProduct.has_value(); });
    };
    const auto typeQuantity = [&](const QString &text) {
        row->quantityCell()->cellFocusNode()->requestFocus();
        settle();
        keyTap(input(), Qt::Key_Return);
        settle();
        typeText(input(), text);
        keyTap(input(), Qt::Key_Return);
        settle();
    };
    // Without a product Ctrl+Enter does nothing.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(bodies("POST", "/items").isEmpty());

    struct Case {
        const char *typed;
        qint64 hundredths;
    };
    for (const Case &c : {Case{"12", 1200}, Case{"1 000", 100000}}) {
        backend.server().clearRequests();
        ASSERT_TRUE(pickProduct()) << c.typed;
        EXPECT_EQ(row->skuLabel()->text(), sku);
        typeQuantity(QString::fromUtf8(c.typed));
        EXPECT_EQ(form->cubit()->state().formData.quantity, c.hundredths / 100) << c.typed;
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return !bodies("POST", "/items").isEmpty(); })) << c.typed;
        const nlohmann::json body = bodies("POST", "/items").value(0);
        EXPECT_EQ(body["quantityOrdered"], c.hundredths) << c.typed;
        EXPECT_EQ(body["costPrice"], 0);
        EXPECT_EQ(body["productUid"], uid.toStdString());
        EXPECT_EQ(form->cubit()->state().formData.quantity, 1);
        EXPECT_FALSE(form->cubit()->state().formData.storeProduct);
        EXPECT_EQ(QApplication::focusWidget(), dialog->searchField());
    }
    saveScreenshot(window.get(), "internal_purchase_order_dialog_new_with_lines");

    // A part of a piece is refused and adds nothing.
    backend.server().clearRequests();
    ASSERT_TRUE(pickProduct());
    typeQuantity("1,5");
    EXPECT_EQ(row->quantityCell()->error().value_or(""), "Invalid number.");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(bodies("POST", "/items").isEmpty());
    EXPECT_EQ(form->cubit()->state().formData.quantity, 1);

    // Enter on the product cell clears the choice.
    row->productCell()->setFocus();
    settle();
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(form->cubit()->state().formData.storeProduct);
    EXPECT_EQ(QApplication::focusWidget(), dialog->searchField());

    // "3*" before the text sets the quantity.
    ASSERT_TRUE(pickProduct("3*"));
    EXPECT_EQ(form->cubit()->state().formData.quantity, 3);
}

} // namespace
} // namespace palvik::test
