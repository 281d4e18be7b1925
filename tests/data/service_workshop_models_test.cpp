// The workshop's form, shipment, quote, terms and secret models: which form fields filter the
// lists, what a placement reads when keys are missing, and the request bodies that leave out
// what the backend has no value for.
#include "api/api_frame_json.h"
#include "api/gen/schema_json.h"
#include "api/gen/service_form_field_response_schema.h"
#include "api/gen/service_form_placement_response_schema.h"
#include "api/gen/service_order_quote_decision_request_schema.h"
#include "api/gen/service_order_quote_request_schema.h"
#include "api/gen/service_shipment_customer_message_schema.h"
#include "api/gen/service_shipment_item_response_schema.h"
#include "api/gen/service_shipment_receive_response_schema.h"
#include "api/gen/service_terms_acceptance_create_request_schema.h"
#include "api/gen/service_terms_acceptance_response_schema.h"
#include "data/models/service/service_form.h"
#include "data/models/service/service_quote.h"
#include "data/models/service/service_shipment.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

template <typename Schema> api::Json jsonOf() { return Schema{}.toJson(); }

template <typename Model, typename Schema> Model read(const api::Json &json) {
    return Model::fromTeskalCore(Schema::fromJson(json));
}

// The body as the request frame sends it: null members left out.
template <typename Record> api::Json body(const Record &record) {
    return api::Json::parse(recordBody(record).toStdString());
}

TEST(ServiceFormField, OnlyFieldsWithAnswersToChooseFromFilterAndNeverSensitiveProductOrPriorityOnes) {
    using T = ServiceFormFieldTypeENUM;
    using K = ServiceFormFieldSystemKindENUM;
    struct Case {
        T type;
        K kind;
        bool sensitive;
        QList<QString> options;
        bool filterable;
    } cases[] = {
        {T::boolean, K::customField, false, {}, true},
        {T::select, K::customField, false, {}, false},
        {T::select, K::customField, false, {"Red"}, true},
        {T::multiSelect, K::customField, false, {"Red", "Blue"}, true},
        {T::multiSelect, K::customField, false, {}, false},
        {T::select, K::customField, true, {"Red"}, false},
        {T::boolean, K::customField, true, {}, false},
        {T::select, K::priority, false, {"High"}, false},
        {T::select, K::product, false, {"Phone"}, false},
        {T::boolean, K::unknown, false, {}, false},
        {T::select, K::accessories, false, {"Charger"}, true},
        {T::boolean, K::issueReproduced, false, {}, true},
        {T::text, K::customField, false, {"Red"}, false},
        {T::secret, K::passcode, false, {}, false},
    };
    for (const Case &c : cases) {
        ServiceFormField field;
        field.fieldType = c.type;
        field.systemKind = c.kind;
        field.sensitive = c.sensitive;
        field.selectOptions = c.options;
        EXPECT_EQ(field.isAnswerFilterable(), c.filterable)
            << enumName(c.type).toStdString() << " " << enumName(c.kind).toStdString() << " " << c.sensitive
            << " " << c.options.size();
    }
}

TEST(ServiceFormField, AKindSentAsNullOrEmptyOrLeftOutReadsAsAnOwnQuestion) {
    api::Json json = jsonOf<api::ServiceFormFieldResponseSchema>();
    json["fieldType"] = "BOOLEAN";
    for (const api::Json &kind : {api::Json(nullptr), api::Json("")}) {
        json["systemKind"] = kind;
        const auto field = read<ServiceFormField, api::ServiceFormFieldResponseSchema>(json);
        EXPECT_EQ(field.systemKind, ServiceFormFieldSystemKindENUM::customField) << kind.dump();
        EXPECT_TRUE(field.isAnswerFilterable());
    }
    json.erase("systemKind");
    EXPECT_EQ((read<ServiceFormField, api::ServiceFormFieldResponseSchema>(json).systemKind),
              ServiceFormFieldSystemKindENUM::customField);
    json["systemKind"] = "PRIORITY";
    EXPECT_FALSE((read<ServiceFormField, api::ServiceFormFieldResponseSchema>(json).isAnswerFilterable()));
}

