// SerialTimelineEntry: one event in the life of a serial number, with short references to the
// product and the document behind it; SerialTimelineListResponse is one page of them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"
#include "data/models/organization/organization_ref.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct SerialTimelineEntrySchema;
struct SerialTimelineListResponse;
struct SerialTimelineProductSchema;
struct SerialTimelineReceivementSchema;
struct SerialTimelineRmaOrderSchema;
struct SerialTimelineSalesOrderSchema;
struct SerialTimelineServiceOrderSchema;
struct SerialTimelineStocktakingSchema;
} // namespace api

struct SerialTimelineProduct {
    QString productUid;
    QString name;
    QString sku;

    static SerialTimelineProduct fromTeskalCore(const api::SerialTimelineProductSchema &schema);

    template <int = 0> auto fields() const { return std::tie(productUid, name, sku); }
    bool operator==(const SerialTimelineProduct &) const = default;
    template <std::same_as<SerialTimelineProduct> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineServiceOrder {
    QString serviceOrderUid;
    QString serviceNumber;

    static SerialTimelineServiceOrder fromTeskalCore(const api::SerialTimelineServiceOrderSchema &schema);

    template <int = 0> auto fields() const { return std::tie(serviceOrderUid, serviceNumber); }
    bool operator==(const SerialTimelineServiceOrder &) const = default;
    template <std::same_as<SerialTimelineServiceOrder> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineSalesOrder {
    QString orderUid;
    QString orderNumber;

    static SerialTimelineSalesOrder fromTeskalCore(const api::SerialTimelineSalesOrderSchema &schema);

    template <int = 0> auto fields() const { return std::tie(orderUid, orderNumber); }
    bool operator==(const SerialTimelineSalesOrder &) const = default;
    template <std::same_as<SerialTimelineSalesOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineReceivement {
    QString receivementUid;
    QString packingList;

    static SerialTimelineReceivement fromTeskalCore(const api::SerialTimelineReceivementSchema &schema);

    template <int = 0> auto fields() const { return std::tie(receivementUid, packingList); }
    bool operator==(const SerialTimelineReceivement &) const = default;
    template <std::same_as<SerialTimelineReceivement> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineRmaOrder {
    QString rmaOrderUid;
    QString rmaNumber;

    static SerialTimelineRmaOrder fromTeskalCore(const api::SerialTimelineRmaOrderSchema &schema);

    template <int = 0> auto fields() const { return std::tie(rmaOrderUid, rmaNumber); }
    bool operator==(const SerialTimelineRmaOrder &) const = default;
    template <std::same_as<SerialTimelineRmaOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineStocktaking {
    QString stocktakingUid;

    static SerialTimelineStocktaking fromTeskalCore(const api::SerialTimelineStocktakingSchema &schema);

    template <int = 0> auto fields() const { return std::tie(stocktakingUid); }
    bool operator==(const SerialTimelineStocktaking &) const = default;
    template <std::same_as<SerialTimelineStocktaking> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineEntry {
    DateTime occurredAt;
    SerialTimelineEntryKindENUM kind = SerialTimelineEntryKindENUM::unknown;
    // The backend's description of the event.
    QString title;
    StoreRef store;
    // Each reference is there exactly when the backend sends it.
    std::optional<SerialTimelineProduct> product;
    std::optional<SerialTimelineServiceOrder> serviceOrder;
    std::optional<SerialTimelineSalesOrder> salesOrder;
    std::optional<SerialTimelineReceivement> receivement;
    std::optional<SerialTimelineRmaOrder> rmaOrder;
    std::optional<SerialTimelineStocktaking> stocktaking;

    static SerialTimelineEntry fromTeskalCore(const api::SerialTimelineEntrySchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(occurredAt, kind, title, store, product, serviceOrder, salesOrder, receivement,
                        rmaOrder, stocktaking);
    }
    bool operator==(const SerialTimelineEntry &) const = default;
    template <std::same_as<SerialTimelineEntry> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// In the backend's order.
struct SerialTimelineListResponse : BaseListResponse<SerialTimelineEntry> {
    static SerialTimelineListResponse fromTeskalCore(const api::SerialTimelineListResponse &schema);
};

} // namespace palvik
