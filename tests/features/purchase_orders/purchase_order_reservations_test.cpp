// The reservations follow-up of a purchase order by keys on the window over the stand-in: what
// is loaded (and what is not read), the actions the device and tenant allow, their fixed order
// with a failure in the middle, the warehouse that only ready needs, and a purchase order read
// that fails after the reservations were moved.
#include "api/gen/basic_printer_response_schema.h"
#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "data/repository/device_repository.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_cubit.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_dialog.h"
#include "l10n/localization_scope.h"
#include "receivement_screens_fixture.h"

#include <QLabel>

namespace palvik::test {
namespace {

using Type = PurchaseOrderReservationsActionTypeENUM;
using ApiType = api::SalesReservationTypeENUM;
const QList<Type> allThree{Type::notifyCustomer, Type::printPickupLabels, Type::readyToBeDeliveredOut};

class ReservationsTest : public ReceivementScreensFixture {
protected:
    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        setSmsExtension(false);
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running || running->isReady(); }, 3000));
        running.reset();
        settle();
        ReceivementScreensFixture::TearDown();
    }

    // A customer line of order-<number> reserved on the purchase order line in that way.
    OrderItemReservation reserveAs(const QString &poLine, const QString &number, qint64 quantity, ApiType type) {
        OrderItemReservation r = reserve(poLine, number, quantity);
        backend.tenant().order(r.orderUid)->customerAddress.mobile = "+4791000000";
        for (auto &line : demoPo().items)
            for (auto &res : line.reservations)
                if (res.orderItemUid == r.orderItemUid) res.reservationType = type;
        return r;
    }
    void setLabelPrinter(bool on) {
        QList<api::BasicPrinterResponseSchema> printers;
        if (on) {
            api::BasicPrinterResponseSchema p;
            p.printerUid = "L";
            p.name = "Label printer";
            p.type = api::PrinterTypeENUM::label;
            p.availablePrintActions = {api::AvailablePrintActionENUM::pickupLabel};
            printers << p;
        }
        backend.tenant().devicePrinters = printers;
        DeviceInfo held = manager->deviceInfo();
        held.printers = runTask(scope->repositories().deviceRepository().getDeviceInformation()).printers;
        runTask(manager->setDeviceInfo(held));
    }
    void setDefaultWarehouse(const QString &uid) {
        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.defaultWarehouseUid = uid;
        runTask(manager->setDeviceInfo(info));
    }

    GlobalItemsActionDialog *openDialog(QList<Type> actions = {}) {
        backend.server().clearRequests();
        PurchaseOrder po;
        po.purchaseOrderUid = poUid;
        po.storeUid = backend.script().storeUid;
        running = PurchaseOrderReservationsDialog::open(host->page(), po, actions);
        if (!QTest::qWaitFor([&] { return topIs(PurchaseOrderReservationsDialog::routeName); }, 5000)) return nullptr;
        auto *d = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
        if (!QTest::qWaitFor([&] { return d && d->workingArea(); }, 5000)) return nullptr;
        dialog = d;
        settle();
        return d;
    }
    PurchaseOrderReservationsCubit &cubit() const {
        for (QObject *o : dialog->children())
            if (auto *c = dynamic_cast<PurchaseOrderReservationsCubit *>(o)) return *c;
        throw std::runtime_error("no cubit");
    }
    QStringList itemUids() const {
        QStringList out;
        for (const auto &i : cubit().state().allItems) out << i.itemUid();
        return out;
    }
    // Space on the row, as the user marks it.
    void mark(const QString &uid) {
        FocusNode *node = dialog->focusManager()->getItemFocusNode(uid);
        ASSERT_TRUE(node);
        node->requestFocus();
        settle();
        keyTap(input(), Qt::Key_Space);
        settle();
        // The focus goes on to the actions a moment after the last line is marked.
        clock.advance(50);
        settle();
    }
    void submit() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    bool topIs(const char *name) const { return topRoute() && topRoute()->name() == QLatin1String(name); }
    // The completion dialog's boxes: "<name>" or "<name>!" for a failure, in order.
    QStringList outcomeBoxes() const {
        QStringList out;
        QWidget *list = topRoute() ? topRoute()->content()->findChild<QWidget *>("reservationsOutcomes") : nullptr;
        if (!list) return out;
        for (QWidget *box : list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (box->objectName().startsWith("outcome_"))
                out << box->objectName().mid(8) + (box->findChild<QLabel *>("failedMark") ? "!" : "");
        return out;
    }
    bool waitForOutcomes() {
        const bool shown = QTest::qWaitFor(
            [&] {
                clock.advance(100);
                return !outcomeBoxes().isEmpty();
            },
            5000);
        if (!shown) ADD_FAILURE() << requestLines().join("\n").toStdString();
        return shown;
    }
    QStringList writes() const {
        QStringList out;
        for (const QString &l : requestLines())
            if (!l.startsWith("GET ")) out << l;
        return out;
    }

    QPointer<GlobalItemsActionDialog> dialog;
    std::optional<QCoro::Task<std::optional<PurchaseOrder>>> running;
};

