// The order records read and written back unchanged, the reading rules of order lines and
// deliveries, and the order request bodies as they reach the backend.
#include "api/gen/deliveries_schemas.h"
#include "api/gen/delivery_providers_schemas.h"
#include "api/gen/external_orders_schemas.h"
#include "api/gen/order_items_schemas.h"
#include "api/gen/order_requests_schemas.h"
#include "api/gen/order_search_schemas.h"
#include "api/gen/orders_schemas.h"
#include "support/printers.h"
#include "api/api_frame.h"
#include "support/schema_checks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik::api;

namespace {

const char *const kLine = R"({
  "actions": [{"comment": "Picked", "createdAt": "2024-03-05T14:30:00.000Z", "createdBy": "u1",
               "handlingActionUid": "ha1", "handlingActionName": "Pick", "handlingDescription": "Pick the goods",
               "handlingUid": "h1", "handlingName": "Picking", "lastModifiedAt": "2024-03-05T14:30:00.000Z",
               "lastModifiedBy": "u1", "orderHandlingActionUid": "oha1"}],
  "allowedActions": ["QUANTITY_SOLD", "DISCOUNT", "DELETE"],
  "createdAt": "2024-03-05T14:05:00.000Z", "discountReasonCode": "STAFF", "externalId": "",
  "externalOrderLinks": [{"orderId": "x1", "orderNumber": "X-1", "orderItemId": "xi1", "system": "OMNIUM", "type": "CREDIT"}],
  "itemCost": 5000, "itemDiscountAmount": 1250, "itemDiscountPercentage": 1250, "itemGrossProfitAmount": 3750,
  "itemGrossProfitPercentage": 4286, "itemPrice": 10000, "itemVatAmount": 1750,
  "lastModifiedAt": "2024-03-05T14:31:00.000Z", "ledgerNumber": "3000", "name": "Bike", "note": "",
  "orderItemReference": "", "orderItemUid": "oi1",
  "orderLinks": [{"orderUid": "o0", "orderItemUid": "oi0", "orderNumber": "1000", "storeUid": "s1", "type": "INSURED"}],
  "originalItemPrice": 10000, "productUid": "p1", "productType": "STOCK",
  "properties": [{"uid": "pp1", "key": "DIGITAL_ACTIVATION_CODE", "value": "ABC"}],
  "quantityCredited": 0, "quantityDelivered": 0, "quantityOrdered": 150, "quantityReserved": 100,
  "returnReasonCode": "", "returnReference": null, "serialnumber": "SN1", "sku": "B-1", "sortOrder": 1,
  "tenantUserDisplayName": "Per", "tenantUserUid": "tu1", "totalCost": 7500, "totalDiscountAmount": 1875,
  "totalGrossProfitAmount": 5625, "totalPrice": 13125, "totalVatAmount": 2625, "vatCodeUid": "v25",
  "warehouseUid": "w1", "warehouseName": "Main", "internalInfo": "",
  "productProperties": [{"productPropertyUid": "ppr1", "propertyName": "Colour", "propertyOptionName": "Red",
                         "propertyType": "SINGLESELECT", "propertyText": null, "propertyUid": "pr1",
                         "propertyOptionUid": "po1", "required": false}],
  "coverImage": {"productMediaUid": "m1", "mainUrl": "https://cdn/b.jpg", "thumbnailUrl": "https://cdn/b_t.jpg"},
  "deliveryUid": "", "compensationReasonCode": "", "orderReceiptUid": "", "allowDelivery": "NOT_BEFORE_DATE",
  "allowDeliveryFromDate": "2024-04-01T00:00:00.000Z", "reservationType": "WAREHOUSE",
  "reservationDetails": {"warehouse": {"warehouseName": "Main"}, "purchaseOrder": null,
                         "receivement": {"receivementUid": "r1", "receivementItemUid": "ri1",
                                         "expectedArrival": "2024-03-10T08:00:00.000Z", "expectedDispatch": null,
                                         "quantity": 100, "supplierOrderReference": "SUP-1", "receivedAt": null},
                         "interStorePurchaseOrder": null, "interStorePurchaseOrderReceivement": null,
                         "purchaseRequest": {"requestedAt": "2024-03-05T14:30:00.000Z", "declinedAt": null}},
  "interStoreOrderReservationQuantity": null, "stockStatus": "IN_STOCK", "quantityStock": 300,
  "gtins": [{"gtin": "7070000000001", "primary": true, "type": "EAN13"}], "usesVatMarginScheme": false,
  "serviceItems": [{"serviceOrderItemUid": "soi1", "serviceOrderUid": "so1", "serviceNumber": "S-1",
                    "name": "Assembly", "sku": "SV-1", "quantity": 100, "totalPrice": 50000, "serialNumber": "SN1"}]
})";

