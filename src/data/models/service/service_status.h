// ServiceStatus: a status a case can have, with its state and colour; ServiceStatusRule: a
// message sent when a case enters a status; and their pages.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/enums/service_enums.h"
#include "data/models/model_value.h"

#include <QColor>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceStatusListResponse;
struct ServiceStatusResponseSchema;
struct ServiceStatusRuleListResponse;
struct ServiceStatusRuleResponseSchema;
} // namespace api

struct ServiceStatus {
    QString serviceStatusUid;
    QString name;
    // The state the status stands for.
    ServiceStateENUM state = ServiceStateENUM::unknown;
    bool deprecated = false;
    // As the backend writes it.
    QString color;
    // The name customers see.
    QString customerVisibleLabel;

    static ServiceStatus fromTeskalCore(const api::ServiceStatusResponseSchema &schema);

    // The colour that color names ("#" and six hex digits, blanks around ignored); nothing for
    // any other text.
    std::optional<QColor> displayColor() const;

    template <int = 0> auto fields() const {
        return std::tie(serviceStatusUid, name, state, deprecated, color, customerVisibleLabel);
    }
    bool operator==(const ServiceStatus &) const = default;
    template <std::same_as<ServiceStatus> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceStatusListResponse : BaseListResponse<ServiceStatus> {
    static ServiceStatusListResponse fromTeskalCore(const api::ServiceStatusListResponse &schema);
};

struct ServiceStatusRule {
    QString serviceStatusRuleUid;
    QString tenantUid;
    QString serviceStatusUid;
    MessageTypeENUM messageType = MessageTypeENUM::unknown;
    // The message template.
    QString templateType;
    // Absent when no document goes with the message.
    std::optional<ServiceOrderDocumentTypeENUM> attachDocumentType;
    bool active = false;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;

    static ServiceStatusRule fromTeskalCore(const api::ServiceStatusRuleResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceStatusRuleUid, tenantUid, serviceStatusUid, messageType, templateType,
                        attachDocumentType, active, createdAt, createdBy, lastModifiedAt, lastModifiedBy);
    }
    bool operator==(const ServiceStatusRule &) const = default;
    template <std::same_as<ServiceStatusRule> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceStatusRuleListResponse : BaseListResponse<ServiceStatusRule> {
    static ServiceStatusRuleListResponse fromTeskalCore(const api::ServiceStatusRuleListResponse &schema);
};

} // namespace palvik
