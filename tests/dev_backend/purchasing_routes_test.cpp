// The stand-in's purchasing through the client's own repositories: the demo purchase orders and
// suppliers, line writes answering the whole order with its totals, the document and the e-mail
// on one address, receivements by purchase order and status, and the supplier entries; the
// writes of receivements and their items, which the purchase order's lines follow, and the moves
// of customer reservations between purchase order lines and receivement items.
#include "client_fixture.h"
#include "core/teskal_core_api_exception.h"
#include "data/models/inter_store/inter_store_purchase.h"
#include "data/models/order/order_items_reservation_update.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/supplier_repository.h"
#include "dev_backend/demo_tenant.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class PurchasingRoutesTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        purchases.emplace(*clients->coreApi);
        suppliers.emplace(*clients->coreApi);
        receivements.emplace(*clients->coreApi);
    }
    PurchaseOrder read(const QString &uid) { return runTask(purchases->getPurchaseOrder(uid, store(), tenant())); }
    static qint64 linesTotal(const PurchaseOrder &po) {
        qint64 sum = 0;
        for (const PurchaseOrderItem &line : po.items) sum += line.totalLinePrice;
        return sum;
    }

    std::optional<PurchaseRepository> purchases;
    std::optional<SupplierRepository> suppliers;
    std::optional<ReceivementRepository> receivements;
};

TEST_F(PurchasingRoutesTest, TheDemoPurchaseOrdersAndSuppliers) {
    const PurchaseOrder po = read("dev-po-1001");
    EXPECT_EQ(po.purchaseNumber, "1001");
    EXPECT_EQ(po.status, PurchaseOrderStatusENUM::new_);
    ASSERT_EQ(po.items.size(), 3);
    EXPECT_TRUE(po.items[0].isPackageProduct());
    EXPECT_EQ(po.items[1].packageParentPurchaseOrderItemUid(), std::optional<QString>(po.items[0].purchaseOrderItemUid));
    EXPECT_EQ(read("dev-po-1002").status, PurchaseOrderStatusENUM::sentToSupplier);
    EXPECT_EQ(read("dev-po-1003").items[0].quantityReceived, 200);
    EXPECT_TRUE(read("dev-po-1004").items[0].hasOnlyConfirmedReceivements());
    EXPECT_TRUE(read("dev-po-1005").interStoreSalesOrder.has_value());

    const Supplier supplier = runTask(suppliers->getSupplier(po.supplierUid, tenant()));
    EXPECT_EQ(supplier.name, "Supplier AS");
    EXPECT_EQ(supplier.freightPercentage, 550);
    EXPECT_FALSE(supplier.email.isEmpty());

    try {
        read("no-such-po");
        ADD_FAILURE() << "read an unknown purchase order";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.apiException().statusCode(), 404);
        EXPECT_EQ(e.errorCode(), std::optional<QString>("ErrPurchaseOrderNotFound"));
    }
}

