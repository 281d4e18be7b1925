// Purchase order, receivement, internal purchase order, stock, stock log, supplier, purchase request
// and inter-store records: whole answers read and written back byte for byte, and the request
// bodies with their never-filled keys, enumeration lists and date keys.
#include "api/gen/inter_store_schemas.h"
#include "api/gen/internal_purchase_orders_schemas.h"
#include "api/gen/purchase_order_requests_schemas.h"
#include "api/gen/purchase_orders_schemas.h"
#include "api/gen/purchase_requests_schemas.h"
#include "api/gen/receivements_schemas.h"
#include "api/gen/stock_logs_schemas.h"
#include "api/gen/stock_schemas.h"
#include "api/gen/suppliers_schemas.h"
#include "support/printers.h"
#include "support/schema_checks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace palvik::api;
using palvik::DateTime;

namespace {

// A receivement line as a purchase order line lists it: its receivement's keys, then the line.
const std::string kReceivementLineKeys = R"(
  "createdAt": "2024-03-05T14:30:00.000Z", "createdBy": "u1", "externalId": "", "lastModifiedAt": "2024-03-05T14:30:00.000Z",
  "lastModifiedBy": "u1", "product": {"productUid": "p1", "name": "Kettle", "sku": "K-1"}, "purchaseOrderItemUid": "poi1",
  "quantity": 100, "unitPrice": 20000, "unitCost": null, "receivementItemUid": "ri1", "serialnumber": "SN-1",
  "status": "received", "note": "", "tenantUserUid": "tu1", "tenantUserDisplayName": "Per",
  "reservations": [{"orderUid": "o1", "orderItemUid": "oi1", "orderNumber": "1001", "quantity": 100,
                    "reservationType": "PURCHASEORDER"}]
})";

const std::string kPurchaseOrder = R"({
  "createdAt": "2024-03-01T08:00:00.000Z", "createdBy": "u1", "deliveryAddress": "Lager 2", "deliveryCity": "Oslo",
  "deliveryCountryCode": "NO", "deliveryName": "Main store", "deliveryPostalCode": "0151", "externalId": "",
  "items": [{
    "createdAt": "2024-03-01T08:00:00.000Z", "createdBy": "u1", "expectedDeliveryDate": "2024-03-05",
    "externalId": "x", "lastModifiedAt": "2024-03-02T08:00:00.000Z", "lastModifiedBy": "u2", "productUid": "p1",
    "productName": "Kettle", "productSerialNoRequired": "ON_RECEIVE", "productSku": "K-1", "purchaseOrderItemUid": "poi1",
    "quantityOrdered": 250, "quantityReceived": 100, "quantityReserved": 100, "supplierSku": "S-1",
    "interStoreSalesOrder": {"orderItemUid": "oi1", "reservationType": "PURCHASEORDER",
      "reservationDetails": {"warehouse": null, "purchaseOrder": {"purchaseOrderUid": "po1", "purchaseOrderItemUid": "poi1",
        "expectedDeliveryDate": null, "purchaseOrderNumber": "P-7", "quantityOrdered": 250, "externalId": null},
        "receivement": null, "interStorePurchaseOrder": null, "interStorePurchaseOrderReceivement": null,
        "purchaseRequest": null},
      "orderUid": "o1", "orderNumber": "1001", "orderState": "CONFIRMED", "storeUid": "st2", "storeName": "Second"},
    "unitPrice": 20000,
    "receivementItems": [{"receivementUid": "r1", "receivementStatus": "CONFIRMED",
      "invoiceApproval": {"approvedAt": "2024-03-06T09:00:00.000Z", "tenantUserUid": "tu2", "tenantUserDisplayName": "Eva"},)" +
                                    kReceivementLineKeys + R"(],
    "discountAmount": 1000, "freightAmount": 500, "unitCost": 19500, "totalLinePrice": 48750,
    "currency": null,
    "localCurrency": {"unitPrice": 20000, "discountAmount": 1000, "freightAmount": 500, "unitCost": 19500, "totalLinePrice": 48750},
    "reservations": [], "note": "first", "sortOrder": 1,
    "purchaseOrderItemLinks": [{"purchaseOrderItemUid": "poi2", "type": "PACKAGE_COMPONENT"}]
  }],
  "lastModifiedAt": "2024-03-02T08:00:00.000Z", "lastModifiedBy": "u2", "note": "", "purchaseNumber": "P-7",
  "purchaseOrderUid": "po1", "status": "SENT_TO_SUPPLIER", "storeUid": "st1", "storeName": "Main", "supplierUid": "s1",
  "supplierName": "Supplier", "discountRate": 500, "freight": 10000, "currency": {"code": "EUR", "exchangeRate": 1150},
  "supplierReferenceNumber": "REF-1",
  "invoiceAddress": {"companyName": "Chain AS", "address": "Gate 1", "postalCode": "0150", "city": "Oslo",
                     "countryCode": "NO", "vatNumber": "NO999", "email": "invoice@example.com"},
  "reserveAfter": "0001-01-01T00:00:00.000Z",
  "interStoreSalesOrder": {"orderUid": "o9", "orderNumber": "9001", "orderState": "OPEN", "storeUid": "st2",
                           "storeName": "Second"},
  "hasConfirmedReceivements": true
})";

