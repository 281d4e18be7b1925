// The active purchase order body by keys on the window over the stand-in: the lines table in the
// dialog, the primary action with the freight question and the continue steps, receiving through
// the confirmed deliveries, the reservations and the follow-up options, "Add products" (the
// search rows, the supplier switch, the product checks and the edit-or-add question, the paste),
// the delivery confirmation button and the reserve-after date dialog.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/rich_text_builder.h"
#include "core/user_manager.h"
#include "l10n/locale_formatting.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "data/models/auth/tenant_user.h"
#include "core/focus/focus_node.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_active_continue_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_focus_manager.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/change_reserve_after_date_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/delivery_confirmation_button.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_items_table_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_dialog_body_status_active_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/send_to_supplier_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_created_options_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_cubit.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_list_dialog.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_cubit.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_dialog.h"
#include "features/products/search/store_product_search_view.h"
#include "receivement_screens_fixture.h"

#include <QLabel>
#include <QLineEdit>

namespace palvik::test {
namespace {

using View = PurchaseOrderDialog::View;
using ApiStatus = api::PurchaseOrderStatusENUM;
using Json = nlohmann::json;

QCoro::Task<std::optional<bool>> answered(std::optional<bool> answer) { co_return answer; }
QCoro::Task<std::optional<QList<ParsedPurchaseOrderItemTableData>>>
pastedRows(std::optional<QList<ParsedPurchaseOrderItemTableData>> rows) {
    co_return rows;
}

class ActiveBodyTest : public ReceivementScreensFixture {
protected:
    // What the add product form was opened with: the product and the line being edited.
    struct FormCall {
        QString productUid;
        std::optional<QString> lineUid;
        bool operator==(const FormCall &) const = default;
    };

    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        signInWithRole(TenantRoleENUM::access);
        PurchaseOrderActiveBodyOpeners fakes;
        fakes.addProductForm = [this](QWidget *, PurchaseOrderOpenCubit *, StoreProduct product,
                                      std::optional<PurchaseOrderItem> item) {
            forms << FormCall{product.productUid, item ? std::optional<QString>(item->purchaseOrderItemUid) : std::nullopt};
            return answered(std::nullopt);
        };
        fakes.magicPaste = [this](QWidget *, QString storeUid, QString supplierUid) {
            pastes << storeUid + u'|' + supplierUid;
            return pastedRows(pasteAnswer);
        };
        setPurchaseOrderActiveBodyOpeners(std::move(fakes));
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        if (running) EXPECT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
        running.reset();
        settle();
        setPurchaseOrderActiveBodyOpeners({});
        ReceivementScreensFixture::TearDown();
    }

