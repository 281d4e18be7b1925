// The delivery look-up answers, the delivery of an order with its derived values, and the
// delivery requests and search as the API layer writes and reads them.
#include "api/api_frame.h"
#include "api/gen/delivery_option_request_schema.h"
#include "api/gen/delivery_option_schema.h"
#include "api/gen/delivery_search_request_schema.h"
#include "api/gen/delivery_search_response_schema.h"
#include "api/gen/delivery_service_response_schema.h"
#include "api/gen/order_delivery_create_request_schema.h"
#include "api/gen/order_delivery_response_schema.h"
#include "api/gen/order_delivery_timeslot_response_schema.h"
#include "api/gen/order_delivery_update_request_schema.h"
#include "api/gen/schema_json.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "data/models/order_delivery/order_delivery_options.h"
#include "data/models/order_delivery/order_delivery_search_request.h"
#include "data/models/order_delivery/service_product.h"
#include "data/order_fixtures.h"
#include "l10n/locale_formatting.h"
#include "l10n/localization_scope.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

template <typename Schema> std::string written(const Schema &schema) {
    return omitNullValues(schema.toJson()).dump();
}

DateTime day(int y, int m, int d) { return DateTime::fromFields({y, m, d}, false).value(); }

OrderDeliveryOption optionFrom(const char *json) {
    return OrderDeliveryOption::fromTeskalCore(api::DeliveryOptionSchema::fromJson(api::Json::parse(json)));
}

TEST(OrderDeliveryOptions, LowestPriceCountsOnlyTheFirstGroupWithEntries) {
    const char *head =
        R"("freightProductUid":"f","freightProductName":"F","deliveryProviderProcessIndicator":"")";
    const std::string pickup =
        std::string("{") + head +
        R"(,"pickupDelivery":[{"pickupPointType":"","pickupPointId":"1","name":"","latitude":"","longitude":"",
        "address":"","postalCode":"","city":"","countryCode":"","description":"","price":9900,"deliveryDate":"2024-03-05"}],
        "parcelDelivery":[{"deliveryDate":"2024-03-05","price":4900}]})";
    EXPECT_EQ(optionFrom(pickup.c_str()).lowestPrice(), 9900);

    const std::string addresses =
        std::string("{") + head +
        R"(,"addressDelivery":[{"deliveryDate":"2024-03-05","startTime":"","endTime":"","price":15000},
        {"deliveryDate":"2024-03-05","startTime":"","endTime":"","price":12000}],
        "parcelDelivery":[{"deliveryDate":"2024-03-05","price":8000}]})";
    const OrderDeliveryOption byAddress = optionFrom(addresses.c_str());
    EXPECT_EQ(byAddress.lowestPrice(), 12000);
    EXPECT_FALSE(byAddress.isPickupDelivery());
    EXPECT_TRUE(byAddress.isParcelDelivery());

    const OrderDeliveryOption none = optionFrom((std::string("{") + head + "}").c_str());
    EXPECT_EQ(none.lowestPrice(), std::nullopt);
    EXPECT_FALSE(none.hasDeliveryOptions());

    OrderDeliveryOptions infoOnly;
    infoOnly.information = {QStringLiteral("Note")};
    EXPECT_FALSE(infoOnly.hasNoOptionsOrMessages());
    EXPECT_FALSE(infoOnly.hasErrors());
}

