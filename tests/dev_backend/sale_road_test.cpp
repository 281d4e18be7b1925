// The sale road through the client's own repositories against the stand-in: a scanned bar code,
// an order with lines and their totals, a cash settlement, the receipt and its PDF; the answer
// lost after the settlement was applied; customers, deliveries and the order search.
#include "client_fixture.h"
#include "core/network_exceptions.h"
#include "dev_backend/demo_tenant.h"
#include "data/repository/customer_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/product_repository.h"
#include "data/repository/receipt_repository.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QRegularExpression>

using namespace palvik;
using namespace palvik::test;

namespace {

class SaleRoadTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        products.emplace(*clients->coreApi);
        orders.emplace(*clients->coreApi);
        receipts.emplace(*clients->coreApi);
        linkAndSignIn();
    }

    // A seeded product with a bar code, its bar code, and its price.
    const devbackend::DemoProduct &seeded(int index) {
        int seen = 0;
        for (const auto &p : backend.tenant().products)
            if (!p.record.gtins.isEmpty() && p.record.storeProductDetails.price > 0 && seen++ == index) return p;
        throw std::logic_error("not that many products with bar codes");
    }

    Order newOrderWithLines() {
        Order order = runTask(orders->createOrder(OrderCreate{}, store(), tenant()));
        for (int i = 0; i < 2; ++i) {
            OrderItemCreate line;
            line.productUid = seeded(i).record.productUid;
            line.quantityOrdered = 100;
            order = runTask(orders->createOrderItem(line, order.orderUid, store(), tenant()));
        }
        return order;
    }

    // Made in SetUp, once the API clients are there.
    std::optional<ProductRepository> products;
    std::optional<OrderRepository> orders;
    std::optional<ReceiptRepository> receipts;
};

TEST_F(SaleRoadTest, ABarcodeFromTheSeedIsFoundByAnExactSearchAndTextSearchPages) {
    const devbackend::DemoProduct &wanted = seeded(3);
    StoreProductSearch exact;
    exact.query = wanted.record.gtins[0].gtin;
    exact.exactMatch = true;
    const StoreProductListResponse found = runTask(products->searchProductsForStore(exact, 25, store(), tenant(), 1));
    ASSERT_EQ(found.items.size(), 1);
    EXPECT_EQ(found.items[0].productUid, wanted.record.productUid);
    EXPECT_EQ(found.items[0].storeProductDetails.price, wanted.record.storeProductDetails.price);

    // A bar code one digit off names nothing; text matches name or SKU, a page at a time.
    exact.query = wanted.record.gtins[0].gtin.chopped(1) + u'0';
    if (*exact.query == wanted.record.gtins[0].gtin) exact.query = wanted.record.gtins[0].gtin.chopped(1) + u'1';
    EXPECT_TRUE(runTask(products->searchProductsForStore(exact, 25, store(), tenant(), 1)).items.isEmpty());
    StoreProductSearch text;
    text.query = QStringLiteral("cof");
    const StoreProductListResponse first = runTask(products->searchProductsForStore(text, 3, store(), tenant(), 1));
    const StoreProductListResponse second = runTask(products->searchProductsForStore(text, 3, store(), tenant(), 2));
    ASSERT_EQ(first.items.size(), 3);
    EXPECT_FALSE(second.items.isEmpty());
    EXPECT_NE(first.items[0].productUid, second.items[0].productUid);
    for (const auto &p : first.items + second.items)
        EXPECT_TRUE(p.name.contains("cof", Qt::CaseInsensitive) || p.sku.contains("COF")) << p.name.toStdString();

    EXPECT_EQ(runTask(products->getProductForStore(wanted.record.productUid, store(), tenant())).sku, wanted.record.sku);
}