    PurchaseOrderDialog *open() {
        backend.server().clearRequests();
        running = PurchaseOrderDialog::open(host->page(), poUid, backend.script().storeUid);
        if (!waitForRoute(PurchaseOrderDialog::routeName)) return nullptr;
        dialog = qobject_cast<PurchaseOrderDialog *>(topRoute()->content());
        if (!dialog || !QTest::qWaitFor([&] { return dialog->view() == View::active && cubit().state().supplier.data; }, 5000))
            return nullptr;
        settle();
        backend.server().clearRequests();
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
    void dismissAndReopen() {
        dismissAll();
        ASSERT_TRUE(open());
    }
    PurchaseOrderDialogBodyStatusActiveWidget *body() const {
        return dialog ? qobject_cast<PurchaseOrderDialogBodyStatusActiveWidget *>(dialog->content()) : nullptr;
    }
    StoreProduct product(int n) { return StoreProduct::fromTeskalCore(backend.tenant().products[n].record); }
    bool topIs(const QString &name) const { return topRoute() && topRoute()->isPending() && topRoute()->name() == name; }
    void closeTop() {
        if (Route *r = topRoute()) r->dismiss();
        settle();
    }
    void tap(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        keyTap(input(), key, mods);
        settle();
    }
    QStringList writes() const {
        QStringList out;
        for (const QString &l : requestLines())
            if (!l.startsWith("GET")) out << l;
        return out;
    }
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &pathPart) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.contains(pathPart)) out << r;
        return out;
    }
    static Json bodyOf(const devbackend::BackendRequest &r) { return Json::parse(r.body.toStdString()); }
    bool textShown(QWidget *in, const QString &text) const {
        for (QLabel *l : in->findChildren<QLabel *>())
            if (l->isVisibleTo(in) && labelPlainText(l) == text) return true;
        return false;
    }
    GlobalListItem *productRow(const QString &productUid) const {
        for (auto *row : window->findChildren<GlobalListItem *>(QStringLiteral("purchaseOrderProductRow")))
            if (row->property("productUid").toString() == productUid) return row;
        return nullptr;
    }
    // A receivement of the purchase order made through the client's repository.
    Receivement seedReceivement(ReceivementStatusENUM status, const QString &line, qint64 quantity) {
        Repositories &r = scope->repositories();
        ReceivementCreate create;
        create.items = {{line, quantity, std::nullopt, std::nullopt, {}}};
        create.purchaseOrderUid = poUid;
        create.status = status;
        create.warehouseUid = backend.tenant().warehouses.first().uid;
        create.supplierOrderReference = "SUP-" + QString::number(backend.tenant().receivements.size() + 1);
        return runTask(r.receivementRepository().createReceivement(create, backend.script().storeUid,
                                                                    backend.script().tenantUid));
    }
    GlobalButtonBody *confirmationFace() const {
        auto *button = dialog->findChild<DeliveryConfirmationButton *>();
        return button ? button->button() : nullptr;
    }
    bool confirmationShown() const {
        QWidget *slot = dialog->findChild<QWidget *>("deliveryConfirmationSlot");
        return slot && slot->isVisibleTo(dialog) && confirmationFace() && confirmationFace()->isVisibleTo(dialog);
    }

    QPointer<PurchaseOrderDialog> dialog;
    std::optional<QCoro::Task<std::optional<PurchaseOrderDialogResult>>> running;
    QList<FormCall> forms;
    QStringList pastes;
    std::optional<QList<ParsedPurchaseOrderItemTableData>> pasteAnswer;
};

TEST_F(ActiveBodyTest, TheBodyShowsTheLinesTableAndAddProductsHoldsTheMainAction) {
    demoPo().status = ApiStatus::new_;
    addPoLine("A", "Kettle", 500);
    addPoLine("B", "Mug", 200);
    ASSERT_TRUE(open());
    ASSERT_TRUE(body() && body()->table());
    EXPECT_EQ(body()->table()->rows().size(), 2);
    ASSERT_TRUE(body()->addProductButton());
    EXPECT_EQ(dialog->focusManager()->mainActionWidget(), body()->addProductButton()->button());
    EXPECT_EQ(body()->addProductButton()->button()->label(), "Add products");
    QStringList entries;
    for (const GlobalButtonOptionsItem &item : body()->addProductButton()->button()->items()) entries << item.label;
    EXPECT_EQ(entries, (QStringList{"Search", "Scan", "From spreadsheet"}));

    // A changed line keeps the table (and its rows): it follows the lines itself.
    PurchaseOrderActiveItemsTableWidget *table = body()->table();
    runTask(cubit().onNewUpdateItemSupplierSku("B", "S-B"));
    settle();
    EXPECT_EQ(body()->table(), table);

    // Closing returns refresh without a purchase order.
    tap(Qt::Key_Escape);
    const std::optional<PurchaseOrderDialogResult> r = result();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->refresh);
    EXPECT_FALSE(r->purchaseOrder);
}