const char *const kSettlement = R"({
  "amount": 13125, "createdAt": "2024-03-05T14:20:00.000Z",
  "displayMessages": [{"key": "PAYEX", "message": "Insert card", "timestamp": "2024-03-05T14:20:01.000Z"}],
  "externalId": "", "externalPaymentReference": "psp-1", "idMethod": "PIN_ONLINE",
  "lastModifiedAt": "2024-03-05T14:21:00.000Z", "ledgerNumber": null, "ledgerType": null,
  "parameters": [{"key": "CVC", "value": "123", "name": "CVC", "type": "INTEGER"}],
  "settledAt": "2024-03-05T14:21:00.000Z", "settlementCode": "PAYEX_CARD", "settlementUid": "st1",
  "settlementName": "Card", "state": "COMPLETE", "status": "CAPTURED",
  "storeSettlementIssuer": {"storeSettlementIssuerUid": "ssi1", "name": "Visa", "code": "VISA"},
  "tenantUserDisplayName": "Per", "tenantUserUid": "tu1", "storePaymentMethodUid": "spm1",
  "currency": {"amount": 13125, "code": "NOK", "exchangeRate": 100},
  "additionalDetails": [{"key": "acquirer", "value": "Nets"}],
  "creditCount": 0, "creditAmount": 0, "paymentCount": 0, "paymentAmount": 0,
  "tillUid": "t1", "tillName": "Till 1", "tillNumber": 1, "storeUid": "s1", "storeName": "Main store",
  "orderReceiptUid": "r1", "authorizedAmount": 13125, "capturedAmount": 13125, "refundedAmount": null,
  "receiptText": "Card payment",
  "transactions": [{"transactionType": "CAPTURE", "pspTransactionId": "tx-1", "transactionAmount": 13125,
                    "orderReceiptUid": "r1"}],
  "allowedActions": ["CANCEL"]
})";

