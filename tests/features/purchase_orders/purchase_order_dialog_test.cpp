// The purchase order dialog by keys on the window over the stand-in: loading, the refused frame,
// the bodies by status with the header and the action row, the continue dialog, the listener's
// banners and closing, the purchase price question, the info row, the finished lines table and
// the purchasing shared controls (status chip, delivery info, address selection).
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/text_utils.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/table/global_table_row_widget.h"
#include "data/models/auth/tenant_user.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/more_menu/purchase_order_note_button.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_active_continue_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_body_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_info_row_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_focus_manager.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_items_table_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_finished/purchase_order_dialog_body_status_finished_widget.h"
#include "pages/purchase_and_receivement/purchase_order_address_selection_widget.h"
#include "pages/purchase_and_receivement/purchase_order_delivery_info.h"
#include "pages/purchase_and_receivement/purchase_order_status_chip.h"
#include "receivement_screens_fixture.h"
#include "support/drop_down_rows.h"
#include "core/ui/dropdowns/store_address_dropdown_widget.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_dialog.h"
#include "features/purchase_orders/receivement/history/purchase_order_receivement_history_dialog.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_cell.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace palvik::test {
namespace {

using View = PurchaseOrderDialog::View;
using ApiStatus = api::PurchaseOrderStatusENUM;

class PurchaseOrderDialogTest : public ReceivementScreensFixture {
protected:
    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        signInWithRole(TenantRoleENUM::access);
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        if (running) EXPECT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
        running.reset();
        settle();
        ReceivementScreensFixture::TearDown();
    }

    // Opens the dialog; waits for the view when one is given.
    PurchaseOrderDialog *open(const QString &uid, std::optional<View> view = std::nullopt) {
        backend.server().clearRequests();
        running = PurchaseOrderDialog::open(host->page(), uid, backend.script().storeUid);
        if (!waitForRoute(PurchaseOrderDialog::routeName)) return nullptr;
        dialog = qobject_cast<PurchaseOrderDialog *>(topRoute()->content());
        if (dialog && view && !QTest::qWaitFor([&] { return dialog->view() == *view; }, 5000)) return nullptr;
        settle();
        return dialog;
    }
    std::optional<PurchaseOrderDialogResult> result() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return running && running->isReady(); }, 5000));
        if (!running || !running->isReady()) return std::nullopt;
        std::optional<PurchaseOrderDialogResult> r = runTask(std::move(*running));
        running.reset();
        return r;
    }
    PurchaseOrderOpenCubit &cubit() const { return *dialog->cubit(); }
    // Takes every route away; the dialog's caller then gets none.
    void dismissAll() {
        for (Route *r : host->routes()) r->dismiss();
        if (running) EXPECT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
        running.reset();
        settle();
    }
    PurchaseOrderDialogBodyWidget *body() const {
        return dialog ? qobject_cast<PurchaseOrderDialogBodyWidget *>(dialog->content()) : nullptr;
    }
    GeneralPurchaseOrderActionsWidget *actions() const { return body() ? body()->generalActions() : nullptr; }
    QString headerText() const {
        auto *header = dialog->findChild<PurchaseOrderDialogHeaderWidget *>();
        return header ? labelPlainText(header->textLabel()) : QString();
    }
    QString focusedName() const {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    bool waitForState(const std::function<bool(const PurchaseOrderOpenState &)> &test) {
        return QTest::qWaitFor(
            [&] {
                settle();
                return dialog && test(cubit().state());
            },
            5000);
    }
    void setStatus(ApiStatus status) { demoPo().status = status; }
    // A received line with one received receivement per number given.
    api::PurchaseOrderItemResponseSchema &receivedLine(const QString &uid, qint64 quantity, int receivements = 1) {
        api::PurchaseOrderItemResponseSchema &line = addPoLine(uid, "Product " + uid, quantity, quantity);
        for (int i = 0; i < receivements; ++i) {
            api::PurchaseReceivementItemResponseSchema item;
            item.receivementUid = "R-" + uid + QString::number(i);
            item.receivementItemUid = item.receivementUid + "-item";
            item.purchaseOrderItemUid = uid;
            item.quantity = quantity / receivements;
            item.status = "RECEIVED";
            item.receivementStatus = api::ReceivementStatusENUM::received;
            line.receivementItems << item;
        }
        return line;
    }

    QPointer<PurchaseOrderDialog> dialog;
    std::optional<QCoro::Task<std::optional<PurchaseOrderDialogResult>>> running;
};

