// The service models read from backend JSON and the request bodies they write: the overdue
// rule, the enumeration deviations, the search with and without a saved list's filter, the
// event and case writes, the workshop set-up and the serial timeline.
#include "api/api_frame_json.h"
#include "api/gen/schema_json.h"
#include "api/gen/serial_timeline_entry_schema.h"
#include "api/gen/service_event_create_request_schema.h"
#include "api/gen/service_event_response_schema.h"
#include "api/gen/service_order_checklist_answer_schema.h"
#include "api/gen/service_order_checklist_submit_request_schema.h"
#include "api/gen/service_order_count_request_list_schema.h"
#include "api/gen/service_order_count_response_list_schema.h"
#include "api/gen/service_order_create_request_schema.h"
#include "api/gen/service_order_form_value_response_schema.h"
#include "api/gen/service_order_item_create_request_schema.h"
#include "api/gen/service_order_link_schema.h"
#include "api/gen/service_order_response_schema.h"
#include "api/gen/service_order_update_request_schema.h"
#include "api/gen/service_saved_list_create_request_schema.h"
#include "api/gen/service_saved_list_update_request_schema.h"
#include "api/gen/service_status_response_schema.h"
#include "api/gen/service_status_rule_response_schema.h"
#include "api/gen/service_type_response_schema.h"
#include "api/gen/service_type_turnaround_response_schema.h"
#include "data/models/serial_timeline/serial_timeline_entry.h"
#include "data/models/service/service_event.h"
#include "data/models/service/service_order.h"
#include "data/models/service/service_order_link.h"
#include "data/models/service/service_order_requests.h"
#include "data/models/service/service_order_search.h"
#include "data/models/service/service_status.h"
#include "data/models/service/service_type.h"
#include "support/fake_time_source.h"

#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::FakeTimeSource;

