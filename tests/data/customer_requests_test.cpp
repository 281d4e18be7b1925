// The models around customers: consents on an order, the contact's customer links, the consent
// request that is always the same, and the consent answers of a new customer.
#include "api/gen/order_consent_list_response.h"
#include "api/gen/order_consent_request_schema.h"
#include "api/gen/schema_json.h"
#include "data/models/consent/order_consent.h"
#include "data/models/customer/customer_contact_with_customers.h"
#include "data/models/customer/customer_create.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

OrderConsentListResponse consents(const char *statuses) {
    api::Json json = api::Json::parse(R"({"items":[]})");
    for (const api::Json &status : api::Json::parse(statuses))
        json["items"].push_back(
            {{"orderItemUid", "i"}, {"sku", "S"}, {"type", "SUBSCRIPTION"}, {"status", status}});
    return OrderConsentListResponse::fromTeskalCore(api::OrderConsentListResponse::fromJson(json));
}

TEST(OrderConsents, AllAcceptedOnlyWhenNoLineWaitsOrRefuses) {
    const struct {
        const char *statuses;
        bool all;
    } cases[] = {
        {"[]", true},
        {R"(["ACCEPT","ACCEPT"])", true},
        {R"(["ACCEPT","PENDING"])", false},
        {R"(["REJECT"])", false},
        {R"(["WITHDRAWN"])", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(consents(c.statuses).allConsentsAccepted(), c.all) << c.statuses;
}

TEST(OrderConsents, ReadByNameWithUnknownValuesAsUnknown) {
    api::Json json = api::Json::parse(
        R"({"items":[{"orderItemUid":"i1","sku":"S1","type":"NEWSLETTER","status":"PENDING"}]})");
    const OrderConsentListResponse list =
        OrderConsentListResponse::fromTeskalCore(api::OrderConsentListResponse::fromJson(json));
    ASSERT_EQ(list.items.size(), 1);
    EXPECT_EQ(list.items[0],
              (OrderConsent{"i1", "S1", OrderConsentENUM::unknown, OrderConsentResponseTypeENUM::pending}));
}

TEST(OrderConsents, TheRequestAlwaysAsksForASubscriptionAndAllAreEqual) {
    EXPECT_EQ(OrderConsentRequest{}.toTeskalCore().toJson().dump(), R"({"type":"SUBSCRIPTION"})");
    EXPECT_EQ(OrderConsentRequest{}, OrderConsentRequest{});
    EXPECT_EQ(qHash(OrderConsentRequest{}, 0), qHash(OrderConsentRequest{}, 0));
}

TEST(CustomerContactLinks, LinkedOnlyToAGivenCustomerItHas) {
    CustomerContactWithCustomers contact;
    contact.customers = {{"c1", "Nord AS", {}}, {"c2", "Sør AS", {}}};
    EXPECT_FALSE(contact.isLinkedToCustomer(std::nullopt));
    EXPECT_TRUE(contact.isLinkedToCustomer(QString("c2")));
    EXPECT_FALSE(contact.isLinkedToCustomer(QString("c3")));
}

TEST(CustomerCreateConsents, CopyWithChangesTheAnswerOnly) {
    const CustomerCreateConsentSchema asked{"k1", "POS", false};
    const CustomerCreateConsentSchema given = asked.copyWith(true);
    EXPECT_EQ(given, (CustomerCreateConsentSchema{"k1", "POS", true}));
    EXPECT_NE(given, asked);
}

} // namespace
