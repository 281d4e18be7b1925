// Settlements read from backend JSON with their balance and deletion rules, the settlement
// requests as the API layer writes them, and the handlings with their requests.
#include "api/api_frame.h"
#include "api/gen/handling_list_response.h"
#include "api/gen/order_handling_create_request_schema.h"
#include "api/gen/order_handling_response_schema.h"
#include "api/gen/order_handling_update_request_schema.h"
#include "api/gen/order_settlement_create_schema.h"
#include "api/gen/order_settlement_update_schema.h"
#include "api/gen/payment_create_request.h"
#include "api/gen/payment_response_schema.h"
#include "api/gen/schema_json.h"
#include "api/gen/settlement_create_request_schema.h"
#include "api/gen/settlement_refund_create_request_schema.h"
#include "api/gen/settlement_response_schema.h"
#include "data/models/handling/handling.h"
#include "data/models/order_handling/order_handling.h"
#include "data/models/payment/settlement.h"
#include "data/models/payment/settlement_create.h"
#include "data/order_fixtures.h"

#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::settlementJson;

namespace {

template <typename Schema> QString written(const Schema &schema) {
    return QString::fromStdString(omitNullValues(schema.toJson()).dump());
}

Settlement read(const api::Json &json) {
    return Settlement::fromTeskalCore(api::SettlementResponseSchema::fromJson(json));
}

Settlement settlement(const char *code, const char *status, const char *state = "COMPLETE") {
    api::Json json = settlementJson();
    json["settlementCode"] = code;
    json["status"] = status;
    json["state"] = state;
    return read(json);
}

TEST(SettlementModel, CanDeleteByStatusAndForCapturedTillMoneyByCode) {
    struct Case {
        const char *code;
        const char *status;
        bool expected;
    };
    const Case cases[] = {
        {"CASH", "CAPTURED", true},
        {"ADYEN_CARD", "CAPTURED", false},
        {"EXTERNAL_KLARNA", "CAPTURED", true},
        {"PREPAYMENT", "CAPTURED", true},
        {"LOYALTY_POINTS", "CAPTURED", true},
        {"PAYEX_GIFTCARD", "CAPTURED", false},
        {"ADYEN_CARD", "REJECTED", true},
        {"ADYEN_CARD", "FAILED", false},
        {"CASH", "PROCESSING", false},
        {"ADYEN_CARD", "SOMETHING_NEW", true},
        {"VIPPS", "NEW", true},
        {"VIPPS", "AUTHORIZED", true},
        {"VIPPS", "DELETED", true},
        {"CASH", "REFUNDED", false},
        {"CASH", "CANCELLED_BY_USER", false},
        {"CASH", "DENIED", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(settlement(c.code, c.status).canDeleteSettlement(), c.expected)
            << c.code << " " << c.status;
}

TEST(SettlementModel, InvoiceBalanceNeverNegativeAndOutstandingOnlyWhenCompleteAndLive) {
    struct Case {
        const char *code;
        const char *state;
        const char *status;
        qint64 amount, paid, credited;
        qint64 balance, outstanding;
    };
    const Case cases[] = {
        {"INVOICE", "COMPLETE", "CAPTURED", 100000, 40000, 70000, 0, 0},
        {"INVOICE", "COMPLETE", "CAPTURED", 100000, 40000, 0, 60000, 60000},
        {"INVOICE", "IN_PROGRESS", "CAPTURED", 100000, 0, 0, 100000, 0},
        {"INVOICE", "COMPLETE", "CANCELLED_FORCE", 100000, 0, 0, 100000, 0},
        {"PAYEX_CARD", "COMPLETE", "CAPTURED", 25000, 10000, 5000, 25000, 0},
    };
    for (const Case &c : cases) {
        api::Json json = settlementJson();
        json["settlementCode"] = c.code;
        json["state"] = c.state;
        json["status"] = c.status;
        json["amount"] = c.amount;
        json["paymentAmount"] = c.paid;
        json["creditAmount"] = c.credited;
        const Settlement s = read(json);
        EXPECT_EQ(s.balanceAmount(), c.balance) << c.code << " " << c.amount;
        EXPECT_EQ(s.outstandingInvoiceBalance(), c.outstanding)
            << c.code << " " << c.state << " " << c.status;
    }
}

TEST(SettlementModel, CodesStatesAndPaymentMethod) {
    struct Case {
        const char *text;
        SettlementCodeENUM code;
        PaymentMethodCodeENUM method;
    };
    const Case cases[] = {
        {"EXTERNAL_KLARNA", SettlementCodeENUM::external_, PaymentMethodCodeENUM::external_},
        {"EXTERNAL", SettlementCodeENUM::external_, PaymentMethodCodeENUM::external_},
        {"NOT_A_CODE", SettlementCodeENUM::unknown, PaymentMethodCodeENUM::unknown},
        {"external_x", SettlementCodeENUM::unknown, PaymentMethodCodeENUM::unknown},
        {"PREPAYMENT", SettlementCodeENUM::prePayment, PaymentMethodCodeENUM::prePayment},
        {"STORE_CREDIT", SettlementCodeENUM::storecredit, PaymentMethodCodeENUM::storeCredit},
        {"ROUNDING", SettlementCodeENUM::rounding, PaymentMethodCodeENUM::unknown},
    };
    for (const Case &c : cases) {
        const Settlement s = settlement(c.text, "CAPTURED");
        EXPECT_EQ(s.settlementCode, c.code) << c.text;
        EXPECT_EQ(s.paymentMethodCode(), c.method) << c.text;
    }
    EXPECT_TRUE(settlement("CASH", "DENIED").isCancelled());
    EXPECT_FALSE(settlement("CASH", "DENIED").isTerminated());
    EXPECT_TRUE(settlement("CASH", "CAPTURED", "TERMINATED").isCancelledOrTerminated());
    EXPECT_FALSE(settlement("CASH", "REFUNDED").isCancelledOrTerminated());
    EXPECT_EQ(settlement("CASH", "CAPTURED", "WHATEVER").state, SettlementStateENUM::unknown);

    api::Json page = settlementJson();
    page["settlementCode"] = "DINTERO_CHECKOUT";
    EXPECT_TRUE(read(page).isCustomerPaymentPagePayment());
    page["amount"] = -500;
    EXPECT_TRUE(read(page).isCustomerPaymentPageSettlement());
    EXPECT_FALSE(read(page).isCustomerPaymentPagePayment());
}

TEST(SettlementModel, MessagesParametersAndDetailsAsRead) {
    api::Json json = settlementJson();
    json["displayMessages"] = api::Json::parse(R"([
      {"key":"PAYEX","message":"Insert card","timestamp":"2024-03-01T10:00:00Z"},
      {"key":"payex","message":"Wait","timestamp":"2024-03-01T10:00:01Z"},
      {"key":"ADYEN","message":"Tap","timestamp":"2024-03-01T10:00:02Z"}])");
    json["parameters"] = api::Json::parse(R"([
      {"key":"EMAIL_ADDRESS","value":"a@b.no","name":"E-mail","type":"EMAIL"},
      {"key":"MOBILE_NUMBER","value":"+4791234567","name":"Mobile","type":"MOBILE"},
      {"key":"MOBILE_NUMBER","value":"+4700000000","name":"Mobile","type":"MOBILE"}])");
    json["ledgerType"] = "CUSTOMER_LEDGER";
    json["settledAt"] = "2024-03-01T10:05:00Z";
    const Settlement s = read(json);
    ASSERT_EQ(s.displayMessages.size(), 3);
    EXPECT_EQ(s.displayMessages[0].message, "Insert card");
    EXPECT_EQ(s.displayMessages[0].payexMessage, "Insert card");
    EXPECT_EQ(s.displayMessages[1].payexMessage, "");
    EXPECT_EQ(s.displayMessages[2].payexMessage, "");
    EXPECT_EQ(s.parameters[0].type, TenantPaymentMethodParameterTypeENUM::unknown);
    EXPECT_EQ(s.parameters[0].key, "EMAIL_ADDRESS");
    EXPECT_EQ(s.parameters[0].value, "a@b.no");
    EXPECT_EQ(s.getEmailPaymentParameter(), QString("a@b.no"));
    EXPECT_EQ(s.getMobilePaymentParameter(), QString("+4791234567"));
    EXPECT_TRUE(s.hasMobilePaymentParameter());
    EXPECT_TRUE(s.hasPaymentParameter());
    EXPECT_EQ(s.ledgerType, LedgerTypeENUM::unknown);
    EXPECT_EQ(s.ledgerNumber, std::nullopt);
    EXPECT_EQ(s.idMethod, SettlementIdMethodENUM::pinOnline);
    EXPECT_EQ(s.currency, (SettlementCurrency{10000, "NOK", 100}));

    const Settlement plain = read(settlementJson());
    EXPECT_EQ(plain.ledgerType, std::nullopt);
    EXPECT_EQ(plain.settledAt, std::nullopt);
    EXPECT_EQ(plain.getEmailPaymentParameter(), std::nullopt);
    EXPECT_FALSE(plain.hasMobilePaymentParameter());
    EXPECT_FALSE(plain.hasPaymentParameter());

    // Read twice from one answer, messages and all, the settlements are equal.
    EXPECT_EQ(read(json), s);
    EXPECT_EQ(qHash(read(json), 0), qHash(s, 0));
    json["displayMessages"][1]["message"] = "Other";
    EXPECT_NE(read(json), s);
}

TEST(SettlementPaymentModel, ReceiptWhenItHasAUid) {
    api::Json json = api::Json::parse(R"({"paymentUid":"pay1","amount":40000,"paidAt":"2024-03-02T10:00:00Z",
      "externalReference":"bank","paymentSettlementUid":"s1","orderReceiptUid":"","createdAt":"2024-03-02T10:00:00Z",
      "createdBy":"u1"})");
    const auto readPayment = [](const api::Json &j) {
        return SettlementPayment::fromTeskalCore(api::PaymentResponseSchema::fromJson(j));
    };
    EXPECT_FALSE(readPayment(json).hasReceipt());
    json["orderReceiptUid"] = "r1";
    EXPECT_TRUE(readPayment(json).hasReceipt());
    EXPECT_EQ(readPayment(json).amount, 40000);
}

