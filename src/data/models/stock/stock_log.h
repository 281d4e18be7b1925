// The stock history: entries of a whole warehouse (WarehouseStockLog) or of one product in one
// warehouse (WarehouseProductStockLog), the document behind each (StockLogReference), the two
// history searches and the pages of entries.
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
struct StockLogInternalPurchaseOrderReferenceSchema;
struct StockLogListResponse;
struct StockLogReceivementReferenceSchema;
struct StockLogReferenceSchema;
struct StockLogResponseSchema;
struct StockLogRmaOrderReferenceSchema;
struct StockLogSalesOrderReferenceSchema;
struct StockLogSearchRequestSchema;
struct StockLogServiceOrderReferenceSchema;
struct StockLogStocktakingReferenceSchema;
struct WarehouseStockLogListResponse;
struct WarehouseStockLogRequestSchema;
struct WarehouseStockLogResponseSchema;
} // namespace api

// The first field of each reference is the number (or name) shown.
struct StockLogSalesOrderReference {
    QString orderNumber;
    QString orderUid;
    QString storeUid;
    QString orderItemUid;

    static StockLogSalesOrderReference fromTeskalCore(const api::StockLogSalesOrderReferenceSchema &schema);

    template <int = 0> auto fields() const { return std::tie(orderNumber, orderUid, storeUid, orderItemUid); }
    bool operator==(const StockLogSalesOrderReference &) const = default;
    template <std::same_as<StockLogSalesOrderReference> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct StockLogRmaOrderReference {
    QString rmaNumber;
    QString storeUid;
    QString rmaOrderUid;
    QString rmaOrderItemUid;

    static StockLogRmaOrderReference fromTeskalCore(const api::StockLogRmaOrderReferenceSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(rmaNumber, storeUid, rmaOrderUid, rmaOrderItemUid);
    }
    bool operator==(const StockLogRmaOrderReference &) const = default;
    template <std::same_as<StockLogRmaOrderReference> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct StockLogStocktakingReference {
    QString name;
    QString storeUid;
    QString stocktakingUid;
    QString stocktakingItemUid;

    static StockLogStocktakingReference fromTeskalCore(const api::StockLogStocktakingReferenceSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(name, storeUid, stocktakingUid, stocktakingItemUid);
    }
    bool operator==(const StockLogStocktakingReference &) const = default;
    template <std::same_as<StockLogStocktakingReference> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct StockLogInternalPurchaseOrderReference {
    QString internalPurchaseNumber;
    QString storeUid;
    QString internalPurchaseOrderUid;
    QString internalPurchaseOrderItemUid;

    static StockLogInternalPurchaseOrderReference
    fromTeskalCore(const api::StockLogInternalPurchaseOrderReferenceSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(internalPurchaseNumber, storeUid, internalPurchaseOrderUid,
                        internalPurchaseOrderItemUid);
    }
    bool operator==(const StockLogInternalPurchaseOrderReference &) const = default;
    template <std::same_as<StockLogInternalPurchaseOrderReference> M>
    friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct StockLogServiceOrderReference {
    QString serviceOrderNumber;
    QString storeUid;
    QString serviceOrderUid;
    QString serviceOrderItemUid;

    static StockLogServiceOrderReference
    fromTeskalCore(const api::StockLogServiceOrderReferenceSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceOrderNumber, storeUid, serviceOrderUid, serviceOrderItemUid);
    }
    bool operator==(const StockLogServiceOrderReference &) const = default;
    template <std::same_as<StockLogServiceOrderReference> M>
    friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct StockLogReceivementReference {
    QString purchaseNumber;
    QString storeUid;
    QString purchaseOrderUid;
    QString purchaseOrderItemUid;
    QString receivementUid;
    QString receivementItemUid;

    static StockLogReceivementReference fromTeskalCore(const api::StockLogReceivementReferenceSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(purchaseNumber, storeUid, purchaseOrderUid, purchaseOrderItemUid, receivementUid,
                        receivementItemUid);
    }
    bool operator==(const StockLogReceivementReference &) const = default;
    template <std::same_as<StockLogReceivementReference> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

// At most one reference is filled; responseType names which.
struct StockLogReference {
    std::optional<StockLogSalesOrderReference> salesOrder;
    std::optional<StockLogRmaOrderReference> rmaOrder;
    std::optional<StockLogStocktakingReference> stocktaking;
    std::optional<StockLogInternalPurchaseOrderReference> internalPurchaseOrder;
    std::optional<StockLogServiceOrderReference> serviceOrder;
    std::optional<StockLogReceivementReference> receivement;
    StockLogReferenceResponseTypeENUM responseType = StockLogReferenceResponseTypeENUM::unknown;

    static StockLogReference fromTeskalCore(const api::StockLogReferenceSchema &schema);

    // A document the user can open: not a stocktaking, and not without a reference.
    bool hasVisibleReference() const;
    bool isUnknown() const;
    // The number (or the stocktaking's name) of the reference that responseType names; "" when
    // it names none or that reference is missing.
    QString toDisplayable() const;

    template <int = 0> auto fields() const {
        return std::tie(salesOrder, rmaOrder, stocktaking, internalPurchaseOrder, serviceOrder, receivement,
                        responseType);
    }
    bool operator==(const StockLogReference &) const = default;
    template <std::same_as<StockLogReference> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct WarehouseStockLog {
    QString storeUid;
    QString storeName;
    QString warehouseUid;
    QString warehouseName;
    qint64 costDelta = 0;
    qint64 costNew = 0;
    qint64 costOrigin = 0;
    DateTime createdAt;
    qint64 quantityDelta = 0;
    qint64 quantityNew = 0;
    qint64 quantityNotAvailable = 0;
    qint64 quantityOrigin = 0;
    qint64 reference = 0;
    StockLogReference referenceDetails;
    QString serialnumber;
    // The user who made the change.
    QString tenantUserUid;
    QString tenantUserName;
    QString productUid;
    QString productName;
    QString productSku;
    TransactionTypeENUM transactionType = TransactionTypeENUM::unknown;

    static WarehouseStockLog fromTeskalCore(const api::WarehouseStockLogResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(storeUid, storeName, warehouseUid, warehouseName, costDelta, costNew, costOrigin,
                        createdAt, quantityDelta, quantityNew, quantityNotAvailable, quantityOrigin,
                        reference, referenceDetails, serialnumber, tenantUserUid, tenantUserName, productUid,
                        productName, productSku, transactionType);
    }
    bool operator==(const WarehouseStockLog &) const = default;
    template <std::same_as<WarehouseStockLog> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct WarehouseProductStockLog {
    qint64 costDelta = 0;
    qint64 costNew = 0;
    qint64 costOrigin = 0;
    DateTime createdAt;
    qint64 quantityDelta = 0;
    qint64 quantityNew = 0;
    qint64 quantityNotAvailable = 0;
    qint64 quantityOrigin = 0;
    qint64 reference = 0;
    StockLogReference referenceDetails;
    QString serialnumber;
    QString tenantUserUid;
    QString tenantUserName;
    TransactionTypeENUM transactionType = TransactionTypeENUM::unknown;

    static WarehouseProductStockLog fromTeskalCore(const api::StockLogResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(costDelta, costNew, costOrigin, createdAt, quantityDelta, quantityNew,
                        quantityNotAvailable, quantityOrigin, reference, referenceDetails, serialnumber,
                        tenantUserUid, tenantUserName, transactionType);
    }
    bool operator==(const WarehouseProductStockLog &) const = default;
    template <std::same_as<WarehouseProductStockLog> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct WarehouseStockLogSearch {
    DateTime fromDateTime;
    DateTime toDateTime;
    QList<QString> warehouseUids;
    // Sent as a list even when empty.
    QList<TransactionTypeENUM> transactionTypes;

    api::WarehouseStockLogRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(fromDateTime, toDateTime, warehouseUids, transactionTypes);
    }
    bool operator==(const WarehouseStockLogSearch &) const = default;
};

struct WarehouseProductStockLogSearch {
    DateTime fromDateTime;
    DateTime toDateTime;
    // Never sent.
    std::optional<QString> serialnumber;
    std::optional<QString> tenantUserUid;

    api::StockLogSearchRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(fromDateTime, toDateTime, serialnumber, tenantUserUid);
    }
    bool operator==(const WarehouseProductStockLogSearch &) const = default;
};

struct WarehouseStockLogListResponse : BaseListResponse<WarehouseStockLog> {
    static WarehouseStockLogListResponse fromTeskalCore(const api::WarehouseStockLogListResponse &schema);
};

struct WarehouseProductStockLogListResponse : BaseListResponse<WarehouseProductStockLog> {
    static WarehouseProductStockLogListResponse fromTeskalCore(const api::StockLogListResponse &schema);
};

} // namespace palvik