TEST_F(PurchaseOrderDialogTest, OpensWithTheIndicatorThenTheFinishedBodyUnderItsHeaderAndClosesWithRefresh) {
    setStatus(ApiStatus::received);
    receivedLine("A", 500);
    running = PurchaseOrderDialog::open(host->page(), poUid, backend.script().storeUid);
    Route *route = topRoute();
    ASSERT_TRUE(route);
    dialog = qobject_cast<PurchaseOrderDialog *>(route->content());
    ASSERT_TRUE(dialog);
    // The read has not answered yet: the indicator of size 20 holds the focus.
    EXPECT_EQ(dialog->view(), View::loading);
    auto *indicator = dialog->findChild<GlobalWorkingIndicatorWidget *>("purchaseOrderLoadingIndicator");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->indicatorSize(), 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), indicator);
    EXPECT_EQ(headerText(), "Purchase order");
    saveScreenshot(window.get(), "purchase_order_dialog_loading");

    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->view() == View::finished; }, 5000));
    settle();
    EXPECT_EQ(headerText(), "Purchase order 3001 | Store " + backend.script().storeName);
    auto *chip = dialog->findChild<GlobalChipWidget *>("purchaseOrderStatusChip");
    ASSERT_TRUE(chip);
    EXPECT_EQ(labelPlainText(chip->findChild<QLabel *>()), "Received");
    // A click outside does not close it.
    QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(2, 2));
    settle();
    EXPECT_TRUE(route->isPending());

    keyTap(input(), Qt::Key_Escape);
    const std::optional<PurchaseOrderDialogResult> r = result();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (PurchaseOrderDialogResult{true, std::nullopt}));
}

TEST_F(PurchaseOrderDialogTest, RefusesAnUnknownPurchaseOrderAndAnUnknownStatus) {
    ASSERT_TRUE(open("no-such-po", View::refused));
    auto *refused = dialog->findChild<QWidget *>("purchaseOrderRefused");
    ASSERT_TRUE(refused);
    QStringList texts;
    for (QLabel *l : refused->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("No such purchase order")) << texts.join("|").toStdString();
    auto *close = refused->findChild<GlobalButtonBody *>();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->label(), "Close");
    EXPECT_EQ(QApplication::focusWidget(), close);
    saveScreenshot(window.get(), "purchase_order_dialog_refused");
    keyTap(input(), Qt::Key_Return);
    std::optional<PurchaseOrderDialogResult> r = result();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (PurchaseOrderDialogResult{true, std::nullopt}));

    // The demo order whose status the client does not know.
    ASSERT_TRUE(open("dev-po-1009", View::refused));
    texts.clear();
    for (QLabel *l : dialog->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Something went wrong")) << texts.join("|").toStdString();
    EXPECT_EQ(headerText(), "Purchase order");
}

TEST_F(PurchaseOrderDialogTest, ActionRowLabelsFreightAndReservationsAndOpensTheReservations) {
    setStatus(ApiStatus::new_);
    addPoLine("A", "Kettle", 500);
    reserve("A", "2001", 100);
    reserve("A", "2002", 100);
    reserve("A", "2003", 100);
    ASSERT_TRUE(open(poUid, View::active));
    ASSERT_TRUE(actions());
    ASSERT_TRUE(actions()->freightButton());
    EXPECT_EQ(actions()->freightButton()->label(), "Add freight cost");
    ASSERT_TRUE(actions()->reservationsButton());
    EXPECT_EQ(actions()->reservationsButton()->label(), "Reservations (3)");
    ASSERT_TRUE(actions()->primaryButton());
    EXPECT_EQ(actions()->primaryButton()->label(), "Continue");
    EXPECT_EQ(actions()->primaryButton()->shortcutHint(), ShortcutsHelper::defined().submit.label());
    EXPECT_TRUE(dialog->findChild<PurchaseOrderActiveItemsTableWidget *>());
    saveScreenshot(window.get(), "purchase_order_dialog_active");

    actions()->reservationsButton()->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(PurchaseOrderReservationsDialog::routeName));
    topRoute()->dismiss();
    settle();

    // Freight of one hundredth is a freight.
    dismissAll();
    demoPo().freight = 1;
    ASSERT_TRUE(open(poUid, View::active));
    ASSERT_TRUE(actions()->freightButton());
    EXPECT_EQ(actions()->freightButton()->label(), "Change freight cost");
}