TEST(OrderDeliveryOptions, ServicesPairWithTheirKindFreightLastAndMatchByKind) {
    auto storeProduct = [](const char *uid) {
        StoreProduct p;
        p.productUid = QString::fromLatin1(uid);
        return p;
    };
    OrderDeliveryServiceProduct entry{
        QStringLiteral("p1"), {storeProduct("s1"), storeProduct("s2")}, {storeProduct("f1")}};
    const QList<ServiceProductWithType> pairs = entry.allServiceProductsWithType();
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs[0].storeProduct.productUid, "s1");
    EXPECT_EQ(pairs[0].type, OrderDeliveryServiceProductTypeENUM::value);
    EXPECT_EQ(pairs[1].storeProduct.productUid, "s2");
    EXPECT_EQ(pairs[2].storeProduct.productUid, "f1");
    EXPECT_EQ(pairs[2].type, OrderDeliveryServiceProductTypeENUM::freight);

    ServiceProduct chosen;
    chosen.productUid = QStringLiteral("p1");
    chosen.serviceProductUid = QStringLiteral("s1");
    chosen.serviceType = ServiceTypeENUM::value;
    EXPECT_TRUE(entry.isServiceProductPartOf(chosen));
    chosen.serviceType = ServiceTypeENUM::freight; // listed among the value services only
    EXPECT_FALSE(entry.isServiceProductPartOf(chosen));
    chosen.serviceProductUid = QStringLiteral("f1");
    EXPECT_TRUE(entry.isServiceProductPartOf(chosen));
    chosen.productUid = QStringLiteral("other line product");
    EXPECT_FALSE(entry.isServiceProductPartOf(chosen));
}

TEST(OrderDeliveryOptions, OptionsRequestSendsDatesWithoutTime) {
    OrderDeliveryOptionsRequest request{DateTime::parseIso8601(u"2024-03-05T14:30:00").value(),
                                        day(2024, 3, 8),
                                        QStringLiteral("0150"),
                                        {{QStringLiteral("p1"), 200, {QStringLiteral("f1")}, {}}},
                                        QStringLiteral("w1")};
    EXPECT_EQ(
        written(request.toTeskalCore()),
        R"({"startDate":"2024-03-05","endDate":"2024-03-08","postalCode":"0150","products":[{"productUid":"p1",)"
        R"("quantity":200,"freightServiceProductUids":["f1"],"serviceProductUids":[]}],"warehouseUid":"w1"})");
}

api::Json deliveryJson() {
    return api::Json::parse(R"({"createdAt":"2024-03-01T10:00:00Z","createdBy":"u","deliveryUid":"d1",
      "lastModifiedAt":"2024-03-01T10:00:00Z","lastModifiedBy":"u","signature":"","note":"",
      "deliveryAddress":{"displayName":"","customerAddressUid":"","address":"","city":"","companyName":"",
        "countryCode":"","email":"","mobile":"","firstname":"","lastname":"","postalCode":""},
      "deliveryState":"NEW","externalDeliveryReference":"","trackingNumber":"","deliveryProviderUid":"",
      "deliveryProviderMethodUid":"","items":[],"orderItems":[],"freightOrderItemUid":"",
      "deliveryProviderMethodTimeslotUid":"","timeslot":{"name":"","fromTime":"","toTime":""}})");
}

api::Json shippingJson() {
    return api::Json::parse(R"({"deliveryCustomerAddressUid":"",
      "deliveryAddress":{"displayName":"Home","customerAddressUid":"","address":"","city":"","companyName":"",
        "countryCode":"","email":"","mobile":"","firstname":"","lastname":"","postalCode":""},
      "pickupPoint":{"pickupPointId":"","pickupPointType":"","name":"","address":"","postalCode":"","city":"","countryCode":""},
      "trackingNumber":"","deliveryProviderUid":"","deliveryProviderMethodUid":"","deliveryProviderMethodTimeslotUid":"",
      "timeslot":{"name":"","fromTime":"","toTime":""},"deliveryProviderProcessIndicator":"","freightOrderItemUid":"",
      "shippingId":7,"expectedDeliveryDate":"2024-03-05"})");
}

OrderDelivery deliveryFrom(const api::Json &json) {
    return OrderDelivery::fromTeskalCore(api::OrderDeliveryResponseSchema::fromJson(json));
}

TEST(OrderDeliveryModel, ShippingIsNeverAbsentAndCountsOnlyItsRealValues) {
    const OrderDelivery without = deliveryFrom(deliveryJson());
    EXPECT_EQ(without.shipping, OrderDeliveryShipping::empty());
    EXPECT_FALSE(without.isShipping());

    api::Json json = deliveryJson();
    json["shipping"] = shippingJson(); // display name, shipping id and a date only: no value
    EXPECT_FALSE(deliveryFrom(json).shipping.hasValue());

    json["shipping"]["pickupPoint"]["postalCode"] = "0150";
    EXPECT_TRUE(deliveryFrom(json).isShipping());

    json["shipping"] = shippingJson();
    json["shipping"]["timeslot"] = api::Json::parse(R"({"name":"","fromTime":"8:00","toTime":""})");
    EXPECT_TRUE(deliveryFrom(json).isShipping());
}

