// Backend JSON of an order, an order line and a settlement with every required key, for the
// order model tests to change key by key and read through the real schema readers.
#pragma once

#include "api/gen/schema_json.h"

namespace palvik::test {

inline api::Json orderItemJson() {
    return api::Json::parse(R"({
      "actions":[],"allowedActions":[],"createdAt":"2024-03-01T10:00:00Z","discountReasonCode":"",
      "externalId":"","externalOrderLinks":[],"itemCost":5000,"itemDiscountAmount":0,
      "itemDiscountPercentage":0,"itemGrossProfitAmount":5000,"itemGrossProfitPercentage":5000,
      "itemPrice":10000,"itemVatAmount":2000,"lastModifiedAt":"2024-03-01T10:00:00Z","ledgerNumber":"",
      "name":"Cable","note":"","orderItemReference":"","orderItemUid":"i1","orderLinks":[],
      "originalItemPrice":10000,"productUid":"p1","productType":"STOCK","properties":[],
      "quantityCredited":0,"quantityDelivered":0,"quantityOrdered":100,"quantityReserved":0,
      "returnReasonCode":"","serialnumber":"","sku":"SKU1","sortOrder":1,"tenantUserDisplayName":"Kari",
      "tenantUserUid":"u1","totalCost":5000,"totalDiscountAmount":0,"totalGrossProfitAmount":5000,
      "totalPrice":10000,"totalVatAmount":2000,"vatCodeUid":"v1","warehouseUid":"w1",
      "warehouseName":"Main","internalInfo":"","productProperties":[],
      "coverImage":{"productMediaUid":"m1","mainUrl":"","thumbnailUrl":""},"deliveryUid":"",
      "compensationReasonCode":"","orderReceiptUid":"","allowDelivery":"YES","reservationType":"NONE",
      "reservationDetails":{},"gtins":[],"usesVatMarginScheme":false,"serviceItems":[]})");
}

inline api::Json settlementJson() {
    return api::Json::parse(R"({
      "amount":10000,"createdAt":"2024-03-01T10:00:00Z","displayMessages":[],"externalId":"",
      "externalPaymentReference":"","idMethod":"PIN_ONLINE","lastModifiedAt":"2024-03-01T10:00:00Z",
      "parameters":[],"settlementCode":"CASH","settlementUid":"s1","settlementName":"Cash",
      "state":"COMPLETE","status":"CAPTURED",
      "storeSettlementIssuer":{"storeSettlementIssuerUid":"","name":"","code":""},
      "tenantUserDisplayName":"Kari","tenantUserUid":"u1","storePaymentMethodUid":"spm1",
      "currency":{"amount":10000,"code":"NOK","exchangeRate":100},"additionalDetails":[],
      "creditCount":0,"creditAmount":0,"paymentCount":0,"paymentAmount":0,"storeUid":"st1",
      "storeName":"Oslo","orderReceiptUid":"","receiptText":"","transactions":[],"allowedActions":[]})");
}

inline api::Json orderJson() {
    const char *address = R"({"address":"","city":"","companyName":"","countryCode":"","email":"",
      "firstname":"","lastname":"","mobile":"","postalCode":"","displayName":""})";
    const char *invoiceAddress = R"({"address":"","city":"","companyName":"","countryCode":"","email":"",
      "firstname":"","lastname":"","mobile":"","postalCode":"","displayName":"","customerAddressUid":""})";
    api::Json json = api::Json::parse(R"({
      "createdAt":"2024-03-01T10:00:00Z","customerUid":"",
      "customerContact":{"customerContactUid":"","firstname":"","lastname":"","email":"","mobile":"",
        "displayName":""},
      "deliveryState":"NOT_STARTED","externalOrderNumber":"","externalVoucherNumber":"","externalIds":[],
      "items":[],"lastModifiedAt":"2024-03-01T11:00:00Z","note":"","internalNote":"","orderUid":"o1",
      "orderNumber":"1001","orderState":"OPEN",
      "orderTotals":{"costTotal":0,"grandTotal":0,"grossProfitAmount":0,"grossProfitPercentage":0,
        "specifiedVat":[],"subtotal":0,"totalDiscount":0,"totalVat":0},
      "orderhandlingState":"NOT_STARTED","orderhandlings":[],"settleState":"NOT_STARTED",
      "settlementTotals":{"change":0,"remaining":0,"remainingRounded":0,"totals":0,
        "remainingPrePayment":0,"remainingAuthorizedAmount":0},
      "settlements":[],"storeUid":"st1","storeName":"Oslo","systemOrigin":"POS",
      "tenantUserDisplayName":"Kari","tenantUserUid":"u1","tillUid":"t1","type":"ORDER","vatFree":false,
      "vatPrint":"SUM","voucherNumber":"","deliveryDate":"2024-03-01","discounts":[],
      "compensationReasonUid":"","lastModifiedBy":"u1","allowedActions":[],"blockings":[],
      "deviations":[]})");
    json["customerAddress"] = api::Json::parse(address);
    json["invoiceAddress"] = api::Json::parse(invoiceAddress);
    return json;
}

} // namespace palvik::test