// The order around one line and one settlement; a local order date, microseconds and calendar dates.
Json orderJson() {
    Json order = Json::parse(R"({
  "createdAt": "2024-03-05T14:00:00.000Z",
  "customerAddress": {"address": "Gate 2", "city": "Bergen", "companyName": "", "countryCode": "NO",
                      "email": "kari@example.com", "firstname": "Kari", "lastname": "Nordmann", "mobile": "+4790000000",
                      "postalCode": "5003", "vatNumber": null, "displayName": "Kari Nordmann"},
  "customerUid": "c1",
  "customerContact": {"customerContactUid": "cc1", "firstname": "Ola", "lastname": "N", "email": "", "mobile": "",
                      "displayName": "Ola N"},
  "deliveryState": "NOT_STARTED", "externalOrderNumber": "", "externalVoucherNumber": "",
  "externalIds": [{"key": "shop", "label": null, "value": "W-1", "visibility": "EXTERNAL"}],
  "invoiceAddress": {"displayName": "Kari Nordmann", "customerAddressUid": "ca1", "address": "Gate 2", "city": "Bergen",
                     "companyName": "", "countryCode": "NO", "email": "", "mobile": "", "firstname": "Kari",
                     "lastname": "Nordmann", "postalCode": "5003"},
  "items": [],
  "lastModifiedAt": "2024-03-05T14:31:00.000250Z",
  "interStorePurchaseOrder": {"purchaseOrderUid": "po1", "purchaseNumber": "P-1", "storeUid": "s2", "storeName": "Other"},
  "note": "", "internalNote": "call first", "orderUid": "o1", "orderNumber": "1001",
  "orderDate": "2024-03-05T14:00:00.000", "orderState": "OPEN",
  "orderTotals": {"costTotal": 7500, "grandTotal": 13125, "grossProfitAmount": 5625, "grossProfitPercentage": 4286,
                  "specifiedVat": [{"vatAmount": 2625, "vatDescription": "25 %", "vatRate": 2500}],
                  "subtotal": 15000, "totalDiscount": 1875, "totalVat": 2625},
  "orderhandlingState": "IN_PROGRESS",
  "orderhandlings": [{"active": true, "createdAt": "2024-03-05T14:10:00.000Z", "createdBy": "u1",
                      "description": "Pick and pack", "handlingUid": "h1", "lastModifiedAt": "2024-03-05T14:10:00.000Z",
                      "lastModifiedBy": "u1", "name": "Picking", "orderHandlingUid": "oh1", "state": "IN_PROGRESS"}],
  "settleState": "IN_PROGRESS", "settledAt": null,
  "settlementTotals": {"change": 0, "remaining": 0, "remainingRounded": 0, "totals": 13125, "remainingPrePayment": 0,
                       "remainingAuthorizedAmount": 0},
  "settlements": [],
  "storeUid": "s1", "storeName": "Main store", "systemOrigin": "POS", "tenantUserDisplayName": "Per",
  "tenantUserUid": "tu1", "tillUid": "t1", "type": "ORDER", "validUntil": null, "vatFree": false, "vatPrint": "SUM",
  "voucherNumber": "", "deliveryDate": "2024-03-12",
  "discounts": [{"orderDiscountUid": "d1", "discountCode": "", "type": "PERCENTAGE", "amount": 1250, "name": "Staff",
                 "origin": "MANUAL", "validTo": "2024-12-31T23:59:59.000Z", "maxUsage": 0, "productSkus": [],
                 "orderItemUids": ["oi1"], "externalTransactionId": "", "scope": "SPECIFIC_LINE",
                 "discountReasonCode": "STAFF", "discountReference": "Per", "createdAt": "2024-03-05T14:10:00.000Z",
                 "createdBy": "u1", "lastModifiedAt": "2024-03-05T14:10:00.000Z", "lastModifiedBy": "u1",
                 "campaignUid": ""}],
  "compensationReasonUid": "", "lastModifiedBy": "u1", "allowedActions": ["DELETE", "LOYALTY_POINTS"],
  "blockings": [{"orderBlockingUid": "b1", "type": "DELIVER_OUT", "description": "Awaiting payment", "createdBy": "u1",
                 "createdAt": "2024-03-05T14:10:00.000Z", "lastModifiedBy": "u1",
                 "lastModifiedAt": "2024-03-05T14:10:00.000Z"}],
  "deviations": [{"type": "DELIVERY_DATE_LATE", "orderItemUids": ["oi1"], "openedAt": "2024-03-11T06:00:00.000Z",
                  "description": "Late", "sourceDate": "2024-03-10", "agreedDate": "2024-03-12",
                  "latestPickupDate": null, "deliveryType": "SHIPPING"}],
  "stockStatus": "PARTLY_IN_STOCK"
})");
    order["items"].push_back(Json::parse(kLine));
    order["settlements"].push_back(Json::parse(kSettlement));
    return order;
}

using palvik::test::expectRoundTrip;

using palvik::test::failingKey;

palvik::DateTime at(QStringView text) { return palvik::DateTime::parseIso8601(text).value(); }

// What the API layer sends: the written body without null members, at every depth.
Json withoutNulls(const Json &json) { return palvik::omitNullValues(json); }

} // namespace

TEST(OrderSchemas, WholeOrderRoundTrips) {
    const Json json = orderJson();
    expectRoundTrip<OrderResponseSchema>(json);

    const auto order = OrderResponseSchema::fromJson(json);
    EXPECT_FALSE(order.orderDate->isUtc());
    EXPECT_EQ(order.items[0].quantityOrdered, 150);
    EXPECT_EQ(order.items[0].reservationDetails.receivement->quantity, 100);
    EXPECT_EQ(order.items[0].orderLinks[0].type, OrderLinkTypeResponseENUM::insured);
    EXPECT_EQ(order.settlements[0].status, SettlementStatusENUM::captured);
    EXPECT_EQ(order.discounts[0].scope, DiscountScopeENUM::specificLine);
    EXPECT_EQ(order.orderhandlings[0].state, HandlingStateENUM::inProgress);
    EXPECT_EQ(order.externalIds[0].visibility, ExternalIdVisibilityENUM::external_);
    EXPECT_EQ(order.stockStatus, OrderStockStatusENUM::partlyInStock);

    Json page = Json::object();
    page["items"] = Json::array({json});
    page["paging"] = Json::parse(R"({"pageNumber":1,"pageSize":30,"totalCount":1})");
    expectRoundTrip<OrderListResponse>(page);
}