const std::string kReceivement = R"({
  "createdAt": "2024-03-05T14:30:00.000Z", "createdBy": "u1", "externalId": "",
  "items": [{)" + kReceivementLineKeys.substr(1, kReceivementLineKeys.size() - 2) +
                                 R"(}],
  "lastModifiedAt": "2024-03-05T14:30:00.000Z", "lastModifiedBy": "u1", "packingList": "PL-1", "purchaseOrderUid": null,
  "receivementUid": "r1", "status": "RECEIVED", "warehouseUid": "w1", "expectedArrival": "0001-01-01T00:00:00.000Z",
  "expectedDispatch": "2024-03-04T00:00:00.000", "supplierOrderReference": "SO-1", "receivedAt": null,
  "receivedBy": {"tenantUserUid": "tu1", "tenantUserDisplayName": "Per"},
  "purchaseOrder": {"purchaseOrderUid": "po1", "purchaseNumber": "P-7", "externalId": ""},
  "supplier": {"supplierUid": "s1", "name": "Supplier"}, "store": {"storeUid": "st1", "name": "Main"},
  "organization": {"organizationUid": "org1", "name": "Org"}, "warehouse": {"warehouseUid": "w1", "name": "Back room"},
  "invoiceApproval": null
})";

Json parse(const std::string &text) { return Json::parse(text); }

using palvik::test::expectRoundTrip;

using palvik::test::failingKey;

Json without(Json json, const char *key) {
    json.erase(key);
    return json;
}

DateTime utc(qint64 microseconds) { return DateTime::fromMicrosecondsSinceEpoch(microseconds, true); }

} // namespace

TEST(PurchasingSchemas, PurchaseOrderAndReceivementRoundTripByteExact) {
    const Json order = parse(kPurchaseOrder);
    expectRoundTrip<PurchaseOrderResponseSchema>(order);
    expectRoundTrip<ReceivementResponseSchema>(parse(kReceivement));
    Json page = parse(R"({"items": [], "paging": {"pageNumber": 2, "pageSize": 10, "totalCount": 11}})");
    page["items"].push_back(order);
    expectRoundTrip<PurchaseOrderListResponse>(page);

    const auto po = PurchaseOrderResponseSchema::fromJson(order);
    EXPECT_EQ(po.status, PurchaseOrderStatusENUM::sentToSupplier);
    const auto &line = po.items[0];
    EXPECT_EQ(line.productSerialNoRequired, SerialNoRequiredENUM::onReceive);
    EXPECT_EQ(line.purchaseOrderItemLinks[0].type, PurchaseOrderLinkTypeResponseENUM::packageComponent);
    EXPECT_EQ(line.interStoreSalesOrder->reservationDetails.purchaseOrder->purchaseOrderNumber, u"P-7");
    EXPECT_EQ(line.receivementItems[0].receivementStatus, ReceivementStatusENUM::confirmed);
    EXPECT_EQ(line.receivementItems[0].reservations[0].reservationType, SalesReservationTypeENUM::purchaseorder);
    EXPECT_EQ(po.interStoreSalesOrder->orderState, OrderOrderStateENUM::open);
    // The backend's minimum date stays as it is in the record.
    EXPECT_EQ(po.reserveAfter->fields().year, 1);
}

