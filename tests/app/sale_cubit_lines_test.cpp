// The sale state holder's order lines and order services over the real repositories against the
// stand-in backend: adds, price as a price-reduction discount, quantity presses in turn, moves
// with their undo, deletes with their delivery, the customer's removal and the order's PDF.
#include "app/sale_cubit_fixture.h"
#include "data/repository/product_repository.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "support/recording_pdf_print_service.h"
#include "data/models/order/order_item_link.h"
#include "data/models/order/order_product_line_property.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "data/repository/customer_repository.h"
#include "data/repository/order_handling_repository.h"
#include "data/models/order_handling/order_handling.h"

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::ordered_json;

class SaleLinesTest : public SaleCubitFixture {
protected:
    void startWithReasons(bool reasons) {
        startWith([reasons](DeviceInfo &info) {
            if (reasons) info.availableReasons.discountReasons << DeviceReason{"PRICE", "Price match", "reason-1", false};
        });
    }
    // An open order in the sale whose one line costs 1000.
    OrderItem openWithLineAt1000() {
        backend.tenant().products[productIndex()].record.storeProductDetails.price = 1000;
        open(orderWith(1));
        return sale->state().order.data->items.at(0);
    }
    qsizetype productIndex() {
        const QString uid = product(0).record.productUid;
        for (qsizetype i = 0; i < backend.tenant().products.size(); ++i)
            if (backend.tenant().products[i].record.productUid == uid) return i;
        return -1;
    }
    QString orderUid() const { return sale->state().order.data->orderUid; }
    QString itemPath(const OrderItem &item) const {
        return storePath("/orders/" + sale->state().order.data->orderUid + "/items/" + item.orderItemUid);
    }
    QList<QString> itemUidsInOrder() const {
        QList<QString> out;
        for (const OrderItem &i : sale->state().order.data->items) out << i.orderItemUid;
        return out;
    }
};

TEST_F(SaleLinesTest, TheFirstProductCreatesTheOrderThenAddsTheLine) {
    startWith();
    const devbackend::DemoProduct &p = product(1);
    StoreProduct wanted = runTask(repositories->productRepository().getProductForStore(p.record.productUid, store(), tenant()));
    const qsizetype from = mark();
    runTask(sale->onProductAdded(wanted, {{"ORDERITEM_REFERENCE", "A-1"}}, 2, {.reserveStock = true}));
    const QStringList lines = linesSince(from);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "POST " + storePath("/orders"));
    EXPECT_TRUE(lines[1].endsWith("/items"));
    const Json body = lastBody("POST", "/items");
    EXPECT_EQ(body["quantityOrdered"], 200);
    EXPECT_EQ(body["reservationType"], "WAREHOUSE");
    EXPECT_EQ(body["properties"][0]["key"], "ORDERITEM_REFERENCE");
    const SaleState &s = sale->state();
    ASSERT_TRUE(states.last().productAddState.isComplete());
    EXPECT_EQ(states.last().productAddState.data->orderItem.productUid, p.record.productUid);
    EXPECT_EQ(s.order.data->items.size(), 1);
    EXPECT_TRUE(s.initState.isComplete());
}

TEST_F(SaleLinesTest, AFailedAddStillShowsTheNewOrder) {
    startWith();
    StoreProduct missing;
    missing.productUid = "no-such-product";
    runTask(sale->onProductAdded(missing, {}, 1));
    ASSERT_TRUE(states.last().productAddState.isError());
    EXPECT_EQ(states.last().productAddState.error->message, "No such product");
    EXPECT_EQ(states.last().productAddState.error->product->productUid, "no-such-product");
    ASSERT_TRUE(sale->state().order.data.has_value());
    EXPECT_TRUE(sale->state().order.data->items.isEmpty());
}