TEST_F(PurchasingRoutesTest, WritesAnswerTheWholeOrderWithItsTotals) {
    PurchaseOrderUpdate freight;
    freight.freight = 1000;
    freight.supplierUid = "dev-supplier-1";
    PurchaseOrder po = runTask(purchases->updatePurchaseOrder("dev-po-1002", freight, store(), tenant()));
    EXPECT_EQ(po.freight, 1000);
    EXPECT_EQ(po.totalCostWithoutFreight(), linesTotal(po) - 1000);

    PurchaseOrderItemCreate create;
    create.productUid = backend.tenant().products[3].record.productUid;
    create.quantityOrdered = 300;
    create.unitPrice = 2000;
    create.supplierSku = "S-9";
    po = runTask(purchases->addPurchaseOrderItem(create, "dev-po-1002", store(), tenant()));
    ASSERT_EQ(po.items.size(), 2);
    const PurchaseOrderItem added = po.items[1];
    EXPECT_EQ(added.productName, backend.tenant().products[3].record.name);
    EXPECT_EQ(added.supplierSku, "S-9");
    EXPECT_GT(added.sortOrder, po.items[0].sortOrder);
    // The freight is spread over the lines; the order's total holds it once.
    EXPECT_EQ(po.totalCost(), po.items[0].quantityOrdered * po.items[0].unitPrice / 100 + 6000 + 1000);

    PurchaseOrderItemUpdate update;
    update.quantityOrdered = 100;
    update.sortOrder = 1;
    po = runTask(purchases->updatePurchaseOrderItem(added.purchaseOrderItemUid, update, "dev-po-1002", store(), tenant()));
    EXPECT_EQ(po.items[0].purchaseOrderItemUid, added.purchaseOrderItemUid);
    EXPECT_EQ(po.items[0].quantityOrdered, 100);

    InterStorePurchaseItemReservation from;
    from.sellerStoreUid = "dev-store-2";
    from.sellerPurchaseOrderUid = "seller-po";
    from.sellerPurchaseOrderItemUid = "seller-line";
    po = runTask(purchases->sourcePurchaseOrderItemFromAnotherStorePurchaseOrder(from, added.purchaseOrderItemUid,
                                                                                 "dev-po-1002", store(), tenant()));
    EXPECT_TRUE(po.items[0].hasInterStoreReservationPurchaseOrder());

    po = runTask(purchases->removePurchaseOrderItem(added.purchaseOrderItemUid, "dev-po-1002", store(), tenant()));
    EXPECT_EQ(po.items.size(), 1);
    // A line that goods came in on stays.
    try {
        runTask(purchases->removePurchaseOrderItem("dev-po-1003-item-1", "dev-po-1003", store(), tenant()));
        ADD_FAILURE() << "deleted a line with a receivement";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.apiException().statusCode(), 409);
    }
    runTask(purchases->deletePurchaseOrder("dev-po-1005", store(), tenant()));
    EXPECT_EQ(backend.appliedWrites("deletePurchaseOrder"), 1);
}

TEST_F(PurchasingRoutesTest, TheReceiptAddressGivesTheDocumentOrSendsTheEmail) {
    const Base64EncodedFile file = runTask(purchases->getPurchaseOrderAsPdf("dev-po-1001", store(), tenant()));
    EXPECT_TRUE(QByteArray::fromBase64(file.content.toLatin1()).startsWith("%PDF"));
    EXPECT_EQ(file.contentType, "application/pdf");
    EXPECT_TRUE(file.fileName.endsWith(".pdf"));

    runTask(purchases->sendPurchaseOrderEmail("orders@supplier.example", "dev-po-1001", store(), tenant()));
    EXPECT_EQ(backend.requests().last().body, R"({"email":"orders@supplier.example"})");
    EXPECT_NE(failureOf(purchases->sendPurchaseOrderEmail("nobody", "dev-po-1001", store(), tenant())), nullptr);
}

TEST_F(PurchasingRoutesTest, ReceivementsByPurchaseOrderAndStatusAndTheSupplierEntries) {
    const QList<ReceivementStatusENUM> confirmed{ReceivementStatusENUM::confirmed};
    EXPECT_EQ(runTask(receivements->listReceivements("dev-po-1004", confirmed, store(), tenant())).items.size(), 1);
    EXPECT_TRUE(runTask(receivements->listReceivements("dev-po-1003", confirmed, store(), tenant())).items.isEmpty());
    EXPECT_EQ(runTask(receivements->listReceivements("dev-po-1003", {}, store(), tenant())).items.size(), 1);

    const QString product = backend.tenant().products[0].record.productUid;
    const SupplierProductListResponse entries = runTask(suppliers->listSupplierProductsForProduct(product, tenant()));
    ASSERT_EQ(entries.items.size(), 1);
    SupplierProductUpdate update;
    update.purchasePrice = 777;
    update.supplierSku = "NEW";
    const SupplierProduct changed = runTask(
        suppliers->updateSupplierProduct(entries.items[0].supplierProductUid, update, "dev-supplier-1", tenant()));
    EXPECT_EQ(changed.purchasePrice, 777);
    EXPECT_EQ(changed.supplierSku, "NEW");
}

