// Campaigns and notifications read from backend JSON, and their requests as the API layer writes
// them (only what is set, byte for byte).
#include "api/api_frame.h"
#include "api/gen/campaign_create_request_schema.h"
#include "api/gen/campaign_response_schema.h"
#include "api/gen/campaign_search_request_schema.h"
#include "api/gen/campaign_selection_request_schema.h"
#include "api/gen/campaign_update_request_schema.h"
#include "api/gen/email_notification_request_schema.h"
#include "api/gen/general_notification_request_schema.h"
#include "api/gen/notification_response_schema.h"
#include "api/gen/notification_search_schema.h"
#include "api/gen/schema_json.h"
#include "data/models/campaign/campaign.h"
#include "data/models/campaign/campaign_create.h"
#include "data/models/campaign/campaign_search.h"
#include "data/models/campaign/campaign_set_selection_request.h"
#include "data/models/campaign/campaign_update.h"
#include "data/models/notification/email_notification_request.h"
#include "data/models/notification/notification.h"
#include "data/models/notification/notification_create_request.h"
#include "data/models/notification/notification_search_schema.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

template <typename Schema> std::string written(const Schema &schema) {
    return omitNullValues(schema.toJson()).dump();
}

DateTime at(const char16_t *iso) { return DateTime::parseIso8601(iso).value(); }

std::string answerOfNotification() { return api::NotificationResponseSchema{}.toJson().dump(); }

api::Json campaignJson() {
    return api::Json::parse(R"({
      "name":"Spring","status":"ACTIVE","displayName":"Spring sale",
      "validFrom":"2024-03-01T07:00:00Z","validTo":"2024-03-31T21:59:59Z",
      "type":"CAMPAIGN","discountType":"CHEAPEST_PRODUCT",
      "selection":{
        "include":{"productGroups:":[{"productGroupUid":"g1","name":"Shoes"}],
                   "brands":[{"brandUid":"b1","name":"Acme"}],
                   "categories":[{"categoryUid":"c1","name":"Outdoor"}],
                   "products":[{"productUid":"p2","name":"Boot","sku":"B-2"},{"productUid":"p1","name":"Sock","sku":"S-1"}]},
        "exclude":{"productGroups:":[],"brands":[],"categories":[],"products":[]}},
      "quantityThreshold":300,"amountThreshold":50000,"discountAmount":0,"discountPercent":2500,
      "maxUsage":10,"priority":2,"pricelist":{"pricelistUid":"pl1","name":"Main"},
      "stores":[{"storeUid":"s2","name":"Bergen"},{"storeUid":"s1","name":"Oslo"}],
      "campaignUid":"cmp1","campaignCode":"","preventCombinations":true})");
}

TEST(CampaignModels, ReadsEveryPartInOrderWithValidityInLocalTime) {
    const Campaign campaign = Campaign::fromTeskalCore(api::CampaignResponseSchema::fromJson(campaignJson()));
    EXPECT_EQ(campaign.status, CampaignStatusENUM::active);
    EXPECT_EQ(campaign.discountType, CampaignDiscountTypeENUM::cheapestProduct);
    EXPECT_FALSE(campaign.validFrom.isUtc());
    EXPECT_TRUE(campaign.validFrom.isAtSameMomentAs(at(u"2024-03-01T07:00:00Z")));
    EXPECT_EQ(campaign.validTo, at(u"2024-03-31T21:59:59Z").toLocal());
    EXPECT_EQ(campaign.selection.include.productGroups, (QList<CampaignProductGroup>{{"g1", "Shoes"}}));
    EXPECT_EQ(campaign.selection.include.categories, (QList<CampaignCategory>{{"c1", "Outdoor"}}));
    EXPECT_EQ(campaign.selection.include.products,
              (QList<CampaignProduct>{{"p2", "Boot", "B-2"}, {"p1", "Sock", "S-1"}}));
    EXPECT_EQ(campaign.stores, (QList<CampaignStore>{{"s2", "Bergen"}, {"s1", "Oslo"}}));
    EXPECT_EQ(campaign.pricelist, (CampaignPriceList{"pl1", "Main"}));
    EXPECT_EQ(campaign.discountPercent, 2500);
    EXPECT_TRUE(campaign.preventCombinations);
    // No customer group and no code.
    EXPECT_EQ(campaign.customerGroupUid, "");
    EXPECT_FALSE(campaign.hasCustomerGroup());
    EXPECT_FALSE(campaign.hasCampaignCode());

    api::Json withGroup = campaignJson();
    withGroup["customerGroup"] = {{"customerGroupUid", "cg1"}, {"name", "Members"}};
    withGroup["campaignCode"] = "SPRING";
    withGroup["status"] = "ARCHIVED";
    const Campaign grouped = Campaign::fromTeskalCore(api::CampaignResponseSchema::fromJson(withGroup));
    EXPECT_EQ(grouped.customerGroupUid, "cg1");
    EXPECT_TRUE(grouped.hasCustomerGroup());
    EXPECT_TRUE(grouped.hasCampaignCode());
    EXPECT_EQ(grouped.status, CampaignStatusENUM::unknown);
    EXPECT_NE(grouped, campaign);
}

