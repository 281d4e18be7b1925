// ServiceType: a kind of service the workshop offers; ServiceTypeTurnaround: its expected
// turnaround at a store; ServiceJobType: a job of a type with its checklist and suggested
// products (ServiceJobTypeSuggestedProduct); and their pages.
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
struct ServiceJobTypeListResponse;
struct ServiceJobTypeResponseSchema;
struct ServiceJobTypeSuggestedProductResponseSchema;
struct ServiceTypeListResponse;
struct ServiceTypeResponseSchema;
struct ServiceTypeTurnaroundResponseSchema;
} // namespace api

struct ServiceType {
    QString serviceTypeUid;
    QString name;
    bool deprecated = false;
    // Terms added to the tenant's for this type.
    QString additionalTermsText;
    std::optional<qint64> estimatedBusinessDays;
    std::optional<qint64> dueWarningCount;
    // The most units one intake may register; absent when there is no limit above one.
    std::optional<qint64> maxIntakeUnits;
    std::optional<QString> iconKey;

    static ServiceType fromTeskalCore(const api::ServiceTypeResponseSchema &schema);

    // The icon's code point for iconKey, the default one for an unknown or absent key.
    char32_t iconData() const;

    template <int = 0> auto fields() const {
        return std::tie(serviceTypeUid, name, deprecated, additionalTermsText, estimatedBusinessDays,
                        dueWarningCount, maxIntakeUnits, iconKey);
    }
    bool operator==(const ServiceType &) const = default;
    template <std::same_as<ServiceType> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceTypeListResponse : BaseListResponse<ServiceType> {
    static ServiceTypeListResponse fromTeskalCore(const api::ServiceTypeListResponse &schema);
};

struct ServiceTypeTurnaround {
    QString storeUid;
    QString serviceTypeUid;
    std::optional<qint64> estimatedBusinessDays;
    // The backend's estimate for a case registered now.
    std::optional<DateTime> readyAtEstimate;
    // Whether the store's or the tenant's figures apply.
    ServiceTurnaroundResolutionENUM resolution = ServiceTurnaroundResolutionENUM::unknown;

    static ServiceTypeTurnaround fromTeskalCore(const api::ServiceTypeTurnaroundResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(storeUid, serviceTypeUid, estimatedBusinessDays, readyAtEstimate, resolution);
    }
    bool operator==(const ServiceTypeTurnaround &) const = default;
    template <std::same_as<ServiceTypeTurnaround> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceJobTypeSuggestedProduct {
    QString productUid;
    QString note;

    static ServiceJobTypeSuggestedProduct
    fromTeskalCore(const api::ServiceJobTypeSuggestedProductResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(productUid, note); }
    bool operator==(const ServiceJobTypeSuggestedProduct &) const = default;
    template <std::same_as<ServiceJobTypeSuggestedProduct> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceJobType {
    QString serviceJobTypeUid;
    QString serviceTypeUid;
    QString name;
    // The checklist's lines, in order.
    QList<QString> checklistItems;
    QList<ServiceJobTypeSuggestedProduct> suggestedProducts;
    bool deprecated = false;

    static ServiceJobType fromTeskalCore(const api::ServiceJobTypeResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceJobTypeUid, serviceTypeUid, name, checklistItems, suggestedProducts,
                        deprecated);
    }
    bool operator==(const ServiceJobType &) const = default;
    template <std::same_as<ServiceJobType> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceJobTypeListResponse : BaseListResponse<ServiceJobType> {
    static ServiceJobTypeListResponse fromTeskalCore(const api::ServiceJobTypeListResponse &schema);
};

} // namespace palvik