TEST_F(ReservationsTest, ReadsEachSalesOrderOnceAndGroupsItsItemsWhereverTheyLieOnThePurchaseOrder) {
    addPoLine("A", "Kettle", 500, 300);
    addPoLine("B", "Toaster", 500, 300);
    addPoLine("C", "Mug", 500, 0);
    const auto a1 = reserveAs("A", "1001", 100, ApiType::purchaseorder);
    const auto a2 = reserveAs("A", "1002", 100, ApiType::purchaseorderConfirmed);
    reserveAs("A", "1009", 100, ApiType::requestPurchaseorder);
    const auto b1 = reserveAs("B", "1001", 200, ApiType::purchaseorderConfirmed);
    const auto b3 = reserveAs("B", "1003", 100, ApiType::warehouse);
    const auto c1 = reserveAs("C", "1001", 100, ApiType::purchaseorder);
    reserveAs("C", "1010", 100, ApiType::none);
    ASSERT_TRUE(openDialog());
    // The order of first occurrence on the lines; each order's items by line, then reservation.
    EXPECT_EQ(itemUids(), (QStringList{"A" + a1.orderItemUid, "B" + b1.orderItemUid, "C" + c1.orderItemUid,
                                       "A" + a2.orderItemUid, "B" + b3.orderItemUid}));
    EXPECT_EQ(requestLines(), (QStringList{"GET /tenants/T/stores/S/purchase-orders/PO-D",
                                           "GET /tenants/T/orders/order-1001", "GET /tenants/T/orders/order-1002",
                                           "GET /tenants/T/orders/order-1003", "GET /tenants/T/stores/S/warehouses/access"}));
    EXPECT_EQ(backend.requests().last().query, QString("warehouseRole=RETURN"));
    auto *rows = dialog->findChild<PurchaseOrderReservationsTableRowsWidget *>();
    ASSERT_TRUE(rows);
    // The handled reservation is hidden at first, and so is its order's heading.
    EXPECT_EQ(rows->headings().size(), 2);
    EXPECT_FALSE(rows->row("B" + b3.orderItemUid));
    cubit().onToggleHideAllFinishedItems();
    settle();
    ASSERT_EQ(rows->headings().size(), 3);
    EXPECT_EQ(rows->headings()[0]->property("orderUid").toString(), QString("order-1001"));
    ASSERT_TRUE(rows->row("B" + b3.orderItemUid));
    EXPECT_TRUE(rows->row("B" + b3.orderItemUid)->findChild<QLabel *>("handledMark"));
    // Handled lines can never be marked, not even all at once.
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit().state().isAllSelected(); }, 2000));
    EXPECT_EQ(cubit().state().selectedItems().size(), 4u);
    EXPECT_FALSE(cubit().state().getItem("B" + b3.orderItemUid)->isSelected());
    saveScreenshot(window.get(), "purchase_order_reservations");
}