TEST(PurchasingSchemas, FractionalQuantitiesAreCutTowardZero) {
    Json order = parse(kPurchaseOrder);
    order["items"][0]["quantityOrdered"] = 250.9;
    order["items"][0]["localCurrency"]["unitCost"] = -0.5;
    const auto po = PurchaseOrderResponseSchema::fromJson(order);
    EXPECT_EQ(po.items[0].quantityOrdered, 250);
    EXPECT_EQ(po.items[0].localCurrency.unitCost, 0);
    EXPECT_EQ(po.toJson()["items"][0]["quantityOrdered"].dump(), "250");

    Json receivement = parse(kReceivement);
    receivement["items"][0]["quantity"] = 250.9;
    receivement["items"][0]["unitPrice"] = -3.7;
    const auto r = ReceivementResponseSchema::fromJson(receivement);
    EXPECT_EQ(r.items[0].quantity, 250);
    EXPECT_EQ(r.items[0].unitPrice, -3);
}

TEST(PurchasingSchemas, PurchaseOrderAndReceivementPresence) {
    const Json order = parse(kPurchaseOrder);
    const struct {
        Json json;
        const char *key;
    } failing[] = {
        {without(order, "currency"), "PurchaseOrderResponseSchema.currency"},
        {without(order, "hasConfirmedReceivements"), "PurchaseOrderResponseSchema.hasConfirmedReceivements"},
        {[&] {
             Json j = order;
             j["items"][0].erase("localCurrency");
             return j;
         }(),
         "PurchaseOrderResponseSchema.items[0].localCurrency"},
        {[&] {
             Json j = order;
             j["items"][0]["interStoreSalesOrder"].erase("reservationDetails");
             return j;
         }(),
         "PurchaseOrderResponseSchema.items[0].interStoreSalesOrder.reservationDetails"},
        {[&] {
             Json j = order;
             j["items"][0]["receivementItems"][0]["reservations"][0].erase("quantity");
             return j;
         }(),
         "PurchaseOrderResponseSchema.items[0].receivementItems[0].reservations[0].quantity"},
    };
    for (const auto &c : failing)
        EXPECT_EQ(failingKey<PurchaseOrderResponseSchema>(c.json), QString::fromUtf8(c.key));

    // Lists and the two links may be absent; they are written back as [] and null.
    Json bare = without(without(without(order, "items"), "reserveAfter"), "interStoreSalesOrder");
    const Json written = PurchaseOrderResponseSchema::fromJson(bare).toJson();
    EXPECT_EQ(written["items"], Json::array());
    EXPECT_EQ(written["reserveAfter"], nullptr);
    EXPECT_EQ(written["interStoreSalesOrder"], nullptr);

    const Json receivement = parse(kReceivement);
    for (const char *key : {"purchaseOrder", "supplier", "store", "organization", "warehouse"})
        EXPECT_EQ(failingKey<ReceivementResponseSchema>(without(receivement, key)),
                  QStringLiteral("ReceivementResponseSchema.") + QString::fromUtf8(key));
    const auto r = ReceivementResponseSchema::fromJson(without(without(receivement, "receivedBy"), "warehouseUid"));
    EXPECT_FALSE(r.receivedBy.has_value());
    EXPECT_FALSE(r.warehouseUid.has_value());
    Json lower = receivement;
    lower["status"] = "Confirmed";
    EXPECT_EQ(ReceivementResponseSchema::fromJson(lower).toJson()["status"], nullptr);
}

