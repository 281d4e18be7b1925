// The order requests as the API layer writes them (only what is set, byte for byte), the
// tenant-wide search and counts, external and associated orders, and the delivery providers,
// methods and time slots read from backend JSON.
#include "api/api_frame.h"
#include "api/gen/associated_order_schema.h"
#include "api/gen/delivery_provider_method_response_schema.h"
#include "api/gen/delivery_provider_method_timeslot_response_schema.h"
#include "api/gen/delivery_provider_response_schema.h"
#include "api/gen/external_order_item_schema.h"
#include "api/gen/external_order_search_schema.h"
#include "api/gen/order_count_request_list_schema.h"
#include "api/gen/order_count_response_list_schema.h"
#include "api/gen/order_create_request_schema.h"
#include "api/gen/order_discount_create_request.h"
#include "api/gen/order_discount_update_request.h"
#include "api/gen/order_item_create_schema.h"
#include "api/gen/order_item_update_schema.h"
#include "api/gen/order_items_reservation_update_schema.h"
#include "api/gen/schema_json.h"
#include "api/gen/tenant_order_search_schema.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/order/associated_order.h"
#include "data/models/order/external_order.h"
#include "data/models/order/order_create.h"
#include "data/models/order/order_discount_create.h"
#include "data/models/order/order_items_reservation_update.h"
#include "data/models/order/order_tenant_search.h"
#include "data/models/timeslots/delivery_provider_method_timeslot_response_schema.h"
#include "data/order_fixtures.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

template <typename Schema> std::string written(const Schema &schema) {
    return omitNullValues(schema.toJson()).dump();
}

TEST(OrderRequests, OrderCreateSendsOnlyWhatIsSetAndEmptyTextAsItIs) {
    OrderCreate removeCustomer;
    removeCustomer.customerUid = QString("");
    EXPECT_EQ(written(removeCustomer.toTeskalCore()), R"({"customerUid":""})");

    OrderCreate typeOnly;
    typeOnly.type = OrderTypeENUM::offer;
    EXPECT_EQ(written(typeOnly.toTeskalCore()), R"({"type":"OFFER"})");

    OrderCreate unknownType; // the backend's unknown value leaves the key out
    unknownType.type = OrderTypeENUM::unknown;
    EXPECT_EQ(written(unknownType.toTeskalCore()), "{}");

    OrderCreate parked;
    parked.overrideValidUntil = DateTime::parseIso8601(u"2024-03-05T14:30:00Z").value();
    parked.vatFree = false;
    EXPECT_EQ(written(parked.toTeskalCore()), R"({"validUntil":"2024-03-05T14:30:00.000Z","vatFree":false})");
}

TEST(OrderRequests, OrderItemCreateAndUpdateWriteTheirSetMembers) {
    OrderItemUpdate update;
    update.itemPrice = 12990;
    update.itemCostPrice = 8000;
    update.productName = QString("Cable 2 m");
    EXPECT_EQ(written(update.toTeskalCore()), R"({"itemPrice":12990,"itemCostPrice":8000,"productName":"Cable 2 m"})");

    OrderItemUpdate clear;
    clear.serialnumber = QString("");
    clear.deliveryUid = QString("");
    clear.reservationType = SalesReservationTypeENUM::purchaseOrderConfirmed;
    EXPECT_EQ(written(clear.toTeskalCore()),
              R"({"deliveryUid":"","serialnumber":"","reservationType":"PURCHASEORDER_CONFIRMED"})");

    OrderItemCreate line;
    line.productUid = "p1";
    line.quantityOrdered = -100;
    line.reservationType = SalesReservationTypeENUM::purchaseOrderConfirmed;
    line.orderItemLink = OrderItemLink{OrderLinkTypeRequestENUM::credit, QString("i1")};
    line.properties = QList<OrderProductLineProperty>{{"IMEI", "1"}, {"COLOR", "red"}};
    EXPECT_EQ(written(line.toTeskalCore()),
              R"({"orderItemLink":{"linkType":"CREDIT","orderItemUid":"i1"},"productUid":"p1",)"
              R"("properties":[{"key":"IMEI","value":"1"},{"key":"COLOR","value":"red"}],"quantityOrdered":-100,)"
              R"("reservationType":"PURCHASEORDER_CONFIRMED"})");
}