TEST_F(SaleRoadTest, LineWritesRecomputeTheTotalsAndACashSettlementCompletesTheOrderWithAReceipt) {
    Order order = newOrderWithLines();
    ASSERT_EQ(order.items.size(), 2);
    EXPECT_EQ(backend.appliedWrites("createOrder"), 1);
    EXPECT_EQ(backend.appliedWrites("createOrderItem"), 2);

    OrderItemUpdate more;
    more.quantityOrdered = 300;
    order = runTask(orders->updateOrderItem(more, order.items[0].orderItemUid, order.orderUid, store(), tenant()));
    const qint64 price0 = seeded(0).record.storeProductDetails.price, price1 = seeded(1).record.storeProductDetails.price;
    EXPECT_EQ(order.items[0].quantityOrdered, 300);
    EXPECT_EQ(order.items[0].totalPrice, 3 * price0);
    EXPECT_EQ(order.items[1].totalPrice, price1);
    qint64 sum = 0;
    for (const OrderItem &line : order.items) sum += line.totalPrice;
    EXPECT_EQ(order.orderTotals.grandTotal, sum);
    EXPECT_EQ(order.settlementTotals.remaining, sum);
    // The answer is what the stand-in holds.
    EXPECT_EQ(runTask(orders->getOrder(order.orderUid, store(), tenant())).orderTotals.grandTotal, sum);

    const OrderPaymentMethodListResponse methods =
        runTask(orders->listAvailablePaymentMethodsForOrder(order.orderUid, store(), tenant()));
    ASSERT_EQ(methods.items.size(), 4);
    const auto cash = std::find_if(methods.items.cbegin(), methods.items.cend(),
                                   [](const OrderPaymentMethod &m) { return m.paymentCode == PaymentMethodCodeENUM::cash; });
    ASSERT_NE(cash, methods.items.cend());

    OrderSettlementCreate pay;
    pay.amount = sum;
    pay.storePaymentMethodUid = cash->storePaymentMethodUid;
    const Settlement settlement = runTask(orders->createOrderSettlement(pay, order.orderUid, store(), tenant()));
    EXPECT_EQ(settlement.amount, sum);
    ASSERT_TRUE(!settlement.orderReceiptUid.isEmpty());

    const Order completed = runTask(orders->getOrder(order.orderUid, store(), tenant()));
    EXPECT_EQ(completed.orderState, OrderOrderStateENUM::complete);
    EXPECT_EQ(completed.settlementTotals.remaining, 0);
    const ReceiptListResponse onOrder = runTask(receipts->listOrderReceiptsOnOrder(order.orderUid, tenant()));
    ASSERT_EQ(onOrder.items.size(), 1);
    EXPECT_EQ(onOrder.items[0].orderReceiptUid, settlement.orderReceiptUid);
    EXPECT_EQ(runTask(receipts->getReceipt(settlement.orderReceiptUid, store(), tenant())).orderUid, order.orderUid);

    QByteArray pdf = runTask(receipts->getReceiptPdf(settlement.orderReceiptUid, store(), tenant()));
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(document.pageCount(), 1);
    // Text extraction splits the runs of glyphs; compared without white space.
    const auto squeezed = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    EXPECT_TRUE(squeezed(document.getAllText(0).text()).contains(squeezed(seeded(0).record.name)))
        << document.getAllText(0).text().toStdString();

    // A completed order takes no more lines.
    OrderItemCreate late;
    late.productUid = seeded(2).record.productUid;
    late.quantityOrdered = 100;
    EXPECT_NE(failureOf(orders->createOrderItem(late, order.orderUid, store(), tenant())), nullptr);
    EXPECT_EQ(backend.appliedWrites("createOrderItem"), 2);
}

TEST_F(SaleRoadTest, ASettlementWhoseAnswerIsLostIsAppliedOnceAndTheClientHearsNoConnection) {
    const Order order = newOrderWithLines();
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements");
    OrderSettlementCreate pay;
    pay.amount = order.orderTotals.grandTotal;
    pay.storePaymentMethodUid = QStringLiteral("dev-payment-cash");
    const std::exception_ptr lost = failureOf(orders->createOrderSettlement(pay, order.orderUid, store(), tenant()));
    EXPECT_TRUE(holds<NoInternetConnectionException>(lost));
    EXPECT_EQ(backend.appliedWrites("createOrderSettlement"), 1);
    EXPECT_EQ(backend.tenant().order(order.orderUid)->settlements.size(), 1);
    // Re-read, the order shows the settlement that was made.
    EXPECT_EQ(runTask(orders->getOrder(order.orderUid, store(), tenant())).orderState, OrderOrderStateENUM::complete);
}

