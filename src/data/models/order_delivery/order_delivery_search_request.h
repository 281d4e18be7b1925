// The deliveries search: its criteria (OrderDeliverySearchRequest with DeliveryProviderSearchRequest),
// its rows (OrderDeliverySearchResponse with AssociatedTimeslot) and their page; and the request
// for one packing list of several deliveries.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/order/associated_order.h"
#include "data/models/order/order_item_deliver.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct AssociatedTimeslotSchema;
struct DeliveryProviderSearchSchema;
struct DeliverySearchListResponse;
struct DeliverySearchRequestSchema;
struct DeliverySearchResponseSchema;
struct PostRequestCombinedDeliveriesPackingList;
} // namespace api

struct DeliveryProviderSearchRequest {
    // The delivery provider uid.
    QString uid;
    // Empty when the filter names no single method of the provider.
    QList<QString> deliveryProviderMethodUids;

    api::DeliveryProviderSearchSchema toTeskalCore() const;

    bool operator==(const DeliveryProviderSearchRequest &) const = default;
};

struct OrderDeliverySearchRequest {
    std::optional<DateTime> fromDateTime;
    std::optional<DateTime> toDateTime;
    QList<DeliveryStateENUM> deliveryStates;
    QList<QString> storeUids;
    QList<DeliveryProviderSearchRequest> deliveryProviders;
    std::optional<QString> query;
    QList<OrderOrderStateENUM> orderOrderStates;
    // No list is sent as an empty one.
    std::optional<QList<OrderSettleStateENUM>> orderSettleStates;

    api::DeliverySearchRequestSchema toTeskalCore() const;

    bool operator==(const OrderDeliverySearchRequest &) const = default;
};

struct AssociatedTimeslot {
    QString deliveryProviderMethodTimeslotUid;
    QString name;

    static AssociatedTimeslot fromTeskalCore(const api::AssociatedTimeslotSchema &schema);

    bool operator==(const AssociatedTimeslot &) const = default;
};

struct OrderDeliverySearchResponse {
    DateTime createdAt;
    QString createdBy;
    QString deliveryUid;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString signature;
    OrderDeliveryAddress deliveryAddress;
    DeliveryStateENUM deliveryState = DeliveryStateENUM::unknown;
    // The backend's minimum date reads as none.
    std::optional<DateTime> deliveryDate;
    QString externalDeliveryReference;
    QString trackingNumber;
    QString deliveryProviderUid;
    QString deliveryProviderMethodUid;
    QList<OrderItemDeliver> items;
    AssociatedOrder order;
    QString note;
    AssociatedTimeslot timeslot;

    static OrderDeliverySearchResponse fromTeskalCore(const api::DeliverySearchResponseSchema &schema);

    // The time slot is always replaced, nothing clearing it; the other
    // values only when given. The deliveries list changes its rows in place with it.
    OrderDeliverySearchResponse
    copyWith(const std::optional<AssociatedTimeslot> &newTimeslot,
             const std::optional<DateTime> &newDeliveryDate = std::nullopt,
             const std::optional<QString> &newDeliveryProviderUid = std::nullopt,
             const std::optional<QString> &newDeliveryProviderMethodUid = std::nullopt) const;

    bool operator==(const OrderDeliverySearchResponse &) const = default;
};

struct OrderDeliverySearchListResponse : BaseListResponse<OrderDeliverySearchResponse> {
    static OrderDeliverySearchListResponse fromTeskalCore(const api::DeliverySearchListResponse &schema);
};

struct DeliveryDownloadCombinedPackingListRequest {
    QList<QString> deliveryUids;

    api::PostRequestCombinedDeliveriesPackingList toTeskalCore() const;

    bool operator==(const DeliveryDownloadCombinedPackingListRequest &) const = default;
};

} // namespace palvik