TEST(CampaignModels, SearchSendsOnlyWhatIsSet) {
    // No statuses leaves the list unset; the schema's list writer sends that as [], which
    // narrows nothing.
    EXPECT_FALSE(CampaignSearch{}.toTeskalCore().statuses);
    EXPECT_EQ(written(CampaignSearch{}.toTeskalCore()), R"({"statuses":[]})");
    CampaignSearch search;
    search.query = QString("spr");
    search.type = CampaignTypeENUM::pricelist;
    search.validFrom = at(u"2024-03-01T00:00:00");
    search.statuses = QList<CampaignStatusENUM>{CampaignStatusENUM::new_, CampaignStatusENUM::unknown,
                                                CampaignStatusENUM::closed};
    EXPECT_EQ(
        written(search.toTeskalCore()),
        R"({"query":"spr","type":"PRICELIST","validFrom":"2024-03-01T00:00:00.000","statuses":["NEW","CLOSED"]})");
}

TEST(CampaignModels, CreateNeverSendsTheDiscountAndRules) {
    CampaignCreate create;
    create.name = "Spring";
    create.displayName = "Spring sale";
    create.validFrom = at(u"2024-03-01T00:00:00Z");
    create.validTo = at(u"2024-03-31T12:00:00"); // sent as it is, local
    create.type = CampaignTypeENUM::campaign;
    create.discountType = CampaignDiscountTypeENUM::orderDiscount;
    create.storeUids = {"s1", "s2"};
    create.quantityThreshold = 200;
    create.amountThreshold = 10000;
    create.campaignCode = QString("SPRING");
    EXPECT_EQ(written(create.toTeskalCore()),
              R"({"name":"Spring","displayName":"Spring sale","validFrom":"2024-03-01T00:00:00.000Z",)"
              R"("validTo":"2024-03-31T12:00:00.000","type":"CAMPAIGN","discountType":"ORDER_DISCOUNT",)"
              R"("storeUids":["s1","s2"],"campaignCode":"SPRING"})");
}

TEST(CampaignModels, UpdateSendsOnlyTheMembersSet) {
    CampaignUpdate stores;
    stores.storeUids = QList<QString>{"s1"};
    EXPECT_EQ(written(stores.toTeskalCore()), R"({"storeUids":["s1"]})");

    CampaignUpdate status;
    status.status = CampaignStatusENUM::closed;
    status.validTo = at(u"2024-04-01T00:00:00Z");
    EXPECT_EQ(written(status.toTeskalCore()), R"({"status":"CLOSED","validTo":"2024-04-01T00:00:00.000Z"})");

    CampaignUpdate rules;
    rules.quantityThreshold = 0;
    rules.amountThreshold = 0;
    rules.discountAmount = 5000;
    rules.discountPercent = 0;
    rules.maxUsage = 0;
    rules.priority = 1;
    rules.campaignCode = QString("");
    rules.customerGroupUid = QString("");
    rules.discountType = CampaignDiscountTypeENUM::qualifiedProduct;
    rules.preventCombinations = false;
    EXPECT_EQ(written(rules.toTeskalCore()),
              R"({"quantityThreshold":0,"amountThreshold":0,"discountAmount":5000,"discountPercent":0,)"
              R"("maxUsage":0,"priority":1,"campaignCode":"","discountType":"QUALIFIED_PRODUCT",)"
              R"("preventCombinations":false,"customerGroupUid":""})");
}

