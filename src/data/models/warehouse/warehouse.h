// Warehouse: a warehouse of a store; WarehouseRef: the short reference other models hold;
// WarehouseAccess: one warehouse the user may use in one role; and the pages of both.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct MyWarehouseAccessListResponse;
struct MyWarehouseAccessResponseSchema;
struct WarehouseListResponse;
struct WarehouseNameResponseSchema;
struct WarehouseResponseSchema;
} // namespace api

struct Warehouse {
    DateTime createdAt;
    QString externalId;
    DateTime lastModifiedAt;
    QString name;
    QString warehouseUid;

    // The schema's access list is not kept.
    static Warehouse fromTeskalCore(const api::WarehouseResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, externalId, lastModifiedAt, name, warehouseUid);
    }
    bool operator==(const Warehouse &) const = default;
    template <std::same_as<Warehouse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct WarehouseRef {
    QString warehouseUid;
    QString name;

    static WarehouseRef fromTeskalCore(const api::WarehouseNameResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(warehouseUid, name); }
    bool operator==(const WarehouseRef &) const = default;
    template <std::same_as<WarehouseRef> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct WarehouseAccess {
    WarehouseAccessRoleENUM role = WarehouseAccessRoleENUM::unknown;
    QString storeUid;
    QString storeName;
    QString warehouseUid;
    QString warehouseName;
    QString warehouseAccessUid;

    static WarehouseAccess fromTeskalCore(const api::MyWarehouseAccessResponseSchema &schema);

    // The warehouse belongs to the device's own store. Fails while the device information is
    // not held.
    bool isLocalWarehouse() const;

    template <int = 0> auto fields() const {
        return std::tie(role, storeUid, storeName, warehouseUid, warehouseName, warehouseAccessUid);
    }
    bool operator==(const WarehouseAccess &) const = default;
    template <std::same_as<WarehouseAccess> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct WarehouseListResponse : BaseListResponse<Warehouse> {
    static WarehouseListResponse fromTeskalCore(const api::WarehouseListResponse &schema);
};

struct WarehouseAccessListResponse : BaseListResponse<WarehouseAccess> {
    static WarehouseAccessListResponse fromTeskalCore(const api::MyWarehouseAccessListResponse &schema);
};

} // namespace palvik
