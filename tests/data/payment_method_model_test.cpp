// The payment methods offered for an order, read from backend JSON: the minimum amounts of the
// other methods, the agreements' order, the code and visibility mappings and the amount rules.
#include "api/api_frame.h"
#include "api/gen/available_order_payment_method_list_response.h"
#include "api/gen/schema_json.h"
#include "data/models/payment/order_payment_method.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

api::Json methodJson(const char *name, const char *code, qint64 minimum) {
    api::Json json = api::Json::parse(R"({"allowCashback":false,"allowPrepayment":false,"description":"",
      "receiptText":"","parameters":[],"agreements":[],"storePaymentMethodUid":"spm","settlementCode":"",
      "requirements":{"requireCustomer":false,"requireCustomerMobile":false,"requireCustomerEmail":false,
        "requireCustomerType":"ANY","requireCustomerContact":false,"requireExclusiveUse":false,
        "requireRefundToSameMethod":false},
      "presentation":{"selectable":true,"message":"","position":0,"minimumPaymentAmount":0},
      "visibility":"LISTED","position":1,"amountInput":"NONE","useRounding":false})");
    json["name"] = name;
    json["paymentCode"] = code;
    json["minimumPaymentAmount"] = minimum;
    return json;
}

OrderPaymentMethodListResponse read(const api::Json &items) {
    api::Json answer = api::Json::parse(R"({"messages":[{"orderItemUid":"i1","message":"Not payable"}]})");
    answer["items"] = items;
    return OrderPaymentMethodListResponse::fromTeskalCore(api::AvailableOrderPaymentMethodListResponse::fromJson(answer));
}

QList<QString> namesOf(const MinimumPaymentAmountList &list) {
    QList<QString> names;
    for (const MinimumPaymentAmount &item : list.items)
        names << item.name;
    return names;
}

TEST(PaymentMethodModel, EachMethodListsTheMinimumsOfTheOtherCodesInAnswerOrder) {
    const auto answer = read(api::Json::array({methodJson("Cash", "CASH", 0),
                                               methodJson("Gift card", "TESKALGIFTCARD", 5000),
                                               methodJson("Invoice", "INVOICE", 10000)}));
    ASSERT_EQ(answer.items.size(), 3);
    const MinimumPaymentAmountList &cash = answer.items[0].minimumPaymentAmountOnOthers;
    EXPECT_EQ(namesOf(cash), (QList<QString>{"Gift card", "Invoice"}));
    EXPECT_EQ(cash.sum(), 15000);
    EXPECT_EQ(cash.items[0], (MinimumPaymentAmount{"Gift card", PaymentMethodCodeENUM::teskalgiftcard, 5000}));
    EXPECT_EQ(namesOf(answer.items[1].minimumPaymentAmountOnOthers), QList<QString>{"Invoice"});
    EXPECT_EQ(namesOf(answer.items[2].minimumPaymentAmountOnOthers), QList<QString>{"Gift card"});
    EXPECT_EQ(answer.messages, (QList<OrderItemMessage>{{"i1", "Not payable"}}));
}

TEST(PaymentMethodModel, MethodsOfOneCodeNeverListEachOther) {
    const auto answer = read(api::Json::array(
        {methodJson("Invoice A", "INVOICE", 100), methodJson("Invoice B", "INVOICE", 200), methodJson("Cash", "CASH", 0)}));
    EXPECT_TRUE(answer.items[0].minimumPaymentAmountOnOthers.items.isEmpty());
    EXPECT_TRUE(answer.items[1].minimumPaymentAmountOnOthers.items.isEmpty());
    EXPECT_EQ(answer.items[0].minimumPaymentAmountOnOthers.sum(), 0);
    EXPECT_EQ(namesOf(answer.items[2].minimumPaymentAmountOnOthers), (QList<QString>{"Invoice A", "Invoice B"}));
}

