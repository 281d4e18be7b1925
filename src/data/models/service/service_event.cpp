// Service events and inbox entries as the backend gives them, and the event writes.
#include "data/models/service/service_event.h"

#include "api/core_api.h"
#include "api/gen/service_event_checklist_result_schema.h"
#include "api/gen/service_event_create_request_schema.h"
#include "api/gen/service_event_list_response.h"
#include "api/gen/service_event_notification_response_schema.h"
#include "api/gen/service_event_response_schema.h"
#include "api/gen/service_event_update_request_schema.h"
#include "api/gen/service_user_notification_list_response.h"
#include "api/gen/service_user_notification_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

namespace {

// The event's answer has its own set of ways, with a value named null of its own.
ServiceQuoteDecisionViaENUM decisionViaFromApi(api::ServiceEventResponseSchemaQuoteDecisionVia via) {
    using Api = api::ServiceEventResponseSchemaQuoteDecisionVia;
    switch (via) {
    case Api::null_:
        return ServiceQuoteDecisionViaENUM::none;
    case Api::portal:
        return ServiceQuoteDecisionViaENUM::portal;
    case Api::inPerson:
        return ServiceQuoteDecisionViaENUM::inPerson;
    case Api::phone:
        return ServiceQuoteDecisionViaENUM::phone;
    case Api::written:
        return ServiceQuoteDecisionViaENUM::written;
    case Api::swaggerGeneratedUnknown:
        break;
    }
    return ServiceQuoteDecisionViaENUM::unknown;
}

// Only the kinds a user may write have a value in the request; the rest stay out of the body.
std::optional<api::ServiceEventAuthorableTypeENUM> authorableType(ServiceEventTypeENUM type) {
    using Api = api::ServiceEventAuthorableTypeENUM;
    switch (type) {
    case ServiceEventTypeENUM::statusChanged:
        return Api::statusChanged;
    case ServiceEventTypeENUM::note:
        return Api::note;
    case ServiceEventTypeENUM::diagnosis:
        return Api::diagnosis;
    case ServiceEventTypeENUM::resolution:
        return Api::resolution;
    case ServiceEventTypeENUM::storeMessage:
        return Api::storeMessage;
    default:
        return std::nullopt;
    }
}

} // namespace

ServiceEventNotification
ServiceEventNotification::fromTeskalCore(const api::ServiceEventNotificationResponseSchema &schema) {
    return {schema.notificationUid, fromApi(schema.type), fromApi(schema.state), schema.recipient};
}

ServiceEventChecklistResult
ServiceEventChecklistResult::fromTeskalCore(const api::ServiceEventChecklistResultSchema &schema) {
    return {schema.item, schema.checked};
}

api::ServiceEventChecklistResultSchema ServiceEventChecklistResult::toTeskalCore() const {
    api::ServiceEventChecklistResultSchema schema;
    schema.item = item;
    schema.checked = checked;
    return schema;
}

ServiceEvent ServiceEvent::fromTeskalCore(const api::ServiceEventResponseSchema &schema) {
    ServiceEvent event;
    event.serviceEventUid = schema.serviceEventUid;
    event.serviceOrderUid = schema.serviceOrderUid;
    event.storeUid = schema.storeUid;
    event.serviceStatusUid = schema.serviceStatusUid;
    event.tenantUserUid = schema.tenantUserUid;
    event.tenantUserDisplayName = schema.tenantUserDisplayName;
    event.screenAccountTenantUserUid = schema.screenAccountTenantUserUid;
    event.note = schema.note;
    event.visibility = fromApi(schema.visibility);
    event.createdAt = schema.createdAt;
    event.createdBy = schema.createdBy;
    event.lastModifiedAt = schema.lastModifiedAt;
    event.lastModifiedBy = schema.lastModifiedBy;
    event.edited = schema.edited;
    event.notifications = fromTeskalCoreList<ServiceEventNotification>(schema.notifications);
    event.eventType = fromApi(schema.eventType);
    event.checklistResults = fromTeskalCoreList<ServiceEventChecklistResult>(schema.checklistResults);
    event.quoteAmount = schema.quoteAmount;
    event.quoteDecisionVia = decisionViaFromApi(schema.quoteDecisionVia);
    event.paidAmount = schema.paidAmount;
    event.paidVia = fromApi(schema.paidVia);
    event.serviceJobTypeUid = schema.serviceJobTypeUid;
    event.movedRole = fromApi(schema.movedRole);
    event.movedFromStoreUid = schema.movedFromStoreUid;
    event.movedToStoreUid = schema.movedToStoreUid;
    event.serviceShipmentUid = schema.serviceShipmentUid;
    return event;
}

ServiceEventListResponse
ServiceEventListResponse::fromTeskalCore(const api::ServiceEventListResponse &schema) {
    return {{fromTeskalCoreList<ServiceEvent>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::ServiceEventCreateRequestSchema ServiceEventCreate::toTeskalCore() const {
    api::ServiceEventCreateRequestSchema schema;
    schema.serviceEventUid = serviceEventUid;
    schema.serviceStatusUid = serviceStatusUid;
    schema.eventType = authorableType(eventType);
    QList<api::MessageTypeENUM> channels;
    for (const MessageTypeENUM channel : notifications)
        if (channel != MessageTypeENUM::unknown) channels.append(toApi(channel));
    // No channel left: the key stays out rather than going out as [].
    if (!channels.isEmpty()) schema.notifications = channels;
    if (notifyAssignee) schema.notifyAssignee = true;
    schema.note = note;
    schema.visibility = toApi(visibility);
    return schema;
}

api::ServiceEventUpdateRequestSchema ServiceEventUpdate::toTeskalCore() const {
    api::ServiceEventUpdateRequestSchema schema;
    schema.note = note;
    schema.visibility = toApi(visibility);
    return schema;
}

ServiceEventCreateResponse
ServiceEventCreateResponse::fromTeskalCore(const ServiceOrderEventCreateResult &result) {
    return {fromTeskalCoreOptional<ServiceEvent>(result.event),
            fromTeskalCoreOptional<ServiceOrder>(result.serviceOrder)};
}

ServiceUserNotification
ServiceUserNotification::fromTeskalCore(const api::ServiceUserNotificationResponseSchema &schema) {
    return {schema.serviceUserNotificationUid,
            fromApi(schema.type),
            schema.serviceOrderUid,
            schema.serviceEventUid,
            schema.serviceShipmentUid,
            schema.title,
            schema.body,
            schema.readAt,
            schema.createdAt};
}

ServiceUserNotification ServiceUserNotification::markedRead(const DateTime &at) const {
    ServiceUserNotification copy = *this;
    copy.readAt = at;
    return copy;
}

ServiceUserNotificationListResponse
ServiceUserNotificationListResponse::fromTeskalCore(const api::ServiceUserNotificationListResponse &schema) {
    return {
        {fromTeskalCoreList<ServiceUserNotification>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
