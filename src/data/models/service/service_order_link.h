// ServiceOrderLink: a service case as a sales order lists it; ServiceOrderLinkListResponse is
// one page of them.
#pragma once

#include "core/app_paging.h"
#include "data/models/enums/service_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ServiceOrderLinkListResponse;
struct ServiceOrderLinkSchema;
} // namespace api

struct ServiceOrderLink {
    QString serviceOrderUid;
    QString storeUid;
    QString createdFromStoreUid;
    QString serviceNumber;
    QString title;
    ServiceStateENUM serviceState = ServiceStateENUM::unknown;
    QString serviceStatusUid;
    QString serviceStatusName;
    // As the backend writes it.
    QString serviceStatusColor;
    // Billed on the order, or the serviced item was sold on it.
    ServiceOrderLinkRelationENUM relation = ServiceOrderLinkRelationENUM::unknown;

    static ServiceOrderLink fromTeskalCore(const api::ServiceOrderLinkSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceOrderUid, storeUid, createdFromStoreUid, serviceNumber, title, serviceState,
                        serviceStatusUid, serviceStatusName, serviceStatusColor, relation);
    }
    bool operator==(const ServiceOrderLink &) const = default;
    template <std::same_as<ServiceOrderLink> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceOrderLinkListResponse : BaseListResponse<ServiceOrderLink> {
    static ServiceOrderLinkListResponse fromTeskalCore(const api::ServiceOrderLinkListResponse &schema);
};

} // namespace palvik