TEST(OrderDeliveryModel, CollectedAndDeliveredFollowTheLines) {
    api::Json json = deliveryJson();
    const OrderDelivery fresh = deliveryFrom(json);
    EXPECT_TRUE(fresh.isItemsDelivered());
    EXPECT_FALSE(fresh.isCollected());

    json["deliveryState"] = "DELIVERED";
    EXPECT_TRUE(deliveryFrom(json).isCollected());

    json["deliveryState"] = "STARTED";
    api::Json line = test::orderItemJson();
    line["quantityOrdered"] = 200;
    line["quantityCredited"] = 100;
    line["quantityDelivered"] = 100;
    json["orderItems"] = api::Json::array({line});
    EXPECT_TRUE(deliveryFrom(json).isCollected());
    json["orderItems"][0]["quantityDelivered"] = 50;
    EXPECT_FALSE(deliveryFrom(json).isCollected());
}

TEST(OrderDeliveryModel, SkusAndWarehousesSkipTheFreightLineAndRepeats) {
    api::Json json = deliveryJson();
    api::Json a = test::orderItemJson(), b = a, c = a;
    a["orderItemUid"] = "a";
    a["warehouseName"] = "A";
    b["orderItemUid"] = "b";
    b["sku"] = "FREIGHT";
    b["warehouseName"] = "B";
    c["orderItemUid"] = "c";
    c["sku"] = "SKU3";
    c["warehouseName"] = "A";
    json["orderItems"] = api::Json::array({a, b, c});
    EXPECT_EQ(deliveryFrom(json).productSkus(), (QList<QString>{"SKU1", "FREIGHT", "SKU3"}));
    EXPECT_EQ(deliveryFrom(json).warehouseNames(), "A, B");

    json["shipping"] = shippingJson();
    json["shipping"]["freightOrderItemUid"] = "b";
    const OrderDelivery withFreight = deliveryFrom(json);
    EXPECT_EQ(withFreight.productSkus(), (QList<QString>{"SKU1", "SKU3"}));
    ASSERT_TRUE(withFreight.freightOrderItem());
    EXPECT_EQ(withFreight.freightOrderItem()->sku, "FREIGHT");

    // A delivery naming no freight line has none, even beside a line that has no uid yet.
    json["shipping"]["freightOrderItemUid"] = "";
    json["orderItems"][1]["orderItemUid"] = "";
    EXPECT_FALSE(deliveryFrom(json).freightOrderItem());
}

TEST(OrderDeliveryModel, DateTextJoinsDifferentDaysOnly) {
    OrderDelivery delivery = deliveryFrom(deliveryJson());
    EXPECT_EQ(delivery.dateText(), std::nullopt);
    delivery.deliveredDate = day(2024, 3, 9);
    EXPECT_EQ(delivery.dateText(), "09.03.2024");

    delivery.storePickup = OrderDeliveryStorePickup{day(2024, 3, 3), day(2024, 3, 5), std::nullopt};
    EXPECT_EQ(delivery.dateText(), "03.03.2024/05.03.2024");
    delivery.storePickup->agreedPickupDate = DateTime::parseIso8601(u"2024-03-03T15:00:00").value();
    EXPECT_EQ(delivery.dateText(), "03.03.2024");
    delivery.storePickup->earliestPickupDate.reset();
    EXPECT_EQ(delivery.dateText(), "03.03.2024");

    delivery.shipping.deliveryAddress.displayName = QStringLiteral(" Home ");
    delivery.shipping.deliveryAddress.city = QStringLiteral("Oslo");
    EXPECT_EQ(delivery.getDisplayInfo(QStringLiteral("Extra")), "Home, Oslo | 03.03.2024 | Extra");
}

