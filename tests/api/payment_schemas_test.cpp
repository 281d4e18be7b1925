// Settlements, terminal callbacks, cash reports, tills, payment methods, receipts and campaigns
// read and written as the backend and the card terminal exchange them.
#include "api/gen/campaigns_schemas.h"
#include "api/gen/payment_methods_schemas.h"
#include "api/gen/payments_schemas.h"
#include "api/gen/receipts_schemas.h"
#include "api/gen/settlements_schemas.h"
#include "api/gen/terminal_callbacks_schemas.h"
#include "api/gen/tills_schemas.h"
#include "api/gen/turnover_reports_schemas.h"
#include "support/printers.h"
#include "api/api_frame.h"
#include "support/schema_checks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik::api;

namespace {

// An invoice settlement: no till, a ledger, payments registered against it.
const char *const kInvoiceSettlement = R"({
  "amount": 250000, "createdAt": "2024-03-05T09:00:00.000Z", "displayMessages": [], "externalId": "ext-9",
  "externalPaymentReference": "", "idMethod": "NO_CVM", "lastModifiedAt": "2024-03-06T10:00:00.500Z",
  "ledgerNumber": "1500", "ledgerType": "CUSTOMER_LEDGER",
  "parameters": [{"key": "DUE_DATE", "value": "2024-03-19T00:00:00.000Z", "name": "Due date", "type": "DATE"},
                 {"key": "CVC", "value": "987", "name": "CVC", "type": "INTEGER"}],
  "settledAt": null, "settlementCode": "INVOICE", "settlementUid": "st9", "settlementName": "Invoice",
  "state": "IN_PROGRESS", "status": "AUTHORIZED",
  "storeSettlementIssuer": {"storeSettlementIssuerUid": "ssi9", "name": "Own", "code": "OWN"},
  "tenantUserDisplayName": "Per", "tenantUserUid": "tu1", "storePaymentMethodUid": "spm9",
  "currency": {"amount": 250000, "code": "NOK", "exchangeRate": 100}, "additionalDetails": [],
  "creditCount": 1, "creditAmount": 50000, "paymentCount": 2, "paymentAmount": 100000,
  "tillUid": null, "tillName": null, "tillNumber": null, "storeUid": "s1", "storeName": "Main store",
  "orderReceiptUid": "r9", "authorizedAmount": null, "capturedAmount": null, "refundedAmount": null,
  "receiptText": "Invoice, 14 days", "transactions": [], "allowedActions": ["CANCEL"]
})";

const char *const kCashReport = R"({
  "bankdepositAmount": 500000, "bankdepositReference": "BAG-17", "cashDifferenceAmount": -1000,
  "cashRevenueAmount": 1234500, "terminalAmount": 3456700,
  "terminalAmountsByIssuer": [{"issuer": "VISA", "count": 12, "amount": 2456700},
                              {"issuer": "MASTERCARD", "count": 4, "amount": 1000000}],
  "cashreportUid": "cr1", "changeAmount": 200000, "closedAt": "2024-03-05T21:02:03.000Z",
  "closedByDisplayName": "Per", "comment": "", "countedAmount": 1433500, "openAt": "2024-03-05T08:55:00.000Z",
  "openByDisplayName": "Kari", "status": "CLOSED", "withdrawalAmount": 20000,
  "withdrawals": [{"withdrawalUid": "wd1", "amount": 20000, "comment": "Coffee", "createdAt": "2024-03-05T12:00:00.000Z",
                   "createdBy": null}],
  "cashDetailsAtOpen": [{"currencyCode": "NOK", "denomination": 20000, "material": "NOTE", "quantityCounted": 10,
                         "amount": 200000}],
  "cashDetailsAtClose": [{"currencyCode": "NOK", "denomination": 20000, "material": "NOTE", "quantityCounted": 2,
                          "amount": 40000},
                         {"currencyCode": "NOK", "denomination": 2000, "material": "COIN", "quantityCounted": 5,
                          "amount": 10000}],
  "zReport": {"id": "z1", "tillUid": "t1", "source": "STORED", "sequenceNumber": 88, "date": "2024-03-05",
              "periodFrom": "2024-03-05T08:55:00.000Z", "periodTo": "2024-03-05T21:02:03.000Z",
              "producedAt": "2024-03-05T21:02:04.000Z", "producedBy": "TILL_CLOSE", "receiptCount": 40,
              "totalSales": 4691200, "returnCount": 1, "returnAmount": 12000, "grandTotalSales": 98765400,
              "grandTotalReturn": 123400, "grandTotalNet": 98642000}
})";