TEST(PurchasingSchemas, DatesWriteTheCalendarDayAlone) {
    Json order = parse(kPurchaseOrder);
    order["items"][0]["expectedDeliveryDate"] = "2024-03-05T10:30:00Z";
    EXPECT_EQ(PurchaseOrderResponseSchema::fromJson(order).toJson()["items"][0]["expectedDeliveryDate"], "2024-03-05");
    order["items"][0]["expectedDeliveryDate"] = "0001-01-01T00:00:00Z";
    EXPECT_EQ(PurchaseOrderResponseSchema::fromJson(order).toJson()["items"][0]["expectedDeliveryDate"], "1-01-01");

    const auto forecast = SupplyForecastListResponse::fromJson(
        parse(R"({"items": [{"productUid": "p1", "confirmedQuantity": 100, "confirmedDate": "2024-11-09"},
                            {"productUid": "p2", "confirmedQuantity": 0}]})"));
    EXPECT_FALSE(forecast.items[0].confirmedDate->isUtc());
    EXPECT_EQ(forecast.toJson().dump(), R"({"items":[{"productUid":"p1","confirmedQuantity":100,"confirmedDate":"2024-11-09"},)"
                                        R"({"productUid":"p2","confirmedQuantity":0,"confirmedDate":null}]})");

    PurchaseOrderItemCreateSchema line;
    line.productUid = u"p1"_qs;
    line.quantityOrdered = 200;
    line.expectedDeliveryDate = utc(1709634600000000LL); // 2024-03-05T10:30:00Z
    EXPECT_EQ(line.toJson().dump(),
              R"({"purchaseOrderItemUid":null,"productUid":"p1","quantityOrdered":200,"expectedDeliveryDate":"2024-03-05",)"
              R"("externalId":null,"supplierSku":null,"unitPrice":null,"note":null,"sortOrder":null})");
}

TEST(PurchasingSchemas, PurchaseOrderRequestBodies) {
    PurchaseOrderCreateSchema create;
    create.deliveryAddress = u"Lager 2"_qs;
    create.deliveryName = u""_qs;
    create.supplierUid = u"s1"_qs;
    create.autoOrderProposal = PurchaseOrderCreateSchemaAutoOrderProposal{u"w1"_qs, false, true};
    EXPECT_EQ(create.toJson().dump(),
              R"({"deliveryAddress":"Lager 2","deliveryCity":"","deliveryCountryCode":null,"deliveryName":"",)"
              R"("deliveryPostalCode":"","externalId":null,"note":null,"status":null,"supplierUid":"s1","discountRate":null,)"
              R"("freight":null,"currency":null,"exchangeRate":null,"purchaseOrderUid":null,"items":null,)"
              R"("autoOrderProposal":{"warehouseUid":"w1","countReservedItems":false,"honorTradeUnits":true},)"
              R"("supplierReferenceNumber":null,"invoiceAddress":null,"reserveAfter":null})");
    EXPECT_STREQ(PurchaseOrderCreateSchemaAutoOrderProposal::kSchemaName, "PurchaseOrderCreateSchema$AutoOrderProposal");

    PurchaseOrderUpdateSchema update;
    update.supplierUid = u"s1"_qs;
    update.status = PurchaseOrderStatusENUM::closed;
    update.invoiceAddress = PurchaseOrderInvoiceAddressUpdateSchema{u"Co"_qs, u""_qs, u""_qs, u""_qs, u"NO"_qs, u""_qs, u""_qs};
    const Json u = update.toJson();
    EXPECT_EQ(u["status"], "CLOSED");
    EXPECT_EQ(u["invoiceAddress"].dump(),
              R"({"companyName":"Co","address":"","postalCode":"","city":"","countryCode":"NO","vatNumber":"","email":""})");
    EXPECT_EQ(u.size(), 17u);

    TenantPurchaseOrderSearchSchema search;
    EXPECT_EQ(search.toJson()["orderStatuses"], Json::array());
    search.orderStatuses = QList<PurchaseOrderStatusENUM>{PurchaseOrderStatusENUM::new_, PurchaseOrderStatusENUM::sentToSupplier};
    EXPECT_EQ(search.toJson()["orderStatuses"].dump(), R"(["NEW","SENT_TO_SUPPLIER"])");
    search.orderStatuses->append(PurchaseOrderStatusENUM::swaggerGeneratedUnknown);
    EXPECT_THROW(search.toString(), SchemaWriteError);

    PurchaseOrderEmailNotificationRequestSchema mail;
    mail.email = u"buyer@example.com"_qs;
    EXPECT_EQ(mail.toJson().dump(), R"({"email":"buyer@example.com","recepients":null,"subject":null,"body":null,)"
                                    R"("includePDF":null,"attachments":null})");
}

