// The service workshop and RMA records: whole answers read and written back, the rules of single
// records (kept defaults, lists, optional enumerations), the search filter body and its copies,
// and the request bodies.
#include "api/gen/rma_orders_schemas.h"
#include "api/gen/serial_timeline_schemas.h"
#include "api/gen/service_catalogues_schemas.h"
#include "api/gen/service_enums_schemas.h"
#include "api/gen/service_events_schemas.h"
#include "api/gen/service_forms_schemas.h"
#include "api/gen/service_order_actions_schemas.h"
#include "api/gen/service_order_links_schemas.h"
#include "api/gen/service_order_search_request_copy.h"
#include "api/gen/service_order_search_schemas.h"
#include "api/gen/service_orders_schemas.h"
#include "api/gen/service_settings_schemas.h"
#include "api/gen/service_shipments_schemas.h"
#include "support/printers.h"
#include "support/schema_checks.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::api;

namespace {

const char *const kServiceOrder = R"({
  "serviceOrderUid": "so1", "tenantUid": "t1", "storeUid": "s1", "workshopStoreUid": "s2", "locationStoreUid": "s1",
  "orderProductLineUid": "ol1", "orderUid": "o1", "customerUid": "c1", "customerName": "Kari Nordmann",
  "createdFromStoreUid": "s1", "assignedUserUid": "tu1", "assignedUserDisplayName": "Per", "serviceTypeUid": "st1",
  "serviceTypeName": "Repair", "serviceStatusUid": "ss1", "serviceStatusName": "In progress",
  "serviceState": "IN_PROGRESS", "title": "Cracked screen", "serviceNumber": "S-1001", "externalServiceNumber": "",
  "externalSalesOrderNumber": "", "description": "Dropped", "locationLabel": "Shelf B", "priority": "HIGH",
  "requiresPriceEstimate": true, "estimatedPrice": 149900, "maxPrice": 200000,
  "readyAtEstimate": "2024-03-08T15:00:00.000Z", "readyAtNeeded": null, "publicPageHash": "h4sh", "warranty": false,
  "createdAt": "2024-03-05T14:30:00.000Z", "createdBy": "tu1", "lastModifiedAt": "2024-03-05T14:30:00.000250Z",
  "lastModifiedBy": "tu1",
  "totals": {"goodsTotal": 50000, "grandTotal": 149900, "otherTotal": 0, "partsTotal": 50000, "workTotal": null},
  "items": [{"serviceOrderItemUid": "i1", "serviceOrderUid": "so1", "warehouseUid": "w1", "warehouseName": "Main",
             "stockStoreUid": "s2", "tenantUserUid": "tu1", "productUid": "p1", "salesOrderUid": "o2", "quantity": 100,
             "name": "Screen", "sku": "SCR-1",
             "coverImage": {"productMediaUid": "m1", "mainUrl": "https://cdn/m1.png", "thumbnailUrl": "https://cdn/t1.png"},
             "priceOverride": false, "price": 50000, "costPrice": 20000, "originalPrice": 50000,
             "discountReasonCode": "", "discountReference": "", "totalPrice": 50000, "totalCostPrice": 20000,
             "serialNumber": "SN-NEW", "removedSerialNumber": "SN-OLD", "note": "", "orderItemReferenceValue": "",
             "tenantUserDisplayName": "Per", "createdAt": "2024-03-05T15:00:00.000Z", "createdBy": "tu1",
             "lastModifiedAt": "2024-03-05T15:00:00.000Z", "lastModifiedBy": "tu1"}],
  "assets": [{"assetUid": "a1", "name": "front.jpg", "description": "", "isPublic": false, "customerVisible": true,
              "publicUrl": "https://cdn/a1.jpg", "mimeType": "image/jpeg", "size": "20480",
              "createdAt": "2024-03-05T14:31:00.000Z", "createdBy": "tu1", "tenantUserUid": "tu1",
              "tenantUserDisplayName": "Per"}],
  "rmaOrderItemUid": "", "rmaOrderUid": "",
  "formValues": [{"serviceFormFieldUid": "f1", "fieldKey": "imei", "label": "IMEI", "fieldType": "TEXT",
                  "systemKind": "IMEI", "sensitive": false, "value": "3569", "values": [], "redacted": false},
                 {"serviceFormFieldUid": "f2", "fieldKey": "acc", "label": "Accessories", "fieldType": "MULTI_SELECT",
                  "systemKind": null, "sensitive": false, "value": "", "values": ["Charger", "Case"], "redacted": false}],
  "intakeFormUid": "form1",
  "secrets": [{"secretUid": "sec1", "serviceOrderUid": "so1", "label": "Passcode", "serviceFormFieldUid": "f3",
               "createdAt": "2024-03-05T14:30:00.000Z", "createdBy": "tu1"}],
  "serviceJobTypes": [{"serviceJobTypeUid": "jt1", "name": "Screen swap"}],
  "checklistAnswers": [{"serviceJobTypeUid": "jt1", "item": "Test touch", "checked": true, "tenantUserUid": "tu1",
                        "tenantUserDisplayName": "Per", "screenAccountTenantUserUid": "",
                        "answeredAt": "2024-03-06T09:00:00.000Z"}],
  "quotedPrice": 149900, "quoteState": "APPROVED", "paymentState": "UNPAID", "amountDue": null,
  "termsText": "Terms", "termsUrl": "https://example.com/terms", "termsAccepted": true, "coverage": "PAYABLE",
  "productUid": "p9", "insuranceCompanyCustomerUid": "", "deductible": 0, "claimNumber": ""
})";