// A terminal message as the card terminal sends it: keys no table names, an explicit null,
// and a fraction in an int key.
const char *const kTerminalMessage = R"({
  "message_type": "transaction_result", "version": 2, "sent_at": "12:00",
  "data": {"amount_authorized": 13125, "authorization_code": "A1B2C3", "pan": "************1234", "stan": "000123",
           "online": true, "surcharge_percent": 2.5, "tvr": null, "unlisted_key": "x", "receipt_strings": "RECEIPT",
           "host_issuer_id": "3", "host_issuer_id_as_int": 3},
  "receipt": {"total_amount_receipt": "131,25", "online": "1", "pan_customer": "**** 1234", "whatever": 1},
  "receipt_strings": {"receipt_string_customer": "CUSTOMER COPY", "receipt_string_merchant": null}
})";

using palvik::test::expectRoundTrip;

using palvik::test::failingKey;

// What the API layer sends: the written body without null members, at every depth.
Json withoutNulls(const Json &json) { return palvik::omitNullValues(json); }

palvik::DateTime at(QStringView text) { return palvik::DateTime::parseIso8601(text).value(); }

} // namespace

TEST(PaymentSchemas, SettlementRoundTripsAndReads) {
    expectRoundTrip<SettlementResponseSchema>(kInvoiceSettlement);

    Json json = Json::parse(kInvoiceSettlement);
    json["ledgerType"] = "SUSPENSE";
    json["status"] = "ON_HOLD";
    json["allowedActions"] = Json::parse(R"(["CANCEL", "REFUND", 7])");
    json["settlementCode"] = "EXTERNAL_KLARNA";
    for (const char *k : {"displayMessages", "parameters", "additionalDetails", "transactions"})
        json.erase(k);
    const auto s = SettlementResponseSchema::fromJson(json);
    EXPECT_FALSE(s.ledgerType.has_value()); // nullable reader
    EXPECT_EQ(s.status, SettlementStatusENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(s.allowedActions, (QList<AllowedSettlementActionENUM>{AllowedSettlementActionENUM::cancel,
                                                                     AllowedSettlementActionENUM::swaggerGeneratedUnknown,
                                                                     AllowedSettlementActionENUM::swaggerGeneratedUnknown}));
    EXPECT_EQ(s.settlementCode, u"EXTERNAL_KLARNA");
    EXPECT_TRUE(s.parameters.isEmpty());
    EXPECT_THROW(s.toJson(), SchemaWriteError);

    for (const char *k : {"storeSettlementIssuer", "currency", "receiptText", "orderReceiptUid"}) {
        Json broken = Json::parse(kInvoiceSettlement);
        broken[k] = nullptr;
        EXPECT_EQ(failingKey<SettlementResponseSchema>(broken), QStringLiteral("SettlementResponseSchema.") + QLatin1String(k));
    }
    Json broken = Json::parse(kInvoiceSettlement);
    broken["allowedActions"] = "CANCEL";
    EXPECT_EQ(failingKey<SettlementResponseSchema>(broken), u"SettlementResponseSchema.allowedActions");

    // The CVC of a gift card travels as a parameter; it never reaches a log.
    const auto read = SettlementResponseSchema::fromJson(Json::parse(kInvoiceSettlement));
    EXPECT_TRUE(read.toString().contains(u"987"));
    EXPECT_FALSE(read.toLogString().contains(u"987"));
}

TEST(PaymentSchemas, SettlementRequests) {
    SettlementCreateRequestSchema create;
    create.amount = 5000;
    create.settlementCode = u"TESKALGIFTCARD"_qs;
    EXPECT_EQ(create.toString(), QStringLiteral(R"({"amount":5000,"externalId":null,"settlementCode":"TESKALGIFTCARD",)"
                                                R"("parameters":null,"tenantPaymentMethodAgreementUid":null,)"
                                                R"("settlementUid":null})"));
    create.parameters = QList<SettlementParameterRequestSchema>{{u"CVC"_qs, u"123"_qs}};
    EXPECT_EQ(withoutNulls(create.toJson()).dump(),
              R"({"amount":5000,"settlementCode":"TESKALGIFTCARD","parameters":[{"key":"CVC","value":"123"}]})");
    EXPECT_EQ(create.toLogJson()["parameters"][0]["value"], "***");
    create.parameters = QList<SettlementParameterRequestSchema>{};
    EXPECT_EQ(create.toJson()["parameters"].dump(), "[]"); // given empty, sent empty

    SettlementRefundCreateRequestSchema refund;
    refund.referencingSettlementUid = u"st1"_qs;
    EXPECT_EQ(refund.toJson().back(), "st1");
}

TEST(PaymentSchemas, TerminalCallbackPostsWhatTheTerminalSent) {
    const auto message = PayexCallbackSchema::fromJson(Json::parse(kTerminalMessage));
    ASSERT_TRUE(message.data.has_value());
    EXPECT_EQ(message.data->authorization_code, u"A1B2C3");
    EXPECT_EQ(message.data->surcharge_percent, 2);
    EXPECT_FALSE(message.data->tvr.has_value());
    EXPECT_EQ(message.data->online, true);
    EXPECT_EQ(message.receipt->online, u"1"); // a text in the receipt, a bool in the data

    const Json written = message.toJson();
    EXPECT_EQ(written["data"].size(), 118u);
    EXPECT_EQ(written["receipt"].size(), 62u);
    EXPECT_EQ(withoutNulls(written).dump(),
              R"({"data":{"amount_authorized":13125,"authorization_code":"A1B2C3","host_issuer_id":"3",)"
              R"("host_issuer_id_as_int":3,"online":true,"pan":"************1234","receipt_strings":"RECEIPT",)"
              R"("stan":"000123","surcharge_percent":2},"message_type":"transaction_result",)"
              R"("receipt":{"online":"1","pan_customer":"**** 1234","total_amount_receipt":"131,25"},)"
              R"("receipt_strings":{"receipt_string_customer":"CUSTOMER COPY"},"version":2})");
    EXPECT_EQ(PayexCallbackSchema::fromJson(written), message);
    EXPECT_EQ(message.toLogJson()["data"]["pan"], "***");
    EXPECT_EQ(message.toLogJson()["data"]["authorization_code"], "A1B2C3");

    const auto bare = PayexCallbackSchema::fromJson(Json::parse(R"({"message_type": "ping_result", "version": 1})"));
    EXPECT_EQ(withoutNulls(bare.toJson()).dump(), R"({"message_type":"ping_result","version":1})");
    EXPECT_EQ(withoutNulls(PayexCallbackReceiptSchema::fromJson(Json::object()).toJson()).dump(), "{}");

    const struct {
        const char *patch;
        const char *path;
    } failures[] = {
        {R"({"data": {"stan": 123}})", "PayexCallbackSchema.data.stan"},
        {R"({"data": {"amount_authorized": "100"}})", "PayexCallbackSchema.data.amount_authorized"},
        {R"({"data": {"online": "true"}})", "PayexCallbackSchema.data.online"},
        {R"({"receipt": {"online": true}})", "PayexCallbackSchema.receipt.online"},
        {R"({"version": "2"})", "PayexCallbackSchema.version"},
        {R"({"message_type": null})", "PayexCallbackSchema.message_type"},
        {R"({"receipt_strings": "text"})", "PayexCallbackSchema.receipt_strings"},
    };
    for (const auto &f : failures) {
        Json broken = Json::parse(kTerminalMessage);
        broken.merge_patch(Json::parse(f.patch));
        if (Json::parse(f.patch).contains("message_type"))
            broken["message_type"] = nullptr; // merge_patch removes nulls
        EXPECT_EQ(failingKey<PayexCallbackSchema>(broken), QString::fromLatin1(f.path)) << f.patch;
    }

    const auto answer = PayexCallbackResponse::fromJson(Json::parse(R"({"message_type": "", "version": 1})"));
    EXPECT_TRUE(answer.message_type.isEmpty());
    EXPECT_FALSE(answer.data.has_value());
}

TEST(PaymentSchemas, CashReportRoundTripsAndReads) {
    expectRoundTrip<TillCashReportResponseSchema>(kCashReport);

    const auto report = TillCashReportResponseSchema::fromJson(Json::parse(kCashReport));
    EXPECT_EQ(report.cashDetailsAtClose[1].material, CurrencyDenominationMaterialENUM::coin);
    EXPECT_EQ(report.zReport->producedBy, ZReportSummarySchemaProducedBy::tillClose);

    Json json = Json::parse(kCashReport);
    for (const char *k : {"closedAt", "countedAmount", "withdrawalAmount", "bankdepositAmount", "zReport",
                          "terminalAmountsByIssuer", "withdrawals", "cashDetailsAtOpen", "cashDetailsAtClose"})
        json.erase(k);
    json["status"] = "CLOSED_NOT_COUNTED";
    const Json back = TillCashReportResponseSchema::fromJson(json).toJson();
    for (const char *k : {"closedAt", "countedAmount", "withdrawalAmount", "bankdepositAmount", "zReport"})
        EXPECT_TRUE(back.contains(k) && back[k].is_null()) << k;
    for (const char *k : {"terminalAmountsByIssuer", "withdrawals", "cashDetailsAtOpen", "cashDetailsAtClose"})
        EXPECT_EQ(back[k].dump(), "[]") << k;
    EXPECT_EQ(back["status"], "CLOSED_NOT_COUNTED");

    for (const char *k : {"bankdepositReference", "closedByDisplayName", "comment"}) {
        Json broken = Json::parse(kCashReport);
        broken.erase(k);
        EXPECT_EQ(failingKey<TillCashReportResponseSchema>(broken),
                  QStringLiteral("TillCashReportResponseSchema.") + QLatin1String(k));
    }

    // "null" is a value of its own; JSON null and other spellings are nothing.
    Json z = Json::parse(kCashReport)["zReport"];
    const struct {
        Json value;
        std::optional<ZReportSummarySchemaProducedBy> read;
        const char *written;
    } producedBy[] = {
        {"null", ZReportSummarySchemaProducedBy::null_, R"("null")"},
        {nullptr, std::nullopt, "null"},
        {"NULL", std::nullopt, "null"},
        {"STORE_CASH_RECONCILIATION", ZReportSummarySchemaProducedBy::storeCashReconciliation,
         R"("STORE_CASH_RECONCILIATION")"},
    };
    for (const auto &p : producedBy) {
        z["producedBy"] = p.value;
        const auto summary = ZReportSummarySchema::fromJson(z);
        EXPECT_EQ(summary.producedBy, p.read) << p.value.dump();
        EXPECT_EQ(summary.toJson()["producedBy"].dump(), p.written);
    }
    EXPECT_EQ(enumName(ZReportSummarySchemaProducedBy::null_), u"$null");
}

TEST(PaymentSchemas, TillRecordsAndRequests) {
    const auto till = TillResponseSchema::fromJson(Json::parse(R"({
        "cashDrawer": "external", "createdAt": "2023-01-10T08:00:00.000Z", "lastModifiedAt": "2024-03-05T08:00:00.000Z",
        "lastOrderUid": "o1", "lastOrderNumber": "1001", "name": "Till 1", "paymentTerminal": "PAYEX",
        "settings": [{"key": "PAYEX_TERMINAL_IP", "value": "10.0.0.5"}, {"key": "PAYEX_MODE", "value": "x"}],
        "status": "CLOSED_NOT_COUNTED", "tillUid": "t1", "tillNumber": 3.0})"));
    EXPECT_EQ(till.tillNumber, 3);
    EXPECT_EQ(till.settings[0].key, TillSettingKeyENUM::payexTerminalIp);
    EXPECT_EQ(till.settings[1].key, TillSettingKeyENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(till.status, TillOpenStatusENUM::swaggerGeneratedUnknown); // a till is only open or closed
    EXPECT_FALSE(till.device.has_value());
    EXPECT_TRUE(till.toJson()["fiscal"].is_null());

    TillStatusRequestSchema close;
    close.status = TillStatusENUM::closed;
    close.cashAmount = 40000;
    close.cashDetails = QList<CashDetailSchema>{
        {u"NOK"_qs, 20000, CurrencyDenominationMaterialENUM::note, 2, 40000}};
    EXPECT_EQ(close.toString(),
              QStringLiteral(R"({"bankdepositAmount":null,"bankdepositReference":null,"cashAmount":40000,)"
                             R"("status":"CLOSED","cashDetails":[{"currencyCode":"NOK","denomination":20000,)"
                             R"("material":"NOTE","quantityCounted":2,"amount":40000}],"createZReport":null})"));

    CashReportUpdateRequestSchema update;
    update.comment = u"Counted twice"_qs;
    EXPECT_EQ(update.toJson().size(), 7u);
    EXPECT_EQ(withoutNulls(update.toJson()).dump(), R"({"comment":"Counted twice"})");

    XZReportPDFRequestSchema file;
    file.date = at(u"2024-03-05T23:30:00");
    EXPECT_EQ(file.toString(), u"{\"date\":\"2024-03-05\"}");
}

TEST(PaymentSchemas, PaymentMethodsReceiptsAndGiftCards) {
    const Json requirements = Json::parse(R"({"requireCustomer": true, "requireCustomerMobile": false,
        "requireCustomerEmail": false, "requireCustomerType": "COMPANY", "requireCustomerContact": false,
        "requireExclusiveUse": true, "requireRefundToSameMethod": false})");
    Json method = Json::parse(R"({"allowRefund": true, "allowSale": true, "allowCashback": false,
        "allowPrepayment": false, "name": "Klarna", "paymentCode": "KLARNA", "storePaymentMethodUid": "spm1",
        "settlementCode": "EXTERNAL_KLARNA", "visibility": "HIDDEN_WHEN_NOT_REQUIRED", "position": 4,
        "description": "", "receiptText": "", "amountInput": "FORCE_REMAINING", "useRounding": false})");
    method["requirements"] = requirements;
    const auto device = DevicePaymentMethodResponseSchema::fromJson(method);
    EXPECT_FALSE(device.allowAmount.has_value());
    EXPECT_EQ(device.paymentCode, PaymentMethodCodeENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(device.visibility, PaymentMethodVisibilityENUM::hiddenWhenNotRequired);
    EXPECT_EQ(device.requirements.requireCustomerType, PaymentMethodCustomerTypeENUM::company);
    EXPECT_TRUE(device.toJson()["allowAmount"].is_null());
    method.erase("allowRefund");
    EXPECT_EQ(failingKey<DevicePaymentMethodResponseSchema>(method), u"DevicePaymentMethodResponseSchema.allowRefund");

    const auto offer = AvailableOrderPaymentMethodListResponse::fromJson(Json::object());
    EXPECT_EQ(offer.toString(), u"{\"items\":[],\"messages\":[]}");

    ReceiptEmailSchema mail;
    mail.type = ReceiptEmailTypeENUM::receipt;
    mail.email = u"kari@example.com"_qs;
    EXPECT_EQ(mail.toString(), u"{\"type\":\"RECEIPT\",\"email\":\"kari@example.com\"}");
    ReceiptCreateRequestSchema receipt;
    receipt.orderItemUids = QList<QString>{u"oi2"_qs, u"oi1"_qs};
    EXPECT_EQ(withoutNulls(receipt.toJson()).dump(), R"({"orderItemUids":["oi2","oi1"]})");

    const auto card = GiftcardDetailsResponseSchema::fromJson(Json::parse(R"({"balance": 50000, "cardId": 17,
        "cardNumber": "6000123", "brandId": 2, "brandName": "Own", "issuerName": "Chain", "note": "",
        "status": "BLOCKED", "cvcRequired": true, "legacyCardNumber": ""})"));
    EXPECT_EQ(card.status, GiftcardStatusENUM::swaggerGeneratedUnknown);
    EXPECT_TRUE(card.toJson()["validTo"].is_null());
    GiftcardUpdateRequest cardChange;
    cardChange.active = false;
    cardChange.note = u""_qs;
    EXPECT_EQ(withoutNulls(cardChange.toJson()).dump(), R"({"active":false,"note":""})");

    EXPECT_EQ(PaymentListResponse::fromJson(Json::parse(R"({"items": null, "paging": {}})")).toString(), u"{\"items\":[]}");
}

TEST(PaymentSchemas, CampaignsAndTurnover) {
    CampaignSearchRequestSchema search;
    search.query = u"spring"_qs;
    EXPECT_EQ(withoutNulls(search.toJson()).dump(), R"({"query":"spring","statuses":[]})");
    search.statuses = QList<CampaignStatusENUM>{CampaignStatusENUM::active, CampaignStatusENUM::closed};
    EXPECT_EQ(search.toJson()["statuses"].dump(), R"(["ACTIVE","CLOSED"])");
    search.statuses = QList<CampaignStatusENUM>{CampaignStatusENUM::swaggerGeneratedUnknown};
    EXPECT_THROW(search.toJson(), SchemaWriteError);

    CampaignProductSelectionSchema groups;
    groups.productGroupUids = QList<QString>{u"pg1"_qs};
    CampaignProductSelectionRequestSchema side;
    side.include = groups;
    CampaignSelectionRequestSchema change;
    change.create = side;
    EXPECT_EQ(change.toJson().dump(),
              R"({"create":{"include":{"productGroupUids":["pg1"],"brandUids":null,"categoryUids":null,)"
              R"("productUids":null},"exclude":null},"delete":null})");

    Json selection = Json::parse(R"({"productGroups": [{"productGroupUid": "pg1", "name": "Bikes"}]})");
    EXPECT_TRUE(CampaignProductSelectionResponseSchema::fromJson(selection).productGroups.isEmpty());
    selection["productGroups:"] = selection["productGroups"];
    const auto withColon = CampaignProductSelectionResponseSchema::fromJson(selection);
    EXPECT_EQ(withColon.productGroups.size(), 1);
    EXPECT_EQ(withColon.toString(), QStringLiteral(R"({"productGroups:":[{"productGroupUid":"pg1","name":"Bikes"}],)"
                                                   R"("brands":[],"categories":[],"products":[]})"));

    TurnoverRequestSchema turnover;
    turnover.fromDateTime = at(u"2024-03-01T00:00:00Z");
    turnover.toDateTime = at(u"2024-03-31T23:59:59Z");
    turnover.reportBasis = TurnoverReportBasisENUM::settled;
    EXPECT_EQ(withoutNulls(turnover.toJson()).dump(),
              R"({"fromDateTime":"2024-03-01T00:00:00.000Z","toDateTime":"2024-03-31T23:59:59.000Z",)"
              R"("reportBasis":"settled"})");
    const auto day = StoreReportTurnoverDateSchema::fromJson(Json::parse(R"({"costAmount": 1500.0, "count": 2,
        "date": "not a date", "discountAmount": 0, "revenueAmount": 0, "revenuePercent": 2550, "turnoverAmount": 0})"));
    EXPECT_EQ(day.costAmount, 1500);
    EXPECT_EQ(day.date, u"not a date");
    EXPECT_EQ(failingKey<StoreTurnoverResponse>(Json::parse(R"({"dates": []})")), u"StoreTurnoverResponse.total");
}
