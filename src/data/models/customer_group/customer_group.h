// CustomerGroup: a customer group of the tenant, and the page of groups; with the requests that
// create and rename a group and change its members.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct CustomerGroupCreateRequest;
struct CustomerGroupCustomersUpdateRequest;
struct CustomerGroupListResponse;
struct CustomerGroupResponseSchema;
struct CustomerGroupUpdateRequest;
} // namespace api

struct CustomerGroup {
    QString customerGroupUid;
    QString name;
    QString createdBy;
    DateTime createdAt;
    QString lastModifiedBy;
    DateTime lastModifiedAt;

    static CustomerGroup fromTeskalCore(const api::CustomerGroupResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(customerGroupUid, name, createdBy, createdAt, lastModifiedBy, lastModifiedAt);
    }
    bool operator==(const CustomerGroup &) const = default;
    template <std::same_as<CustomerGroup> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CustomerGroupListResponse : BaseListResponse<CustomerGroup> {
    static CustomerGroupListResponse fromTeskalCore(const api::CustomerGroupListResponse &schema);
};

struct CustomerGroupCreate {
    QString name;

    api::CustomerGroupCreateRequest toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(name); }
    bool operator==(const CustomerGroupCreate &) const = default;
    template <std::same_as<CustomerGroupCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Renames a group.
struct CustomerGroupUpdate {
    QString name;

    api::CustomerGroupUpdateRequest toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(name); }
    bool operator==(const CustomerGroupUpdate &) const = default;
    template <std::same_as<CustomerGroupUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Adds and removes members in one call.
struct CustomerGroupCustomersUpdate {
    QList<QString> addCustomerUids;
    QList<QString> removeCustomerUids;

    api::CustomerGroupCustomersUpdateRequest toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(addCustomerUids, removeCustomerUids); }
    bool operator==(const CustomerGroupCustomersUpdate &) const = default;
    template <std::same_as<CustomerGroupCustomersUpdate> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