TEST_F(PurchaseOrderDialogTest, CtrlEnterAsksForTheNextStepOfANewOrder) {
    setStatus(ApiStatus::new_);
    addPoLine("A", "Kettle", 500);
    ASSERT_TRUE(open(poUid, View::active));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    Route *select = waitForRoute(PurchaseOrderActiveContinueDialog::routeName);
    ASSERT_TRUE(select);
    auto *frame = qobject_cast<GlobalDialog *>(select->content());
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame->args().title, "Select");
    QStringList tiles;
    for (auto *tile : select->findChildren<PurchaseOrderNewActionButtonWidget *>()) tiles << tile->args().title;
    EXPECT_EQ(tiles, (QStringList{"Send to supplier", "Direct receivement"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusedName() == "continueSendToSupplier"; }, 2000));
    saveScreenshot(window.get(), "purchase_order_continue_dialog");
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(select->isPending() && host->routes().contains(select));
    EXPECT_EQ(topRoute()->name(), PurchaseOrderDialog::routeName);

    // The receive step names the confirmed deliveries below.
    std::optional<std::optional<PurchaseOrderActiveActionENUM>> chosen;
    QCoro::Task<> run = [](QWidget *from, std::optional<std::optional<PurchaseOrderActiveActionENUM>> *out) -> QCoro::Task<> {
        const QList<PurchaseOrderActiveActionENUM> steps{PurchaseOrderActiveActionENUM::receive,
                                                         PurchaseOrderActiveActionENUM::setAsReceived};
        *out = co_await PurchaseOrderActiveContinueDialog::open(from, steps, 2);
    }(host->page(), &chosen);
    select = waitForRoute(PurchaseOrderActiveContinueDialog::routeName);
    ASSERT_TRUE(select);
    auto *receive = select->findChild<PurchaseOrderNewActionButtonWidget *>("continueReceive");
    ASSERT_TRUE(receive);
    EXPECT_EQ(receive->args().title, "Receive\n(2 confirmed deliveries)");
    keyTap(input(), Qt::Key_Down);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.isReady(); }, 3000));
    ASSERT_TRUE(chosen && *chosen);
    EXPECT_EQ(**chosen, PurchaseOrderActiveActionENUM::setAsReceived);
}