TEST(OrderSchemas, OrderReadingRules) {
    Json json = orderJson();
    for (const char *k : {"items", "settlements", "discounts", "orderhandlings", "externalIds", "blockings", "deviations",
                          "allowedActions"})
        json.erase(k);
    json.erase("orderhandlingState");
    json["OrderhandlingState"] = "COMPLETE"; // only the lower-case h is read
    json["deliveryDate"] = "2024-03-12T23:30:00+01:00";
    json["interStorePurchaseOrder"] = nullptr;
    json["stockStatus"] = "SOMETIMES";
    json["orderState"] = "open";
    const auto order = OrderResponseSchema::fromJson(json);
    EXPECT_EQ(order.orderhandlingState, HandlingStateENUM::swaggerGeneratedUnknown);
    EXPECT_FALSE(order.stockStatus.has_value());
    EXPECT_EQ(order.orderState, OrderOrderStateENUM::swaggerGeneratedUnknown);
    const Json back = order.toJson();
    for (const char *k : {"items", "settlements", "discounts", "orderhandlings", "externalIds", "blockings", "deviations",
                          "allowedActions"})
        EXPECT_EQ(back[k].dump(), "[]") << k;
    EXPECT_EQ(back["deliveryDate"], "2024-03-12"); // the calendar date as held, no time
    EXPECT_TRUE(back["interStorePurchaseOrder"].is_null());
    EXPECT_TRUE(back["stockStatus"].is_null());
    EXPECT_TRUE(back["orderState"].is_null());
    EXPECT_EQ(back.size(), 44u);

    const struct {
        const char *key;
        Json value;
        const char *path;
    } failures[] = {
        {"deliveryDate", nullptr, "OrderResponseSchema.deliveryDate"},
        {"vatFree", nullptr, "OrderResponseSchema.vatFree"},
        {"interStorePurchaseOrder", "po1", "OrderResponseSchema.interStorePurchaseOrder"},
        {"settlementTotals", nullptr, "OrderResponseSchema.settlementTotals"},
    };
    for (const auto &f : failures) {
        Json broken = orderJson();
        broken[f.key] = f.value;
        EXPECT_EQ(failingKey<OrderResponseSchema>(broken), QString::fromLatin1(f.path));
    }
    Json broken = orderJson();
    broken["items"][0]["settlements"] = 1; // unlisted keys are ignored ...
    broken["items"][0].erase("coverImage"); // ... a missing nested record is not
    EXPECT_EQ(failingKey<OrderResponseSchema>(broken), u"OrderResponseSchema.items[0].coverImage");
    broken = orderJson();
    broken["settlements"][0]["currency"] = nullptr;
    EXPECT_EQ(failingKey<OrderResponseSchema>(broken), u"OrderResponseSchema.settlements[0].currency");
    broken = orderJson();
    broken["discounts"][0]["productSkus"] = Json::parse(R"(["A", 2])");
    EXPECT_EQ(failingKey<OrderResponseSchema>(broken), u"OrderResponseSchema.discounts[0].productSkus[1]");
}