TEST_F(ActiveBodyTest, TheFreightQuestionComesFirstStaysAfterAFailureAndEitherAnswerGoesOnToSelect) {
    demoPo().status = ApiStatus::new_;
    // 1 000,00 of goods; the supplier's 5,5 % freight makes 55,00, and the order has none.
    addPoLine("A", "Kettle", 1000).totalLinePrice = 100000;
    ASSERT_TRUE(open());
    ASSERT_TRUE(cubit().state().canRecalculateFreightFromSupplierFreightPercentage());
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderDialogBodyStatusActiveWidget::recalculateFreightRouteName));
    auto *question = qobject_cast<GlobalConfirmDialog *>(topRoute()->content());
    ASSERT_TRUE(question);
    EXPECT_TRUE(textShown(question, "You have made changes that can affect the calculated freight cost.\n\n"
                                    "Do you want to recalculate the freight?"));
    EXPECT_EQ(QApplication::focusWidget(), question->confirmButton());
    EXPECT_EQ(question->confirmButton()->label(), "Yes");
    saveScreenshot(window.get(), "purchase_order_freight_question");

    // A failed recalculation keeps the question.
    const QString poPath = "/purchase-orders/" + QString(poUid);
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/purchase-orders/{po}", 500, "ErrInternal", "Freight is down");
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Freight is down"; }, 5000));
    settle();
    EXPECT_TRUE(topIs(PurchaseOrderDialogBodyStatusActiveWidget::recalculateFreightRouteName));

    backend.server().clearRequests();
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderActiveContinueDialog::routeName));
    const auto puts = requestsTo("PUT", poPath);
    ASSERT_EQ(puts.size(), 1) << writes().join("\n").toStdString();
    EXPECT_TRUE(puts.first().path.endsWith(poPath));
    EXPECT_EQ(bodyOf(puts.first()), Json({{"freight", 5500}, {"supplierUid", "dev-supplier-1"}}));
    closeTop();

    // No: straight on to the continue dialog, nothing written.
    dismissAndReopen();
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderDialogBodyStatusActiveWidget::recalculateFreightRouteName));
    tap(Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(PurchaseOrderActiveContinueDialog::routeName));
    EXPECT_TRUE(writes().isEmpty()) << writes().join("\n").toStdString();
}

TEST_F(ActiveBodyTest, ContinueStepsSendNothingWhenCancelledAndSetAsReceivedAsksFirst) {
    // Without lines a new order has no primary action: Ctrl+Enter opens nothing.
    demoPo().status = ApiStatus::new_;
    ASSERT_TRUE(open());
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(topIs(PurchaseOrderDialog::routeName));
    dismissAll();

    addPoLine("A", "Kettle", 500);
    ASSERT_TRUE(open());
    // Send to supplier, cancelled: no status change, no e-mail.
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderActiveContinueDialog::routeName));
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("SendToSupplierDialog"));
    tap(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderDialog::routeName); }, 3000));
    // Direct receivement, closed without receiving: the purchase order is not read again.
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderActiveContinueDialog::routeName));
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(PurchaseOrderReceivementDialog::routeName));
    auto *receiving = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
    ASSERT_TRUE(receiving && QTest::qWaitFor([&] { return receiving->workingArea(); }, 5000));
    settle();
    EXPECT_TRUE(writes().isEmpty()) << writes().join("\n").toStdString();
    backend.server().clearRequests();
    closeTop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderDialog::routeName); }, 3000));
    settle();
    EXPECT_TRUE(backend.requests().isEmpty()) << requestLines().join("\n").toStdString();
    dismissAll();

    // Partly received with goods in: "Set as received?" and its confirmation sends the status.
    demoPo().status = ApiStatus::partiallyReceived;
    demoPo().items.clear();
    addPoLine("A", "Kettle", 500, 200);
    seedReceivement(ReceivementStatusENUM::received, "A", 200);
    ASSERT_TRUE(open());
    ASSERT_EQ(cubit().state().primaryAction(), PurchaseOrderPrimaryActionENUM::continue_);
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderActiveContinueDialog::routeName));
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("GlobalConfirmDialog"));
    auto *ask = qobject_cast<GlobalConfirmDialog *>(topRoute()->content());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->args().title, std::optional<QString>("Set as received?"));
    tap(Qt::Key_Escape);
    EXPECT_TRUE(writes().isEmpty()) << writes().join("\n").toStdString();
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderActiveContinueDialog::routeName));
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("GlobalConfirmDialog"));
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().isEmpty(); }, 5000));
    settle();
    EXPECT_EQ(demoPo().status, ApiStatus::received) << writes().join("\n").toStdString();
}

