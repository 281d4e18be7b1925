// Price lists and their prices (Pricelist, PricelistPrice with its brand and product group),
// the requests that create, rename, add, search and batch-change them, and the pages of both.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"
#include "data/models/product/product_group_path.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct PriceBatchRequestSchema;
struct PriceBatchResponseSchema;
struct PriceBrandResponseSchema;
struct PriceCreateSchema;
struct PriceDeleteBatchSchema;
struct PriceListResponse;
struct PriceProductGroupResponseSchema;
struct PriceResponseSchema;
struct PriceSearchRequest;
struct PriceUpdateBatchSchema;
struct PricelistCreateRequestSchema;
struct PricelistListResponse;
struct PricelistResponseSchema;
struct PricelistUpdateRequestSchema;
} // namespace api

struct Pricelist {
    DateTime createdAt;
    QString externalId;
    DateTime lastModifiedAt;
    QString name;
    QString pricelistUid;

    static Pricelist fromTeskalCore(const api::PricelistResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, externalId, lastModifiedAt, name, pricelistUid);
    }
    bool operator==(const Pricelist &) const = default;
    template <std::same_as<Pricelist> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct PriceBrand {
    QString brandUid;
    QString name;

    static PriceBrand fromTeskalCore(const api::PriceBrandResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(brandUid, name); }
    bool operator==(const PriceBrand &) const = default;
    template <std::same_as<PriceBrand> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct PriceProductGroup {
    QString productGroupUid;
    QString name;
    QList<ProductGroupPath> path;

    static PriceProductGroup fromTeskalCore(const api::PriceProductGroupResponseSchema &schema);

    // The names from the root down, joined with " / " (productGroupPathFromRoot).
    QString pathString() const;

    template <int = 0> auto fields() const { return std::tie(productGroupUid, name, path); }
    bool operator==(const PriceProductGroup &) const = default;
    template <std::same_as<PriceProductGroup> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

// Dates in local time.
struct PricelistPrice {
    DateTime createdAt;
    DateTime fromDate;
    // Nothing for an open end (the backend's minimum date).
    std::optional<DateTime> toDate;
    DateTime lastModifiedAt;
    qint64 price = 0;
    QString priceUid;
    QString pricelistUid;
    QString productExternalId;
    QString productUid;
    QString productName;
    std::optional<qint64> productRecommendedRetailPrice;
    QString productSku;
    PriceBrand brand;
    PriceProductGroup productGroup;

    static PricelistPrice fromTeskalCore(const api::PriceResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, fromDate, toDate, lastModifiedAt, price, priceUid, pricelistUid,
                        productExternalId, productUid, productName, productRecommendedRetailPrice, productSku,
                        brand, productGroup);
    }
    bool operator==(const PricelistPrice &) const = default;
    template <std::same_as<PricelistPrice> M> friend size_t qHash(const M &m, size_t seed) {
        return hashModel(m, seed);
    }
};

struct PricelistListResponse : BaseListResponse<Pricelist> {
    static PricelistListResponse fromTeskalCore(const api::PricelistListResponse &schema);
};

struct PricelistPriceListResponse : BaseListResponse<PricelistPrice> {
    static PricelistPriceListResponse fromTeskalCore(const api::PriceListResponse &schema);
};

struct PricelistCreate {
    // Never sent: the backend gives the uid.
    std::optional<QString> pricelistUid;
    QString externalId;
    QString name;

    api::PricelistCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(pricelistUid, externalId, name); }
    bool operator==(const PricelistCreate &) const = default;
};

struct PricelistUpdate {
    // Never sent: a price list is only renamed.
    std::optional<QString> externalId;
    QString name;

    api::PricelistUpdateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(externalId, name); }
    bool operator==(const PricelistUpdate &) const = default;
};

struct PricelistPriceCreate {
    // Sent in UTC.
    DateTime fromDate;
    qint64 price = 0;
    QString productUid;
    // Never sent: a new price is open-ended.
    std::optional<DateTime> toDate;

    api::PriceCreateSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(fromDate, price, productUid, toDate); }
    bool operator==(const PricelistPriceCreate &) const = default;
};

struct PricelistPriceSearch {
    std::optional<QString> query;
    // Never sent.
    std::optional<QList<QString>> brandUids;
    std::optional<QList<QString>> productGroupUids;
    // Each sent in UTC when given.
    std::optional<DateTime> fromDate;
    std::optional<DateTime> toDate;

    api::PriceSearchRequest toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(query, brandUids, productGroupUids, fromDate, toDate);
    }
    bool operator==(const PricelistPriceSearch &) const = default;
};

struct PriceUpdateBatch {
    QString priceUid;
    // Sent as it is: the price list screen gives it in UTC already.
    DateTime fromDate;
    qint64 price = 0;

    api::PriceUpdateBatchSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(priceUid, fromDate, price); }
    bool operator==(const PriceUpdateBatch &) const = default;
};

struct PriceDeleteBatch {
    QString priceUid;

    api::PriceDeleteBatchSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(priceUid); }
    bool operator==(const PriceDeleteBatch &) const = default;
};

// Updates and deletions of one price list in one call; the batch creates nothing.
struct PriceBatchCreate {
    std::optional<QList<PriceUpdateBatch>> update;
    std::optional<QList<PriceDeleteBatch>> delete_;

    api::PriceBatchRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(update, delete_); }
    bool operator==(const PriceBatchCreate &) const = default;
};

// One price the backend refused in a batch.
struct PriceBatchError {
    QString priceUid;
    QString errorCode;
    QString message;

    template <int = 0> auto fields() const { return std::tie(priceUid, errorCode, message); }
    bool operator==(const PriceBatchError &) const = default;
};

// What the backend made of a batch: per kind of change the count done and the prices refused.
struct PriceBatchResult {
    qint64 updated = 0;
    QList<PriceBatchError> updateErrors;
    qint64 deleted = 0;
    QList<PriceBatchError> deleteErrors;

    static PriceBatchResult fromTeskalCore(const api::PriceBatchResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(updated, updateErrors, deleted, deleteErrors); }
    bool operator==(const PriceBatchResult &) const = default;
};

} // namespace palvik