TEST(PurchasingSchemas, ReceivementAndInternalOrderRequests) {
    ReceivementCreateRequestSchema create;
    create.items = {ReceivementItemCreateRequestSchema{u"poi1"_qs, 100, u"SN-1"_qs, std::nullopt, std::nullopt}};
    create.purchaseOrderUid = u"po1"_qs;
    create.status = ReceivementStatusENUM::confirmed;
    create.warehouseUid = u"w1"_qs;
    EXPECT_EQ(create.toJson().dump(),
              R"({"receivementUid":null,"externalId":null,"items":[{"receivementItemUid":null,"externalId":null,)"
              R"("purchaseOrderItemUid":"poi1","quantity":100,"serialnumber":"SN-1","unitCost":null,"note":null,)"
              R"("reservations":null}],"packingList":null,"purchaseOrderUid":"po1","status":"CONFIRMED","warehouseUid":"w1",)"
              R"("expectedArrival":null,"expectedDispatch":null,"supplierOrderReference":null})");

    InternalPurchaseOrderUpdateSchema note;
    note.note = u"Fragile"_qs;
    EXPECT_EQ(note.toJson().dump(), R"({"note":"Fragile","status":null,"trackingNumber":null})");

    const auto order = InternalPurchaseOrderResponseSchema::fromJson(parse(R"({"createdAt": "2024-01-01T00:00:00.000Z",
        "createdBy": "u", "lastModifiedAt": "2024-01-01T00:00:00.000Z", "lastModifiedBy": "u", "sendingStoreUid": "a",
        "receivingStoreUid": "b", "note": "", "status": "NEW", "internalPurchaseOrderUid": "i1",
        "allowedStatuses": ["IN_TRANSIT", "OPEN"], "internalPurchaseOrderNumber": "I-1", "creatingStoreUid": "a"})"));
    EXPECT_EQ(order.status, InternalPurchaseOrderStatusENUM::new_);
    EXPECT_EQ(order.allowedStatuses,
              (QList<InternalPurchaseOrderStatusENUM>{InternalPurchaseOrderStatusENUM::inTransit,
                                                      InternalPurchaseOrderStatusENUM::swaggerGeneratedUnknown}));
    EXPECT_FALSE(order.shippedAt.has_value());
    EXPECT_TRUE(order.items.isEmpty());
    EXPECT_THROW(order.toJson(), SchemaWriteError); // the unknown status has no JSON value
}