const char *const kRmaOrder = R"({
  "note": "", "storeUid": "s1", "storeName": "Main store", "supplierUid": "su1", "supplierName": "Supplier",
  "supplierReference": "SR-1", "ourReference": "OR-1", "reason": "Defective", "reference": null, "status": "SENT_TO_SUPPLIER",
  "rmaNumber": "RMA-7",
  "items": [{"requestedQuantity": 150, "productUid": "p1", "sku": "SCR-1", "name": "Screen", "supplierSku": "X-1",
             "serialNumber": "SN-OLD", "requestedUnitPrice": 20000, "requestedLinePrice": 30000, "note": "",
             "warehouseUid": "w1", "createdAt": "2024-03-05T14:30:00.000Z", "lastModifiedAt": "2024-03-05T14:30:00.000Z",
             "createdBy": "tu1", "lastModifiedBy": "tu1", "rmaOrderItemUid": "ri1", "serviceOrderUid": "so1",
             "customerUid": "c1", "customerName": "Kari Nordmann", "originalPurchaseNumber": "",
             "supplierReferenceNumber": ""}],
  "createdAt": "2024-03-05T14:30:00.000Z", "lastModifiedAt": "2024-03-05T14:30:00.000Z", "createdBy": "tu1",
  "lastModifiedBy": "tu1", "sentToSupplierAt": "last tuesday", "rmaOrderUid": "r1"
})";

using palvik::test::failingKey;

using palvik::test::expectRoundTrip;

DateTime utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return *DateTime::fromFields({year, month, day, hour, minute, 0, 0}, true);
}

} // namespace

TEST(ServiceSchemas, ServiceOrderRoundTrip) {
    expectRoundTrip<ServiceOrderResponseSchema>(Json::parse(kServiceOrder));

    Json page = Json::parse(R"({"paging": {"pageNumber": 1, "pageSize": 30, "totalCount": 1}})");
    page["items"] = Json::array({Json::parse(kServiceOrder)});
    const auto orders = ServiceOrderListResponse::fromJson(page);
    ASSERT_EQ(orders.items.size(), 1);
    const ServiceOrderResponseSchema &o = orders.items[0];
    EXPECT_EQ(o.serviceState, ServiceStateENUM::inProgress);
    EXPECT_EQ(o.quoteState, ServiceOrderQuoteStateENUM::approved);
    EXPECT_EQ(o.items[0].coverImage.thumbnailUrl, u"https://cdn/t1.png");
    EXPECT_EQ(o.formValues[0].systemKind, ServiceFormFieldSystemKindENUM::imei);
    EXPECT_FALSE(o.formValues[1].systemKind.has_value());
    EXPECT_EQ(o.formValues[1].values, (QList<QString>{u"Charger"_qs, u"Case"_qs}));
    EXPECT_FALSE(o.totals.workTotal.has_value());
    EXPECT_FALSE(o.amountDue.has_value());
    EXPECT_EQ(o.lastModifiedAt.fields().microsecond, 250);
}