TEST_F(ActiveBodyTest, ReceivingIntoAConfirmedDeliveryHandlesTheReservationsAndTheOptionsCloseTheDialog) {
    demoPo().status = ApiStatus::sentToSupplier;
    addPoLine("A", "Kettle", 300);
    addPoLine("B", "Mug", 200);
    reserve("A", "2001", 100);
    const Receivement first = seedReceivement(ReceivementStatusENUM::confirmed, "A", 300);
    seedReceivement(ReceivementStatusENUM::confirmed, "B", 200);
    ASSERT_TRUE(open());
    ASSERT_EQ(cubit().state().confirmedReceivementsCount(), 2);

    // A closed list opens nothing.
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderReceivementListDialog::routeName));
    tap(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderDialog::routeName); }, 3000));
    settle();
    EXPECT_TRUE(requestsTo("GET", "/receivements/").isEmpty());

    // Picking the first opens the receivement on its uid.
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(PurchaseOrderReceivementListDialog::routeName));
    const QList<ReceivementListTileWidget *> tiles = topRoute()->content()->findChildren<ReceivementListTileWidget *>();
    ASSERT_EQ(tiles.size(), 2);
    tiles.first()->setFocus(Qt::TabFocusReason);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(PurchaseOrderReceivementDialog::routeName));
    auto *receiving = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
    ASSERT_TRUE(receiving);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiving->workingArea(); }, 5000));
    EXPECT_FALSE(requestsTo("GET", "/receivements/" + first.receivementUid).isEmpty());
    clock.advance(50);
    settle();
    PurchaseOrderReceivementCubit *receivementCubit = nullptr;
    for (QObject *o : receiving->children())
        if (auto *c = dynamic_cast<PurchaseOrderReceivementCubit *>(o)) receivementCubit = c;
    ASSERT_TRUE(receivementCubit);
    if (!receivementCubit->state().selectedWarehouse && !receivementCubit->state().warehouses.isEmpty())
        receivementCubit->onWarehouseChanged(receivementCubit->state().warehouses.first());
    // The confirmed quantities are taken as they stand.
    ASSERT_EQ(receivementCubit->state().getItem("A")->inputDetails.quantity, 300);
    receiving->focusManager()->getItemFocusNode("A")->requestFocus();
    settle();
    tap(Qt::Key_Return, Qt::ControlModifier);

    // The reserved line is in: the reservations with the three actions ticked, then the options.
    ASSERT_TRUE(waitForRoute(PurchaseOrderReservationsDialog::routeName)) << requestLines().join("\n").toStdString();
    auto *reservations = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
    ASSERT_TRUE(reservations);
    PurchaseOrderReservationsCubit *reservationsCubit = nullptr;
    for (QObject *o : reservations->children())
        if (auto *c = dynamic_cast<PurchaseOrderReservationsCubit *>(o)) reservationsCubit = c;
    ASSERT_TRUE(reservationsCubit);
    using Type = PurchaseOrderReservationsActionTypeENUM;
    EXPECT_EQ(reservationsCubit->state().selectedActionTypes,
              (QList<Type>{Type::notifyCustomer, Type::printPickupLabels, Type::readyToBeDeliveredOut}));
    closeTop();
    ASSERT_TRUE(waitForRoute(PurchaseOrderReceivementCreatedOptionsDialog::routeName));
    EXPECT_EQ(cubit().state().purchaseOrder.value().items.first().quantityReceived, 300);
    auto *close = qobject_cast<GlobalButtonBody *>(topRoute()->content()->findChild<QWidget *>("closeReceivementOptions"));
    ASSERT_TRUE(close);
    clickOn(close);
    const std::optional<PurchaseOrderDialogResult> r = result();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->refresh);
    EXPECT_FALSE(r->purchaseOrder);
}