TEST(OrderRequests, DiscountsNameTheirLineOnlyWhenOnALineAndTheUpdateSendsNoCode) {
    OrderDiscountCreate wholeOrder;
    wholeOrder.type = DiscountTypeENUM::percentage;
    wholeOrder.amount = 1000;
    wholeOrder.origin = DiscountOriginENUM::priceReduction;
    EXPECT_EQ(written(wholeOrder.toTeskalCore()), R"({"type":"PERCENTAGE","amount":1000,"origin":"PRICEREDUCTION"})");

    OrderDiscountUpdate update;
    update.type = DiscountTypeENUM::amount;
    update.amount = 500;
    update.origin = DiscountOriginENUM::manual;
    update.orderItemUid = QString("i1");
    update.discountReference = QString("");
    const api::Json json = update.toTeskalCore().toJson();
    EXPECT_EQ(omitNullValues(json).dump(),
              R"({"type":"AMOUNT","amount":500,"origin":"MANUAL","orderItemUid":"i1","discountReference":""})");
    EXPECT_TRUE(json.at("discountCode").is_null()); // never filled, so left out of the body
}

TEST(OrderRequests, ReservationMoveWritesTheConfirmedPurchaseOrderInTheBackendsSpelling) {
    OrderItemsReservationUpdate move{"pol1",
                                     OrderItemsReservationUpdateReservationTypeENUM::purchaseOrderConfirmed,
                                     {{"o1", "i1"}, {"o2", "i2"}}};
    EXPECT_EQ(written(move.toTeskalCore()),
              R"({"uid":"pol1","reservationType":"PURCHASEORDER_CONFIRMED",)"
              R"("orders":[{"orderUid":"o1","orderItemUid":"i1"},{"orderUid":"o2","orderItemUid":"i2"}]})");
}

TEST(OrderRequests, TenantSearchLeavesUnsetListsOutAndWritesGivenOnesByName) {
    OrderTenantSearch byNumber;
    byNumber.orderNumber = QString("1001");
    EXPECT_EQ(written(byNumber.toTeskalCore()), R"({"orderNumber":"1001"})");

    OrderTenantSearch lists;
    lists.orderStates = QList<OrderOrderStateENUM>{};
    lists.reservationTypes = QList<SalesReservationTypeENUM>{SalesReservationTypeENUM::purchaseOrderConfirmed,
                                                             SalesReservationTypeENUM::warehouse};
    lists.orderHandlingStates = QList<HandlingStateENUM>{HandlingStateENUM::onHold};
    lists.hasDeviations = true;
    EXPECT_EQ(written(lists.toTeskalCore()),
              R"({"hasDeviations":true,"orderStates":[],"orderHandlingStates":["ON_HOLD"],)"
              R"("reservationTypes":["PURCHASEORDER_CONFIRMED","WAREHOUSE"]})");

    OrderCountsRequest counts{{{"open", byNumber}, {"all", OrderTenantSearch{}}}};
    EXPECT_EQ(written(counts.toTeskalCore()),
              R"({"queries":[{"queryKey":"open","query":{"orderNumber":"1001"}},{"queryKey":"all","query":{}}]})");
}

TEST(OrderRequests, CountsKeepTheBackendsOrder) {
    const auto schema = api::OrderCountResponseListSchema::fromJson(api::Json::parse(
        R"({"results":[{"queryKey":"b","count":3},{"queryKey":"a","count":0}],"deviations":{"results":[]}})"));
    EXPECT_EQ(OrderCounts::fromTeskalCore(schema), (OrderCounts{{{"b", 3}, {"a", 0}}}));
}

TEST(ExternalOrders, CoverImageOnlyWhenTheBackendSendsOne) {
    api::Json line = api::Json::parse(R"({"orderItemUid":"e1","allowedActions":[],"createdAt":"2024-03-01T10:00:00Z",
      "sku":"S","name":"Phone","note":"","productUid":"p1","itemPrice":100,"itemDiscountAmount":0,"totalPrice":100,
      "totalDiscountAmount":0,"quantityOrdered":200,"quantityCredited":100,"quantityDelivered":200,
      "quantityReserved":0,"serialnumber":"SN","sortOrder":1,"tenantUserDisplayName":"Kari"})");
    const ExternalOrderItem without = ExternalOrderItem::fromTeskalCore(api::ExternalOrderItemSchema::fromJson(line));
    EXPECT_FALSE(without.coverImage.has_value());
    EXPECT_EQ(without.quantityCredited, 100);

    line["coverImage"] = api::Json::parse(R"({"productMediaUid":"m1","mainUrl":"https://x/m","thumbnailUrl":"https://x/t"})");
    const ExternalOrderItem with = ExternalOrderItem::fromTeskalCore(api::ExternalOrderItemSchema::fromJson(line));
    EXPECT_EQ(with.coverImage, (ProductCoverImage{"m1", "https://x/m", "https://x/t"}));
}