TEST_F(SaleLinesTest, APriceBelowTheOriginalWithReasonsIsAPriceReductionDiscount) {
    startWithReasons(true);
    const OrderItem item = openWithLineAt1000();
    const qsizetype from = mark();
    runTask(sale->onOrderItemPriceChanged(item, 800, {.discountReasonCode = "PRICE"}));
    const QStringList lines = linesSince(from);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "POST " + storePath("/orders/" + orderUid() + "/discounts"));
    EXPECT_EQ(lines[1], "PUT " + itemPath(item));
    const Json discount = lastBody("POST", "/discounts");
    EXPECT_EQ(discount["type"], "AMOUNT");
    EXPECT_EQ(discount["amount"], 200);
    EXPECT_EQ(discount["origin"], "PRICEREDUCTION");
    EXPECT_EQ(discount["orderItemUid"], item.orderItemUid.toStdString());
    EXPECT_EQ(discount["discountReasonCode"], "PRICE");
    EXPECT_EQ(lastBody("PUT", "/items/" + item.orderItemUid), Json::parse(R"({"itemPrice":1000})"));
    ASSERT_TRUE(states.last().orderItemUpdateState.isComplete());
    EXPECT_EQ(sale->state().order.data->items[0].totalPrice, 800);

    // A second reduction updates that discount instead of adding one.
    const qsizetype again = mark();
    runTask(sale->onOrderItemPriceChanged(sale->state().order.data->items[0], 700));
    ASSERT_GE(linesSince(again).size(), 1);
    EXPECT_TRUE(linesSince(again)[0].startsWith("PUT ") && linesSince(again)[0].contains("/discounts/"));
    EXPECT_EQ(sale->state().order.data->items[0].totalPrice, 700);
}

TEST_F(SaleLinesTest, WithoutReasonsThePriceIsWrittenAndAPriceReductionIsDeleted) {
    startWithReasons(false);
    const OrderItem item = openWithLineAt1000();
    OrderDiscountCreate reduction;
    reduction.type = DiscountTypeENUM::amount;
    reduction.amount = 100;
    reduction.origin = DiscountOriginENUM::priceReduction;
    reduction.orderItemUid = item.orderItemUid;
    const OrderDiscount written = runTask(orders().addDiscountToOrder(reduction, orderUid(), store(), tenant()));
    runTask(sale->onRefreshOrder());
    const qsizetype from = mark();
    runTask(sale->onOrderItemPriceChanged(sale->state().order.data->items[0], 800));
    const QStringList lines = linesSince(from);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "DELETE " + storePath("/orders/" + orderUid() + "/discounts/" + written.orderDiscountUid));
    EXPECT_EQ(lines[1], "PUT " + itemPath(item));
    EXPECT_EQ(lastBody("PUT", "/items/" + item.orderItemUid), Json::parse(R"({"itemPrice":800})"));
    EXPECT_TRUE(sale->state().order.data->discounts.isEmpty());
    EXPECT_EQ(sale->state().order.data->items[0].totalPrice, 800);
}

TEST_F(SaleLinesTest, APriceWriteFailingAfterTheDiscountReadsTheOrderAgain) {
    startWithReasons(true);
    const OrderItem item = openWithLineAt1000();
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/items/{i}", 500, "ErrInternal", "Price not saved");
    const qsizetype from = mark();
    runTask(sale->onOrderItemPriceChanged(item, 800));
    const QStringList lines = linesSince(from);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[2], "GET " + storePath("/orders/" + orderUid()));
    EXPECT_EQ(states.last().orderItemUpdateState.error, std::optional<QString>("Price not saved"));
    // The sale shows what the backend holds: the discount without the price.
    EXPECT_EQ(sale->state().order.data->discounts.size(), 1);
}

TEST_F(SaleLinesTest, QuickPlusPressesGoOutInTurnFromTheQuantityAskedLast) {
    startWith();
    open(orderWith(1));
    const OrderItem item = sale->state().order.data->items.at(0);
    ASSERT_EQ(item.quantityOrdered, 100);
    devbackend::HeldAnswer first = backend.holdNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/items/{i}");
    const qsizetype from = mark();
    sale->onOrderItemQuantityIncreased(item);
    sale->onOrderItemQuantityIncreased(item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught(); }, 5000));
    EXPECT_EQ(linesSince(from).size(), 1) << "the second write waits for the first";
    EXPECT_EQ(lastBody("PUT", "/items/" + item.orderItemUid)["quantityOrdered"], 200);
    first.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesSince(from).size() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale->state().order.data->items[0].quantityOrdered == 300; }, 5000));
    EXPECT_EQ(lastBody("PUT", "/items/" + item.orderItemUid)["quantityOrdered"], 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(sale->state().order.data->items[0].quantityOrdered, 300);
    // Once both are answered, a press starts from the order again.
    sale->onOrderItemQuantityDecreased(sale->state().order.data->items[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale->state().order.data->items[0].quantityOrdered == 200; }, 5000));
}