TEST_F(ActiveBodyTest, SearchRowsShowWhatIsOnOrderAndRefusedAndTheSupplierSwitchFilters) {
    demoPo().status = ApiStatus::new_;
    addPoLine("A", "Filter coffee", 250).productUid = product(0).productUid;
    backend.tenant().products[1].record.allowPurchase = false;
    ASSERT_TRUE(open());
    clickOn(body()->addProductButton()->button());
    ASSERT_TRUE(waitForRoute("GlobalPopover"));
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("StoreProductSearchDialog"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return productRow(product(0).productUid) && productRow(product(1).productUid); }, 5000));
    settle();

    GlobalListItem *onOrder = productRow(product(0).productUid);
    auto *count = onOrder->findChild<QLabel *>("onOrderCount");
    ASSERT_TRUE(count);
    EXPECT_TRUE(count->isVisibleTo(onOrder));
    EXPECT_EQ(count->text(), "2x");
    EXPECT_EQ(onOrder->findChild<QLabel *>("onOrderText")->text(), "on order");
    EXPECT_FALSE(onOrder->findChild<QWidget *>("purchaseOrderPurchaseNotAllowedChip"));
    ASSERT_FALSE(onOrder->actionWidgets().empty());
    EXPECT_FALSE(onOrder->actionWidgets().front()->args().disabled);

    GlobalListItem *refused = productRow(product(1).productUid);
    EXPECT_FALSE(refused->findChild<QWidget *>("purchaseOrderOnOrderChip")->isVisibleTo(refused));
    ASSERT_TRUE(refused->findChild<QWidget *>("purchaseOrderPurchaseNotAllowedChip"));
    EXPECT_TRUE(textShown(refused, "Purchase not allowed"));
    ASSERT_FALSE(refused->actionWidgets().empty());
    EXPECT_TRUE(refused->actionWidgets().front()->args().disabled);
    // Its key does nothing either.
    refused->setFocus(Qt::TabFocusReason);
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(forms.isEmpty());
    saveScreenshot(window.get(), "purchase_order_add_product_search_rows");

    // The switch starts on with the purchase order's supplier; off searches every product.
    const auto searches = [&] { return requestsTo("POST", "/products/search"); };
    ASSERT_FALSE(searches().isEmpty());
    EXPECT_EQ(bodyOf(searches().last()).value("supplierUid", Json()), Json("dev-supplier-1"));
    QWidget *supplierSwitch = window->findChild<QWidget *>("purchaseOrderOnlyFromSupplierSwitch");
    ASSERT_TRUE(supplierSwitch);
    EXPECT_TRUE(textShown(supplierSwitch, "Only from Supplier AS"));
    auto *toggle = supplierSwitch->findChild<GlobalTouchSwitchWidget *>();
    ASSERT_TRUE(toggle && toggle->value());
    const qsizetype before = searches().size();
    clickOn(toggle);
    ASSERT_TRUE(QTest::qWaitFor([&] { clock.advance(100); return searches().size() > before; }, 5000));
    EXPECT_EQ(bodyOf(searches().last()).value("supplierUid", Json()), Json());
    toggle = supplierSwitch->findChild<GlobalTouchSwitchWidget *>();
    EXPECT_FALSE(toggle->value());
    const qsizetype off = searches().size();
    clickOn(toggle);
    ASSERT_TRUE(QTest::qWaitFor([&] { clock.advance(100); return searches().size() > off; }, 5000));
    EXPECT_EQ(bodyOf(searches().last()).value("supplierUid", Json()), Json("dev-supplier-1"));

    // The add action of a row, by its key: the product on no line opens the form for a new line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return productRow(product(2).productUid); }, 5000));
    productRow(product(2).productUid)->setFocus(Qt::TabFocusReason);
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !forms.isEmpty(); }, 3000));
    EXPECT_EQ(forms, (QList<FormCall>{{product(2).productUid, std::nullopt}}));
}