TEST_F(PurchaseOrderDialogTest, ArrowDownLeavesTheActionRowOnlyForLinesAndTheDetailsFollowCtrlDAndTheHeldHint) {
    // Without lines: nothing happens.
    setStatus(ApiStatus::new_);
    ASSERT_TRUE(open(poUid, View::active));
    ASSERT_TRUE(actions()->freightButton());
    actions()->freightButton()->setFocus();
    keyTap(input(), Qt::Key_Down);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), actions()->freightButton());
    dismissAll();

    // A finished order: its first row.
    setStatus(ApiStatus::received);
    receivedLine("A", 500);
    receivedLine("B", 300);
    reserve("A", "2001", 100);
    ASSERT_TRUE(open(poUid, View::finished));
    ASSERT_TRUE(actions()->reservationsButton());
    actions()->reservationsButton()->setFocus();
    const quint64 key = body()->listKey();
    keyTap(input(), Qt::Key_Down);
    settle();
    EXPECT_EQ(body()->listKey(), key + 1);
    EXPECT_EQ(focusedName(), "finishedRow_A");
    // Up from the first row goes to the main action, down from the last too.
    keyTap(input(), Qt::Key_Up);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), dialog->focusManager()->mainActionWidget());
    // The finished body's main action is the note button, the first of the row.
    EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<PurchaseOrderNoteButton *>());

    // Ctrl+D toggles the details.
    auto hintText = [&] { return body()->detailsHint()->description(); };
    EXPECT_EQ(hintText(), "Show details");
    keyTap(input(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(waitForState([](const auto &s) { return s.showDetailedAmounts; }));
    EXPECT_EQ(hintText(), "Hide details");
    keyTap(input(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(waitForState([](const auto &s) { return !s.showDetailedAmounts; }));

    // Holding the mouse button on the hint shows them while held.
    QWidget *area = dialog->findChild<QWidget *>("purchaseOrderDetailsHint");
    ASSERT_TRUE(area);
    const QPoint at = area->mapTo(window.get(), area->rect().center());
    QTest::mousePress(input(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitForState([](const auto &s) { return s.showDetailedAmounts; }));
    EXPECT_EQ(hintText(), "Hide details");
    QTest::mouseRelease(input(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitForState([](const auto &s) { return !s.showDetailedAmounts; }));
}

TEST_F(PurchaseOrderDialogTest, ListenerBannersAndClosingAfterTheStatusActions) {
    // The archive closes with the order as held (its status from before).
    setStatus(ApiStatus::received);
    receivedLine("A", 500);
    ASSERT_TRUE(open(poUid, View::finished));
    cubit().onArchive();
    std::optional<PurchaseOrderDialogResult> r = result();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->refresh);
    ASSERT_TRUE(r->purchaseOrder);
    EXPECT_EQ(r->purchaseOrder->status, PurchaseOrderStatusENUM::received);
    EXPECT_EQ(bannerText(), "Purchase order 3001 was archived");
    EXPECT_FALSE(GlobalLoadingOverlayWidget::of(host)->isLoading());

    // Back to partially received: the dialog stays, with the active body.
    setStatus(ApiStatus::received);
    ASSERT_TRUE(open(poUid, View::finished));
    cubit().onSetToPartiallyReceived();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog && dialog->view() == View::active; }, 5000));
    EXPECT_EQ(bannerText(), "Purchase order 3001 was set to Partially received");
    EXPECT_TRUE(running && !running->isReady());
    EXPECT_FALSE(GlobalLoadingOverlayWidget::of(host)->isLoading());
    dismissAll();

    // Sent to the supplier with an e-mail that fails: closed, the e-mail's error left showing.
    setStatus(ApiStatus::new_);
    ASSERT_TRUE(open(poUid, View::active));
    cubit().onNewSetAsSentToSupplier(QStringLiteral("not-an-address"), true);
    r = result();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->purchaseOrder);
    EXPECT_EQ(r->purchaseOrder->status, PurchaseOrderStatusENUM::sentToSupplier);
    EXPECT_EQ(bannerText(), "Not an e-mail address");
}

TEST_F(PurchaseOrderDialogTest, DeletingTheLastLineFocusesTheMainActionAndAddedLinesScrollToTheTop) {
    setStatus(ApiStatus::sentToSupplier);
    addPoLine("A", "Kettle", 500);
    ASSERT_TRUE(open(poUid, View::active));
    cubit().onDeleteItem("A");
    ASSERT_TRUE(waitForState([](const auto &s) { return s.purchaseOrder.data && s.purchaseOrder.data->items.isEmpty(); }));
    settle();
    ASSERT_TRUE(dialog->focusManager()->mainActionWidget());
    EXPECT_EQ(QApplication::focusWidget(), dialog->focusManager()->mainActionWidget());
    dismissAll();

    // Enough lines to scroll: a changed line keeps the place, an added line goes to the top.
    setStatus(ApiStatus::received);
    for (int i = 0; i < 40; ++i) receivedLine(QString("L%1").arg(i, 2, 10, QChar('0')), 100);
    ASSERT_TRUE(open(poUid, View::finished));
    PurchaseOrderItemsScrollController *scroll = body()->scrollController();
    ASSERT_TRUE(scroll->area());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->area()->verticalScrollBar()->maximum() > 300; }, 3000));
    scroll->jumpTo(300);
    settle();
    cubit().onNewUpdateItemSupplierSku("L05", "S-5");
    ASSERT_TRUE(waitForState([](const auto &s) { return s.updateItemState.isComplete() || s.purchaseOrder.data->items[5].supplierSku == "S-5"; }));
    settle();
    EXPECT_EQ(scroll->area()->verticalScrollBar()->value(), 300);
    AddProductFormData form;
    StoreProduct product;
    product.productUid = backend.tenant().products[1].record.productUid;
    form.storeProduct = product;
    form.quantity = 1;
    cubit().onNewAddItem(form);
    ASSERT_TRUE(waitForState([](const auto &s) { return s.purchaseOrder.data->items.size() == 41; }));
    settle();
    EXPECT_EQ(scroll->offset(), 0);
    EXPECT_EQ(scroll->area()->verticalScrollBar()->value(), 0);
}