TEST(ServiceSchemas, ServiceOrderLenientAndStrictKeys) {
    Json json = Json::parse(kServiceOrder);
    for (const char *k : {"items", "assets", "formValues", "secrets", "serviceJobTypes"})
        json.erase(k);
    json["checklistAnswers"] = nullptr;
    json.erase("locationLabel");
    json.erase("publicPageHash");
    json["priority"] = "high";
    json.erase("coverage");
    json["estimatedPrice"] = 1999.9;
    json["deductible"] = -50.9;
    const auto o = ServiceOrderResponseSchema::fromJson(json);
    EXPECT_TRUE(o.items.isEmpty() && o.assets.isEmpty() && o.checklistAnswers.isEmpty());
    EXPECT_EQ(o.estimatedPrice, 1999);
    EXPECT_EQ(o.deductible, -50);
    EXPECT_EQ(o.priority, PriorityENUM::swaggerGeneratedUnknown);
    EXPECT_FALSE(o.locationLabel.has_value());

    const Json back = o.toJson();
    EXPECT_EQ(back.size(), 57u);
    for (const char *k : {"items", "assets", "formValues", "secrets", "serviceJobTypes", "checklistAnswers"})
        EXPECT_EQ(back[k].dump(), "[]") << k;
    for (const char *k : {"priority", "coverage", "locationLabel", "publicPageHash", "readyAtNeeded"})
        EXPECT_TRUE(back.contains(k) && back[k].is_null()) << k;
    EXPECT_EQ(back["estimatedPrice"].dump(), "1999");

    // A null or missing required key fails the whole order, also deep inside it, and the page.
    const std::pair<std::function<void(Json &)>, const char *> broken[] = {
        {[](Json &j) { j["estimatedPrice"] = nullptr; }, "ServiceOrderResponseSchema.estimatedPrice"},
        {[](Json &j) { j.erase("rmaOrderUid"); }, "ServiceOrderResponseSchema.rmaOrderUid"},
        {[](Json &j) { j["claimNumber"] = nullptr; }, "ServiceOrderResponseSchema.claimNumber"},
        {[](Json &j) { j["totals"] = Json::array(); }, "ServiceOrderResponseSchema.totals"},
        {[](Json &j) { j["items"][0]["quantity"] = "1"; }, "ServiceOrderResponseSchema.items[0].quantity"},
        {[](Json &j) { j["items"][0]["coverImage"].erase("mainUrl"); },
         "ServiceOrderResponseSchema.items[0].coverImage.mainUrl"},
        {[](Json &j) { j["formValues"][1].erase("value"); },
         "ServiceOrderResponseSchema.formValues[1].value"},
        {[](Json &j) { j["checklistAnswers"][0]["checked"] = nullptr; },
         "ServiceOrderResponseSchema.checklistAnswers[0].checked"},
        {[](Json &j) { j["secrets"][0] = nullptr; }, "ServiceOrderResponseSchema.secrets[0]"},
        {[](Json &j) { j["createdAt"] = "5 March"; }, "ServiceOrderResponseSchema.createdAt"},
    };
    for (const auto &[breakIt, key] : broken) {
        Json order = Json::parse(kServiceOrder);
        breakIt(order);
        EXPECT_EQ(failingKey<ServiceOrderResponseSchema>(order), QString::fromLatin1(key));
        Json page = Json::parse(R"({"paging": {"pageNumber": 1, "pageSize": 30, "totalCount": 1}})");
        page["items"] = Json::array({Json::parse(kServiceOrder), order});
        EXPECT_TRUE(
            failingKey<ServiceOrderListResponse>(page).startsWith(u"ServiceOrderListResponse.items[1]"))
            << key;
    }
}

TEST(ServiceSchemas, PagesWithAndWithoutPaging) {
    EXPECT_EQ(failingKey<ServiceOrderListResponse>(Json::object()), u"ServiceOrderListResponse.paging");
    EXPECT_EQ(failingKey<ServiceAssigneeListResponse>(Json::parse(R"({"items": []})")),
              u"ServiceAssigneeListResponse.paging");
    const auto stores = ServiceStoreListResponse::fromJson(Json::parse(
        R"({"items": [{"storeUid": "s1", "name": "Main", "organizationUid": "o1", "isActive": true}],
            "paging": {"pageNumber": 1, "pageSize": 30, "totalCount": 1}})"));
    EXPECT_EQ(stores.toString(),
              uR"({"items":[{"storeUid":"s1","name":"Main","organizationUid":"o1","isActive":true}]})"_qs);
    const auto holidays =
        ServiceHolidayListResponse::fromJson(Json::parse(R"({"items": null, "paging": {}})"));
    EXPECT_EQ(holidays.toString(), uR"({"items":[]})"_qs);
    EXPECT_TRUE(ServiceOrderCountResponseListSchema::fromJson(Json::object()).results.isEmpty());
}