TEST(CampaignModels, SelectionRequestsNestOnlyThePartsPresent) {
    CampaignSetSelectionRequest addProducts;
    addProducts.create = CampaignSelectionRequest{
        CampaignProductSelectionRequest{std::nullopt, std::nullopt, QList<QString>{"p1", "p2"}},
        std::nullopt};
    EXPECT_EQ(written(addProducts.toTeskalCore()), R"({"create":{"include":{"productUids":["p1","p2"]}}})");

    CampaignSetSelectionRequest excludeOnly;
    excludeOnly.create = CampaignSelectionRequest{
        std::nullopt, CampaignProductSelectionRequest{QList<QString>{"g1"}, QList<QString>{}}};
    excludeOnly.delete_ = CampaignSelectionRequest{};
    EXPECT_EQ(written(excludeOnly.toTeskalCore()),
              R"({"create":{"exclude":{"productGroupUids":["g1"],"brandUids":[]}},"delete":{}})");
}

TEST(NotificationModels, CreateRequestLeavesOutEmptyUids) {
    NotificationCreateRequest request;
    request.messageType = MessageTypeENUM::sms;
    request.recipient = "+4791234567";
    request.templateType = QString("SMS_ORDER_ARRIVED_AT_STORE");
    request.orderUid = QString("");
    request.customerUid = QString("c1");
    request.receivementUid = QString("");
    EXPECT_EQ(written(request.toTeskalCore()),
              R"({"messageType":"SMS","recipient":"+4791234567","templateType":"SMS_ORDER_ARRIVED_AT_STORE",)"
              R"("customerUid":"c1"})");

    NotificationCreateRequest freeText;
    freeText.messageType = MessageTypeENUM::unknown;
    freeText.recipient = "a@b.no";
    freeText.message = QString("Hello");
    freeText.orderUid = QString("o1");
    EXPECT_EQ(written(freeText.toTeskalCore()),
              R"({"recipient":"a@b.no","message":"Hello","orderUid":"o1"})");
}

TEST(NotificationModels, SearchFilterSendsOnlyWhatIsSet) {
    EXPECT_EQ(written(NotificationSearchSchema{}.toTeskalCore()), "{}");
    NotificationSearchSchema search;
    search.messageType = MessageTypeENUM::email;
    search.storeUid = QString("s1");
    search.fromDateTime = at(u"2024-03-01T00:00:00Z");
    search.query = QString("ola");
    EXPECT_EQ(
        written(search.toTeskalCore()),
        R"({"messageType":"EMAIL","storeUid":"s1","fromDateTime":"2024-03-01T00:00:00.000Z","query":"ola"})");
}

TEST(NotificationModels, EmailGoesToEveryRecipientUnderTheBackendsSpelling) {
    const EmailNotificationRequest request{
        {"a@b.no", "c@d.no"}, "Order", "See attached", {{"QUJD", "application/pdf", "order.pdf"}}};
    const api::Json json = omitNullValues(request.toTeskalCore().toJson());
    EXPECT_EQ(json["recepients"].dump(), R"(["a@b.no","c@d.no"])");
    EXPECT_FALSE(json.contains("recipients"));
    EXPECT_FALSE(json.contains("includePDF"));
    EXPECT_EQ(json["subject"], "Order");
    EXPECT_EQ(json["body"], "See attached");
    ASSERT_EQ(json["attachments"].size(), 1u);
    EXPECT_EQ(json["attachments"][0]["filename"], "order.pdf");
    EXPECT_EQ(json["attachments"][0]["content"], "QUJD");
}

TEST(NotificationModels, AnUnknownStateReadsAsUnknownAndKeepsTheRest) {
    api::Json json = api::Json::parse(answerOfNotification());
    json["state"] = "BOUNCED";
    json["messageType"] = "EMAIL";
    json["recipient"] = "a@b.no";
    json["errorText"] = "Mailbox full";
    json["serviceEventUid"] = "ev1";
    json["createdAt"] = "2024-03-05T10:00:00Z";
    const Notification notification =
        Notification::fromTeskalCore(api::NotificationResponseSchema::fromJson(json));
    EXPECT_EQ(notification.state, NotificationStateENUM::unknown);
    EXPECT_EQ(notification.messageType, MessageTypeENUM::email);
    EXPECT_EQ(notification.recipient, "a@b.no");
    EXPECT_EQ(notification.errorText, "Mailbox full");
    EXPECT_EQ(notification.serviceEventUid, "ev1");
    EXPECT_EQ(notification.createdAt, at(u"2024-03-05T10:00:00Z"));
}

} // namespace