TEST_F(ActiveBodyTest, TheSameProductOnALineWithoutANoteAsksWhetherToEditItAndTheChecksStopRefusedProducts) {
    demoPo().status = ApiStatus::new_;
    auto &line = addPoLine("A", "Espresso beans", 100);
    line.productUid = product(1).productUid;
    ASSERT_TRUE(open());
    const PurchaseOrderItem existing = *cubit().state().purchaseOrder.value().getItem(product(1).productUid);
    QPointer<PurchaseOrderOpenCubit> holder(&cubit());
    const auto add = [&](StoreProduct p, std::optional<PurchaseOrderItem> on) {
        keep(PurchaseOrderActiveAddProductButton::addFromSearchRow(host->page(), holder, std::move(p), std::move(on)));
        settle();
    };
    struct Case {
        const char *name;
        std::function<void()> answer;
        std::optional<QString> edited;
    };
    const QList<Case> cases{
        {"edit", [&] { tap(Qt::Key_Return, Qt::ControlModifier); }, QString("A")},
        {"add", [&] { clickOn(qobject_cast<GlobalConfirmDialog *>(topRoute()->content())->extraOptionButton()); }, std::nullopt},
        {"cancel", [&] { tap(Qt::Key_Escape); }, std::nullopt},
    };
    for (const Case &c : cases) {
        forms.clear();
        add(product(1), existing);
        ASSERT_TRUE(waitForRoute("GlobalConfirmDialog")) << c.name;
        auto *ask = qobject_cast<GlobalConfirmDialog *>(topRoute()->content());
        ASSERT_TRUE(ask && ask->extraOptionButton()) << c.name;
        EXPECT_EQ(ask->args().title,
                  std::optional<QString>("Espresso beans is already added. Do you want to edit the existing or add a new one?"));
        c.answer();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !forms.isEmpty(); }, 3000)) << c.name;
        EXPECT_EQ(forms, (QList<FormCall>{{product(1).productUid, c.edited}})) << c.name;
    }

    // A line with a note is never offered: the form for a new line at once.
    forms.clear();
    PurchaseOrderItem noted = existing;
    noted.note = "Customer order 2001";
    add(product(1), noted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !forms.isEmpty(); }, 3000));
    EXPECT_EQ(forms, (QList<FormCall>{{product(1).productUid, std::nullopt}}));
    EXPECT_TRUE(topIs(PurchaseOrderDialog::routeName));

    // A configurable product without variants shows only its notice.
    forms.clear();
    StoreProduct configurable = product(3);
    configurable.productType = ProductTypeENUM::configurable;
    configurable.variantProductUids.clear();
    add(configurable, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && !topIs(PurchaseOrderDialog::routeName); }, 3000));
    closeTop();
    // Internal information: dismissed stops, continued goes on.
    StoreProduct informed = product(3);
    informed.internalInfo = "Order in pairs";
    add(informed, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && !topIs(PurchaseOrderDialog::routeName); }, 3000));
    EXPECT_TRUE(textShown(topRoute()->content(), "Order in pairs"));
    closeTop();
    settle();
    EXPECT_TRUE(forms.isEmpty());
    add(informed, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && !topIs(PurchaseOrderDialog::routeName); }, 3000));
    // "Continue" has the focus.
    tap(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !forms.isEmpty(); }, 3000));
    EXPECT_EQ(forms, (QList<FormCall>{{product(3).productUid, std::nullopt}}));
}

TEST_F(ActiveBodyTest, FromSpreadsheetHandsTheStoreAndSupplierToThePasteAndAddsTheRowsItReturns) {
    demoPo().status = ApiStatus::new_;
    ASSERT_TRUE(open());
    ParsedPurchaseOrderItemTableData row;
    row.productUid = product(0).productUid;
    row.supplierSku = "SUP-101";
    row.quantity = 3;
    row.unitPrice = 4500;
    pasteAnswer = QList<ParsedPurchaseOrderItemTableData>{row};
    clickOn(body()->addProductButton()->button());
    ASSERT_TRUE(waitForRoute("GlobalPopover"));
    tap(Qt::Key_Down);
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pastes.isEmpty(); }, 3000));
    EXPECT_EQ(pastes, QStringList{QString(backend.script().storeUid) + "|dev-supplier-1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit().state().purchaseOrder.value().items.size() == 1; }, 5000))
        << writes().join("\n").toStdString();
    EXPECT_EQ(cubit().state().purchaseOrder.value().items.first().productUid, product(0).productUid);
    EXPECT_EQ(cubit().state().purchaseOrder.value().items.first().quantityOrdered, 300);

    // Nothing returned: nothing written.
    pasteAnswer.reset();
    backend.server().clearRequests();
    pastes.clear();
    clickOn(body()->addProductButton()->button());
    ASSERT_TRUE(waitForRoute("GlobalPopover"));
    tap(Qt::Key_Down);
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pastes.isEmpty(); }, 3000));
    settle();
    EXPECT_TRUE(writes().isEmpty()) << writes().join("\n").toStdString();
}