TEST(ServiceSchemas, StatusDeprecatedDefaultsToFalse) {
    Json status = Json::parse(
        R"({"serviceStatusUid": "ss1", "tenantUid": "t1", "name": "Waiting", "state": "WAITING_PARTS",
                                  "color": "#ff0000", "customerVisibleLabel": "Waiting"})");
    auto s = ServiceStatusResponseSchema::fromJson(status);
    EXPECT_FALSE(s.deprecated);
    EXPECT_EQ(s.state, ServiceStateENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(s.toString(), uR"({"serviceStatusUid":"ss1","tenantUid":"t1","name":"Waiting","state":null,)"
                            R"("deprecated":false,"color":"#ff0000","customerVisibleLabel":"Waiting"})"_qs);
    status["deprecated"] = nullptr;
    EXPECT_FALSE(ServiceStatusResponseSchema::fromJson(status).deprecated);
    status["deprecated"] = true;
    EXPECT_TRUE(ServiceStatusResponseSchema::fromJson(status).deprecated);
    status["deprecated"] = "yes";
    EXPECT_EQ(failingKey<ServiceStatusResponseSchema>(status), u"ServiceStatusResponseSchema.deprecated");

    // A service type's own flag has no default.
    const Json type = Json::parse(R"({"serviceTypeUid": "st1", "tenantUid": "t1", "name": "Repair",
                                      "additionalTermsText": "", "iconKey": null})");
    EXPECT_EQ(failingKey<ServiceTypeResponseSchema>(type), u"ServiceTypeResponseSchema.deprecated");
}

TEST(ServiceSchemas, SearchRequestBodyWithNothingSet) {
    const ServiceOrderSearchRequestSchema search;
    EXPECT_EQ(
        search.toString(),
        uR"({"customerName":null,"customerMobile":null,"customerEmail":null,"title":null,"serviceNumber":null,)"
        R"("query":null,"fromCreatedDate":null,"toCreatedDate":null,"assignedUserUids":null,)"
        R"("createdFromStoreUids":null,"priorities":[],"serviceStates":[],"open":null,"serviceTypeUids":null,)"
        R"("storeUids":null,"workshopStoreUids":null,"locationStoreUids":null,"inTransit":null,)"
        R"("caseStoreUids":null,"serviceStatusUids":null,"fromReadyAtNeeded":null,"toReadyAtNeeded":null,)"
        R"("fromReadyAtEstimate":null,"toReadyAtEstimate":null,"overdue":null,"serial":null,)"
        R"("serviceJobTypeUids":null,"externalServiceNumber":null,"claimNumber":null,)"
        R"("externalSalesOrderNumber":null,"customerNumber":null,"customerUids":null,"productUids":null,)"
        R"("coverages":[],"paymentStates":[],"fromFinishedDate":null,"toFinishedDate":null,)"
        R"("formValueFilters":null})"_qs);
    EXPECT_EQ(search.toJson().size(), 38u);
}