TEST(SettlementRequests, AbsentParametersAreLeftOutAndGivenOnesKeepTheirOrder) {
    const QList<SettlementParameterRequest> parameters{{"DUE_DATE", "2024-04-01T00:00:00.000Z"},
                                                       {"CVC", "123"}};
    EXPECT_EQ(written(OrderSettlementCreate{10000, std::nullopt, "spm1", std::nullopt}.toTeskalCore()),
              R"({"amount":10000,"storePaymentMethodUid":"spm1"})");
    EXPECT_EQ(written(OrderSettlementCreate{10000, parameters, "spm1", "agr1"}.toTeskalCore()),
              R"({"amount":10000,"parameters":[{"key":"DUE_DATE","value":"2024-04-01T00:00:00.000Z"},)"
              R"({"key":"CVC","value":"123"}],"storePaymentMethodUid":"spm1",)"
              R"("tenantPaymentMethodAgreementUid":"agr1"})");
    EXPECT_EQ(written(SettlementCreate{-5000, "PREPAYMENT", std::nullopt, std::nullopt}.toTeskalCore()),
              R"({"amount":-5000,"settlementCode":"PREPAYMENT"})");
    EXPECT_EQ(
        written(SettlementCreate{5000, "CASH", QList<SettlementParameterRequest>{}, "agr1"}.toTeskalCore()),
        R"({"amount":5000,"settlementCode":"CASH","parameters":[],"tenantPaymentMethodAgreementUid":"agr1"})");
    EXPECT_EQ(written(SettlementRefundCreate{5000, "CASH", std::nullopt, "s1"}.toTeskalCore()),
              R"({"amount":5000,"settlementCode":"CASH","referencingSettlementUid":"s1"})");
    EXPECT_EQ(written(SettlementRefundCreate{5000, "CASH", parameters.mid(1), "s1"}.toTeskalCore()),
              R"({"amount":5000,"settlementCode":"CASH","parameters":[{"key":"CVC","value":"123"}],)"
              R"("referencingSettlementUid":"s1"})");
    EXPECT_EQ(written(SettlementUpdate{parameters.mid(0, 1)}.toTeskalCore()),
              R"({"parameters":[{"key":"DUE_DATE","value":"2024-04-01T00:00:00.000Z"}]})");
    EXPECT_EQ(written(SettlementPaymentCreate{40000, std::nullopt, std::nullopt}.toTeskalCore()),
              R"({"amount":40000})");
    EXPECT_EQ(written(SettlementPaymentCreate{40000, DateTime::parseIso8601(u"2024-03-02T10:00:00Z"), "bank"}
                          .toTeskalCore()),
              R"({"amount":40000,"paidAt":"2024-03-02T10:00:00.000Z","externalReference":"bank"})");
    EXPECT_EQ((SettlementCreate{1, "CASH", parameters, std::nullopt}),
              (SettlementCreate{1, "CASH", parameters, std::nullopt}));
    EXPECT_NE((SettlementCreate{1, "CASH", parameters, std::nullopt}),
              (SettlementCreate{1, "CASH", std::nullopt, std::nullopt}));
}