TEST(OrderDeliveryModel, AddressTexts) {
    OrderDeliveryAddress address;
    address.displayName = QStringLiteral("Shown");
    EXPECT_TRUE(address.isEmpty());
    address.companyName = QStringLiteral("Firm");
    address.firstname = QStringLiteral("Kari");
    address.lastname = QStringLiteral("Nordmann");
    address.address = QStringLiteral("Gate 1");
    address.postalCode = QStringLiteral("0150");
    address.city = QStringLiteral("Oslo");
    EXPECT_FALSE(address.isEmpty());
    EXPECT_EQ(address.displayAddress(), "Firm Kari Nordmann, " + formatAddress("Gate 1", "Oslo", "0150"));
    EXPECT_EQ(address.displayInfo(), "Shown, Gate 1, Oslo 0150");
    EXPECT_EQ(
        written(address.toTeskalCore()),
        R"({"address":"Gate 1","city":"Oslo","companyName":"Firm","countryCode":"","email":"","mobile":"",)"
        R"("firstname":"Kari","lastname":"Nordmann","postalCode":"0150"})");
}

TEST(OrderDeliveryModel, TimeslotLabelInTheCurrentLanguage) {
    LocalizationScope scope(Locale(QStringLiteral("en")));
    struct Case {
        const char *name, *from, *to;
        std::optional<QString> label;
    };
    const Case cases[] = {
        {"Morning", "08:00", "12:00", QStringLiteral("Morning: from 08:00 to 12:00")},
        {"", "8:05", "", QStringLiteral("from 08:05")},
        {"Evening", "", "", QStringLiteral("Evening")},
        {"", "25:00", "", std::nullopt},
    };
    for (const Case &c : cases) {
        api::OrderDeliveryTimeslotResponseSchema schema;
        schema.name = QString::fromLatin1(c.name);
        schema.fromTime = QString::fromLatin1(c.from);
        schema.toTime = QString::fromLatin1(c.to);
        EXPECT_EQ(OrderDeliveryTimeslot::fromTeskalCore(schema).label(), c.label) << c.name << c.from;
    }
}

TEST(OrderDeliveryModel, AgreedPickupLastDateAgainstTheReference) {
    const OrderDeliveryStorePickup pickup{std::nullopt, std::nullopt,
                                          DateTime::parseIso8601(u"2024-03-05T18:00:00").value()};
    EXPECT_EQ(pickup.agreedPickupLastDate(DateTime::parseIso8601(u"2024-03-05T23:00:00").value()),
              day(2024, 3, 5));
    EXPECT_EQ(pickup.agreedPickupLastDate(day(2024, 3, 6)), std::nullopt);
    EXPECT_EQ(OrderDeliveryStorePickup{}.agreedPickupLastDate(day(2024, 3, 1)), std::nullopt);
}

TEST(OrderDeliveryRequests, UpdateSendsOnlyTheChangedPart) {
    OrderDeliveryUpdate update;
    update.storePickup =
        OrderDeliveryStorePickupRequest{DateTime::parseIso8601(u"2024-03-05T14:30:00").value()};
    EXPECT_EQ(written(update.toTeskalCore()), R"({"storePickup":{"agreedPickupDate":"2024-03-05"}})");

    update.deliveryState = DeliveryStateENUM::unknown;
    EXPECT_EQ(written(update.toTeskalCore()), R"({"storePickup":{"agreedPickupDate":"2024-03-05"}})");
    update.deliveryState = DeliveryStateENUM::inTransit;
    EXPECT_EQ(written(update.toTeskalCore()),
              R"({"deliveryState":"IN_TRANSIT","storePickup":{"agreedPickupDate":"2024-03-05"}})");

    EXPECT_EQ(written(OrderDeliveryCreate{}.toTeskalCore()), "{}");
}