TEST(PurchasingSchemas, StockStockLogsAndSuppliers) {
    const Json stockJson = parse(R"({"averageCost": 100, "locationLabel": "A", "maxStockLevel": 10, "minStockLevel": 1,
        "productUid": "p", "productSku": "s", "quantityReserved": 0, "quantityStock": 500, "warehouseUid": "w",
        "warehouseName": "W", "storeUid": "st", "storeName": "S"})");
    expectRoundTrip<NullableStockResponseSchema>(stockJson);
    EXPECT_EQ(failingKey<NullableStockResponseSchema>(without(stockJson, "locationLabel")),
              u"NullableStockResponseSchema.locationLabel");
    EXPECT_EQ(failingKey<StockResponseSchema>(stockJson), u"StockResponseSchema.price");

    AdjustStockRequestSchema adjust;
    adjust.changeQuantity = -200;
    adjust.reason = u"Broken"_qs;
    EXPECT_EQ(adjust.toJson().dump(),
              R"({"averageCost":null,"quantity":null,"changeQuantity":-200,"reason":"Broken","serialnumbers":[]})");

    const auto role = MyWarehouseAccessResponseSchema::fromJson(parse(R"({"role": "RETURN", "storeUid": "s",
        "storeName": "S", "warehouseUid": "w", "warehouseName": "W", "warehouseAccessUid": "a"})"));
    EXPECT_EQ(role.role, WarehouseAccessRoleENUM::return_);

    const std::string entry = R"({"storeUid": "st", "storeName": "S", "warehouseUid": "w", "warehouseName": "W",
        "productUId": "p", "productSku": "s", "productName": "n", "costDelta": 0, "costNew": 100, "costOrigin": 100,
        "costTransaction": 0, "description": "", "createdAt": "2024-03-05T14:30:00.000Z", "quantityDelta": -100,
        "quantityNew": 400, "quantityNotAvailable": 0, "quantityOrigin": 500, "reference": 7,
        "referenceDetails": {"salesOrder": null, "rmaOrder": null, "stocktaking": null, "internalPurchaseOrder": null,
          "serviceOrder": null, "receivement": {"purchaseNumber": "P-7", "storeUid": "st", "purchaseOrderUid": "po1",
          "purchaseOrderItemUid": "poi1", "receivementUid": "r1", "receivementItemUid": "ri1"},
          "responseType": "receivement"},
        "serialnumber": "", "tenantUserUid": "tu", "tenantUserName": "Per", "transactionType": "SET_STOCK",
        "saleCostPrice": 0})";
    expectRoundTrip<WarehouseStockLogResponseSchema>(parse(entry));
    const auto log = WarehouseStockLogResponseSchema::fromJson(parse(entry));
    EXPECT_EQ(log.transactionType, TransactionTypeENUM::setStock);
    EXPECT_EQ(log.referenceDetails.responseType, StockLogReferenceSchemaResponseType::receivement);
    Json renamed = parse(entry);
    renamed["productUid"] = renamed["productUId"];
    renamed.erase("productUId");
    EXPECT_EQ(failingKey<WarehouseStockLogResponseSchema>(renamed), u"WarehouseStockLogResponseSchema.productUId");
    EXPECT_EQ(StockLogReferenceSchema::fromJson(parse(R"({"responseType": "noReference"})")).toJson().dump(),
              R"({"salesOrder":null,"rmaOrder":null,"stocktaking":null,"internalPurchaseOrder":null,"serviceOrder":null,)"
              R"("receivement":null,"responseType":"noReference"})");

    WarehouseStockLogRequestSchema history{utc(0), utc(1000), {u"w1"_qs, u"w2"_qs},
                                           {TransactionTypeENUM::receive, TransactionTypeENUM::return_}};
    EXPECT_EQ(history.toJson().dump(),
              R"({"fromDateTime":"1970-01-01T00:00:00.000Z","toDateTime":"1970-01-01T00:00:00.001Z",)"
              R"("warehouseUids":["w1","w2"],"transactionTypes":["RECEIVE","RETURN"]})");

    SupplierCreateRequestSchema supplier;
    supplier.countryCode = u"NO"_qs;
    supplier.name = u"New supplier"_qs;
    const Json body = supplier.toJson();
    EXPECT_EQ(body.size(), 18u);
    EXPECT_EQ(body.begin().key(), "supplierUid");
    EXPECT_EQ(body["bankInfo"], nullptr);
    const SupplierProductUpdateRequestSchema price{12000, u"S-9"_qs};
    EXPECT_EQ(price.toJson().dump(), R"({"purchasePrice":12000,"supplierSku":"S-9"})");
}