TEST(PaymentMethodModel, AmountIsEditableUnlessForcedOrExclusiveWithoutCashback) {
    struct Case {
        const char *amountInput;
        bool exclusive;
        bool cashback;
        bool editable;
    };
    const Case cases[] = {
        {"FORCE_REMAINING", false, true, false}, {"FORCE_REMAINING", true, true, false},
        {"NONE", true, true, true},              {"NONE", true, false, false},
        {"AUTOFILL_REMAINING", false, false, true},
    };
    for (const Case &c : cases) {
        api::Json json = methodJson("M", "CASH", 0);
        json["amountInput"] = c.amountInput;
        json["requirements"]["requireExclusiveUse"] = c.exclusive;
        json["allowCashback"] = c.cashback;
        EXPECT_EQ(read(api::Json::array({json})).items[0].canEditAmount(), c.editable)
            << c.amountInput << " exclusive " << c.exclusive << " cashback " << c.cashback;
    }
}

TEST(PaymentMethodModel, AgreementsAreHeldByPositionStably) {
    api::Json json = methodJson("Invoice", "INVOICE", 0);
    json["agreements"] = api::Json::parse(R"([
      {"tenantPaymentMethodAgreementUid":"c","name":"C","productUid":"p","percentage":0,"position":3},
      {"tenantPaymentMethodAgreementUid":"a","name":"A","productUid":"p","percentage":0,"position":1},
      {"tenantPaymentMethodAgreementUid":"b1","name":"B1","productUid":"p","percentage":0,"position":2},
      {"tenantPaymentMethodAgreementUid":"b2","name":"B2","productUid":"p","percentage":0,"position":2}])");
    const OrderPaymentMethod method = read(api::Json::array({json})).items[0];
    QList<QString> uids;
    for (const OrderPaymentMethodAgreement &agreement : method.agreements)
        uids << agreement.tenantPaymentMethodAgreementUid;
    EXPECT_EQ(uids, (QList<QString>{"a", "b1", "b2", "c"}));
}

TEST(PaymentMethodModel, CodesAndVisibilityThroughTheirTwins) {
    struct Case {
        const char *code;
        PaymentMethodCodeENUM expected;
    };
    const Case codes[] = {{"PREPAYMENT", PaymentMethodCodeENUM::prePayment}, {"RESURS", PaymentMethodCodeENUM::unknown},
                          {"SWISH", PaymentMethodCodeENUM::unknown},        {"SOFTPAY_CARD", PaymentMethodCodeENUM::unknown},
                          {"VERIFONE_CARD", PaymentMethodCodeENUM::verifoneCard}};
    for (const Case &c : codes)
        EXPECT_EQ(read(api::Json::array({methodJson("M", c.code, 0)})).items[0].paymentCode, c.expected) << c.code;

    for (const char *visibility : {"HIDDEN_WHEN_NOT_REQUIRED", "SOMETHING_NEW"}) {
        api::Json json = methodJson("M", "ADYEN_CARD", 0);
        json["visibility"] = visibility;
        const OrderPaymentMethod method = read(api::Json::array({json})).items[0];
        EXPECT_EQ(method.visibility, PaymentMethodVisibilityENUM::listed) << visibility;
        EXPECT_TRUE(method.isCardWithVisibilityListed());
    }
}

TEST(PaymentMethodModel, ParametersKeepTheirTypeAndCopyWithRequired) {
    api::Json json = methodJson("Gift card", "TESKALGIFTCARD", 0);
    json["parameters"] = api::Json::parse(R"([
      {"name":"Number","description":"","required":false,"key":"REFERENCE","keyType":"TEXT","regex":"^\\d+$"},
      {"name":"Mail","description":"","required":true,"key":"EMAIL_ADDRESS","keyType":"EMAIL","regex":""}])");
    const OrderPaymentMethod method = read(api::Json::array({json})).items[0];
    ASSERT_EQ(method.parameters.size(), 2);
    EXPECT_TRUE(method.parameters[0].isGiftcardNumberParameter());
    EXPECT_EQ(method.parameters[1].type, TenantPaymentMethodParameterTypeENUM::unknown);
    const PaymentMethodParameter required = method.parameters[0].copyWithRequired(true);
    EXPECT_TRUE(required.required);
    EXPECT_EQ(required.copyWithRequired(false), method.parameters[0]);
    EXPECT_TRUE(method.isGiftcardOrStoreCredit());
    EXPECT_TRUE(method.isTeskalGiftcardOrStoreCredit());
}

} // namespace