TEST(OrderSchemas, LineWithUnknownValues) {
    Json json = Json::parse(kLine);
    json["stockStatus"] = "BACKORDERED";
    json["reservationType"] = "CONSIGNMENT";
    json["productType"] = nullptr;
    json.erase("allowDelivery");
    json["allowedActions"] = Json::parse(R"(["DELETE", "TELEPORT", null])");
    json["quantityOrdered"] = -150.9;
    for (const char *k : {"returnReference", "allowDeliveryFromDate", "interStoreOrderReservationQuantity", "quantityStock"})
        json.erase(k);
    const auto line = OrderItemResponseSchema::fromJson(json);
    EXPECT_FALSE(line.stockStatus.has_value()); // the nullable reader gives nothing ...
    EXPECT_EQ(line.reservationType, SalesReservationTypeENUM::swaggerGeneratedUnknown); // ... the plain one the unknown member
    EXPECT_EQ(line.productType, ProductTypeENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(line.allowDelivery, AllowDeliveryENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(line.allowedActions, (QList<AllowedActionENUM>{AllowedActionENUM::delete_,
                                                             AllowedActionENUM::swaggerGeneratedUnknown,
                                                             AllowedActionENUM::swaggerGeneratedUnknown}));
    EXPECT_EQ(line.quantityOrdered, -150);
    EXPECT_FALSE(line.returnReference.has_value());

    // The unknown member has no JSON text: the line cannot be written, nor its text form taken.
    EXPECT_THROW(line.toJson(), SchemaWriteError);
    EXPECT_THROW(line.toString(), SchemaWriteError);
    auto writable = line;
    writable.allowedActions = {AllowedActionENUM::delete_};
    const Json back = writable.toJson();
    EXPECT_TRUE(back["stockStatus"].is_null());
    EXPECT_TRUE(back["reservationType"].is_null());
    EXPECT_EQ(back["allowedActions"].dump(), R"(["DELETE"])");
    for (const char *k : {"returnReference", "allowDeliveryFromDate", "interStoreOrderReservationQuantity", "quantityStock"})
        EXPECT_TRUE(back.contains(k) && back[k].is_null()) << k;

    Json misspelt = Json::parse(kLine);
    misspelt["serialNumber"] = misspelt["serialnumber"];
    misspelt.erase("serialnumber");
    EXPECT_EQ(failingKey<OrderItemResponseSchema>(misspelt), u"OrderItemResponseSchema.serialnumber");

    const auto empty = SalesReservationDetailsSchema::fromJson(Json::object());
    EXPECT_EQ(empty.toString(), QStringLiteral(R"({"warehouse":null,"purchaseOrder":null,"receivement":null,)"
                                               R"("interStorePurchaseOrder":null,)"
                                               R"("interStorePurchaseOrderReceivement":null,"purchaseRequest":null})"));
}

TEST(OrderSchemas, RequestBodiesLeaveNeverFilledKeysOut) {
    OrderItemCreateSchema line;
    line.productUid = u"p1"_qs;
    line.quantityOrdered = -200; // two pieces credited
    line.reservationType = SalesReservationTypeENUM::none;
    line.orderItemLink = OrderItemLinkSchema{OrderLinkTypeRequestENUM::credit, u"oi1"_qs};
    const Json written = line.toJson();
    EXPECT_EQ(written.size(), 24u);
    EXPECT_TRUE(written.contains("externalOrderLink") && written["externalOrderLink"].is_null());
    EXPECT_EQ(withoutNulls(written).dump(),
              R"({"orderItemLink":{"linkType":"CREDIT","orderItemUid":"oi1"},"productUid":"p1",)"
              R"("quantityOrdered":-200,"reservationType":"NONE"})");

    TenantOrderSearchSchema search;
    EXPECT_EQ(search.toJson().size(), 42u);
    EXPECT_EQ(withoutNulls(search.toJson()).dump(), "{}"); // unset lists are left out, not []
    search.orderStatuses = QList<OrderStatusENUM>{OrderStatusENUM::readyForDelivery, OrderStatusENUM::unpaid};
    search.createdAtFrom = at(u"2024-03-05T14:30:00Z");
    EXPECT_EQ(search.toJson()["orderStatuses"].dump(), R"(["READY_FOR_DELIVERY","UNPAID"])");
    EXPECT_EQ(search.toJson()["createdAtFrom"], "2024-03-05T14:30:00.000Z");
    search.orderStates = QList<OrderOrderStateENUM>{OrderOrderStateENUM::parked, OrderOrderStateENUM::swaggerGeneratedUnknown};
    EXPECT_THROW(search.toJson(), SchemaWriteError); // never a null inside the array

    EXPECT_EQ(withoutNulls(TenantOrderReceiptSearchSchema().toJson()).dump(),
              R"({"deliveryStates":[],"orderReceiptStates":[]})");

    OrderDiscountCreateRequest discount;
    discount.discountCode = u"SPRING"_qs;
    discount.origin = DiscountOriginENUM::campaign;
    EXPECT_EQ(discount.toJson().size(), 13u);
    EXPECT_EQ(withoutNulls(discount.toJson()).dump(), R"({"discountCode":"SPRING","origin":"CAMPAIGN"})");

    OrderStatusChangeSchema change; // the unknown member goes out as null and so not at all
    EXPECT_EQ(change.toString(), u"{\"status\":null}");

    OrderPrintSchema print;
    print.type = OrderPrintTypeENUM::exchangenote;
    print.exchangenoteValidUntil = at(u"2024-03-05T23:30:00");
    EXPECT_EQ(print.toString(), QStringLiteral(R"({"type":"EXCHANGENOTE","printerUid":null,"orderItemUids":null,)"
                                               R"("exchangenoteValidUntil":"2024-03-05","orderHandlingUid":null})"));

    OrderItemsReservationUpdateSchema move;
    move.reservationType = OrderItemsReservationUpdateSchemaReservationType::purchaseorderConfirmed;
    EXPECT_EQ(withoutNulls(move.toJson()).dump(), R"({"reservationType":"PURCHASEORDER_CONFIRMED","orders":[]})");
}

TEST(OrderSchemas, DeliveryRequestsAndSearch) {
    OrderDeliveryCreateRequestSchema create;
    create.externalDeliveryReference = u"ref-1"_qs;
    OrderDeliveryStorePickupRequestSchema pickup;
    pickup.agreedPickupDate = at(u"2024-03-09");
    create.storePickup = pickup;
    EXPECT_EQ(create.toJson().size(), 13u);
    EXPECT_EQ(withoutNulls(create.toJson()).dump(),
              R"({"externalDeliveryReference":"ref-1","storePickup":{"agreedPickupDate":"2024-03-09"}})");

    OrderDeliveryUpdateRequestSchema update;
    update.deliveryState = DeliveryStateENUM::new_;
    EXPECT_EQ(withoutNulls(update.toJson()).dump(), R"({"deliveryState":"NEW"})");

    DeliverySearchRequestSchema search;
    search.deliveryProviders = QList<DeliveryProviderSearchSchema>{{u"dp1"_qs, QList<QString>{}}};
    EXPECT_EQ(withoutNulls(search.toJson()).dump(),
              R"({"deliveryStates":[],"deliveryProviders":[{"uid":"dp1","deliveryProviderMethodUids":[]}],)"
              R"("orderSettleStates":[],"orderOrderStates":[]})");
    search.orderSettleStates = QList<OrderSettleStateENUM>{OrderSettleStateENUM::complete};
    EXPECT_EQ(search.toJson()["orderSettleStates"].dump(), R"(["COMPLETE"])");

    PostRequestCombinedDeliveriesPackingList packing;
    packing.deliveryUids = QList<QString>{};
    EXPECT_EQ(withoutNulls(packing.toJson()).dump(), R"({"deliveryUids":[]})");
}

TEST(OrderSchemas, DeliveryReading) {
    const Json address = Json::parse(R"({"displayName": "Kari", "customerAddressUid": "ca1", "address": "Gate 2",
        "city": "Bergen", "companyName": "", "countryCode": "NO", "email": "", "mobile": "", "firstname": "Kari",
        "lastname": "N", "postalCode": "5003"})");
    Json delivery = Json::parse(R"({"createdAt": "2024-03-05T14:00:00.000Z", "createdBy": "u1", "deliveryUid": "dl1",
        "lastModifiedAt": "2024-03-05T14:00:00.000Z", "lastModifiedBy": "u1", "signature": "", "note": "",
        "deliveryState": "IN_TRANSIT", "deliveryDate": "2024-03-12T15:45:00.000Z", "externalDeliveryReference": "",
        "trackingNumber": "TN1", "deliveryProviderUid": "dp1", "deliveryProviderMethodUid": "dm1",
        "freightOrderItemUid": "", "deliveryProviderMethodTimeslotUid": "",
        "timeslot": {"name": "Evening", "fromTime": "17:00", "toTime": "21:00"},
        "storePickup": {"earliestPickupDate": "2024-03-08", "agreedPickupDate": null, "latestPickupDate": "2024-03-20"}})");
    delivery["deliveryAddress"] = address;
    const auto read = OrderDeliveryResponseSchema::fromJson(delivery);
    EXPECT_EQ(read.deliveryState, DeliveryStateENUM::inTransit);
    EXPECT_FALSE(read.shipping.has_value());
    const Json back = read.toJson();
    EXPECT_EQ(back["deliveryDate"], "2024-03-12"); // the time of day is not written back
    EXPECT_TRUE(back["shipping"].is_null());
    EXPECT_EQ(back["items"].dump(), "[]");
    EXPECT_EQ(back["storePickup"].dump(),
              R"({"earliestPickupDate":"2024-03-08","agreedPickupDate":null,"latestPickupDate":"2024-03-20"})");
    EXPECT_EQ(OrderDeliveryResponseSchema::fromJson(back).toJson(), back);

    Json broken = delivery;
    broken.erase("timeslot");
    EXPECT_EQ(failingKey<OrderDeliveryResponseSchema>(broken), u"OrderDeliveryResponseSchema.timeslot");

    // An invoice address never equals a delivery address, though both write the same object.
    const auto invoice = InvoiceAddressResponseSchema::fromJson(address);
    const auto deliveryAddress = DeliveryAddressResponseSchema::fromJson(address);
    EXPECT_EQ(invoice.toString(), deliveryAddress.toString());
    EXPECT_NE(invoice.hashCode(), deliveryAddress.hashCode());

    const auto status = OrderStatusResponseSchema::fromJson(Json::parse(
        R"({"orderItems": [{"severity": "FATAL", "message": "m", "orderItemUid": "oi1"}], "deliveries": null})"));
    EXPECT_EQ(status.orderItems[0].severity, SeverityENUM::swaggerGeneratedUnknown);
    EXPECT_TRUE(status.deliveries.isEmpty());

    Json point = Json::parse(R"({"pickupPointType": "LOCKER", "pickupPointId": "pp1", "name": "Locker", "latitude": 59.91,
        "longitude": "10.75", "address": "Gate 1", "postalCode": "0150", "city": "Oslo", "countryCode": "NO",
        "description": "", "price": 4900, "deliveryDate": "2024-03-12"})");
    EXPECT_EQ(failingKey<DeliveryOptionPickupPointSchema>(point), u"DeliveryOptionPickupPointSchema.latitude");
    point["latitude"] = "59.91";
    expectRoundTrip<DeliveryOptionPickupPointSchema>(point);

    const auto slot = DeliveryProviderMethodTimeslotResponseSchema::fromJson(Json::parse(
        R"({"deliveryProviderMethodTimeslotUid": "ts1", "name": "Day", "startTime": "08:00", "endTime": "16:00",
            "applicableDays": ["MONDAY", "Funday"], "deliveryCount": 3.7})"));
    EXPECT_EQ(slot.applicableDays, (QList<WeekDayENUM>{WeekDayENUM::monday, WeekDayENUM::swaggerGeneratedUnknown}));
    EXPECT_EQ(slot.deliveryCount, 3);
    EXPECT_TRUE(slot.excludedDates.isEmpty());
}

