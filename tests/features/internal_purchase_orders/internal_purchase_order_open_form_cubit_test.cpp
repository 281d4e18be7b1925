// The internal purchase order holder over the real repositories against the stand-in: the
// opening reads, what a send change sends, the receive run with a failure in the middle and the
// run after it, the status steps' bodies, the delete guard, late answers and the PDF.
#include "internal_purchase_order_fixture.h"

namespace palvik::test {
namespace {

using Json = nlohmann::json;
using Status = InternalPurchaseOrderStatusENUM;

class InternalPurchaseOrderHolderTest : public InternalPurchaseOrderFixture {};

TEST_F(InternalPurchaseOrderHolderTest, OpeningReadsTheOrderBothWarehouseListsAndTheSendingStoresStock) {
    openHolder(ipo("preparing"), true);
    EXPECT_EQ(calls(), QStringList({"GET /internal-purchase-orders/dev-ipo-preparing", "GET /stores/A/warehouses",
                                    "GET /stores/B/warehouses", "POST /products/stock"}));
    const Json stock = bodies("POST", "/products/stock").value(0);
    EXPECT_EQ(stock["storeUids"], Json::array({backend.script().storeUid.toStdString()}));
    EXPECT_TRUE(!stock.contains("warehouseUids") || stock["warehouseUids"].is_null());
    ASSERT_TRUE(s().order.isComplete());
    ASSERT_TRUE(s().productStockInfo.isComplete());
    EXPECT_EQ(s().toStore.value().name, "Store B");
    EXPECT_EQ(s().fromStoreWarehouses.value().size(), 2);
    EXPECT_EQ(s().toStoreWarehouses.value().size(), 2);
    // Newest line first.
    QStringList uids;
    for (const auto &l : s().items()) uids << l.internalPurchaseOrderItemUid;
    EXPECT_EQ(uids, QStringList({"dev-ipo-preparing-3", "dev-ipo-preparing-1", "dev-ipo-preparing-0"}));

    // The available quantity is whole pieces of the one warehouse.
    const InternalPurchaseOrderItem first = order().items[0];
    auto &product = backend.tenant().products[0];
    product.stock[w1] = 250;
    product.stock[w2] = 900;
    openHolder(ipo("preparing"));
    EXPECT_EQ(s().getQuantityAvailable(w1, first.product.productUid), 2);
    EXPECT_EQ(s().getMaxQuantityToSend(order().items[0]), 2);
    EXPECT_EQ(s().getQuantityAvailable(w2, first.product.productUid), 9);
    EXPECT_EQ(s().getQuantityAvailable("elsewhere", first.product.productUid), 0);

    // An empty ship-from uid counts as A's default, an empty receive-to uid as B's.
    EXPECT_EQ(s().getItemShipFromWarehouseUid(order().items[0]), w1);
    EXPECT_EQ(s().getItemReceiveToWarehouseUid(order().items[0]), bMain);
    ASSERT_TRUE(s().itemShipFromWarehouse(order().items[1]));
    EXPECT_EQ(s().itemShipFromWarehouse(order().items[1])->warehouseUid, w2);

    // Without lines no stock is read; a failed stock read makes every quantity 0.
    demo(ipo("ready")).items.clear();
    openHolder(ipo("ready"), true);
    EXPECT_FALSE(calls().contains("POST /products/stock"));
    EXPECT_TRUE(s().productStockInfo.isIdle());
    backend.failNext("POST", "/tenants/{t}/products/stock", 500, "ErrInternal", "Stock is down");
    openHolder(ipo("preparing"));
    EXPECT_TRUE(s().order.isComplete());
    EXPECT_TRUE(s().productStockInfo.isComplete());
    EXPECT_EQ(s().getMaxQuantityToSend(order().items[0]), 0);
}

TEST_F(InternalPurchaseOrderHolderTest, AFailedOrderReadLeavesTheOrderInError) {
    backend.failNext("GET", "/tenants/{t}/organizations/{o}/internal-purchase-orders/{i}", 500, "ErrInternal",
                     "Reads are down");
    openHolder(ipo("new"));
    EXPECT_TRUE(s().order.isError());
    EXPECT_EQ(s().order.error.value_or(""), "Reads are down");
    EXPECT_TRUE(s().toStore.isInProgress());
}

TEST_F(InternalPurchaseOrderHolderTest, WhatCanBeDoneFollowsTheStatus) {
    struct Case {
        const char *key;
        bool edit, remove, send, sendDetails, receiveDetails;
    } cases[] = {{"new", true, true, false, false, false},          {"ready", false, false, false, false, false},
                 {"preparing", true, false, true, false, false},     {"transit", false, false, false, true, false},
                 {"arrived", false, false, false, true, false},      {"complete", false, false, false, true, true},
                 {"cancelled", false, false, false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        openHolder(ipo(c.key));
        EXPECT_EQ(s().canEditItems(), c.edit);
        EXPECT_EQ(s().canDeleteOrderItem(), c.remove);
        EXPECT_EQ(s().canEditItemSendQuantity(), c.send);
        EXPECT_EQ(s().canShowItemSendDetails(), c.sendDetails);
        EXPECT_EQ(s().canShowItemReceiveDetails(), c.receiveDetails);
    }
    openHolder(ipo("transit"));
    QList<qint64> sent;
    for (const auto &l : s().itemsWithSendQuantity()) sent << l.quantitySent;
    EXPECT_EQ(sent, QList<qint64>({150, 250}));
}

TEST_F(InternalPurchaseOrderHolderTest, ASendChangeSendsOnlyWhatChanged) {
    openHolder(ipo("preparing"));
    const QString line = "dev-ipo-preparing-1"; // 100 sent from W2
    // Unchanged: nothing is sent and nothing emitted.
    run(cubit->onUpdateItemSendQuantity(line, qint64(100)));
    run(cubit->onUpdateItemSendQuantity(line, std::nullopt, std::nullopt, QString(w2)));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(seen.isEmpty());

    // Another warehouse sends 0 and no serial numbers, whatever came with it.
    run(cubit->onUpdateItemSendQuantity(line, qint64(300), QStringList{"SN-1"}, QString(w1)));
    EXPECT_EQ(calls(), QStringList({"PUT /internal-purchase-orders/dev-ipo-preparing/items/" + line + "/send",
                                    "GET /internal-purchase-orders/dev-ipo-preparing"}));
    EXPECT_EQ(bodies("PUT", "/send").value(0),
              Json::parse(R"({"quantitySent":0,"serialnumbers":[],"shipFromWarehouseUid":"dev-warehouse-floor"})"));
    EXPECT_TRUE(s().updateItemState.isComplete());
    EXPECT_EQ(order().items[1].shipFromWarehouseUid, w1);

    // A line whose own uid is empty sends from A's default; a quantity keeps the warehouse.
    backend.server().clearRequests();
    run(cubit->onUpdateItemSendQuantity("dev-ipo-preparing-0", qint64(200)));
    EXPECT_EQ(bodies("PUT", "/send").value(0),
              Json::parse(R"({"quantitySent":200,"serialnumbers":[],"shipFromWarehouseUid":"dev-warehouse-floor"})"));
    // Serial numbers alone keep the quantity given before.
    backend.server().clearRequests();
    run(cubit->onUpdateItemSendQuantity("dev-ipo-preparing-3", std::nullopt, QStringList{"A1", "A2"}));
    EXPECT_EQ(bodies("PUT", "/send").value(0),
              Json::parse(R"({"quantitySent":0,"serialnumbers":["A1","A2"],"shipFromWarehouseUid":"dev-warehouse-floor"})"));

    // A refusal ends as the line state's error; the order stays.
    const InternalPurchaseOrder before = order();
    backend.failNext("PUT", "/tenants/{t}/organizations/{o}/internal-purchase-orders/{i}/items/{l}/send", 409,
                     "ErrLocked", "The line is locked");
    run(cubit->onUpdateItemSendQuantity(line, qint64(100)));
    EXPECT_EQ(s().updateItemState.error.value_or(""), "The line is locked");
    EXPECT_EQ(s().actionError().value_or(""), "The line is locked");
    EXPECT_EQ(order(), before);
}

TEST_F(InternalPurchaseOrderHolderTest, ReceivingTakesEveryLineLastFirstThenCompletes) {
    openHolder(ipo("arrived"));
    run(cubit->onSetStatusToReceived(bBack));
    QList<Json> receives = bodies("PUT", "/receive");
    ASSERT_EQ(receives.size(), 3);
    EXPECT_EQ(receives[0], Json::parse(R"({"quantityReceived":100,"receiveToWarehouseUid":"dev-warehouse-outlet-back"})"));
    EXPECT_EQ(receives[1], Json::parse(R"({"quantityReceived":0,"receiveToWarehouseUid":"dev-warehouse-outlet-back"})"));
    EXPECT_EQ(receives[2], Json::parse(R"({"quantityReceived":500,"receiveToWarehouseUid":"dev-warehouse-outlet-back"})"));
    EXPECT_EQ(calls().last(), "PUT /internal-purchase-orders/dev-ipo-arrived");
    EXPECT_EQ(bodies("PUT", "/internal-purchase-orders/dev-ipo-arrived").last(), Json::parse(R"({"status":"COMPLETE"})"));
    EXPECT_EQ(s().updateStatusState.data, Status::complete);
    EXPECT_EQ(order().status, Status::complete);
}

TEST_F(InternalPurchaseOrderHolderTest, AReceiveRunAfterAFailureTakesOnlyTheLinesLeft) {
    openHolder(ipo("arrived"));
    const QString middle = "/tenants/{t}/organizations/{o}/internal-purchase-orders/dev-ipo-arrived/items/dev-ipo-arrived-1/receive";
    backend.failNext("PUT", middle, 500, "ErrInternal", "Stock is busy");
    run(cubit->onSetStatusToReceived(bMain));
    EXPECT_EQ(calls(), QStringList({"PUT /internal-purchase-orders/dev-ipo-arrived/items/dev-ipo-arrived-2/receive",
                                    "PUT /internal-purchase-orders/dev-ipo-arrived/items/dev-ipo-arrived-1/receive",
                                    "GET /internal-purchase-orders/dev-ipo-arrived"}));
    EXPECT_EQ(s().updateStatusState.error.value_or(""), "Stock is busy");
    // The order read again shows the line that went in.
    EXPECT_EQ(order().items[2].receiveToWarehouseUid, bMain);
    EXPECT_EQ(order().status, Status::arrived);

    backend.server().clearRequests();
    run(cubit->onSetStatusToReceived(bMain));
    EXPECT_EQ(calls(), QStringList({"PUT /internal-purchase-orders/dev-ipo-arrived/items/dev-ipo-arrived-1/receive",
                                    "PUT /internal-purchase-orders/dev-ipo-arrived/items/dev-ipo-arrived-0/receive",
                                    "PUT /internal-purchase-orders/dev-ipo-arrived"}));
    EXPECT_EQ(backend.appliedWrites("updateInternalPurchaseOrderItemDetailsWithReceiveQuantity"), 3);
    EXPECT_EQ(order().status, Status::complete);
    // Taken in once: 100 of the third product in B's main warehouse.
    EXPECT_EQ(backend.tenant().products[2].stock.value(bMain), 100);
}

TEST_F(InternalPurchaseOrderHolderTest, ALostAnswerIsReadBackBeforeAnythingIsSentAgain) {
    // A status step whose answer is lost: the order read again shows it was made.
    openHolder(ipo("new"));
    backend.dropAnswerAfterApply("PUT", "/tenants/{t}/organizations/{o}/internal-purchase-orders/{i}");
    run(cubit->onSetStatusToReadyForConfirmation());
    EXPECT_EQ(calls(), QStringList({"PUT /internal-purchase-orders/dev-ipo-new", "GET /internal-purchase-orders/dev-ipo-new"}));
    EXPECT_TRUE(s().updateStatusState.isComplete());
    EXPECT_EQ(order().status, Status::readyForConfirmation);
    EXPECT_EQ(backend.appliedWrites("updateInternalPurchaseOrderDetails"), 1);

    // A receive whose answer is lost counts as received once the read shows it: the next run
    // does not take it in again.
    openHolder(ipo("arrived"));
    backend.dropAnswerAfterApply(
        "PUT", "/tenants/{t}/organizations/{o}/internal-purchase-orders/dev-ipo-arrived/items/dev-ipo-arrived-1/receive");
    run(cubit->onSetStatusToReceived(bMain));
    EXPECT_TRUE(s().updateStatusState.isError());
    EXPECT_TRUE(cubit->receivedItemUids().contains("dev-ipo-arrived-1"));
    backend.server().clearRequests();
    run(cubit->onSetStatusToReceived(bMain));
    EXPECT_EQ(calls(), QStringList({"PUT /internal-purchase-orders/dev-ipo-arrived/items/dev-ipo-arrived-0/receive",
                                    "PUT /internal-purchase-orders/dev-ipo-arrived"}));
    EXPECT_EQ(backend.appliedWrites("updateInternalPurchaseOrderItemDetailsWithReceiveQuantity"), 3);
    EXPECT_EQ(order().status, Status::complete);
}

TEST_F(InternalPurchaseOrderHolderTest, StatusStepsSendOnlyTheirMembers) {
    struct Case {
        const char *key;
        std::function<QCoro::Task<>(InternalPurchaseOrderOpenFormCubit &)> step;
        const char *body;
        Status after;
    } cases[] = {
        {"new", [](auto &c) { return c.onSetStatusToReadyForConfirmation(); }, R"({"status":"READY_FOR_CONFIRMATION"})",
         Status::readyForConfirmation},
        {"ready", [](auto &c) { return c.onSetStatusToConfirmedByStore(); }, R"({"status":"PREPARING_FOR_SHIPMENT"})",
         Status::preparingForShipment},
        {"preparing", [](auto &c) { return c.onSetStatusToInTransit(QString()); },
         R"({"status":"IN_TRANSIT","trackingNumber":""})", Status::inTransit},
        {"transit", [](auto &c) { return c.onSetStatusToArrived(); }, R"({"status":"ARRIVED"})", Status::arrived},
        {"new", [](auto &c) { return c.onSetToCancelled(); }, R"({"status":"CANCELLED"})", Status::cancelled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        openHolder(ipo(c.key));
        run(c.step(*cubit));
        EXPECT_EQ(bodies("PUT", "/internal-purchase-orders/").value(0), Json::parse(c.body));
        EXPECT_EQ(s().updateStatusState.data, c.after);
        EXPECT_EQ(order().status, c.after);
        // The next emit clears the step's mark.
        run(cubit->onUpdateOrderNote("Noted"));
        EXPECT_TRUE(s().updateStatusState.isIdle());
        EXPECT_TRUE(s().updateGeneralDataState.isComplete());
        backend.tenant().internalPurchaseOrders.removeIf([](const auto &) { return true; });
        devbackend::seedInternalPurchaseDemo(backend.tenant());
    }
    EXPECT_EQ(bodies("PUT", "/internal-purchase-orders/").last(), Json::parse(R"({"note":"Noted"})"));
}

TEST_F(InternalPurchaseOrderHolderTest, ASecondLineDeleteWhileOneRunsIsIgnored) {
    openHolder(ipo("new"));
    devbackend::HeldAnswer held =
        backend.holdNext("DELETE", "/tenants/{t}/organizations/{o}/internal-purchase-orders/{i}/items/{l}");
    QCoro::Task<> first = cubit->onDeleteItem("dev-ipo-new-0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    run(cubit->onDeleteItem("dev-ipo-new-1"));
    held.release();
    run(std::move(first));
    EXPECT_EQ(calls().count("DELETE /internal-purchase-orders/dev-ipo-new/items/dev-ipo-new-0"), 1);
    EXPECT_EQ(calls().count("DELETE /internal-purchase-orders/dev-ipo-new/items/dev-ipo-new-1"), 0);
    EXPECT_EQ(order().items.size(), 2);
    EXPECT_TRUE(s().deleteItemState.isComplete());
}

TEST_F(InternalPurchaseOrderHolderTest, AnOlderAnswerDoesNotReplaceANewerOrder) {
    openHolder(ipo("new"));
    const QString line = "dev-ipo-new-0";
    // The first edit's read is held, so its answer comes after the second's.
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/organizations/{o}/internal-purchase-orders/{i}");
    QCoro::Task<> first = cubit->updateItem(line, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    run(cubit->updateItem(line, 700));
    EXPECT_EQ(order().items[0].quantityOrdered, 700);
    held.release();
    run(std::move(first));
    EXPECT_EQ(order().items[0].quantityOrdered, 700);
    EXPECT_EQ(bodies("PUT", "/items/").value(0)["quantityOrdered"], 500);
}

TEST_F(InternalPurchaseOrderHolderTest, AddingALineReadsTheOrderAgain) {
    openHolder(ipo("new"));
    InternalPurchaseAddProductFormData form;
    StoreProduct product;
    product.productUid = backend.tenant().products[5].record.productUid;
    form.storeProduct = product;
    form.quantity = 4;
    run(cubit->onAddItem(form));
    EXPECT_EQ(bodies("POST", "/items").value(0)["quantityOrdered"], 400);
    EXPECT_EQ(bodies("POST", "/items").value(0)["costPrice"], 0);
    EXPECT_EQ(calls().last(), "GET /internal-purchase-orders/dev-ipo-new");
    EXPECT_TRUE(s().addItemState.isComplete());
    ASSERT_EQ(order().items.size(), 4);
    EXPECT_EQ(s().items().first().product.productUid, product.productUid);
}

TEST_F(InternalPurchaseOrderHolderTest, ThePdfIsSavedOrPrintedUnderItsNameAndACancelLeavesIdle) {
    openHolder(ipo("new"));
    EXPECT_EQ(cubit->orderPdfFilename(), "Order 5001 from Store A to Store B.pdf");
    run(cubit->onDownloadOrderAsPdf());
    EXPECT_EQ(saveDialog.proposed, QStringList({"Order 5001 from Store A to Store B.pdf"}));
    EXPECT_EQ(s().downloadOrderAsPdfState.data, "Order 5001 from Store A to Store B.pdf");
    QFile saved(saveDialog.dir.filePath("Order 5001 from Store A to Store B.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("%PDF"));

    run(cubit->onPrintOrderAsPdf());
    ASSERT_EQ(printer.calls, 1);
    EXPECT_TRUE(printer.lastBytes.startsWith("%PDF"));
    EXPECT_EQ(printer.lastJobName, "Order 5001 from Store A to Store B.pdf");
    EXPECT_TRUE(s().printOrderAsPdfState.isComplete());

    saveDialog.cancel = true;
    printer.answer = false;
    run(cubit->onDownloadOrderAsPdf());
    EXPECT_TRUE(s().downloadOrderAsPdfState.isIdle());
    run(cubit->onPrintOrderAsPdf());
    EXPECT_TRUE(s().printOrderAsPdfState.isIdle());
    EXPECT_FALSE(s().actionError());
}

TEST_F(InternalPurchaseOrderHolderTest, DeletingTheOrder) {
    openHolder(ipo("new"));
    run(cubit->onDelete());
    EXPECT_TRUE(s().deleteOrderState.isComplete());
    EXPECT_EQ(calls(), QStringList({"DELETE /internal-purchase-orders/dev-ipo-new"}));
    EXPECT_THROW(demo(ipo("new")), std::runtime_error);
}

} // namespace
} // namespace palvik::test