TEST(ServiceSchemas, SearchReadFromASavedListSendsItsListsAgain) {
    // A missing text list reads as an empty one that counts as given: written again it is [].
    const auto read = ServiceOrderSearchRequestSchema::fromJson(Json::object());
    EXPECT_NE(read, ServiceOrderSearchRequestSchema{});
    EXPECT_EQ(read.storeUids, QList<QString>{});
    EXPECT_EQ(read.formValueFilters, QList<ServiceOrderFormValueFilterSchema>{});
    const Json body = read.toJson();
    int lists = 0;
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.value().is_array()) {
            EXPECT_EQ(it.value(), Json::array()) << it.key();
            ++lists;
        } else {
            EXPECT_TRUE(it.value().is_null()) << it.key();
        }
    }
    EXPECT_EQ(lists, 16); // eleven text lists, the form value filters and the four enumeration lists
    EXPECT_EQ(ServiceOrderSearchRequestSchema::fromJson(Json::parse(R"({"storeUids": null})")).storeUids,
              QList<QString>{});

    // A state this client does not know is left out when the search is sent on, without failing.
    const auto saved = ServiceOrderSearchRequestSchema::fromJson(
        Json::parse(R"({"serviceStates": ["IN_PROGRESS", "SOMETHING_NEW"], "priorities": ["URGENT"],
                        "coverages": [null, "PAYABLE"], "paymentStates": ["PAID", 7]})"));
    EXPECT_EQ(saved.serviceStates,
              (QList<ServiceStateENUM>{ServiceStateENUM::inProgress, ServiceStateENUM::swaggerGeneratedUnknown}));
    const Json sent = copyWithWrapped(saved, wrapped<QString>(u"lcd"_qs)).toJson();
    EXPECT_EQ(sent["serviceStates"].dump(), R"(["IN_PROGRESS"])");
    EXPECT_EQ(sent["priorities"].dump(), "[]");
    EXPECT_EQ(sent["coverages"].dump(), R"(["PAYABLE"])");
    EXPECT_EQ(sent["paymentStates"].dump(), R"(["PAID"])");
    EXPECT_EQ(sent["query"], "lcd");
    EXPECT_EQ(sent["storeUids"].dump(), "[]");
}

TEST(ServiceSchemas, SearchRequestValues) {
    ServiceOrderSearchRequestSchema search;
    search.fromCreatedDate = utc(2024, 3, 5, 23, 30);
    search.toReadyAtEstimate = utc(2024, 3, 8, 15);
    search.priorities = {PriorityENUM::highest, PriorityENUM::low};
    search.storeUids = QList<QString>{};
    search.formValueFilters = QList<ServiceOrderFormValueFilterSchema>{{u"imei"_qs, u"3569"_qs}};
    const Json body = search.toJson();
    EXPECT_EQ(body["fromCreatedDate"], "2024-03-05");
    EXPECT_EQ(body["toReadyAtEstimate"], "2024-03-08T15:00:00.000Z");
    EXPECT_EQ(body["priorities"].dump(), R"(["HIGHEST","LOW"])");
    EXPECT_EQ(body["storeUids"].dump(), "[]"); // an empty list is sent, an unset one is not
    EXPECT_EQ(body["formValueFilters"].dump(), R"([{"fieldKey":"imei","value":"3569"}])");

    const auto read = ServiceOrderSearchRequestSchema::fromJson(Json::parse(
        R"({"fromCreatedDate": "2024-03-05", "storeUids": [], "priorities": ["HIGHEST", "URGENT", null],
                        "serviceStates": null})"));
    EXPECT_EQ(read.fromCreatedDate->fields(), (DateTime::Fields{2024, 3, 5, 0, 0, 0, 0}));
    EXPECT_FALSE(read.fromCreatedDate->isUtc());
    EXPECT_EQ(read.storeUids, QList<QString>{});
    EXPECT_EQ(read.priorities,
              (QList<PriorityENUM>{PriorityENUM::highest, PriorityENUM::swaggerGeneratedUnknown,
                                   PriorityENUM::swaggerGeneratedUnknown}));
    EXPECT_TRUE(read.serviceStates.isEmpty());
    EXPECT_EQ(failingKey<ServiceOrderSearchRequestSchema>(Json::parse(R"({"customerUids": ["c1", 7]})")),
              u"ServiceOrderSearchRequestSchema.customerUids[1]");
}