TEST(OrderSchemas, SmallerAnswers) {
    const auto counts = OrderCountResponseListSchema::fromJson(
        Json::parse(R"({"deviations": {"results": []}, "results": [{"queryKey": "parked", "count": 12.0}]})"));
    EXPECT_EQ(counts.results[0].count, 12);
    EXPECT_EQ(failingKey<OrderCountResponseListSchema>(Json::parse(R"({"results": []})")),
              u"OrderCountResponseListSchema.deviations");

    const auto tasks = OrderReceiptTaskListResponse::fromJson(Json::parse(
        R"({"items": [{"orderReceiptTaskUid": "t1", "taskType": "PRINT_RECEIPT", "status": "RETRYING",
            "attempts": [{"attempt": 1, "timestamp": "2024-03-05T14:30:00.000Z", "trigger": "AUTO", "outcome": "FAILED"}]}],
            "paging": {"pageNumber": 1}})"));
    EXPECT_EQ(tasks.items[0].taskType, OrderReceiptTaskTypeENUM::printReceipt);
    EXPECT_EQ(tasks.items[0].status, OrderReceiptTaskStatusENUM::swaggerGeneratedUnknown);
    EXPECT_FALSE(tasks.items[0].createdAt.has_value());
    EXPECT_FALSE(tasks.items[0].attempts[0].error.has_value());
    EXPECT_EQ(failingKey<OrderReceiptTaskListResponse>(Json::parse(
                  R"({"items": [{"orderReceiptTaskUid": "t1", "attempts": [{"attempt": 1,
                      "timestamp": "2024-03-05T14:30:00.000Z", "trigger": "AUTO"}]}]})")),
              u"OrderReceiptTaskListResponse.items[0].attempts[0].outcome");

    const auto handlings = HandlingListResponse::fromJson(Json::parse(
        R"({"items": [{"active": true, "createdAt": "2024-03-05T14:30:00.000Z", "createdBy": "u", "description": "",
            "handlingUid": "h1", "lastModifiedAt": "2024-03-05T14:30:00.000Z", "lastModifiedBy": "u", "name": "Pick",
            "requireSerialnumberForComplete": false, "templateUidForComplete": ""}],
            "paging": {"pageNumber": 1, "pageSize": 30, "totalCount": 1}})"));
    EXPECT_TRUE(handlings.items[0].triggers.isEmpty());
}