api::Json handlingJson() {
    return api::Json::parse(R"({"active":true,"createdAt":"2024-03-01T10:00:00Z","createdBy":"u1",
      "description":"Pick and pack","handlingUid":"h1","lastModifiedAt":"2024-03-01T10:00:00Z",
      "lastModifiedBy":"u1","name":"Pick","triggers":[],"requireSerialnumberForComplete":true,
      "templateUidForComplete":"tpl1"})");
}

api::Json trigger(bool active, const char *kind) {
    return api::Json{{"active", active},
                     {"trigger", kind},
                     {"state", "NOT_STARTED"},
                     {"value", ""},
                     {"handlingTriggerUid", "t"}};
}

TEST(HandlingModel, OnlyAnActiveTriggerPrintsPickupLabels) {
    struct Case {
        api::Json triggers;
        bool expected;
    };
    const Case cases[] = {
        {api::Json::array(
             {trigger(false, "AUTO_PRINT_PICKUP_LABELS"), trigger(true, "AUTO_PRINT_PICKUP_LABELS")}),
         true},
        {api::Json::array({trigger(false, "AUTO_PRINT_PICKUP_LABELS")}), false},
        {api::Json::array({trigger(true, "SET_EXPIRY_DATE"), trigger(true, "SOMETHING_ELSE")}), false},
        {api::Json::array(), false},
    };
    for (const Case &c : cases) {
        api::Json json = handlingJson();
        json["triggers"] = c.triggers;
        EXPECT_EQ(Handling::fromTeskalCore(api::HandlingResponseSchema::fromJson(json))
                      .hasTriggerAutoPrintPickupLabels(),
                  c.expected)
            << c.triggers.dump();
    }
    api::Json json = handlingJson();
    json["triggers"] = api::Json::array({trigger(true, "SOMETHING_ELSE")});
    const Handling handling = Handling::fromTeskalCore(api::HandlingResponseSchema::fromJson(json));
    EXPECT_EQ(handling.triggers, (QList<HandlingTrigger>{{true, HandlingTriggerENUM::unknown}}));
    EXPECT_EQ(handling.templateUidForComplete, QString("tpl1"));
    EXPECT_TRUE(handling.requireSerialnumberForComplete);

    api::Json page = api::Json::object();
    page["items"] = api::Json::array({handlingJson(), handlingJson()});
    page["paging"] = {{"pageNumber", 1}, {"pageSize", 2}, {"totalCount", 7}};
    const HandlingListResponse list =
        HandlingListResponse::fromTeskalCore(api::HandlingListResponse::fromJson(page));
    EXPECT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.itemCount(), 7);
}