TEST_F(SaleLinesTest, AMoveShowsAtOnceAndAFailedWriteBringsTheLinesBack) {
    startWith();
    open(orderWith(3));
    const QList<QString> before = itemUidsInOrder();
    const OrderItem last = sale->state().order.data->items.at(2);
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/items/{i}", 500, "ErrInternal", "Not moved");
    const qsizetype shown = states.size();
    runTask(sale->onOrderItemSortOrderChanged(last, 0));
    ASSERT_GT(states.size(), shown);
    const QList<OrderItem> moved = states[shown].order.data->items;
    EXPECT_EQ(moved.first().orderItemUid, last.orderItemUid) << "the move shows before the answer";
    EXPECT_EQ(itemUidsInOrder(), before);
    EXPECT_EQ(states.last().orderItemUpdateState.error, std::optional<QString>("Not moved"));

    runTask(sale->onOrderItemSortOrderChanged(last, 0));
    ASSERT_TRUE(states.last().orderItemUpdateState.isComplete());
    EXPECT_EQ(itemUidsInOrder().first(), last.orderItemUid);
}

TEST_F(SaleLinesTest, MovingAnInsuredLineWritesItsInsuranceJustBelowIt) {
    startWith();
    Order order = orderWith(2);
    OrderItemCreate insurance;
    insurance.productUid = product(2).record.productUid;
    insurance.quantityOrdered = 100;
    insurance.orderItemLink = OrderItemLink{OrderLinkTypeRequestENUM::insurance, order.items[1].orderItemUid};
    order = runTask(orders().createOrderItem(insurance, order.orderUid, store(), tenant()));
    open(order);
    const OrderItem insured = *sale->state().getOrderItem(order.items[1].orderItemUid);
    const QString insuranceUid = order.items[2].orderItemUid;
    const qsizetype from = mark();
    runTask(sale->onOrderItemSortOrderChanged(insured, 0));
    const QStringList lines = linesSince(from);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith("/items/" + insured.orderItemUid));
    EXPECT_TRUE(lines[1].endsWith("/items/" + insuranceUid));
    EXPECT_EQ(lastBody("PUT", "/items/" + insuranceUid), Json::parse(R"({"sortOrder":-1})"));
    EXPECT_EQ(itemUidsInOrder().mid(0, 2), (QList<QString>{insuranceUid, insured.orderItemUid}));
}

TEST_F(SaleLinesTest, DeletingTheLastItemOfADeliveryDeletesTheDeliveryFirst) {
    startWith();
    Order order = orderWith(1);
    const OrderDelivery delivery = runTask(orders().createOrderDelivery(OrderDeliveryCreate{}, order.orderUid, store(), tenant()));
    OrderItemUpdate onDelivery;
    onDelivery.deliveryUid = delivery.deliveryUid;
    runTask(orders().updateOrderItem(onDelivery, order.items[0].orderItemUid, order.orderUid, store(), tenant()));
    open(order);
    const OrderItem item = sale->state().order.data->items.at(0);
    ASSERT_EQ(item.deliveryUid, delivery.deliveryUid);
    sale->onSelectAllOrderItems();
    const qsizetype from = mark();
    runTask(sale->onOrderItemDeleted(item));
    const QString orderPath = storePath("/orders/" + order.orderUid);
    const QStringList lines = linesSince(from);
    ASSERT_GE(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"DELETE " + orderPath + "/deliveries/" + delivery.deliveryUid,
                                            "DELETE " + orderPath + "/items/" + item.orderItemUid,
                                            "GET " + orderPath + "/deliveries"}));
    ASSERT_TRUE(states.last().orderItemRemoveState.isComplete());
    EXPECT_TRUE(sale->state().order.data->items.isEmpty());
    EXPECT_TRUE(sale->state().deliveries.value().isEmpty());
    EXPECT_TRUE(sale->state().selectedOrderItemUids.isEmpty());
}