TEST(ServiceSchemas, SearchRequestCopies) {
    ServiceOrderSearchRequestSchema stored;
    stored.query = u"screen"_qs;
    stored.fromReadyAtEstimate = utc(2024, 3, 1);
    stored.serviceStates = {ServiceStateENUM::inProgress, ServiceStateENUM::swaggerGeneratedUnknown};
    stored.storeUids = QList<QString>{u"s1"_qs};

    EXPECT_EQ(copyWith(stored), stored);
    EXPECT_EQ(copyWith(stored, {.query = std::nullopt}), stored); // nothing never clears

    auto changed = copyWith(stored, {.query = u"battery"_qs, .toReadyAtEstimate = utc(2024, 3, 9)});
    EXPECT_EQ(changed.query, u"battery"_qs);
    EXPECT_EQ(changed.fromReadyAtEstimate, utc(2024, 3, 1));
    EXPECT_EQ(changed.toReadyAtEstimate, utc(2024, 3, 9));
    changed.query = stored.query;
    changed.toReadyAtEstimate.reset();
    EXPECT_EQ(changed, stored); // nothing else moved

    const auto cleared = copyWithWrapped(stored, Wrapped<QString>{});
    EXPECT_FALSE(cleared.query.has_value());
    EXPECT_EQ(cleared.serviceStates, stored.serviceStates); // the unknown member is kept as read
    EXPECT_EQ(cleared.storeUids, stored.storeUids);
    EXPECT_EQ(copyWithWrapped(stored, wrapped<QString>(u"lcd"_qs)).query, u"lcd"_qs);
    EXPECT_EQ(copyWithWrapped(cleared, wrapped(stored.query)), stored);
}

TEST(ServiceSchemas, RmaOrderLineLackingAKeyFailsTheOrder) {
    expectRoundTrip<RMAOrderResponseSchema>(Json::parse(kRmaOrder));
    Json json = Json::parse(kRmaOrder);
    json["items"][0]["requestedQuantity"] = 150.0;
    json["items"][0]["requestedUnitPrice"] = 1999.9;
    json.erase("sentToSupplierAt");
    json["status"] = "LOST";
    const auto rma = RMAOrderResponseSchema::fromJson(json);
    EXPECT_EQ(rma.items[0].requestedQuantity, 150);
    EXPECT_EQ(rma.items[0].requestedUnitPrice, 1999);
    EXPECT_EQ(rma.status, RMAOrderStatusResponseENUM::swaggerGeneratedUnknown);
    EXPECT_TRUE(rma.toJson()["status"].is_null());
    EXPECT_TRUE(rma.toJson()["sentToSupplierAt"].is_null());

    for (const char *k : {"serviceOrderUid", "customerUid", "customerName", "originalPurchaseNumber",
                          "supplierReferenceNumber", "serialNumber", "note"}) {
        Json broken = Json::parse(kRmaOrder);
        broken["items"][0].erase(k);
        EXPECT_EQ(failingKey<RMAOrderResponseSchema>(broken),
                  QStringLiteral("RMAOrderResponseSchema.items[0].") + QString::fromLatin1(k));
        Json page = Json::parse(R"({"paging": {"pageNumber": 1, "pageSize": 30, "totalCount": 1}})");
        page["items"] = Json::array({broken});
        EXPECT_EQ(failingKey<RMAOrderListResponse>(page),
                  QStringLiteral("RMAOrderListResponse.items[0].items[0].") + QString::fromLatin1(k));
    }
    Json broken = Json::parse(kRmaOrder);
    broken["sentToSupplierAt"] = 1709649000;
    EXPECT_EQ(failingKey<RMAOrderResponseSchema>(broken), u"RMAOrderResponseSchema.sentToSupplierAt");

    RMAOrderItemCreateRequestSchema line;
    line.requestedQuantity = 100;
    line.requestedUnitPrice = 20000;
    line.productUid = u"p1"_qs;
    EXPECT_EQ(line.toString(),
              uR"({"requestedQuantity":100,"requestedUnitPrice":20000,"productUid":"p1",)"
              R"("serialNumber":null,"note":null,"warehouseUid":null,"rmaOrderItemUid":null,)"
              R"("originalPurchaseNumber":null,"supplierReferenceNumber":null})"_qs);
    EXPECT_TRUE(RMAOrderUpdateRequestSchema{.status = RMAOrderStatusRequestENUM::swaggerGeneratedUnknown}
                    .toJson()["status"]
                    .is_null());
}