TEST_F(PurchaseOrderDialogTest, PurchasePriceQuestionStrikesTheOldPriceAndWritesOnlyOnConfirm) {
    signInWithRole(TenantRoleENUM::admin);
    setStatus(ApiStatus::sentToSupplier);
    api::PurchaseOrderItemResponseSchema &line = addPoLine("A", "Kettle", 500);
    line.productUid = backend.tenant().products[0].record.productUid;
    line.unitPrice = 12000;
    backend.tenant().supplierProducts[0].purchasePrice = 12000;
    ASSERT_TRUE(open(poUid, View::active));
    cubit().onNewUpdateItemUnitPrice("A", 12550);
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(question);
    auto *current = question->findChild<QLabel *>("purchasePriceCurrent");
    auto *next = question->findChild<QLabel *>("purchasePriceNew");
    ASSERT_TRUE(current && next);
    EXPECT_EQ(current->text(), "NOK 120");
    EXPECT_TRUE(current->font().strikeOut());
    EXPECT_TRUE(question->findChild<QLabel *>("purchasePriceArrow"));
    EXPECT_EQ(next->text(), "NOK 125,50");
    EXPECT_EQ(labelPlainText(question->findChild<QLabel *>("purchasePriceQuestion")),
              "Do you also want to update the product's standard purchase price for future purchases from Supplier AS");
    auto *confirm = qobject_cast<GlobalConfirmDialog *>(question->content());
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == confirm->cancelButton(); }, 2000));
    saveScreenshot(window.get(), "purchase_order_purchase_price_question");

    // Escape writes nothing.
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topRoute()->name(), PurchaseOrderDialog::routeName);
    for (const auto &req : backend.requests()) EXPECT_NE(req.method, QByteArray("PUT")) << req.path.toStdString();

    // Confirming writes the supplier's price.
    cubit().onNewUpdateItemUnitPrice("A", 12000);
    ASSERT_TRUE(waitForState([](const auto &s) { return s.purchaseOrder.data->items[0].unitPrice == 12000; }));
    cubit().onNewUpdateItemUnitPrice("A", 12550);
    question = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(question);
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Supplier purchase price was updated"; }, 5000));
    const QStringList lines = requestLines();
    EXPECT_TRUE(lines.contains("PUT /tenants/T/suppliers/dev-supplier-1/products/dev-supplier-product-1"))
        << lines.join("\n").toStdString();
    for (const auto &req : backend.requests())
        if (req.method == "PUT") EXPECT_EQ(nlohmann::json::parse(req.body.toStdString())["purchasePrice"], 12550);
}

