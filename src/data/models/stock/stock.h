// The stock of products: one product in one warehouse (Stock), one product over the asked-for
// locations (ProductSearchStockDetails with its WarehouseStockDetails rows), the serial-numbered
// units in a warehouse (StockDetail), the requests that read, set, adjust and move stock, and
// the pages of them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct AdjustStockRequestSchema;
struct MoveStockRequestSchema;
struct NullableStockResponseSchema;
struct ProductSearchStockDetailsSchema;
struct ProductSearchStockRequestSchema;
struct ProductSearchStockResponse;
struct StockDetailListResponse;
struct StockDetailResponseSchema;
struct StockListResponse;
struct StockResponseSchema;
struct WarehouseStockDetailsResponseSchema;
} // namespace api

struct WarehouseAccess;

struct Stock {
    QString storeUid;
    QString storeName;
    qint64 averageCost = 0;
    QString locationLabel;
    qint64 maxStockLevel = 0;
    qint64 minStockLevel = 0;
    qint64 price = 0;
    QString productUid;
    QString productName;
    QString productSku;
    qint64 quantityReserved = 0;
    qint64 quantityStock = 0;
    QString warehouseUid;
    QString warehouseName;

    static Stock fromTeskalCore(const api::StockResponseSchema &schema);
    // The answer of a stock change carries no price and no product name: 0 and "".
    static Stock fromTeskalCoreNullable(const api::NullableStockResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(storeUid, storeName, averageCost, locationLabel, maxStockLevel, minStockLevel, price,
                        productUid, productName, productSku, quantityReserved, quantityStock, warehouseUid,
                        warehouseName);
    }
    bool operator==(const Stock &) const = default;
    template <std::same_as<Stock> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct WarehouseStockDetails {
    QString storeUid;
    QString storeName;
    QString warehouseUid;
    QString warehouseName;
    qint64 quantityStock = 0;
    qint64 quantityReserved = 0;
    QString locationLabel;

    // The schema's minimum and maximum levels are not kept.
    static WarehouseStockDetails fromTeskalCore(const api::WarehouseStockDetailsResponseSchema &schema);
    // The row of a warehouse the user may use that holds none of the product.
    static WarehouseStockDetails fromWarehouseAccess(const WarehouseAccess &access);

    template <int = 0> auto fields() const {
        return std::tie(storeUid, storeName, warehouseUid, warehouseName, quantityStock, quantityReserved,
                        locationLabel);
    }
    bool operator==(const WarehouseStockDetails &) const = default;
    template <std::same_as<WarehouseStockDetails> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The label of a warehouse in the pickers: the warehouse name alone for a warehouse of the
// device's own store; otherwise "<store name> - <warehouse name>", where a warehouse name that
// starts with "<store name> " first loses every "<store name> " in it. Fails while the device
// information is not held.
QString selectWarehouseItemLabel(const WarehouseStockDetails &details);

struct ProductSearchStockDetails {
    QString productUid;
    QString productName;
    QString productSku;
    // In the order received.
    QList<WarehouseStockDetails> warehouseStockDetails;
    qint64 totalQuantityStock = 0;
    qint64 totalQuantityReserved = 0;

    static ProductSearchStockDetails fromTeskalCore(const api::ProductSearchStockDetailsSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(productUid, productName, productSku, warehouseStockDetails, totalQuantityStock,
                        totalQuantityReserved);
    }
    bool operator==(const ProductSearchStockDetails &) const = default;
    template <std::same_as<ProductSearchStockDetails> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StockDetail {
    std::optional<qint64> costPrice;
    DateTime createdAt;
    std::optional<DateTime> deliveredAt;
    DateTime lastModifiedAt;
    // How the unit came into stock.
    TransactionTypeENUM origin = TransactionTypeENUM::unknown;
    DateTime receivedAt;
    QString serialnumber;

    static StockDetail fromTeskalCore(const api::StockDetailResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(costPrice, createdAt, deliveredAt, lastModifiedAt, origin, receivedAt, serialnumber);
    }
    bool operator==(const StockDetail &) const = default;
    template <std::same_as<StockDetail> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StockListResponse : BaseListResponse<Stock> {
    static StockListResponse fromTeskalCore(const api::StockListResponse &schema);
};

struct StockDetailListResponse : BaseListResponse<StockDetail> {
    static StockDetailListResponse fromTeskalCore(const api::StockDetailListResponse &schema);
};

struct ProductSearchStockListResponse : BaseListResponse<ProductSearchStockDetails> {
    static ProductSearchStockListResponse fromTeskalCore(const api::ProductSearchStockResponse &schema);

    // The first item of that product, or nothing.
    std::optional<ProductSearchStockDetails> getStockForProduct(const QString &productUid) const;
};

struct ProductSearchStockRequest {
    std::optional<QList<QString>> productUids;
    // Never sent.
    std::optional<QList<QString>> productSkus;
    std::optional<QList<QString>> storeUids;
    std::optional<QList<QString>> warehouseUids;

    api::ProductSearchStockRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(productUids, productSkus, storeUids, warehouseUids);
    }
    bool operator==(const ProductSearchStockRequest &) const = default;
};

// One of three changes, by the fields set: a new stock level (quantity, with averageCost when a
// cost is given), a change by a signed amount (changeQuantity), or a new cost alone
// (averageCost).
struct AdjustStockRequest {
    std::optional<qint64> averageCost;
    std::optional<qint64> quantity;
    std::optional<qint64> changeQuantity;
    std::optional<QString> reason;
    std::optional<QList<QString>> serialnumbers;

    // The backend's body always holds a reason and a serial number list: without them they go
    // out as "" and [].
    api::AdjustStockRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(averageCost, quantity, changeQuantity, reason, serialnumbers);
    }
    bool operator==(const AdjustStockRequest &) const = default;
};

struct MoveStockRequest {
    qint64 quantity = 0;
    QList<QString> serialnumbers;
    // The target warehouse.
    QString warehouseUid;

    api::MoveStockRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(quantity, serialnumbers, warehouseUid); }
    bool operator==(const MoveStockRequest &) const = default;
};

} // namespace palvik