TEST(ServiceFormPlacement, MissingConditionAndOptionsReadAsAbsentAndEmpty) {
    api::Json json = jsonOf<api::ServiceFormPlacementResponseSchema>();
    json.erase("visibleWhen");
    json.erase("selectOptions");
    json["fieldType"] = "SELECT";
    const auto plain = read<ServiceFormPlacement, api::ServiceFormPlacementResponseSchema>(json);
    EXPECT_FALSE(plain.visibleWhen.has_value());
    EXPECT_TRUE(plain.selectOptions.isEmpty());
    EXPECT_EQ(plain.fieldType, ServiceFormFieldTypeENUM::select);

    json["visibleWhen"] = {{"serviceFormFieldUid", "f1"}, {"equals", "yes"}};
    json["selectOptions"] = {"A", "B"};
    const auto shown = read<ServiceFormPlacement, api::ServiceFormPlacementResponseSchema>(json);
    EXPECT_EQ(shown.visibleWhen, (ServiceFormPlacementCondition{"f1", "yes"}));
    EXPECT_EQ(shown.selectOptions, (QList<QString>{"A", "B"}));
}

TEST(ServiceShipmentCustomerMessage, SetsOnlyAKnownModeATextAndTheKnownChannels) {
    using M = ServiceShipmentCustomerMessageModeENUM;
    using C = MessageTypeENUM;
    using A = api::MessageTypeENUM;
    struct Case {
        M mode;
        QString text;
        QList<C> channels;
        std::optional<api::ServiceShipmentCustomerMessageModeENUM> sentMode;
        std::optional<QString> sentText;
        std::optional<QList<A>> sentChannels;
    } cases[] = {
        {M::none, "", {}, api::ServiceShipmentCustomerMessageModeENUM::none, std::nullopt, std::nullopt},
        {M::unknown, "", {}, std::nullopt, std::nullopt, std::nullopt},
        {M::statusRules,
         "",
         {C::unknown},
         api::ServiceShipmentCustomerMessageModeENUM::statusRules,
         std::nullopt,
         std::nullopt},
        {M::ownText,
         "  Ready soon ",
         {C::unknown, C::sms, C::email},
         api::ServiceShipmentCustomerMessageModeENUM::ownText,
         QString("  Ready soon "),
         QList{A::sms, A::email}},
        {M::unknown, " ", {C::email}, std::nullopt, QString(" "), QList{A::email}},
    };
    for (const Case &c : cases) {
        const auto schema = ServiceShipmentCustomerMessage{c.mode, c.text, c.channels}.toTeskalCore();
        EXPECT_EQ(schema.mode, c.sentMode) << enumName(c.mode).toStdString();
        EXPECT_EQ(schema.text, c.sentText) << c.text.toStdString();
        EXPECT_EQ(schema.channels, c.sentChannels) << c.channels.size();
    }
    // On the wire: no null member, and the mode alone for a plain "don't send".
    const api::Json sent = body(ServiceShipmentCustomerMessage{M::none, "", {}}.toTeskalCore());
    EXPECT_EQ(sent["mode"], "NONE");
    EXPECT_FALSE(sent.contains("text"));
}

TEST(ServiceShipmentItem, AnEmptyLegReadsNoneAndAMissingOneUnknown) {
    api::Json json = jsonOf<api::ServiceShipmentItemResponseSchema>();
    json["leg"] = "";
    EXPECT_EQ((read<ServiceShipmentItem, api::ServiceShipmentItemResponseSchema>(json).leg),
              ServiceShipmentLegENUM::none);
    json["leg"] = "TO_STORE";
    EXPECT_EQ((read<ServiceShipmentItem, api::ServiceShipmentItemResponseSchema>(json).leg),
              ServiceShipmentLegENUM::toStore);
    json.erase("leg");
    EXPECT_EQ((read<ServiceShipmentItem, api::ServiceShipmentItemResponseSchema>(json).leg),
              ServiceShipmentLegENUM::unknown);
}