TEST_F(PurchaseOrderDialogTest, InfoRowAddressesAndAmountLinesByCurrency) {
    setStatus(ApiStatus::received);
    receivedLine("A", 200);
    demoPo().freight = 1000;
    demoPo().deliveryName = "Main store";
    for (auto &s : backend.tenant().suppliers)
        if (s.supplierUid == "dev-supplier-1") {
            s.phone.clear();
            s.email.clear();
            s.address = "Storgata 1";
            s.postalCode = "0155";
            s.city = "Oslo";
        }
    ASSERT_TRUE(open(poUid, View::finished));
    auto *row = dialog->findChild<PurchaseOrderDialogInfoRowWidget *>();
    ASSERT_TRUE(row);
    auto *supplier = row->findChild<QWidget *>("supplierAddress");
    auto *delivery = row->findChild<QWidget *>("deliveryAddress");
    ASSERT_TRUE(supplier && delivery);
    EXPECT_FALSE(supplier->findChild<QLabel *>("addressPhone"));
    EXPECT_FALSE(supplier->findChild<QLabel *>("addressEmail"));
    EXPECT_EQ(supplier->findChild<QLabel *>("addressPostalCity")->text(), "0155 Oslo");
    ASSERT_TRUE(delivery->findChild<QLabel *>("addressMissing"));
    EXPECT_EQ(delivery->findChild<QLabel *>("addressMissing")->text(), "Missing address");
    EXPECT_EQ(delivery->findChild<QLabel *>("addressPostalCity")->text(), "");
    const qint64 goods = cubit().state().purchaseOrder.data->totalCost() - 1000;
    EXPECT_EQ(row->amountLines(), (QStringList{"Total excl. freight: " + toPrice(goods).displayableRaw(),
                                               "Freight cost: 10",
                                               "Total (NOK): " + toPrice(goods + 1000).displayableRaw()}));
    dismissAll();

    // The demo order in Swedish kronor: five lines, the last in the device's currency.
    ASSERT_TRUE(open("dev-po-1010", View::active));
    row = dialog->findChild<PurchaseOrderDialogInfoRowWidget *>();
    ASSERT_TRUE(row);
    const PurchaseOrder po = *cubit().state().purchaseOrder.data;
    EXPECT_EQ(row->amountLines(), (QStringList{"Currency: SEK", "Total excl. freight: " + toPrice(po.totalCost()).displayableRaw(),
                                               "Freight cost: 0", "Total (SEK): " + toPrice(po.totalCost()).displayableRaw(),
                                               "Total (NOK): " + toPrice(po.totalCost() * 1085 / 100).displayableRaw()}));
}