TEST_F(SaleRoadTest, WrongSettlementsAreRefusedAndNotCounted) {
    const Order order = newOrderWithLines();
    struct Case {
        qint64 amount;
        const char *method;
    };
    const Case refused[] = {
        {0, "dev-payment-cash"},
        {order.orderTotals.grandTotal + 100, "dev-payment-card"}, // only cash gives change
        {100, "no-such-method"},
    };
    for (const Case &c : refused) {
        OrderSettlementCreate pay;
        pay.amount = c.amount;
        pay.storePaymentMethodUid = c.method;
        EXPECT_NE(failureOf(orders->createOrderSettlement(pay, order.orderUid, store(), tenant())), nullptr) << c.method;
    }
    EXPECT_EQ(backend.appliedWrites("createOrderSettlement"), 0);

    // Part by card, the rest in cash with change: complete only after the second.
    OrderSettlementCreate card{100, {}, QStringLiteral("dev-payment-card"), {}};
    EXPECT_TRUE(runTask(orders->createOrderSettlement(card, order.orderUid, store(), tenant())).orderReceiptUid.isEmpty());
    OrderSettlementCreate cash{order.orderTotals.grandTotal, {}, QStringLiteral("dev-payment-cash"), {}};
    EXPECT_FALSE(runTask(orders->createOrderSettlement(cash, order.orderUid, store(), tenant())).orderReceiptUid.isEmpty());
    const Order paid = runTask(orders->getOrder(order.orderUid, store(), tenant()));
    EXPECT_EQ(paid.settlementTotals.change, 100);
    EXPECT_EQ(backend.appliedWrites("createOrderSettlement"), 2);
}

TEST_F(SaleRoadTest, CustomersAreFoundReadAndCreatedAndOrdersAreSearchedByNumberAndCustomer) {
    CustomerRepository customers(*clients->coreApi);
    const CustomerListResponse kari = runTask(customers.searchCustomers(false, "nordmann", tenant()));
    ASSERT_EQ(kari.items.size(), 1);
    EXPECT_EQ(runTask(customers.getCustomer(kari.items[0].customerUid, tenant())).email, "kari@example.com");
    const CustomerListResponse company = runTask(customers.searchCustomers(false, "fjord", tenant()));
    ASSERT_EQ(company.items.size(), 1);
    EXPECT_EQ(company.items[0].customerType, CustomerTypeENUM::company);

    CustomerCreate create;
    create.customerType = CustomerTypeENUM::person;
    create.firstname = QStringLiteral("Nils");
    create.lastname = QStringLiteral("Berg");
    const Customer nils = runTask(customers.createCustomer(create, tenant()));
    EXPECT_EQ(runTask(customers.searchCustomers(false, "berg", tenant())).items.size(), 1);

    OrderCreate head;
    head.customerUid = nils.customerUid;
    const Order mine = runTask(orders->createOrder(head, store(), tenant()));
    runTask(orders->createOrder(OrderCreate{}, store(), tenant()));
    OrderTenantSearch byNumber;
    byNumber.orderNumber = mine.orderNumber;
    const OrderListResponse hit = runTask(orders->orderSearchInAllStores(byNumber, 1, tenant(), 25));
    ASSERT_EQ(hit.items.size(), 1);
    EXPECT_EQ(hit.items[0].orderUid, mine.orderUid);
    OrderTenantSearch byCustomer;
    byCustomer.customerUid = nils.customerUid;
    EXPECT_EQ(runTask(orders->orderSearchInAllStores(byCustomer, 1, tenant(), 25)).items.size(), 1);
    EXPECT_EQ(runTask(orders->orderSearchInAllStores(OrderTenantSearch{}, 1, tenant(), 25)).items.size(), 2);
}

TEST_F(SaleRoadTest, DeliveriesOfAnOrderAreCreatedChangedAndListed) {
    const Order order = newOrderWithLines();
    OrderDeliveryCreate create;
    create.externalDeliveryReference = QStringLiteral("PICKUP-1");
    const OrderDelivery made = runTask(orders->createOrderDelivery(create, order.orderUid, store(), tenant()));
    OrderDeliveryUpdate change;
    change.deliveryState = DeliveryStateENUM::delivered;
    runTask(orders->updateOrderDelivery(change, made.deliveryUid, order.orderUid, store(), tenant()));
    const OrderDeliveryListResponse listed = runTask(orders->listDeliveriesForAnOrder(order.orderUid, store(), tenant()));
    ASSERT_EQ(listed.items.size(), 1);
    EXPECT_EQ(listed.items[0].deliveryUid, made.deliveryUid);
    EXPECT_EQ(listed.items[0].deliveryState, DeliveryStateENUM::delivered);
}

} // namespace