TEST_F(SaleLinesTest, RemovingTheCustomerSendsEmptyTextsAndKeepsAContactOnlyWhileNamed) {
    startWith();
    const api::CustomerResponseSchema &seeded = backend.tenant().customers.first();
    const Customer customer = runTask(repositories->customerRepository().getCustomer(seeded.customerUid, tenant()));
    runTask(sale->onCreateNewOrder(false, false));
    ASSERT_TRUE(runTask(sale->onCustomerAdded(customer)));
    EXPECT_EQ(sale->state().order.data->customerUid, customer.customerUid);
    EXPECT_EQ(lastBody("PUT", "/orders/" + sale->state().order.data->orderUid)["customerContactUid"], "");
    CustomerContact contact;
    contact.customerContactUid = "held-contact";
    SaleState withContact = sale->state();
    withContact.selectedCustomerContact = contact;
    sale->emit(withContact);

    runTask(sale->onCustomerRemoved());
    const Json body = lastBody("PUT", "/orders/" + sale->state().order.data->orderUid);
    EXPECT_EQ(body["customerUid"], "");
    for (const char *address : {"customerAddress", "invoiceAddress"}) {
        ASSERT_TRUE(body.contains(address)) << address;
        for (const char *part : {"address", "city", "companyName", "countryCode", "email", "firstname", "lastname",
                                 "mobile", "postalCode", "vatNumber"})
            EXPECT_EQ(body[address].value(part, Json("absent")), "") << address << "." << part;
        for (const auto &[key, value] : body[address].items()) EXPECT_EQ(value, "") << address << "." << key;
    }
    ASSERT_TRUE(states.last().customerRemoveState.isComplete());
    EXPECT_FALSE(sale->state().selectedCustomer.has_value());
    // The order answered names no contact, so none is kept.
    EXPECT_FALSE(sale->state().selectedCustomerContact.has_value());
    EXPECT_TRUE(sale->state().order.data->customerUid.isEmpty());
}

TEST_F(SaleLinesTest, AFailedCustomerWriteOnAnEmptySaleStillShowsTheNewOrder) {
    startWith();
    Customer unknown;
    unknown.customerUid = "no-such-customer";
    EXPECT_FALSE(runTask(sale->onCustomerAdded(unknown)));
    ASSERT_TRUE(sale->state().order.data.has_value());
    const SaleState *failed = lastWhere([](const SaleState &s) { return s.customerAddState.isError(); });
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->customerAddState.error, std::optional<QString>("No such customer"));
    EXPECT_EQ(backend.tenant().orders.size(), 1);
    EXPECT_EQ(sale->state().order.data->orderUid, backend.tenant().orders.first().orderUid);
    EXPECT_FALSE(sale->state().selectedCustomer.has_value());
}

TEST_F(SaleLinesTest, TheCustomersAddressGoesToEachDeliveryAndAFailureShowsWhatWasWritten) {
    startWith();
    Order order = orderWith(1);
    OrderCreate address;
    address.customerAddress = OrderAddressCreate{"Storgata 1", "Oslo", "", "NO", "", "Kari", "Nordmann", "", "0155", ""};
    runTask(orders().updateOrder(address, order.orderUid, store(), tenant()));
    QList<QString> uids;
    for (int i = 0; i < 2; ++i)
        uids << runTask(orders().createOrderDelivery(OrderDeliveryCreate{}, order.orderUid, store(), tenant())).deliveryUid;
    open(order);
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/" + uids[1], 500, "ErrInternal", "Not saved");
    const qsizetype from = mark();
    runTask(sale->onSetCustomerAddressAsDeliveryAddress(uids));
    const QStringList lines = linesSince(from);
    ASSERT_GE(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[2], "GET " + storePath("/orders/" + order.orderUid + "/deliveries"));
    EXPECT_EQ(states.last().setCustomerAddressAsDeliveryAddressState.error, std::optional<QString>("Not saved"));
    const QList<OrderDeliveryWithDetails> shown = sale->state().deliveries.value();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].delivery.shipping.deliveryAddress.address, "Storgata 1");
    EXPECT_TRUE(shown[1].delivery.shipping.deliveryAddress.address.isEmpty());
}

