// DeliveryProvider: a carrier of the tenant; DeliveryProviderMethod: one of its delivery methods
// with its identifiers in outside systems (DeliveryProviderMethodMapping) and its warehouses
// (DeliveryProviderMethodWarehouse); DeliveryProviderWithMethod: a method with its provider, as
// the delivery method choices offer them; and the lists of each.
#pragma once

#include "core/app_paging.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct DeliveryProviderListResponse;
struct DeliveryProviderMethodListResponse;
struct DeliveryProviderMethodMappingResponseSchema;
struct DeliveryProviderMethodResponseSchema;
struct DeliveryProviderMethodWarehouseSchema;
struct DeliveryProviderResponseSchema;
} // namespace api

struct DeliveryProvider {
    QString name;
    QString externalId;
    QString deliveryProviderUid;

    static DeliveryProvider fromTeskalCore(const api::DeliveryProviderResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(name, externalId, deliveryProviderUid); }
    bool operator==(const DeliveryProvider &) const = default;
    template <std::same_as<DeliveryProvider> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeliveryProviderMethodMapping {
    QString deliveryProviderMethodMappingUid;
    ExternalSystemCodeENUM systemCode = ExternalSystemCodeENUM::unknown;
    QString externalId;

    static DeliveryProviderMethodMapping fromTeskalCore(const api::DeliveryProviderMethodMappingResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(deliveryProviderMethodMappingUid, systemCode, externalId);
    }
    bool operator==(const DeliveryProviderMethodMapping &) const = default;
    template <std::same_as<DeliveryProviderMethodMapping> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeliveryProviderMethodWarehouse {
    QString storeUid;
    QString storeName;
    QString warehouseUid;
    QString warehouseName;

    static DeliveryProviderMethodWarehouse fromTeskalCore(const api::DeliveryProviderMethodWarehouseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(storeUid, storeName, warehouseUid, warehouseName);
    }
    bool operator==(const DeliveryProviderMethodWarehouse &) const = default;
    template <std::same_as<DeliveryProviderMethodWarehouse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeliveryProviderMethod {
    QString name;
    // The method's identifier at the carrier.
    QString externalId;
    QString deliveryProviderMethodUid;
    // The product sold as freight for this method.
    QString freightProductUid;
    QList<DeliveryProviderMethodMapping> externalSystemMappings;
    bool dynamicOptions = false;
    // The lines of one delivery may come from several warehouses.
    bool allowMultipleWarehouses = false;
    QList<DeliveryProviderMethodWarehouse> warehouses;

    static DeliveryProviderMethod fromTeskalCore(const api::DeliveryProviderMethodResponseSchema &schema);

    // Order handling treats the deliveries of such methods as Profrakt deliveries.
    bool isProfrakt() const;

    template <int = 0> auto fields() const {
        return std::tie(name, externalId, deliveryProviderMethodUid, freightProductUid, externalSystemMappings,
                        dynamicOptions, allowMultipleWarehouses, warehouses);
    }
    bool operator==(const DeliveryProviderMethod &) const = default;
    template <std::same_as<DeliveryProviderMethod> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Built by the delivery repository, never read from one answer.
struct DeliveryProviderWithMethod {
    DeliveryProvider provider;
    DeliveryProviderMethod method;

    // "provider - method".
    QString label() const { return provider.name + QStringLiteral(" - ") + method.name; }

    template <int = 0> auto fields() const { return std::tie(provider, method); }
    bool operator==(const DeliveryProviderWithMethod &) const = default;
    template <std::same_as<DeliveryProviderWithMethod> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeliveryProviderListResponse : BaseListResponse<DeliveryProvider> {
    static DeliveryProviderListResponse fromTeskalCore(const api::DeliveryProviderListResponse &schema);
};

struct DeliveryProviderMethodListResponse : BaseListResponse<DeliveryProviderMethod> {
    static DeliveryProviderMethodListResponse fromTeskalCore(const api::DeliveryProviderMethodListResponse &schema);
};

struct DeliveryProviderWithMethodListResponse : BaseListResponse<DeliveryProviderWithMethod> {};

} // namespace palvik