TEST_F(ReservationsTest, WithoutReservationsNoSalesOrderIsReadButTheWarehousesAre) {
    addPoLine("A", "Kettle", 500, 500);
    ASSERT_TRUE(openDialog());
    EXPECT_TRUE(cubit().state().allItems.empty());
    EXPECT_EQ(requestLines(), (QStringList{"GET /tenants/T/stores/S/purchase-orders/PO-D",
                                           "GET /tenants/T/stores/S/warehouses/access"}));
    ASSERT_TRUE(cubit().state().selectedWarehouse);
    // Closing with nothing marked asks nothing and answers the purchase order.
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
    const std::optional<PurchaseOrder> result = runTask(std::move(*running));
    running.reset();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->purchaseOrderUid, QString(poUid));
}

TEST_F(ReservationsTest, OnlyWhatTheTenantAndDeviceAllowIsRunAndListed) {
    addPoLine("A", "Kettle", 500, 300);
    const auto a1 = reserveAs("A", "1001", 100, ApiType::purchaseorder);
    ASSERT_TRUE(openDialog(allThree));
    EXPECT_TRUE(cubit().state().enabledActions().isEmpty()) << "ready needs a marked line";
    mark("A" + a1.orderItemUid);
    EXPECT_EQ(cubit().state().enabledActions(), QList<Type>{Type::readyToBeDeliveredOut});
    EXPECT_TRUE(shown("action_readyToBeDeliveredOut"));
    EXPECT_FALSE(shown("action_notifyCustomer"));
    EXPECT_TRUE(shown("reservationsWarehouse"));
    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(waitForOutcomes());
    EXPECT_EQ(outcomeBoxes(), QStringList{"readyToBeDeliveredOut"});
    EXPECT_EQ(writes(), QStringList{"POST /tenants/T/orders/reservations"});
    const nlohmann::json body = bodyOf(backend.requests().first());
    EXPECT_EQ(body, nlohmann::json::parse(R"({"uid":")" + cubit().state().selectedWarehouse->warehouseUid.toStdString() +
                                          R"(","reservationType":"WAREHOUSE","orders":[{"orderUid":"order-1001","orderItemUid":")" +
                                          a1.orderItemUid.toStdString() + R"("}]})"));
    saveScreenshot(window.get(), "purchase_order_reservations_completion");
    // Confirming the list closes both with the purchase order as read after the move.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
    const std::optional<PurchaseOrder> result = runTask(std::move(*running));
    running.reset();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->items.first().reservations.first().reservationType, SalesReservationTypeENUM::warehouse);
}

TEST_F(ReservationsTest, ActionsRunReadyThenNotifyThenPrintAndAFailedNoticeStillPrints) {
    setSmsExtension(true);
    setLabelPrinter(true);
    addPoLine("A", "Kettle", 500, 300);
    addPoLine("B", "Toaster", 500, 300);
    const auto a1 = reserveAs("A", "1001", 100, ApiType::purchaseorder);
    const auto a2 = reserveAs("A", "1002", 100, ApiType::purchaseorder);
    const auto b1 = reserveAs("B", "1001", 100, ApiType::purchaseorder);
    ASSERT_TRUE(openDialog(allThree));
    mark("A" + a1.orderItemUid);
    mark("B" + b1.orderItemUid);
    mark("A" + a2.orderItemUid);
    EXPECT_EQ(cubit().state().enabledActions(), allThree);
    backend.failNext("POST", "/tenants/{t}/stores/{s}/notifications", 500, "ErrInternal", "SMS is down");
    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(waitForOutcomes());
    EXPECT_EQ(outcomeBoxes(), (QStringList{"readyToBeDeliveredOut", "notifyCustomer!", "printPickupLabels"}));
    // The first failed notice ends the notices; the print still runs, one per sales order.
    EXPECT_EQ(writes(), (QStringList{"POST /tenants/T/orders/reservations", "POST /tenants/T/stores/S/notifications",
                                     "POST /tenants/T/stores/S/orders/order-1001/print",
                                     "POST /tenants/T/stores/S/orders/order-1002/print"}));
    EXPECT_EQ(requestLines().indexOf("GET /tenants/T/stores/S/purchase-orders/PO-D"), 1);
    nlohmann::json print;
    for (const auto &r : backend.requests())
        if (r.path.endsWith("order-1001/print")) print = bodyOf(r);
    EXPECT_EQ(print, nlohmann::json::parse(R"({"type":"PICKUP","orderItemUids":[")" + a1.orderItemUid.toStdString() +
                                           R"(",")" + b1.orderItemUid.toStdString() + R"("],"printerUid":"L"})"));
    auto *error = topRoute()->content()->findChild<QLabel *>("outcomeError");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), QString("SMS is down"));
}