TEST(OrderHandlingModel, UnknownStateReadsUnknownAndRequestsSendOneMember) {
    api::Json json = api::Json::parse(R"({"active":true,"createdAt":"2024-03-01T10:00:00Z","createdBy":"u1",
      "description":"","handlingUid":"h1","lastModifiedAt":"2024-03-01T10:00:00Z","lastModifiedBy":"u1",
      "name":"Pick","orderHandlingUid":"oh1","state":"PAUSED_FOREVER"})");
    const auto readHandling = [](const api::Json &j) {
        return OrderHandling::fromTeskalCore(api::OrderHandlingResponseSchema::fromJson(j));
    };
    EXPECT_EQ(readHandling(json).state, HandlingStateENUM::unknown);
    json["state"] = "ON_HOLD";
    EXPECT_EQ(readHandling(json).state, HandlingStateENUM::onHold);
    EXPECT_EQ(readHandling(json).orderHandlingUid, "oh1");

    EXPECT_EQ(written(OrderHandlingCreate{"h1"}.toTeskalCore()), R"({"handlingUid":"h1"})");
    EXPECT_EQ(written(OrderHandlingUpdateRequest{HandlingStateENUM::complete}.toTeskalCore()),
              R"({"state":"COMPLETE"})");
    EXPECT_EQ(written(OrderHandlingUpdateRequest{HandlingStateENUM::unknown}.toTeskalCore()), "{}");
}

} // namespace