TEST(ServiceSchemas, Enumerations) {
    EXPECT_EQ(serviceStateENUMFromJson(Json("in_progress")), ServiceStateENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(serviceOrderPaymentStateENUMListFromJson(Json::parse(R"(["PAID", null, 7])")),
              (QList<ServiceOrderPaymentStateENUM>{ServiceOrderPaymentStateENUM::paid,
                                                   ServiceOrderPaymentStateENUM::swaggerGeneratedUnknown,
                                                   ServiceOrderPaymentStateENUM::swaggerGeneratedUnknown}));
    EXPECT_EQ(
        serviceOrderPaymentStateENUMListToJson(std::optional<QList<ServiceOrderPaymentStateENUM>>()).dump(),
        "[]");
    EXPECT_FALSE(serviceOrderDocumentTypeENUMNullableFromJson(Json()).has_value());
    EXPECT_FALSE(serviceOrderDocumentTypeENUMNullableFromJson(Json("RECEIPT")).has_value());
    EXPECT_EQ(serviceOrderDocumentTypeENUMNullableFromJson(Json("DAMAGE_REPORT")),
              ServiceOrderDocumentTypeENUM::damageReport);
    // A JSON null is the unknown member, never the member named null.
    EXPECT_EQ(serviceEventMovedRoleENUMFromJson(Json()), ServiceEventMovedRoleENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(serviceShipmentLegENUMFromJson(Json("")), ServiceShipmentLegENUM::null_);
    EXPECT_EQ(enumName(ServiceFormResolutionENUM::default_), u"$default");
    EXPECT_EQ(rMAOrderStatusRequestENUMToJson(RMAOrderStatusRequestENUM::new_), "NEW");
    EXPECT_EQ(enumMembers<ServiceEventTypeENUM>().size(), 25);
}

TEST(ServiceSchemas, OptionalEnumerationsAndNestedRecords) {
    const Json rule =
        Json::parse(R"({"serviceStatusRuleUid": "r1", "tenantUid": "t1", "serviceStatusUid": "ss1",
        "messageType": "SMS", "templateType": "READY", "attachDocumentType": "INVOICE", "active": true,
        "createdAt": "2024-03-05T14:30:00.000Z", "createdBy": "u", "lastModifiedAt": "2024-03-05T14:30:00.000Z",
        "lastModifiedBy": "u"})");
    const auto r = ServiceStatusRuleResponseSchema::fromJson(rule);
    EXPECT_FALSE(r.attachDocumentType.has_value());
    EXPECT_EQ(r.messageType, MessageTypeENUM::sms);
    EXPECT_TRUE(r.toJson()["attachDocumentType"].is_null());

    Json placement =
        Json::parse(R"({"serviceFormFieldUid": "f1", "position": 2, "required": true, "fieldKey": "k",
        "label": "L", "fieldType": "RANGE", "systemKind": "NOPE", "sensitive": false, "validation": "", "note": ""})");
    const auto p = ServiceFormPlacementResponseSchema::fromJson(placement);
    EXPECT_FALSE(p.visibleWhen.has_value());
    EXPECT_FALSE(p.systemKind.has_value());
    EXPECT_EQ(p.fieldType, ServiceFormFieldTypeENUM::swaggerGeneratedUnknown);
    EXPECT_TRUE(p.selectOptions.isEmpty());
    EXPECT_TRUE(p.toJson()["visibleWhen"].is_null());
    placement["visibleWhen"] = Json::parse(R"({"serviceFormFieldUid": "f0"})");
    EXPECT_EQ(failingKey<ServiceFormPlacementResponseSchema>(placement),
              u"ServiceFormPlacementResponseSchema.visibleWhen.equals");

    const Json entry =
        Json::parse(R"({"occurredAt": "2024-03-05T14:30:00.000Z", "kind": "MELTED", "title": "Sold",
        "store": {"storeUid": "s1", "name": "Main"}})");
    const auto e = SerialTimelineEntrySchema::fromJson(entry);
    EXPECT_EQ(e.kind, SerialTimelineEntrySchemaKind::swaggerGeneratedUnknown);
    EXPECT_EQ(e.toString(), uR"({"occurredAt":"2024-03-05T14:30:00.000Z","kind":null,"title":"Sold",)"
                            R"("store":{"storeUid":"s1","name":"Main"},"product":null,"serviceOrder":null,)"
                            R"("salesOrder":null,"receivement":null,"rmaOrder":null,"stocktaking":null})"_qs);
    Json noPackingList = entry;
    noPackingList["receivement"] = Json::parse(R"({"receivementUid": "rc1"})");
    EXPECT_EQ(failingKey<SerialTimelineEntrySchema>(noPackingList),
              u"SerialTimelineEntrySchema.receivement.packingList");

    const Json holiday = Json::parse(R"({"serviceHolidayUid": "h1", "tenantUid": "t1", "date": "2024-03-05",
        "name": "Day", "countryCode": "NO", "active": true, "createdAt": "2024-01-01T00:00:00.000Z", "createdBy": "u",
        "lastModifiedAt": "2024-01-01T00:00:00.000Z", "lastModifiedBy": "u"})");
    expectRoundTrip<ServiceHolidayResponseSchema>(holiday);
}

