// ServiceEvent: one entry of a case's timeline, with the messages sent for it
// (ServiceEventNotification) and a completed checklist's lines (ServiceEventChecklistResult);
// the new event and the change to one (ServiceEventCreate, ServiceEventUpdate); what adding an
// event gives back (ServiceEventCreateResponse); and the user's service inbox entry
// (ServiceUserNotification).
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/enums/service_enums.h"
#include "data/models/model_value.h"
#include "data/models/service/service_order.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceEventChecklistResultSchema;
struct ServiceEventCreateRequestSchema;
struct ServiceEventListResponse;
struct ServiceEventNotificationResponseSchema;
struct ServiceEventResponseSchema;
struct ServiceEventUpdateRequestSchema;
struct ServiceUserNotificationListResponse;
struct ServiceUserNotificationResponseSchema;
} // namespace api

struct ServiceOrderEventCreateResult;

// An SMS or e-mail sent for an event.
struct ServiceEventNotification {
    QString notificationUid;
    MessageTypeENUM type = MessageTypeENUM::unknown;
    NotificationStateENUM state = NotificationStateENUM::unknown;
    // The phone number or address.
    QString recipient;

    static ServiceEventNotification fromTeskalCore(const api::ServiceEventNotificationResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(notificationUid, type, state, recipient); }
    bool operator==(const ServiceEventNotification &) const = default;
    template <std::same_as<ServiceEventNotification> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceEventChecklistResult {
    // The checklist line.
    QString item;
    bool checked = false;

    static ServiceEventChecklistResult fromTeskalCore(const api::ServiceEventChecklistResultSchema &schema);
    api::ServiceEventChecklistResultSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(item, checked); }
    bool operator==(const ServiceEventChecklistResult &) const = default;
    template <std::same_as<ServiceEventChecklistResult> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceEvent {
    QString serviceEventUid;
    QString serviceOrderUid;
    QString storeUid;
    // The status a status change set; empty otherwise.
    QString serviceStatusUid;
    QString tenantUserUid;
    QString tenantUserDisplayName;
    // The user behind a shared screen account, when the event came from one.
    QString screenAccountTenantUserUid;
    QString note;
    VisibilityENUM visibility = VisibilityENUM::unknown;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    // The text was changed after it was written.
    bool edited = false;
    QList<ServiceEventNotification> notifications;
    ServiceEventTypeENUM eventType = ServiceEventTypeENUM::unknown;
    QList<ServiceEventChecklistResult> checklistResults;
    std::optional<qint64> quoteAmount;
    // none for the backend's value named null; unknown when the answer has none at all.
    ServiceQuoteDecisionViaENUM quoteDecisionVia = ServiceQuoteDecisionViaENUM::unknown;
    std::optional<qint64> paidAmount;
    ServiceEventPaidViaENUM paidVia = ServiceEventPaidViaENUM::unknown;
    QString serviceJobTypeUid;
    // Which of the case's stores a move changed.
    ServiceEventMovedRoleENUM movedRole = ServiceEventMovedRoleENUM::unknown;
    QString movedFromStoreUid;
    QString movedToStoreUid;
    QString serviceShipmentUid;

    static ServiceEvent fromTeskalCore(const api::ServiceEventResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceEventUid, serviceOrderUid, storeUid, serviceStatusUid, tenantUserUid,
                        tenantUserDisplayName, screenAccountTenantUserUid, note, visibility, createdAt,
                        createdBy, lastModifiedAt, lastModifiedBy, edited, notifications, eventType,
                        checklistResults, quoteAmount, quoteDecisionVia, paidAmount, paidVia,
                        serviceJobTypeUid, movedRole, movedFromStoreUid, movedToStoreUid, serviceShipmentUid);
    }
    bool operator==(const ServiceEvent &) const = default;
    template <std::same_as<ServiceEvent> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceEventListResponse : BaseListResponse<ServiceEvent> {
    static ServiceEventListResponse fromTeskalCore(const api::ServiceEventListResponse &schema);
};

// A new event as the user writes it.
struct ServiceEventCreate {
    // Chosen by the client (the write's idempotency key), so a resent request names the same event.
    QString serviceEventUid;
    // The new status, for a status change.
    std::optional<QString> serviceStatusUid;
    // Only the kinds a user may write go out; any other kind is left out.
    ServiceEventTypeENUM eventType = ServiceEventTypeENUM::unknown;
    // The channels on which the customer is told.
    QList<MessageTypeENUM> notifications;
    bool notifyAssignee = false;
    QString note;
    VisibilityENUM visibility = VisibilityENUM::unknown;

    api::ServiceEventCreateRequestSchema toTeskalCore() const;

    bool operator==(const ServiceEventCreate &) const = default;
};

// What a user may change on an event.
struct ServiceEventUpdate {
    QString note;
    VisibilityENUM visibility = VisibilityENUM::unknown;

    api::ServiceEventUpdateRequestSchema toTeskalCore() const;

    bool operator==(const ServiceEventUpdate &) const = default;
};

// The backend answers a new event with the event or with the whole changed case.
struct ServiceEventCreateResponse {
    std::optional<ServiceEvent> event;
    std::optional<ServiceOrder> serviceOrder;

    static ServiceEventCreateResponse fromTeskalCore(const ServiceOrderEventCreateResult &result);

    template <int = 0> auto fields() const { return std::tie(event, serviceOrder); }
    bool operator==(const ServiceEventCreateResponse &) const = default;
    template <std::same_as<ServiceEventCreateResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// One entry of the user's service inbox.
struct ServiceUserNotification {
    QString serviceUserNotificationUid;
    ServiceUserNotificationTypeENUM type = ServiceUserNotificationTypeENUM::unknown;
    // What the entry points at; empty when nothing.
    QString serviceOrderUid;
    QString serviceEventUid;
    QString serviceShipmentUid;
    QString title;
    QString body;
    // Absent while unread.
    std::optional<DateTime> readAt;
    DateTime createdAt;

    static ServiceUserNotification fromTeskalCore(const api::ServiceUserNotificationResponseSchema &schema);
    // The entry shown as read at once, before the backend confirms.
    ServiceUserNotification markedRead(const DateTime &readAt) const;

    template <int = 0> auto fields() const {
        return std::tie(serviceUserNotificationUid, type, serviceOrderUid, serviceEventUid,
                        serviceShipmentUid, title, body, readAt, createdAt);
    }
    bool operator==(const ServiceUserNotification &) const = default;
    template <std::same_as<ServiceUserNotification> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceUserNotificationListResponse : BaseListResponse<ServiceUserNotification> {
    static ServiceUserNotificationListResponse
    fromTeskalCore(const api::ServiceUserNotificationListResponse &schema);
};

} // namespace palvik