TEST_F(PurchasingRoutesTest, ReceivementWritesAreFollowedByTheOrderLinesAndReservationsMoveBetweenThem) {
    // A customer line waiting on the purchase order line.
    api::PurchaseOrderItemResponseSchema &waiting = backend.tenant().purchaseOrders[1].items[0];
    ASSERT_EQ(waiting.purchaseOrderItemUid, "dev-po-1002-item-1");
    waiting.reservations << api::OrderItemReservationSchema{"O-1", "O-1-1", "10001", 100, api::SalesReservationTypeENUM::purchaseorder};
    OrderRepository orders(*clients->coreApi);
    const auto moveTo = [&](const QString &uid, OrderItemsReservationUpdateReservationTypeENUM type) {
        OrderItemsReservationUpdate move{uid, type, {OrderItemReservationUpdate{"O-1", "O-1-1"}}};
        runTask(orders.updateSalesOrderReservations(move, tenant()));
    };

    ReceivementCreate create;
    create.purchaseOrderUid = "dev-po-1002";
    create.status = ReceivementStatusENUM::received;
    create.warehouseUid = backend.tenant().warehouses[0].uid;
    create.items << ReceivementItemCreate{"dev-po-1002-item-1", 100, "SN-1", 500, QString()}
                 << ReceivementItemCreate{"dev-po-1002-item-1", 100, "SN-2", 500, QString("second")};
    const Receivement r = runTask(receivements->createReceivement(create, store(), tenant()));
    ASSERT_EQ(r.items.size(), 2);
    EXPECT_EQ(r.warehouse.warehouseUid, create.warehouseUid);
    EXPECT_EQ(read("dev-po-1002").items[0].quantityReceived, 200);
    EXPECT_EQ(read("dev-po-1002").items[0].receivementItems.size(), 2);
    EXPECT_TRUE(backend.tenant().serialnumbersInStock.value(create.warehouseUid + "/" + waiting.productUid).contains("SN-2"));

    // Onto the second item, confirmed; its delete puts it back on the order line.
    moveTo(r.items[1].receivementItemUid, OrderItemsReservationUpdateReservationTypeENUM::purchaseOrderConfirmed);
    EXPECT_TRUE(read("dev-po-1002").items[0].reservations.isEmpty());
    Receivement again = runTask(receivements->getReceivement(r.receivementUid, store(), tenant()));
    ASSERT_EQ(again.items[1].reservations.size(), 1);
    EXPECT_EQ(again.items[1].reservations[0].reservationType, SalesReservationTypeENUM::purchaseOrderConfirmed);
    runTask(receivements->deleteReceivementItem(r.items[1].receivementItemUid, r.receivementUid, store(), tenant()));
    PurchaseOrder po = read("dev-po-1002");
    EXPECT_EQ(po.items[0].quantityReceived, 100);
    ASSERT_EQ(po.items[0].reservations.size(), 1);
    EXPECT_EQ(po.items[0].reservations[0].reservationType, SalesReservationTypeENUM::purchaseorder);

    const ReceivementItem changed = runTask(receivements->updateReceivementItem(
        ReceivementItemUpdate{"dev-po-1002-item-1", 300, std::nullopt, 500, QString("all")}, r.items[0].receivementItemUid,
        r.receivementUid, store(), tenant()));
    EXPECT_EQ(changed.quantity, 300);
    ReceivementUpdate head;
    head.status = ReceivementStatusENUM::confirmed;
    head.packingList = "PS-1";
    again = runTask(receivements->updateReceivement(r.receivementUid, head, store(), tenant()));
    EXPECT_EQ(again.packingList, "PS-1");
    EXPECT_EQ(read("dev-po-1002").items[0].quantityReceived, 0); // only confirmed now

    // A move names something that is there, or nothing moves.
    EXPECT_NE(failureOf(orders.updateSalesOrderReservations(
                  OrderItemsReservationUpdate{"no-such-item", OrderItemsReservationUpdateReservationTypeENUM::purchaseOrderConfirmed,
                                              {OrderItemReservationUpdate{"O-1", "O-1-1"}}},
                  tenant())),
              nullptr);
    EXPECT_NE(failureOf(orders.updateSalesOrderReservations(
                  OrderItemsReservationUpdate{"dev-po-1002-item-1", OrderItemsReservationUpdateReservationTypeENUM::purchaseorder,
                                              {OrderItemReservationUpdate{"O-9", "O-9-1"}}},
                  tenant())),
              nullptr);
    runTask(receivements->deleteReceivement(r.receivementUid, store(), tenant()));
    EXPECT_TRUE(read("dev-po-1002").items[0].receivementItems.isEmpty());
    EXPECT_NE(failureOf(receivements->getReceivement(r.receivementUid, store(), tenant())), nullptr);
}

} // namespace