TEST_F(ReservationsTest, OnlyReadyNeedsTheWarehouse) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    setSmsExtension(true);
    setDefaultWarehouse("not-a-warehouse-of-the-store");
    addPoLine("A", "Kettle", 500, 300);
    const auto a1 = reserveAs("A", "1001", 100, ApiType::purchaseorder);
    ASSERT_TRUE(openDialog({Type::notifyCustomer, Type::readyToBeDeliveredOut}));
    EXPECT_FALSE(cubit().state().selectedWarehouse);
    mark("A" + a1.orderItemUid);
    backend.server().clearRequests();
    submit();
    EXPECT_EQ(bannerText(), QString("Select the warehouse the items are delivered out from"));
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(cubit().state().actionSubmissionState.isIdle());

    // Without ready the notices go out.
    auto *ready = qobject_cast<GlobalCheckboxListTileWidget *>(shown("action_readyToBeDeliveredOut"));
    ASSERT_TRUE(ready);
    GlobalBanner::clearBanner();
    settle();
    clickOn(ready->row());
    settle();
    EXPECT_FALSE(shown("reservationsWarehouse"));
    EXPECT_EQ(cubit().state().selectedActionTypes, QList<Type>{Type::notifyCustomer});
    clickOn(shown("reservationsSubmit"));
    settle();
    ASSERT_TRUE(waitForOutcomes());
    EXPECT_EQ(outcomeBoxes(), QStringList{"notifyCustomer"});
    EXPECT_EQ(writes(), QStringList{"POST /tenants/T/stores/S/notifications"});
    const nlohmann::json notice = bodyOf(backend.requests().last());
    EXPECT_EQ(notice["templateType"], "SMS_ORDER_ARRIVED_AT_STORE");
    EXPECT_EQ(notice["recipient"], "+4791000000");
    EXPECT_EQ(notice["orderUid"], "order-1001");
}

TEST_F(ReservationsTest, AFailedReadAfterTheMoveIsToldApartAndTheNextSubmitReadsBeforeSending) {
    addPoLine("A", "Kettle", 500, 300);
    const auto a1 = reserveAs("A", "1001", 100, ApiType::purchaseorder);
    const auto a2 = reserveAs("A", "1002", 100, ApiType::purchaseorder);
    ASSERT_TRUE(openDialog({Type::readyToBeDeliveredOut}));
    mark("A" + a1.orderItemUid);
    backend.failNext("GET", "/tenants/{t}/stores/{s}/purchase-orders/{p}", 500, "ErrInternal", "Purchasing is down");
    submit();
    ASSERT_TRUE(waitForOutcomes());
    // The move was made: ready is a success, the read its own failed line.
    EXPECT_EQ(outcomeBoxes(), (QStringList{"readyToBeDeliveredOut", "refresh!"}));
    EXPECT_EQ(backend.appliedWrites("updateSalesOrderReservations"), 1);
    // Cancelling the list keeps the dialog as it was.
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReservationsDialog::routeName); }, 3000));
    settle();
    EXPECT_TRUE(cubit().needsReloadBeforeSubmit());
    mark("A" + a2.orderItemUid);
    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(waitForOutcomes());
    EXPECT_EQ(requestLines().first(), QString("GET /tenants/T/stores/S/purchase-orders/PO-D"));
    EXPECT_EQ(backend.appliedWrites("updateSalesOrderReservations"), 2);
    const nlohmann::json body = bodyOf(backend.requests()[writes().isEmpty() ? 0 : requestLines().indexOf(writes().first())]);
    ASSERT_EQ(body["orders"].size(), 1u) << "the line moved before is not sent again";
    EXPECT_EQ(body["orders"][0]["orderItemUid"], a2.orderItemUid.toStdString());
    EXPECT_TRUE(cubit().state().getItem("A" + a1.orderItemUid)->isHandled());
}

} // namespace
} // namespace palvik::test