TEST_F(SaleLinesTest, AHandlingTheOrderHasAlreadyDeletesOnlyTheOthers) {
    startWith();
    runTask(sale->onFetchHandlings());
    const QList<Handling> handlings = sale->state().handlings.value();
    ASSERT_EQ(handlings.size(), 2);
    const qsizetype read = mark();
    runTask(sale->onFetchHandlings());
    EXPECT_TRUE(linesSince(read).isEmpty()) << "handlings are read once";

    const Order order = orderWith(1);
    for (const Handling &h : handlings)
        runTask(repositories->orderHandlingRepository().createOrderHandling(OrderHandlingCreate{h.handlingUid},
                                                                            order.orderUid, store(), tenant()));
    open(order);
    ASSERT_EQ(sale->state().order.data->orderhandlings.size(), 2);
    const qsizetype from = mark();
    runTask(sale->onUpdateHandlingOnOrder(handlings[0]));
    const QStringList lines = linesSince(from);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("DELETE ") && lines[0].contains("/handlings/"));
    EXPECT_EQ(lines[1], "GET " + storePath("/orders/" + order.orderUid));
    ASSERT_EQ(sale->state().order.data->orderhandlings.size(), 1);
    EXPECT_EQ(sale->state().order.data->orderhandlings[0].handlingUid, handlings[0].handlingUid);
    EXPECT_EQ(sale->state().selectedHandling()->handlingUid, handlings[0].handlingUid);
}

TEST_F(SaleLinesTest, OpeningASettledOrderEmptiesTheSaleAndEndsTheStart) {
    startWith();
    open(orderWith(1));
    Order settled = *sale->state().order.data;
    settled.settleState = OrderSettleStateENUM::complete;
    runTask(sale->onOpenOrder(OpenOrderArgs{.updatedOrder = settled}));
    EXPECT_FALSE(sale->state().order.data.has_value());
    EXPECT_TRUE(sale->state().initState.isComplete());
}

TEST_F(SaleLinesTest, LoyaltyPointsAreReadOnceWhileARequestRuns) {
    startWith();
    api::CustomerResponseSchema &seeded = backend.tenant().customers.first();
    seeded.loyaltyId = "L-1";
    const Customer customer = runTask(repositories->customerRepository().getCustomer(seeded.customerUid, tenant()));
    const Order order = orderWith(1);
    backend.tenant().order(order.orderUid)->allowedActions = {api::AllowedOrderActionENUM::loyaltyPoints};
    open(order);
    ASSERT_TRUE(runTask(sale->onCustomerAdded(customer)));
    ASSERT_TRUE(sale->state().customerLoyaltyPoints.isComplete());
    EXPECT_EQ(sale->state().customerLoyaltyPoints.value().balance, 10000);

    const qsizetype from = mark();
    auto first = sale->onFetchCustomerLoyaltyPoints();
    auto second = sale->onFetchCustomerLoyaltyPoints();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(linesSince(from).filter("/loyalty/points").size(), 1);
}

TEST_F(SaleLinesTest, TheOrderPdfIsPrintedUnderTheOrdersNameAndACancelLeavesItIdle) {
    RecordingPdfPrintService printer;
    PdfPrintService::install(&printer);
    startWith();
    open(orderWith(1));
    runTask(sale->onPrintOrderAsPdf());
    ASSERT_EQ(printer.printed.size(), 1);
    EXPECT_EQ(printer.printed[0].second, "Order " + sale->state().order.data->orderNumber);
    EXPECT_TRUE(printer.printed[0].first.startsWith("%PDF"));
    EXPECT_TRUE(sale->state().printOrderAsPdfState.isComplete());
    // It keeps its value across the next copies.
    sale->onSetDisplayGrossProfit(true);
    EXPECT_TRUE(sale->state().printOrderAsPdfState.isComplete());

    printer.answer = false;
    runTask(sale->onPrintOrderAsPdf());
    EXPECT_TRUE(sale->state().printOrderAsPdfState.isIdle());
    PdfPrintService::install(nullptr);
}

} // namespace