TEST(ServiceShipmentReceiveResult, ReadsTheShipmentAndTheCasesNotReady) {
    api::Json json = jsonOf<api::ServiceShipmentReceiveResponseSchema>();
    json["shipment"]["serviceShipmentUid"] = "sh1";
    json["shipment"]["status"] = "RECEIVED";
    json.erase("notReady");
    const auto all = read<ServiceShipmentReceiveResult, api::ServiceShipmentReceiveResponseSchema>(json);
    EXPECT_EQ(all.shipment.serviceShipmentUid, "sh1");
    EXPECT_EQ(all.shipment.status, ServiceShipmentStatusENUM::received);
    EXPECT_TRUE(all.notReady.isEmpty());

    json["notReady"] = api::Json::parse(
        R"([{"serviceOrderUid":"so1","serviceNumber":"S-1","reason":"SALE_REFUSED","message":"No sale"}])");
    const auto some = read<ServiceShipmentReceiveResult, api::ServiceShipmentReceiveResponseSchema>(json);
    EXPECT_EQ(some.notReady,
              (QList<ServiceShipmentNotReady>{
                  {"so1", "S-1", ServiceShipmentReceiveNotReadyReasonENUM::saleRefused, "No sale"}}));
}

TEST(ServiceOrderQuoteRequest, SendsTheKnownChannelsAndAnEmptyListWhenNoneIsLeft) {
    EXPECT_EQ(body(ServiceOrderQuoteRequest{125000, {MessageTypeENUM::unknown}}.toTeskalCore()),
              api::Json::parse(R"({"quotedPrice":125000,"notifications":[]})"));
    EXPECT_EQ(body(ServiceOrderQuoteRequest{
                  500, {MessageTypeENUM::email, MessageTypeENUM::unknown, MessageTypeENUM::sms}}
                       .toTeskalCore()),
              api::Json::parse(R"({"quotedPrice":500,"notifications":["EMAIL","SMS"]})"));
}

TEST(ServiceOrderQuoteDecisionRequest, SendsViaOnlyForTheWaysStaffRecord) {
    using D = ServiceQuoteDecisionENUM;
    using V = ServiceQuoteDecisionViaENUM;
    struct Case {
        D decision;
        V via;
        const char *body;
    } cases[] = {
        {D::approved, V::written, R"({"decision":"APPROVED","via":"WRITTEN"})"},
        {D::declined, V::inPerson, R"({"decision":"DECLINED","via":"IN_PERSON"})"},
        {D::approved, V::phone, R"({"decision":"APPROVED","via":"PHONE"})"},
        {D::approved, V::portal, R"({"decision":"APPROVED"})"},
        {D::declined, V::none, R"({"decision":"DECLINED"})"},
        {D::unknown, V::unknown, R"({})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(body(ServiceOrderQuoteDecisionRequest{c.decision, c.via}.toTeskalCore()),
                  api::Json::parse(c.body))
            << c.body;
}

TEST(ServiceTermsAcceptance, OnlyInStoreMethodsAreSentAndAMissingMethodReadsUnknown) {
    using M = ServiceTermsAcceptanceMethodENUM;
    EXPECT_EQ(body(ServiceTermsAcceptanceCreate{"a1", M::counterDevice, QString("iVBOR")}.toTeskalCore()),
              api::Json::parse(R"({"acceptanceUid":"a1","method":"COUNTER_DEVICE","signature":"iVBOR"})"));
    EXPECT_EQ(body(ServiceTermsAcceptanceCreate{"a1", M::inStore, std::nullopt}.toTeskalCore()),
              api::Json::parse(R"({"acceptanceUid":"a1","method":"IN_STORE"})"));
    EXPECT_EQ(body(ServiceTermsAcceptanceCreate{"a1", M::portalLink, std::nullopt}.toTeskalCore()),
              api::Json::parse(R"({"acceptanceUid":"a1"})"));

    api::Json json = jsonOf<api::ServiceTermsAcceptanceResponseSchema>();
    json["method"] = "PORTAL_LINK";
    EXPECT_EQ((read<ServiceTermsAcceptance, api::ServiceTermsAcceptanceResponseSchema>(json).method),
              M::portalLink);
    json.erase("method");
    EXPECT_EQ((read<ServiceTermsAcceptance, api::ServiceTermsAcceptanceResponseSchema>(json).method),
              M::unknown);
}

} // namespace
