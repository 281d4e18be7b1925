// The intake forms of the service workshop: a form (ServiceForm) places form fields
// (ServiceFormPlacement, optionally shown under a ServiceFormPlacementCondition); the fields as
// the tenant defines them (ServiceFormField); the form that applies to a new case
// (ServiceFormResolved); and their pages.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/service_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceFormFieldListResponse;
struct ServiceFormFieldResponseSchema;
struct ServiceFormListResponse;
struct ServiceFormPlacementConditionSchema;
struct ServiceFormPlacementResponseSchema;
struct ServiceFormResolvedResponseSchema;
struct ServiceFormResponseSchema;
} // namespace api

// A placement is shown only while the field named here has this answer.
struct ServiceFormPlacementCondition {
    QString serviceFormFieldUid;
    QString equals;

    static ServiceFormPlacementCondition
    fromTeskalCore(const api::ServiceFormPlacementConditionSchema &schema);

    template <int = 0> auto fields() const { return std::tie(serviceFormFieldUid, equals); }
    bool operator==(const ServiceFormPlacementCondition &) const = default;
    template <std::same_as<ServiceFormPlacementCondition> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceFormPlacement {
    QString serviceFormFieldUid;
    qint64 position = 0;
    bool required = false;
    // Absent: always shown.
    std::optional<ServiceFormPlacementCondition> visibleWhen;
    QString fieldKey;
    QString label;
    ServiceFormFieldTypeENUM fieldType = ServiceFormFieldTypeENUM::unknown;
    // customField for an ordinary question, also when the backend sends no kind.
    ServiceFormFieldSystemKindENUM systemKind = ServiceFormFieldSystemKindENUM::customField;
    bool sensitive = false;
    QList<QString> selectOptions;
    // Interpreted by the intake.
    QString validation;
    QString note;

    static ServiceFormPlacement fromTeskalCore(const api::ServiceFormPlacementResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceFormFieldUid, position, required, visibleWhen, fieldKey, label, fieldType,
                        systemKind, sensitive, selectOptions, validation, note);
    }
    bool operator==(const ServiceFormPlacement &) const = default;
    template <std::same_as<ServiceFormPlacement> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceForm {
    QString serviceFormUid;
    QString storeUid;
    QString serviceTypeUid;
    QString name;
    bool archived = false;
    // In the backend's order.
    QList<ServiceFormPlacement> placements;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;

    static ServiceForm fromTeskalCore(const api::ServiceFormResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceFormUid, storeUid, serviceTypeUid, name, archived, placements, createdAt,
                        createdBy, lastModifiedAt, lastModifiedBy);
    }
    bool operator==(const ServiceForm &) const = default;
    template <std::same_as<ServiceForm> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceFormListResponse : BaseListResponse<ServiceForm> {
    static ServiceFormListResponse fromTeskalCore(const api::ServiceFormListResponse &schema);
};

struct ServiceFormField {
    QString serviceFormFieldUid;
    QString fieldKey;
    QString label;
    ServiceFormFieldTypeENUM fieldType = ServiceFormFieldTypeENUM::unknown;
    ServiceFormFieldSystemKindENUM systemKind = ServiceFormFieldSystemKindENUM::customField;
    bool sensitive = false;
    QList<QString> selectOptions;
    bool archived = false;

    static ServiceFormField fromTeskalCore(const api::ServiceFormFieldResponseSchema &schema);

    // Whether the service order lists offer this field's answers as a filter: only fields with
    // answers to choose from, never a sensitive one, and not the product or priority kinds,
    // which have filters of their own.
    bool isAnswerFilterable() const;

    template <int = 0> auto fields() const {
        return std::tie(serviceFormFieldUid, fieldKey, label, fieldType, systemKind, sensitive, selectOptions,
                        archived);
    }
    bool operator==(const ServiceFormField &) const = default;
    template <std::same_as<ServiceFormField> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceFormFieldListResponse : BaseListResponse<ServiceFormField> {
    static ServiceFormFieldListResponse fromTeskalCore(const api::ServiceFormFieldListResponse &schema);
};

// The intake form of a service type at a store, with where it was found.
struct ServiceFormResolved {
    ServiceForm form;
    ServiceFormResolutionENUM resolution = ServiceFormResolutionENUM::unknown;

    static ServiceFormResolved fromTeskalCore(const api::ServiceFormResolvedResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(form, resolution); }
    bool operator==(const ServiceFormResolved &) const = default;
    template <std::same_as<ServiceFormResolved> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