TEST(OrderDeliveryRequests, TimeslotAndPickupPointParts) {
    const auto slot = OrderDeliveryTimeslotRequest::fromTimeOfDay(TimeOfDay{8, 5}, TimeOfDay{16, 30});
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->fromTime, "08:05");
    EXPECT_EQ(slot->toTime, "16:30");
    EXPECT_EQ(OrderDeliveryTimeslotRequest::fromTimeOfDay(TimeOfDay{8, 5}, std::nullopt), std::nullopt);
    EXPECT_EQ(OrderDeliveryTimeslotRequest::fromTimeOfDay(std::nullopt, TimeOfDay{8, 5}), std::nullopt);

    OrderDeliveryShippingRequest shipping = OrderDeliveryShippingRequest::empty(day(2024, 3, 5));
    shipping.deliveryAddress.reset();
    shipping.pickupPoint = OrderDeliveryPickupPointRequest::fromOrderDeliveryPickupPoint(std::nullopt);
    shipping.timeslot = OrderDeliveryTimeslotRequest::fromTimeOfDay(TimeOfDay{8, 0}, std::nullopt);
    EXPECT_EQ(
        written(shipping.toTeskalCore()),
        R"({"deliveryCustomerAddressUid":"","pickupPoint":{"pickupPointId":"","pickupPointType":"","name":"",)"
        R"("address":"","postalCode":"","city":"","countryCode":""},"trackingNumber":"","deliveryProviderUid":"",)"
        R"("deliveryProviderMethodUid":"","deliveryProviderMethodTimeslotUid":"",)"
        R"("deliveryProviderProcessIndicator":"","freightProductUid":"","agreedDeliveryDate":"2024-03-05"})");
}

TEST(OrderDeliverySearch, SettleStatesAlwaysGoAsAList) {
    OrderDeliverySearchRequest none;
    OrderDeliverySearchRequest empty;
    empty.orderSettleStates = QList<OrderSettleStateENUM>{};
    EXPECT_EQ(written(none.toTeskalCore()), written(empty.toTeskalCore()));
    EXPECT_NE(written(none.toTeskalCore()).find(R"("orderSettleStates":[])"), std::string::npos);

    OrderDeliverySearchRequest settled;
    settled.orderSettleStates = QList<OrderSettleStateENUM>{OrderSettleStateENUM::complete};
    settled.deliveryStates = {DeliveryStateENUM::new_};
    settled.deliveryProviders = {{QStringLiteral("p1"), {}}};
    const std::string body = written(settled.toTeskalCore());
    EXPECT_NE(body.find(R"("orderSettleStates":["COMPLETE"])"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("deliveryStates":["NEW"])"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("deliveryProviders":[{"uid":"p1","deliveryProviderMethodUids":[]}])"),
              std::string::npos)
        << body;
}

TEST(OrderDeliverySearch, RowReadsTheMinimumDateAsNoneAndCopyWithReplacesTheSlot) {
    api::Json json = deliveryJson();
    json.erase("orderItems");
    json["deliveryDate"] = "0001-01-01";
    json["order"] = api::Json::parse(R"({"orderUid":"o1","orderNumber":"1","voucherNumber":"","storeUid":"s",
      "storeName":"S"})");
    json["timeslot"] = api::Json::parse(R"({"deliveryProviderMethodTimeslotUid":"t1","name":"Morning"})");
    const OrderDeliverySearchResponse row =
        OrderDeliverySearchResponse::fromTeskalCore(api::DeliverySearchResponseSchema::fromJson(json));
    EXPECT_EQ(row.deliveryDate, std::nullopt);
    EXPECT_EQ(row.timeslot.name, "Morning");

    const OrderDeliverySearchResponse moved = row.copyWith(std::nullopt, day(2024, 3, 5));
    EXPECT_EQ(moved.timeslot, AssociatedTimeslot{});
    EXPECT_EQ(moved.deliveryDate, day(2024, 3, 5));
    EXPECT_EQ(moved.deliveryProviderUid, row.deliveryProviderUid);
    const OrderDeliverySearchResponse method =
        row.copyWith(AssociatedTimeslot{}, std::nullopt, QStringLiteral("p2"));
    EXPECT_EQ(method.deliveryProviderUid, "p2");
    EXPECT_EQ(method.deliveryDate, std::nullopt);
}

} // namespace