TEST(ExternalOrders, SearchLeavesAbsentValuesOut) {
    EXPECT_EQ(written(ExternalOrderSearch{}.toTeskalCore()), "{}");
    const ExternalOrderSearch search{QString("iphone"), std::nullopt, QList<QString>{"c1"}};
    EXPECT_EQ(written(search.toTeskalCore()), R"({"query":"iphone","customerUids":["c1"]})");
}

TEST(AssociatedOrders, ReadWithTheirLinesInOrder) {
    api::Json json = api::Json::parse(R"({"orderUid":"o1","orderNumber":"1001","settleState":"IN_PROGRESS",
      "voucherNumber":"V1","storeUid":"st1","storeName":"Oslo"})");
    json["orderItems"] = api::Json::array({test::orderItemJson(), test::orderItemJson()});
    json["orderItems"][1]["orderItemUid"] = "i2";
    const AssociatedOrder order = AssociatedOrder::fromTeskalCore(api::AssociatedOrderSchema::fromJson(json));
    EXPECT_EQ(order.settleState, OrderSettleStateENUM::inProgress);
    ASSERT_EQ(order.orderItems.size(), 2);
    EXPECT_EQ(order.orderItems[1].orderItemUid, "i2");
}

DeliveryProviderMethod method(const char *mappingsJson) {
    api::Json json = api::Json::parse(R"({"name":"Home","externalId":"H","deliveryProviderMethodUid":"dm1",
      "freightProductUid":"f1","dynamicOptions":false,"allowMultipleWarehouses":true,"warehouses":[]})");
    json["externalSystemMappings"] = api::Json::parse(mappingsJson);
    return DeliveryProviderMethod::fromTeskalCore(api::DeliveryProviderMethodResponseSchema::fromJson(json));
}

TEST(DeliveryProviders, ProfraktByAnyMappingAndLabelOfProviderAndMethod) {
    EXPECT_FALSE(method("[]").isProfrakt());
    EXPECT_FALSE(method(R"([{"deliveryProviderMethodMappingUid":"x","systemCode":"OMNIUM","externalId":"1"}])").isProfrakt());
    const DeliveryProviderMethod profrakt =
        method(R"([{"deliveryProviderMethodMappingUid":"x","systemCode":"OMNIUM","externalId":"1"},)"
               R"({"deliveryProviderMethodMappingUid":"y","systemCode":"PROFRAKT","externalId":"2"}])");
    EXPECT_TRUE(profrakt.isProfrakt());

    const DeliveryProvider bring = DeliveryProvider::fromTeskalCore(api::DeliveryProviderResponseSchema::fromJson(
        api::Json::parse(R"({"name":"Bring","externalId":"B","deliveryProviderUid":"dp1"})")));
    DeliveryProvider other = bring;
    other.deliveryProviderUid = "dp2";
    const DeliveryProviderWithMethod choice{bring, profrakt};
    EXPECT_EQ(choice.label(), "Bring - Home");
    EXPECT_EQ(choice, (DeliveryProviderWithMethod{bring, profrakt}));
    EXPECT_NE(choice, (DeliveryProviderWithMethod{other, profrakt}));
}

TEST(DeliveryTimeslots, AnUnknownWeekDayKeepsItsPlace) {
    const auto slot = DeliveryProviderMethodTimeslotResponseSchema::fromTeskalCore(
        api::DeliveryProviderMethodTimeslotResponseSchema::fromJson(api::Json::parse(
            R"({"deliveryProviderMethodTimeslotUid":"ts1","name":"Evening","startTime":"17:00","endTime":"21:00",
                "applicableDays":["MONDAY","HOLIDAY","FRIDAY"],"excludedDates":["2024-12-24"],"deliveryCount":4})")));
    EXPECT_EQ(slot.applicableDays,
              (QList<WeekDayENUM>{WeekDayENUM::monday, WeekDayENUM::unknown, WeekDayENUM::friday}));
    EXPECT_EQ(slot.excludedDates, QList<QString>{"2024-12-24"});
    EXPECT_EQ(slot.startTime, "17:00");
}

} // namespace
