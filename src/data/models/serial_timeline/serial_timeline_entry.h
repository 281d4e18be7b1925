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

    auto fields() const { return std::tie(productUid, name, sku); }
    bool operator==(const SerialTimelineProduct &) const = default;
    friend size_t qHash(const SerialTimelineProduct &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineServiceOrder {
    QString serviceOrderUid;
    QString serviceNumber;

    static SerialTimelineServiceOrder fromTeskalCore(const api::SerialTimelineServiceOrderSchema &schema);

    auto fields() const { return std::tie(serviceOrderUid, serviceNumber); }
    bool operator==(const SerialTimelineServiceOrder &) const = default;
    friend size_t qHash(const SerialTimelineServiceOrder &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineSalesOrder {
    QString orderUid;
    QString orderNumber;

    static SerialTimelineSalesOrder fromTeskalCore(const api::SerialTimelineSalesOrderSchema &schema);

    auto fields() const { return std::tie(orderUid, orderNumber); }
    bool operator==(const SerialTimelineSalesOrder &) const = default;
    friend size_t qHash(const SerialTimelineSalesOrder &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineReceivement {
    QString receivementUid;
    QString packingList;

    static SerialTimelineReceivement fromTeskalCore(const api::SerialTimelineReceivementSchema &schema);

    auto fields() const { return std::tie(receivementUid, packingList); }
    bool operator==(const SerialTimelineReceivement &) const = default;
    friend size_t qHash(const SerialTimelineReceivement &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineRmaOrder {
    QString rmaOrderUid;
    QString rmaNumber;

    static SerialTimelineRmaOrder fromTeskalCore(const api::SerialTimelineRmaOrderSchema &schema);

    auto fields() const { return std::tie(rmaOrderUid, rmaNumber); }
    bool operator==(const SerialTimelineRmaOrder &) const = default;
    friend size_t qHash(const SerialTimelineRmaOrder &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

struct SerialTimelineStocktaking {
    QString stocktakingUid;

    static SerialTimelineStocktaking fromTeskalCore(const api::SerialTimelineStocktakingSchema &schema);

    auto fields() const { return std::tie(stocktakingUid); }
    bool operator==(const SerialTimelineStocktaking &) const = default;
    friend size_t qHash(const SerialTimelineStocktaking &model, size_t seed = 0) {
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

    auto fields() const {
        return std::tie(occurredAt, kind, title, store, product, serviceOrder, salesOrder, receivement,
                        rmaOrder, stocktaking);
    }
    bool operator==(const SerialTimelineEntry &) const = default;
    friend size_t qHash(const SerialTimelineEntry &model, size_t seed = 0) { return hashModel(model, seed); }
};

// In the backend's order.
struct SerialTimelineListResponse : BaseListResponse<SerialTimelineEntry> {
    static SerialTimelineListResponse fromTeskalCore(const api::SerialTimelineListResponse &schema);
};

} // namespace palvik