TEST_F(ActiveBodyTest, TheDeliveryConfirmationButtonHidesWhenAllIsInAndListsTheConfirmedDeliveries) {
    // Sent, nothing confirmed yet: "Create confirmation" opens a new confirmation.
    demoPo().status = ApiStatus::sentToSupplier;
    addPoLine("A", "Kettle", 300);
    ASSERT_TRUE(open());
    ASSERT_TRUE(confirmationShown());
    EXPECT_EQ(confirmationFace()->label(), "Create confirmation");
    confirmationFace()->setFocus(Qt::TabFocusReason);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(PurchaseOrderReceivementDialog::routeName));
    closeTop();
    dismissAll();

    // Everything received and nothing confirmed: no button.
    demoPo().status = ApiStatus::partiallyReceived;
    demoPo().items.clear();
    addPoLine("A", "Kettle", 300, 300);
    ASSERT_TRUE(open());
    EXPECT_FALSE(confirmationShown());
    dismissAll();

    // Two confirmed: their count, all received or not, and Enter lists them.
    seedReceivement(ReceivementStatusENUM::confirmed, "A", 100);
    seedReceivement(ReceivementStatusENUM::confirmed, "A", 200);
    ASSERT_TRUE(open());
    ASSERT_TRUE(confirmationShown());
    EXPECT_EQ(confirmationFace()->label(), "Confirmed deliveries (2)");
    confirmationFace()->setFocus(Qt::TabFocusReason);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(PurchaseOrderReceivementListDialog::routeName));
    EXPECT_EQ(topRoute()->content()->findChildren<ReceivementListTileWidget *>().size(), 2);
    tap(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderDialog::routeName); }, 3000));
}

TEST_F(ActiveBodyTest, TheReserveAfterDateStartsOnNowAndARequiredDateIsChecked) {
    const DateTime now = clock.now();
    std::optional<std::optional<DateTime>> chosen;
    const auto openDate = [&](std::optional<DateTime> given) {
        chosen.reset();
        keep([](QWidget *from, std::optional<DateTime> d, std::optional<std::optional<DateTime>> *out) -> QCoro::Task<> {
            *out = co_await ChangeReserveAfterDateDialog::open(from, d);
        }(host->page(), given, &chosen));
        EXPECT_TRUE(waitForRoute(ChangeReserveAfterDateDialog::routeName));
        return qobject_cast<ChangeReserveAfterDateDialog *>(topRoute()->content());
    };
    ChangeReserveAfterDateDialog *d = openDate(std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->args().title, std::optional<QString>("Allow reservations after date"));
    EXPECT_EQ(d->dateField()->valueText(), formatDate(now));
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.has_value(); }, 3000));
    ASSERT_TRUE(*chosen);
    EXPECT_TRUE(**chosen == now);

    // Cleared: the field's required message, and the dialog stays.
    d = openDate(*DateTime::fromFields({2027, 3, 14, 0, 0, 0, 0}, false));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dateField()->valueText(), "14.03.2027");
    for (QLineEdit *part : {d->dateField()->dayFocusNode(), d->dateField()->monthInput(), d->dateField()->yearInput()}) {
        part->setFocus(Qt::TabFocusReason);
        part->end(false);
        settle();
        for (int i = 0; i < 4; ++i) tap(Qt::Key_Backspace);
    }
    ASSERT_TRUE(GlobalDateFieldWidget::isDateStringEmpty(d->dateField()->valueText())) << d->dateField()->valueText().toStdString();
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(d->dateField()->shownError());
    EXPECT_EQ(d->dateField()->dayField()->shownError(), std::optional<QString>("The field is required."));
    EXPECT_FALSE(chosen.has_value());
    EXPECT_TRUE(topIs(ChangeReserveAfterDateDialog::routeName));
    closeTop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.has_value(); }, 3000));
    EXPECT_FALSE(*chosen);
}

} // namespace
} // namespace palvik::test