TEST_F(PurchaseOrderDialogTest, FinishedTableColumnsHistoryAndCurrency) {
    setStatus(ApiStatus::received);
    demoPo().discountRate = 1000;
    api::PurchaseOrderItemResponseSchema &a = receivedLine("A", 500, 2);
    a.supplierSku = "SUP-A";
    addPoLine("B", "Not come", 200, 0);
    ASSERT_TRUE(open(poUid, View::finished));
    auto *finished = qobject_cast<PurchaseOrderDialogBodyStatusFinishedWidget *>(body());
    ASSERT_TRUE(finished && finished->table());
    const QStringList plain{"", "Item code", "Name", "Purchase price", "Cost price", "Supl. item code", "Ordered", "Received",
                            "History"};
    EXPECT_EQ(finished->table()->headerTexts(), plain);
    auto *rowA = dialog->findChild<GlobalTableRowWidget *>("finishedRow_A");
    ASSERT_TRUE(rowA);
    QStringList cells;
    for (const GlobalTableCell &c : rowA->cells())
        cells << (qobject_cast<QLabel *>(c.content) ? qobject_cast<QLabel *>(c.content)->text() : QString("·"));
    const PurchaseOrderItem lineA = cubit().state().purchaseOrder.data->items[0];
    EXPECT_EQ(cells, (QStringList{"·", "SKU-A", "Product A", toPrice(lineA.unitPrice).displayable(),
                                  toPrice(lineA.unitCost).displayable(), "SUP-A", "5", "5", "·"}));
    saveScreenshot(window.get(), "purchase_order_finished_view");

    keyTap(input(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(waitForState([](const auto &s) { return s.showDetailedAmounts; }));
    ASSERT_TRUE(finished->table());
    QStringList detailed = plain;
    detailed.insert(4, "Discount");
    detailed.insert(5, "Freight cost");
    EXPECT_EQ(finished->table()->headerTexts(), detailed);
    rowA = dialog->findChild<GlobalTableRowWidget *>("finishedRow_A");
    EXPECT_EQ(qobject_cast<QLabel *>(rowA->cells()[4].content)->text(), "10%");
    saveScreenshot(window.get(), "purchase_order_finished_view_details");

    // The history of a received line opens; the other's is inert.
    QWidget *inert = finished->table()->historyCell("B");
    ASSERT_TRUE(inert);
    EXPECT_FALSE(inert->findChild<GlobalCountBubbleWidget *>());
    QWidget *history = finished->table()->historyCell("A");
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->findChild<GlobalCountBubbleWidget *>());
    EXPECT_EQ(history->findChild<GlobalCountBubbleWidget *>()->text(), "2");
    clickOn(history);
    Route *opened = waitForRoute(PurchaseOrderReceivementHistoryDialog::routeName);
    ASSERT_TRUE(opened);
    auto *title = opened->findChild<QLabel *>("receivementHistoryTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(labelPlainText(title), "Goods receipt history: Product A");
    opened->dismiss();
    settle();
    clickOn(inert);
    settle();
    EXPECT_EQ(topRoute()->name(), PurchaseOrderDialog::routeName);
    keyTap(input(), Qt::Key_Escape);
    std::optional<PurchaseOrderDialogResult> r = result();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (PurchaseOrderDialogResult{true, std::nullopt}));

    // A foreign currency: only the cost price says which.
    demoPo().currency = {"SEK", 1085};
    ASSERT_TRUE(open(poUid, View::finished));
    finished = qobject_cast<PurchaseOrderDialogBodyStatusFinishedWidget *>(body());
    ASSERT_TRUE(finished && finished->table());
    EXPECT_EQ(finished->table()->headerTexts()[3], "Purchase price");
    EXPECT_EQ(finished->table()->headerTexts()[4], "Cost price (SEK)");
}

// --- shared controls

TEST(PurchaseOrderStatusChipTest, ColoursOfEveryStatusInBothThemes) {
    using S = PurchaseOrderStatusENUM;
    struct Case {
        S status;
        QRgb text, background, classicText, classicBackground;
    };
    const QRgb computedPartially = calculateColorFromString("partiallyReceived").rgba();
    const QRgb computedSent = calculateColorFromString("sentToSupplier").rgba();
    const QRgb computedTransit = calculateColorFromString("inTransit").rgba();
    const QRgb computedUnknown = calculateColorFromString("unknown").rgba();
    const QRgb white = 0xFFFFFFFF;
    const Case cases[] = {
        {S::unknown, white, computedUnknown, white, computedUnknown},
        {S::new_, 0xFF686868, 0xFFE6EBF1, white, 0xFF4D7EDB},
        {S::partiallyReceived, white, computedPartially, white, computedPartially},
        {S::received, 0xFF066F2C, 0xFFDAF1E2, 0xFF066F2C, 0xFF089F3F},
        {S::sentToSupplier, white, computedSent, white, computedSent},
        {S::inTransit, white, computedTransit, white, computedTransit},
        {S::closed, 0xFF9C5302, 0xFFFCD7AE, 0xFF9C5302, 0xFFFCD7AE},
        {S::cancelledBySupplier, 0xFFC20A0A, 0xFFF8DDD7, 0xFFC20A0A, 0xFFF8DDD7},
    };
    for (const bool classic : {false, true}) {
        setColorThemeReader([classic]() -> const ColorTheme & {
            return classic ? ColorTheme::quelanClassic() : ColorTheme::teskalDefault();
        });
        for (const Case &c : cases) {
            const PurchaseOrderStatusChip::Colors colors = PurchaseOrderStatusChip::colorsOf(c.status);
            EXPECT_EQ(colors.text.rgba(), classic ? c.classicText : c.text) << int(c.status) << classic;
            EXPECT_EQ(colors.background.rgba(), classic ? c.classicBackground : c.background) << int(c.status) << classic;
        }
    }
    setColorThemeReader([]() -> const ColorTheme & { return ColorTheme::teskalDefault(); });
    LocalizationScope english{Locale("en")};
    std::unique_ptr<GlobalChipWidget> unknown(PurchaseOrderStatusChip::create(S::unknown));
    EXPECT_EQ(unknown->findChild<QLabel *>()->text(), "Unknown");
    EXPECT_EQ(unknown->fillColor().rgba(), computedUnknown);
    // The computed colours are not all the same one.
    EXPECT_NE(computedPartially, computedSent);
}

TEST(PurchaseOrderDeliveryInfoTest, FromStoreAddressCopyAndMatch) {
    EXPECT_EQ(PurchaseOrderDeliveryInfo::fromStoreAddress(std::nullopt), (PurchaseOrderDeliveryInfo{"", "", "", ""}));
    StoreAddress a;
    a.companyName = "Shop AS";
    a.address = "Gata 1";
    a.city = "Oslo";
    a.postalCode = "0150";
    const PurchaseOrderDeliveryInfo info = PurchaseOrderDeliveryInfo::fromStoreAddress(a);
    EXPECT_EQ(info, (PurchaseOrderDeliveryInfo{"Shop AS", "Gata 1", "Oslo", "0150"}));
    EXPECT_TRUE(info.matchesStoreAddress(a));
    EXPECT_FALSE(info.copyWith("shop AS").matchesStoreAddress(a));
    EXPECT_FALSE(info.copyWith(std::nullopt, "Gata 1 ").matchesStoreAddress(a));
    EXPECT_EQ(info.copyWith(std::nullopt, std::nullopt, "Bergen"), (PurchaseOrderDeliveryInfo{"Shop AS", "Gata 1", "Bergen", "0150"}));
    Store store;
    store.name = "Main";
    store.address = "Vei 2";
    store.city = "Bergen";
    store.postalCode = "5003";
    EXPECT_EQ(PurchaseOrderDeliveryInfo::fromStore(store), (PurchaseOrderDeliveryInfo{"Main", "Vei 2", "Bergen", "5003"}));
}

TEST_F(PurchaseOrderDialogTest, AddressSelectionShowsTheManualFieldsAndTakesDigitsInThePostalCode) {
    auto *page = host->page();
    QList<PurchaseOrderDeliveryInfo> reported;
    FocusNode companyNode;
    PurchaseOrderAddressSelectionArgs args;
    args.deliveryInfo = {"Shop AS", "", "", ""};
    args.onDeliveryInfoChanged = [&](const PurchaseOrderDeliveryInfo &i) { reported << i; };
    args.companyNameFocusNode = &companyNode;
    auto *manual = new PurchaseOrderAddressSelectionWidget(args, page);
    manual->setGeometry(20, 20, 600, 400);
    manual->show();
    settle();
    EXPECT_FALSE(manual->deliveryDropdown());
    ASSERT_TRUE(manual->companyNameField() && manual->postalCodeField());
    EXPECT_EQ(manual->companyNameField()->text(), "Shop AS");
    manual->postalCodeField()->lineEdit()->setFocus();
    typeText(input(), "01a5");
    settle();
    EXPECT_EQ(manual->postalCodeField()->text(), "015");
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.last(), (PurchaseOrderDeliveryInfo{"Shop AS", "", "", "015"}));
    saveScreenshot(window.get(), "purchase_order_address_selection_manual");
    delete manual;

    // With delivery addresses and one chosen, the fields are hidden; choosing "Manually enter
    // address" reports none and puts the focus in the company name after the next frame.
    StoreAddress a;
    a.storeAddressUid = "addr-1";
    a.companyName = "Warehouse AS";
    a.address = "Lager 3";
    std::optional<std::optional<StoreAddress>> chosen;
    args.deliveryAddresses = {a};
    args.invoiceAddresses = {a};
    args.selectedDeliveryAddress = a;
    args.onDeliveryAddressChanged = [&](const std::optional<StoreAddress> &x) { chosen = x; };
    auto *picked = new PurchaseOrderAddressSelectionWidget(args, page);
    picked->setGeometry(20, 20, 600, 400);
    picked->show();
    settle();
    EXPECT_TRUE(picked->deliveryDropdown());
    EXPECT_TRUE(picked->invoiceDropdown());
    EXPECT_FALSE(picked->companyNameField());
    saveScreenshot(window.get(), "purchase_order_address_selection_addresses");
    delete picked;

    args.selectedDeliveryAddress.reset();
    auto *none = new PurchaseOrderAddressSelectionWidget(args, page);
    none->setGeometry(20, 20, 600, 400);
    none->show();
    settle();
    ASSERT_TRUE(none->companyNameField());
    GlobalDropDownButtonCore *dropdown = dynamic_cast<GlobalDropDownButtonCore *>(none->deliveryDropdown());
    if (!dropdown) dropdown = none->deliveryDropdown()->findChild<GlobalDropDownButtonCore *>();
    ASSERT_TRUE(dropdown);
    ASSERT_TRUE(chooseDropDownRow(dropdown, "Manually enter address"));
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(*chosen);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), none->companyNameField()->focusNode());
    delete none;
}

} // namespace
} // namespace palvik::test