namespace {

// A record's every key, as its own writer gives them; the tests change what they look at.
template <typename Schema> api::Json jsonOf() { return Schema{}.toJson(); }

template <typename Model, typename Schema> Model read(const api::Json &json) {
    return Model::fromTeskalCore(Schema::fromJson(json));
}

ServiceOrder readCase(const api::Json &json) {
    return read<ServiceOrder, api::ServiceOrderResponseSchema>(json);
}

// The body as the request frame sends it: null members left out.
template <typename Record> api::Json body(const Record &record) {
    return api::Json::parse(recordBody(record).toStdString());
}

DateTime at(int y, int mo, int d, int h, int mi, bool utc) {
    return *DateTime::fromFields({y, mo, d, h, mi}, utc);
}

TEST(ServiceOrderModel, OverdueOnlyWhenTheEstimateHasPassedAndTheCaseIsStillBeingWorkedOn) {
    FakeTimeSource clock;
    const DateTime now = clock.now();
    struct Case {
        std::optional<DateTime> estimate;
        ServiceStateENUM state;
        bool overdue;
    } cases[] = {
        {now.addSeconds(-60), ServiceStateENUM::inProgress, true},
        // Either kind of value: instants are compared.
        {now.addSeconds(-60).toUtc(), ServiceStateENUM::waitingCustomer, true},
        {now.addSeconds(-60), ServiceStateENUM::readyForPickup, false},
        {now.addSeconds(-60), ServiceStateENUM::complete, false},
        {now.addSeconds(-60), ServiceStateENUM::cancelled, false},
        {std::nullopt, ServiceStateENUM::inProgress, false},
        {now.addSeconds(60).toUtc(), ServiceStateENUM::inProgress, false},
        {now, ServiceStateENUM::inProgress, false},
    };
    for (const Case &c : cases) {
        ServiceOrder order;
        order.readyAtEstimate = c.estimate;
        order.serviceState = c.state;
        EXPECT_EQ(order.isOverdue(), c.overdue) << enumName(c.state).toStdString();
    }
}

TEST(ServiceOrderModel, ReadsTheCaseWithItsEnumerationsByNameAndTheFormKinds) {
    api::Json json = jsonOf<api::ServiceOrderResponseSchema>();
    json["paymentState"] = "PAID";
    json["serviceState"] = "IN_PROGRESS";
    json["coverage"] = "INSURANCE_CLAIM";
    json["assignedUserUid"] = "u7";
    json["totals"] = {{"goodsTotal", 100}, {"grandTotal", 300}, {"otherTotal", 200}};
    api::Json field = jsonOf<api::ServiceOrderFormValueResponseSchema>();
    field.erase("systemKind");
    json["formValues"] = api::Json::array({field, field, field});
    json["formValues"][1]["systemKind"] = "";
    json["formValues"][2]["systemKind"] = "IMEI";
    const ServiceOrder order = readCase(json);
    EXPECT_EQ(order.paymentState, ServiceOrderPaymentStateENUM::paid);
    EXPECT_EQ(order.serviceState, ServiceStateENUM::inProgress);
    EXPECT_EQ(order.coverage, ServiceOrderCoverageENUM::insuranceClaim);
    EXPECT_EQ(order.totals, (ServiceOrderTotals{100, 200, 300}));
    EXPECT_TRUE(order.isAssigned());
    ASSERT_EQ(order.formValues.size(), 3);
    EXPECT_EQ(order.formValues[0].systemKind, ServiceFormFieldSystemKindENUM::customField);
    EXPECT_EQ(order.formValues[1].systemKind, ServiceFormFieldSystemKindENUM::customField);
    EXPECT_EQ(order.formValues[2].systemKind, ServiceFormFieldSystemKindENUM::imei);
    json["assignedUserUid"] = "";
    EXPECT_FALSE(readCase(json).isAssigned());
}

TEST(ServiceOrderModel, EqualFromTheSameJsonAndUnequalForOneChecklistTick) {
    api::Json json = jsonOf<api::ServiceOrderResponseSchema>();
    api::Json answer = jsonOf<api::ServiceOrderChecklistAnswerSchema>();
    answer["item"] = "Screen";
    json["checklistAnswers"] = api::Json::array({answer, answer});
    EXPECT_EQ(readCase(json), readCase(json));
    EXPECT_EQ(qHash(readCase(json), 0), qHash(readCase(json), 0));
    api::Json ticked = json;
    ticked["checklistAnswers"][1]["checked"] = true;
    EXPECT_NE(readCase(json), readCase(ticked));
}

TEST(ServiceOrderSearchModel, FlagsGoOnlyWhenTrueAndUnknownStatesAreDropped) {
    ServiceOrderSearch search;
    search.serviceStates = QList{ServiceStateENUM::unknown, ServiceStateENUM::inProgress};
    search.priorities = QList{PriorityENUM::unknown};
    search.assignedUserUids = QList<QString>{QString()};
    search.storeUids = QList<QString>{};
    api::Json sent = body(search.toTeskalCore());
    EXPECT_FALSE(sent.contains("open"));
    EXPECT_FALSE(sent.contains("overdue"));
    EXPECT_EQ(sent["serviceStates"], api::Json::array({"IN_PROGRESS"}));
    EXPECT_EQ(sent["priorities"], api::Json::array());
    EXPECT_EQ(sent["coverages"], api::Json::array());
    // One empty uid asks for the unassigned cases; an empty list goes out empty.
    EXPECT_EQ(sent["assignedUserUids"], api::Json::array({""}));
    EXPECT_EQ(sent["storeUids"], api::Json::array());
    EXPECT_FALSE(sent.contains("caseStoreUids"));
    EXPECT_FALSE(sent.contains("formValueFilters"));

    search.open = true;
    search.overdue = true;
    sent = body(search.toTeskalCore());
    EXPECT_EQ(sent["open"], true);
    EXPECT_EQ(sent["overdue"], true);
}

TEST(ServiceOrderSearchModel, ReadyAtBoundsGoInUtcAndCreatedDatesAsDays) {
    ServiceOrderSearch search;
    search.fromReadyAtEstimate = at(2024, 3, 5, 0, 30, false);
    search.fromCreatedDate = at(2024, 3, 5, 0, 0, false);
    search.formValueFilters = QList{ServiceOrderFormValueFilter{"imei", "123"}};
    const api::Json sent = body(search.toTeskalCore());
    EXPECT_EQ(sent["fromReadyAtEstimate"], "2024-03-04T23:30:00.000Z");
    EXPECT_EQ(sent["fromCreatedDate"], "2024-03-05");
    EXPECT_EQ(sent["formValueFilters"], api::Json::parse(R"([{"fieldKey":"imei","value":"123"}])"));
}

TEST(ServiceOrderSearchModel, ASavedListSendsItsStoredFilterWithOnlyTheQueryAndWindowLaidOver) {
    api::ServiceOrderSearchRequestSchema stored;
    stored.query = QStringLiteral("stored");
    stored.workshopStoreUids = QList<QString>{"w1"};
    stored.serviceStates = {api::ServiceStateENUM::complete};
    stored.customerName = QStringLiteral("Kari");
    stored.toReadyAtEstimate = at(2024, 1, 1, 0, 0, true);

    ServiceOrderSearch search;
    search.savedListFilters = stored;
    search.storeUids = QList<QString>{"s1"};
    search.serviceStates = QList{ServiceStateENUM::inProgress};
    search.open = true;
    // Without a query the stored one stays.
    EXPECT_EQ(search.toTeskalCore(), stored);

    search.query = QStringLiteral("phone");
    search.fromReadyAtEstimate = at(2024, 3, 4, 1, 0, false);
    api::ServiceOrderSearchRequestSchema expected = stored;
    expected.query = QStringLiteral("phone");
    expected.fromReadyAtEstimate = at(2024, 3, 4, 0, 0, true);
    EXPECT_EQ(search.toTeskalCore(), expected);
}

TEST(ServiceOrderSearchModel, CountsKeepTheCallersOrderAndReadBackByKey) {
    ServiceOrderCountsRequest request;
    for (const char *key : {"late", "open", "mine"}) {
        ServiceOrderSearch search;
        search.overdue = QString(key) == "late";
        request.queries.append({key, search});
    }
    const api::Json sent = body(request.toTeskalCore());
    ASSERT_EQ(sent["queries"].size(), 3u);
    EXPECT_EQ(sent["queries"][0]["queryKey"], "late");
    EXPECT_EQ(sent["queries"][0]["query"]["overdue"], true);
    EXPECT_EQ(sent["queries"][2]["queryKey"], "mine");
    const ServiceOrderCounts counts = read<ServiceOrderCounts, api::ServiceOrderCountResponseListSchema>(
        api::Json::parse(R"({"results":[{"queryKey":"mine","count":2},{"queryKey":"late","count":5}]})"));
    EXPECT_EQ(counts.results, (QList<ServiceOrderCount>{{"mine", 2}, {"late", 5}}));
}

TEST(ServiceSavedListModel, CreatedListsAreNoCardsAndUnknownDirectionsStayOut) {
    ServiceSavedListCreate create{"l1", "Mine", {}, QStringLiteral("createdAt"), SortDirectionENUM::unknown,
                                  3,    true};
    api::Json sent = body(create.toTeskalCore());
    EXPECT_EQ(sent["showAsCard"], false);
    EXPECT_FALSE(sent.contains("sortDirection"));
    EXPECT_EQ(sent["savedListUid"], "l1");
    create.sortDirection = SortDirectionENUM::desc;
    EXPECT_EQ(body(create.toTeskalCore())["sortDirection"], "DESC");

    const ServiceSavedList list{"l1", "Mine", 3, "createdAt", SortDirectionENUM::asc, {}, true};
    api::ServiceOrderSearchRequestSchema filters;
    filters.query = QStringLiteral("x");
    const ServiceSavedListUpdate update = ServiceSavedListUpdate::fromSavedList(list).copyWith(
        filters, QStringLiteral("title"), SortDirectionENUM::unknown);
    EXPECT_EQ(update.name, QString("Mine"));
    EXPECT_EQ(update.position, 3);
    EXPECT_EQ(update.showAsCard, true);
    sent = body(update.toTeskalCore());
    EXPECT_EQ(sent["sortBy"], "title");
    EXPECT_EQ(sent["filters"]["query"], "x");
    EXPECT_FALSE(sent.contains("sortDirection"));
}

TEST(ServiceEventModel, ValuesNamedNullReadNoneWhileAnAbsentDecisionReadsUnknown) {
    api::Json json = jsonOf<api::ServiceEventResponseSchema>();
    json["quoteDecisionVia"] = "";
    json["paidVia"] = "";
    json["movedRole"] = "";
    json["eventType"] = "QUOTE_APPROVED";
    ServiceEvent event = read<ServiceEvent, api::ServiceEventResponseSchema>(json);
    EXPECT_EQ(event.quoteDecisionVia, ServiceQuoteDecisionViaENUM::none);
    EXPECT_EQ(event.paidVia, ServiceEventPaidViaENUM::none);
    EXPECT_EQ(event.movedRole, ServiceEventMovedRoleENUM::none);
    EXPECT_EQ(event.eventType, ServiceEventTypeENUM::quoteApproved);
    json["quoteDecisionVia"] = "PORTAL";
    EXPECT_EQ((read<ServiceEvent, api::ServiceEventResponseSchema>(json).quoteDecisionVia),
              ServiceQuoteDecisionViaENUM::portal);
    json.erase("quoteDecisionVia");
    EXPECT_EQ((read<ServiceEvent, api::ServiceEventResponseSchema>(json).quoteDecisionVia),
              ServiceQuoteDecisionViaENUM::unknown);
}

TEST(ServiceEventModel, ANewEventSendsOnlyWritableKindsKnownChannelsAndATrueNotice) {
    ServiceEventCreate create{"e1",  std::nullopt, ServiceEventTypeENUM::note, {MessageTypeENUM::unknown},
                              false, "Hello",      VisibilityENUM::public_};
    EXPECT_FALSE(create.toTeskalCore().notifications.has_value());
    api::Json sent = body(create.toTeskalCore());
    EXPECT_FALSE(sent.contains("notifyAssignee"));
    EXPECT_EQ(sent["eventType"], "NOTE");

    create.notifications = {MessageTypeENUM::sms, MessageTypeENUM::unknown, MessageTypeENUM::email};
    create.notifyAssignee = true;
    create.eventType = ServiceEventTypeENUM::assigned;
    create.serviceStatusUid = QStringLiteral("st2");
    sent = body(create.toTeskalCore());
    EXPECT_EQ(sent["notifications"], api::Json::array({"SMS", "EMAIL"}));
    EXPECT_EQ(sent["notifyAssignee"], true);
    EXPECT_EQ(sent["serviceStatusUid"], "st2");
    EXPECT_FALSE(sent.contains("eventType"));
    for (const auto &[type, wire] : {std::pair{ServiceEventTypeENUM::statusChanged, "STATUS_CHANGED"},
                                     {ServiceEventTypeENUM::diagnosis, "DIAGNOSIS"},
                                     {ServiceEventTypeENUM::resolution, "RESOLUTION"},
                                     {ServiceEventTypeENUM::storeMessage, "STORE_MESSAGE"}}) {
        create.eventType = type;
        EXPECT_EQ(body(create.toTeskalCore())["eventType"], wire);
    }
}

TEST(ServiceEventModel, MarkedReadChangesOnlyTheReadTime) {
    ServiceUserNotification entry{"n1",
                                  ServiceUserNotificationTypeENUM::overdue,
                                  "so1",
                                  "",
                                  "",
                                  "Late",
                                  "Body",
                                  std::nullopt,
                                  at(2024, 3, 1, 8, 0, true)};
    const ServiceUserNotification marked = entry.markedRead(at(2024, 3, 2, 9, 0, true));
    EXPECT_EQ(marked.readAt, at(2024, 3, 2, 9, 0, true));
    entry.readAt = marked.readAt;
    EXPECT_EQ(marked, entry);
}

TEST(ServiceOrderRequests, ANewCaseLeavesOutPriorityAndEmptyJobTypesAndSendsTheEstimateInUtc) {
    ServiceOrderCreate create;
    create.title = QStringLiteral("Cracked screen");
    create.priority = PriorityENUM::highest;
    create.rmaOrderItemUid = QStringLiteral("r1");
    create.readyAtEstimate = at(2024, 6, 1, 12, 0, false);
    create.coverage = ServiceOrderCoverageENUM::payable;
    const ServiceOrderCreate keyed = create.copyWith(QStringLiteral("key-1"));
    EXPECT_EQ(keyed.title, create.title);
    api::Json sent = body(keyed.toTeskalCore());
    EXPECT_EQ(sent["serviceOrderUid"], "key-1");
    EXPECT_EQ(sent["readyAtEstimate"], "2024-06-01T10:00:00.000Z");
    EXPECT_EQ(sent["coverage"], "PAYABLE");
    for (const char *key : {"priority", "serviceStatusUid", "assignedUserUid", "rmaOrderItemUid",
                            "serviceJobTypeUids", "locationLabel", "readyAtNeeded"})
        EXPECT_FALSE(sent.contains(key)) << key;
    create.serviceJobTypeUids = {"j1", "j2"};
    EXPECT_EQ(body(create.toTeskalCore())["serviceJobTypeUids"], api::Json::array({"j1", "j2"}));
}

TEST(ServiceOrderRequests, UpdateEstimateHasThreeStates) {
    ServiceOrderUpdate update;
    EXPECT_FALSE(update.clearsReadyAtEstimate());
    EXPECT_FALSE(update.toTeskalCore().readyAtEstimate.has_value());
    update.readyAtEstimate = Wrapped<DateTime>{at(2024, 6, 1, 12, 0, false)};
    EXPECT_FALSE(update.clearsReadyAtEstimate());
    EXPECT_EQ(update.toTeskalCore().readyAtEstimate, at(2024, 6, 1, 10, 0, true));
    update.readyAtEstimate = Wrapped<DateTime>{};
    EXPECT_TRUE(update.clearsReadyAtEstimate());
    EXPECT_FALSE(update.toTeskalCore().readyAtEstimate.has_value());
}

TEST(ServiceOrderRequests, ANewLineIsOnePieceAndASkippedChecklistHasNoResults) {
    ServiceOrderItemCreate line{"i1", "p1", 300};
    EXPECT_EQ(body(line.toTeskalCore()),
              api::Json::parse(R"({"productUid":"p1","serviceOrderItemUid":"i1","quantity":100})"));

    ServiceOrderChecklistSubmitRequest submit{
        "e1", "j1", ServiceChecklistOutcomeENUM::skipped, {{"Screen", true}}, "n"};
    api::Json sent = body(submit.toTeskalCore());
    EXPECT_EQ(sent["outcome"], "SKIPPED");
    EXPECT_FALSE(sent.contains("results"));
    submit.outcome = ServiceChecklistOutcomeENUM::completed;
    sent = body(submit.toTeskalCore());
    EXPECT_EQ(sent["outcome"], "COMPLETED");
    EXPECT_EQ(sent["results"], api::Json::parse(R"([{"item":"Screen","checked":true}])"));
    submit.outcome = ServiceChecklistOutcomeENUM::unknown;
    EXPECT_FALSE(body(submit.toTeskalCore()).contains("outcome"));
}

TEST(ServiceWorkshopModels, BatchLimitsBelowTwoReadAsNone) {
    const std::pair<std::optional<int>, std::optional<qint64>> cases[] = {{std::nullopt, std::nullopt},
                                                                          {-1, std::nullopt},
                                                                          {0, std::nullopt},
                                                                          {1, std::nullopt},
                                                                          {2, 2},
                                                                          {10, 10}};
    for (const auto &[sent, kept] : cases) {
        api::Json json = jsonOf<api::ServiceTypeResponseSchema>();
        if (sent)
            json["maxIntakeUnits"] = *sent;
        else
            json.erase("maxIntakeUnits");
        EXPECT_EQ((read<ServiceType, api::ServiceTypeResponseSchema>(json).maxIntakeUnits), kept);
    }
}

TEST(ServiceWorkshopModels, StatusColourDeprecationRulesAndTurnaround) {
    api::Json json = jsonOf<api::ServiceStatusResponseSchema>();
    json.erase("deprecated");
    json["color"] = " #FF0000 ";
    ServiceStatus status = read<ServiceStatus, api::ServiceStatusResponseSchema>(json);
    EXPECT_FALSE(status.deprecated);
    EXPECT_EQ(status.displayColor(), QColor(255, 0, 0));
    status.color = QStringLiteral("red");
    EXPECT_EQ(status.displayColor(), std::nullopt);

    api::Json rule = jsonOf<api::ServiceStatusRuleResponseSchema>();
    rule.erase("attachDocumentType");
    EXPECT_EQ((read<ServiceStatusRule, api::ServiceStatusRuleResponseSchema>(rule).attachDocumentType),
              std::nullopt);
    rule["attachDocumentType"] = "DAMAGE_REPORT";
    EXPECT_EQ((read<ServiceStatusRule, api::ServiceStatusRuleResponseSchema>(rule).attachDocumentType),
              ServiceOrderDocumentTypeENUM::damageReport);

    api::Json turnaround = jsonOf<api::ServiceTypeTurnaroundResponseSchema>();
    turnaround.erase("readyAtEstimate");
    turnaround["resolution"] = "TENANT";
    const ServiceTypeTurnaround got =
        read<ServiceTypeTurnaround, api::ServiceTypeTurnaroundResponseSchema>(turnaround);
    EXPECT_EQ(got.readyAtEstimate, std::nullopt);
    EXPECT_EQ(got.resolution, ServiceTurnaroundResolutionENUM::tenant);
}

TEST(SerialTimelineModel, ReferencesArePresentExactlyWhenSentAndUnknownKindsKeepTheRest) {
    api::Json json = api::Json::parse(R"({"occurredAt":"2024-03-01T10:00:00Z","kind":"SOLD","title":"Sold",
        "store":{"storeUid":"s1","name":"Oslo"},"salesOrder":{"orderUid":"o1","orderNumber":"1001"},
        "product":{"productUid":"p1","name":"Phone","sku":"P1"}})");
    SerialTimelineEntry entry = read<SerialTimelineEntry, api::SerialTimelineEntrySchema>(json);
    EXPECT_EQ(entry.kind, SerialTimelineEntryKindENUM::sold);
    EXPECT_EQ(entry.salesOrder, (SerialTimelineSalesOrder{"o1", "1001"}));
    EXPECT_EQ(entry.product, (SerialTimelineProduct{"p1", "Phone", "P1"}));
    EXPECT_FALSE(entry.serviceOrder || entry.receivement || entry.rmaOrder || entry.stocktaking);

    json["kind"] = "TELEPORTED";
    json.erase("product");
    entry = read<SerialTimelineEntry, api::SerialTimelineEntrySchema>(json);
    EXPECT_EQ(entry.kind, SerialTimelineEntryKindENUM::unknown);
    EXPECT_EQ(entry.title, "Sold");
    EXPECT_EQ(entry.store, (StoreRef{"s1", "Oslo"}));
    EXPECT_EQ(entry.product, std::nullopt);
    EXPECT_TRUE(entry.salesOrder.has_value());
}

TEST(ServiceOrderLinkModel, RelationsByNameAndUnknownOtherwise) {
    api::Json json = jsonOf<api::ServiceOrderLinkSchema>();
    json["relation"] = "SOLD_ITEM";
    EXPECT_EQ((read<ServiceOrderLink, api::ServiceOrderLinkSchema>(json).relation),
              ServiceOrderLinkRelationENUM::soldItem);
    json["relation"] = "LENT";
    EXPECT_EQ((read<ServiceOrderLink, api::ServiceOrderLinkSchema>(json).relation),
              ServiceOrderLinkRelationENUM::unknown);
}

} // namespace
