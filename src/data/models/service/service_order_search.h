// ServiceOrderSearch: the one search of every service list, count and saved list, with its
// filter on form answers (ServiceOrderFormValueFilter); the named counts of such searches
// (ServiceOrderCountsRequest, ServiceOrderCounts); and the saved lists, which keep a search
// under a name (ServiceSavedList, ServiceSavedListCreate, ServiceSavedListUpdate).
#pragma once

#include "api/gen/service_order_search_request_schema.h"
#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/enums/service_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceOrderCountRequestListSchema;
struct ServiceOrderCountRequestSchema;
struct ServiceOrderCountResponseListSchema;
struct ServiceOrderCountResponseSchema;
struct ServiceOrderFormValueFilterSchema;
struct ServiceSavedListCreateRequestSchema;
struct ServiceSavedListListResponse;
struct ServiceSavedListResponseSchema;
struct ServiceSavedListUpdateRequestSchema;
} // namespace api

struct ServiceOrderFormValueFilter {
    // The form field's key, and the answer to match.
    QString fieldKey;
    QString value;

    static ServiceOrderFormValueFilter fromTeskalCore(const api::ServiceOrderFormValueFilterSchema &schema);
    api::ServiceOrderFormValueFilterSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(fieldKey, value); }
    bool operator==(const ServiceOrderFormValueFilter &) const = default;
    template <std::same_as<ServiceOrderFormValueFilter> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Every criterion but the two flags is optional; an absent one, and a false flag, sets no
// condition.
struct ServiceOrderSearch {
    std::optional<QString> query;
    // Only cases that are not finished.
    bool open = false;
    std::optional<QList<QString>> storeUids;
    std::optional<QList<QString>> caseStoreUids;
    std::optional<QList<QString>> workshopStoreUids;
    std::optional<QList<QString>> locationStoreUids;
    std::optional<bool> inTransit;
    std::optional<QList<QString>> createdFromStoreUids;
    std::optional<QList<QString>> serviceStatusUids;
    std::optional<QList<ServiceStateENUM>> serviceStates;
    std::optional<QList<QString>> serviceTypeUids;
    std::optional<QList<QString>> serviceJobTypeUids;
    std::optional<QList<PriorityENUM>> priorities;
    std::optional<QList<ServiceOrderCoverageENUM>> coverages;
    std::optional<QList<ServiceOrderPaymentStateENUM>> paymentStates;
    // One empty text asks for the unassigned cases.
    std::optional<QList<QString>> assignedUserUids;
    // Dates: only the calendar day goes out.
    std::optional<DateTime> fromCreatedDate;
    std::optional<DateTime> toCreatedDate;
    std::optional<DateTime> fromReadyAtEstimate;
    std::optional<DateTime> toReadyAtEstimate;
    bool overdue = false;
    std::optional<QString> serial;
    // A saved list's stored filter; when present it is sent in place of every other criterion
    // but the query and the two ready-at bounds.
    std::optional<api::ServiceOrderSearchRequestSchema> savedListFilters;
    std::optional<QList<ServiceOrderFormValueFilter>> formValueFilters;
    std::optional<QList<QString>> customerUids;
    std::optional<DateTime> fromFinishedDate;
    std::optional<DateTime> toFinishedDate;
    std::optional<QString> claimNumber;
    std::optional<QString> externalSalesOrderNumber;
    std::optional<QString> externalServiceNumber;
    std::optional<QList<QString>> productUids;

    api::ServiceOrderSearchRequestSchema toTeskalCore() const;

    bool operator==(const ServiceOrderSearch &) const = default;
};

struct ServiceOrderCountRequest {
    // Chosen by the caller to find the answer again.
    QString queryKey;
    ServiceOrderSearch query;

    api::ServiceOrderCountRequestSchema toTeskalCore() const;

    bool operator==(const ServiceOrderCountRequest &) const = default;
};

struct ServiceOrderCountsRequest {
    QList<ServiceOrderCountRequest> queries;

    api::ServiceOrderCountRequestListSchema toTeskalCore() const;

    bool operator==(const ServiceOrderCountsRequest &) const = default;
};

struct ServiceOrderCount {
    QString queryKey;
    qint64 count = 0;

    static ServiceOrderCount fromTeskalCore(const api::ServiceOrderCountResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(queryKey, count); }
    bool operator==(const ServiceOrderCount &) const = default;
    template <std::same_as<ServiceOrderCount> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceOrderCounts {
    // In the backend's order: find a count by its key.
    QList<ServiceOrderCount> results;

    static ServiceOrderCounts fromTeskalCore(const api::ServiceOrderCountResponseListSchema &schema);

    template <int = 0> auto fields() const { return std::tie(results); }
    bool operator==(const ServiceOrderCounts &) const = default;
    template <std::same_as<ServiceOrderCounts> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceSavedList {
    QString savedListUid;
    QString name;
    // The list's place among the user's lists.
    qint64 position = 0;
    QString sortBy;
    SortDirectionENUM sortDirection = SortDirectionENUM::unknown;
    // Kept as it came.
    api::ServiceOrderSearchRequestSchema filters;
    // Shown as a card on the overview.
    bool showAsCard = false;

    static ServiceSavedList fromTeskalCore(const api::ServiceSavedListResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(savedListUid, name, position, sortBy, sortDirection, filters, showAsCard);
    }
    bool operator==(const ServiceSavedList &) const = default;
    template <std::same_as<ServiceSavedList> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceSavedListListResponse : BaseListResponse<ServiceSavedList> {
    static ServiceSavedListListResponse fromTeskalCore(const api::ServiceSavedListListResponse &schema);
};

struct ServiceSavedListCreate {
    // Chosen by the client.
    QString savedListUid;
    QString name;
    api::ServiceOrderSearchRequestSchema filters;
    std::optional<QString> sortBy;
    SortDirectionENUM sortDirection = SortDirectionENUM::unknown;
    qint64 position = 0;
    // The client creates no card lists: always sent as false.
    bool showAsCard = false;

    // An unknown direction is left out of the body.
    api::ServiceSavedListCreateRequestSchema toTeskalCore() const;

    bool operator==(const ServiceSavedListCreate &) const = default;
};

// A change to a saved list; an absent member is left as it is.
struct ServiceSavedListUpdate {
    std::optional<QString> name;
    std::optional<api::ServiceOrderSearchRequestSchema> filters;
    std::optional<QString> sortBy;
    std::optional<SortDirectionENUM> sortDirection;
    std::optional<qint64> position;
    std::optional<bool> showAsCard;

    static ServiceSavedListUpdate fromSavedList(const ServiceSavedList &list);
    // The filter and sort order replaced; name, position and card flag kept.
    ServiceSavedListUpdate copyWith(std::optional<api::ServiceOrderSearchRequestSchema> filters,
                                    std::optional<QString> sortBy,
                                    std::optional<SortDirectionENUM> sortDirection) const;
    // An absent or unknown direction is left out of the body.
    api::ServiceSavedListUpdateRequestSchema toTeskalCore() const;

    bool operator==(const ServiceSavedListUpdate &) const = default;
};

} // namespace palvik
