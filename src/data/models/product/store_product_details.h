// StoreProductDetails: one store's own figures for a product (price, cost, gross profit, stock
// and its warehouses, subsidies), with the records of one warehouse and one subsidy amount.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct StoreProductDetailsSchema;
struct StoreProductSOADetailsSchema;
struct StoreProductWarehouseStockDetailsSchema;
} // namespace api

// The product's stock in one warehouse of the store; named after the backend record it copies.
struct StoreProductWarehouseStockDetailsSchema {
    qint64 grossProfitAmount = 0;
    qint64 grossProfitPercentage = 0;
    qint64 costPrice = 0;
    qint64 quantityReserved = 0;
    qint64 quantityStock = 0;
    QString storeUid;
    QString storeName;
    QString warehouseUid;
    QString warehouseName;
    QString locationLabel;

    static StoreProductWarehouseStockDetailsSchema
    fromTeskalCore(const api::StoreProductWarehouseStockDetailsSchema &schema);

    bool hasLocationLabel() const { return !locationLabel.isEmpty(); }

    template <int = 0> auto fields() const {
        return std::tie(grossProfitAmount, grossProfitPercentage, costPrice, quantityReserved, quantityStock,
                        storeUid, storeName, warehouseUid, warehouseName, locationLabel);
    }
    bool operator==(const StoreProductWarehouseStockDetailsSchema &) const = default;
    template <std::same_as<StoreProductWarehouseStockDetailsSchema> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// One subsidy (SOA) amount of the product in the store.
struct StoreProductSOADetailsSchema {
    QString soaUid;
    QString soaName;
    qint64 amount = 0;
    DateTime fromDateTime;
    DateTime toDateTime;
    QString soaAmountUid;

    static StoreProductSOADetailsSchema fromTeskalCore(const api::StoreProductSOADetailsSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(soaUid, soaName, amount, fromDateTime, toDateTime, soaAmountUid);
    }
    bool operator==(const StoreProductSOADetailsSchema &) const = default;
    template <std::same_as<StoreProductSOADetailsSchema> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StoreProductDetails {
    qint64 grossProfitAmount = 0;
    qint64 grossProfitPercentage = 0;
    qint64 costPrice = 0;
    qint64 price = 0;
    qint64 quantityReserved = 0;
    qint64 quantityStock = 0;
    qint64 quantityOrdered = 0;
    qint64 campaignPrice = 0;
    QString campaignName;
    QList<StoreProductWarehouseStockDetailsSchema> warehouseStockDetails;
    QList<StoreProductSOADetailsSchema> soaAmounts;

    static StoreProductDetails fromTeskalCore(const api::StoreProductDetailsSchema &schema);
    // A product without store figures: zeros, no campaign name, no warehouses, no subsidies.
    static StoreProductDetails empty() { return {}; }

    template <int = 0> auto fields() const {
        return std::tie(grossProfitAmount, grossProfitPercentage, costPrice, price, quantityReserved,
                        quantityStock, quantityOrdered, campaignPrice, campaignName, warehouseStockDetails,
                        soaAmounts);
    }
    bool operator==(const StoreProductDetails &) const = default;
    template <std::same_as<StoreProductDetails> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