TEST(PurchasingSchemas, PurchaseRequestsAndInterStoreTrade) {
    const Json byOrder = parse(R"({"items": [{"orderUid": "o1", "orderNumber": "1001", "orderState": "PARKED",
        "settleState": "IN_PROGRESS", "customerDisplayName": "Kari", "storeUid": "st", "storeName": "S",
        "items": [{"orderItemUid": "oi1", "sortOrder": 2, "quantityOrdered": 100, "note": "", "sku": "K-1",
                   "productName": "Kettle", "productUid": "p1", "suppliers": [{"supplierUid": "s1", "name": "Sup"}]}],
        "createdAt": "2024-03-05T14:30:00.000Z"}], "paging": {"pageNumber": 1, "pageSize": 50, "totalCount": 1}})");
    expectRoundTrip<PurchaseRequestOrdersListResponse>(byOrder);
    Json noNote = byOrder;
    noNote["items"][0]["items"][0]["note"] = nullptr;
    EXPECT_EQ(failingKey<PurchaseRequestOrdersListResponse>(noNote), u"PurchaseRequestOrdersListResponse.items[0].items[0].note");

    PurchaseRequestRequest filter;
    EXPECT_EQ(filter.toJson().dump(), R"({"organizationUids":[],"storeUids":[],"supplierUids":[],"orderStates":[]})");

    SupplyForecastSearchSchema forecast{{SupplyForecastProductSchema{u"p1"_qs, 100, std::nullopt}}};
    EXPECT_EQ(forecast.toJson().dump(), R"({"products":[{"productUid":"p1","quantity":100,"deliveryDate":null}]})");

    const Json purchases = parse(R"({"items": [{"sellerStoreUid": "st2", "sellerStoreName": "Second",
        "sellerPurchaseOrderUid": "po2", "sellerPurchaseOrderNumber": "P-2", "sellerPurchaseOrderItemUid": "poi2",
        "status": "IN_TRANSIT", "productUid": "p1", "productName": "Kettle", "sku": "K-1", "quantityOrdered": 500,
        "quantityReceived": 0, "quantityReserved": 100, "quantityAvailable": 400, "unitPrice": 20000, "note": "",
        "expectedDelivery": null, "receivements": [{"status": "PENDING", "itemStatus": "UPDATING",
        "expectedArrival": "2024-03-10T00:00:00.000Z", "expectedDispatch": null, "receivedAt": null,
        "supplierOrderReference": "SO", "quantity": 400}]}]})");
    expectRoundTrip<InterStorePurchaseListResponse>(purchases);
    const auto availability = InterStorePurchaseListResponse::fromJson(purchases);
    EXPECT_EQ(availability.items[0].status, PurchaseOrderStatusENUM::inTransit);
    EXPECT_EQ(availability.items[0].receivements[0].itemStatus, ReceivementItemStatusENUM::updating);
    Json fractional = purchases;
    fractional["items"][0]["quantityAvailable"] = 399.99;
    EXPECT_EQ(InterStorePurchaseListResponse::fromJson(fractional).items[0].quantityAvailable, 399);

    InterStorePurchaseSearchSchema search;
    search.productUid = u"p1"_qs;
    search.storeUid = u"st1"_qs;
    EXPECT_EQ(search.toJson().dump(), R"({"productUid":"p1","storeUid":"st1","quantity":null,"supplierUids":null})");
}