TEST(ServiceSchemas, RequestBodies) {
    ServiceOrderCreateRequestSchema create;
    create.serviceOrderUid = u"so1"_qs;
    create.title = u"Cracked screen"_qs;
    Json body = create.toJson();
    EXPECT_EQ(body.size(), 24u);
    EXPECT_EQ(body["formValues"].dump(), "[]");
    EXPECT_EQ(body["secrets"].dump(), "[]");
    EXPECT_EQ(body["deductible"], 0);
    for (const char *k : {"serviceJobTypeUids", "coverage", "priority", "readyAtNeeded", "serviceStatusUid",
                          "locationLabel", "assignedUserUid", "rmaOrderItemUid"})
        EXPECT_TRUE(body.contains(k) && body[k].is_null()) << k;

    // An answer may hold no value (an optional text answered with nothing), sent as null.
    create.formValues = {ServiceOrderFormValueSchema{.serviceFormFieldUid = u"f1"_qs},
                         ServiceOrderFormValueSchema{.serviceFormFieldUid = u"f2"_qs, .value = u"yes"_qs}};
    EXPECT_EQ(create.toJson()["formValues"].dump(),
              R"([{"serviceFormFieldUid":"f1","value":null,"values":[]},)"
              R"({"serviceFormFieldUid":"f2","value":"yes","values":[]}])");
    EXPECT_NE(create.formValues[0], (ServiceOrderFormValueSchema{.serviceFormFieldUid = u"f1"_qs, .value = u""_qs}));

    create.secrets = {ServiceOrderSecretCreateRequestSchema{.secretUid = u"sec1"_qs, .value = u"1234"_qs}};
    EXPECT_TRUE(create.toString().contains(u"1234"));
    EXPECT_EQ(create.toLogJson()["secrets"][0]["value"], "***");
    const auto revealed =
        ServiceOrderSecretRevealResponseSchema::fromJson(Json::parse(R"({"label": "Pin", "value": "9876"})"));
    EXPECT_FALSE(revealed.toLogString().contains(u"9876"));
    EXPECT_EQ(ServiceOrderSecretRevealRequestSchema{.pin = u"0000"_qs}.toLogJson()["pin"], "***");

    ServiceOrderUpdateRequestSchema update;
    update.serviceJobTypeUids = QList<QString>{};
    update.coverage = ServiceOrderCoverageENUM::swaggerGeneratedUnknown;
    body = update.toJson();
    EXPECT_EQ(body.size(), 22u);
    EXPECT_EQ(body["serviceJobTypeUids"].dump(), "[]");
    EXPECT_TRUE(body["coverage"].is_null());

    // The writer emits the null; the checklist answer request keeps it in the body.
    const ServiceOrderChecklistAnswerRequestSchema answer{.serviceJobTypeUid = u"jt1"_qs,
                                                          .item = u"Touch"_qs};
    EXPECT_EQ(answer.toString(), uR"({"serviceJobTypeUid":"jt1","item":"Touch","checked":null})"_qs);
    EXPECT_EQ(ServiceOrderSalesOrderRequest{}.toString(),
              uR"({"sellerStoreUid":null,"salesOrderUid":null})"_qs);
    EXPECT_EQ(ServiceEventCreateRequestSchema{.note = u"Called"_qs}.toJson()["notifications"].dump(), "[]");
    EXPECT_EQ(ServiceShipmentSendRequestSchema{}.toString(),
              uR"({"customerMessage":{"mode":null,"text":null,"channels":[]}})"_qs);
    EXPECT_EQ(ServiceOrderItemCreateRequestSchema{.quantity = 100}.toJson()["quantity"], 100);

    ServiceOrderCountRequestListSchema counts;
    counts.queries = {ServiceOrderCountRequestSchema{.queryKey = u"open"_qs}};
    counts.queries[0].query.open = true;
    body = counts.toJson();
    EXPECT_EQ(body["queries"][0]["queryKey"], "open");
    EXPECT_EQ(body["queries"][0]["query"]["open"], true);
    EXPECT_EQ(body["queries"][0]["query"].size(), 38u);
}
