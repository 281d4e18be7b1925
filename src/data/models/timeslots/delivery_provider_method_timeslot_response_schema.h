// The client's time slot models, named as the backend schemas they are read from: one recurring
// slot of a delivery method (DeliveryProviderMethodTimeslotResponseSchema), the slots still open
// on one day (DeliveryProviderMethodTimeslotAvailableResponseSchema), and the lists of each.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct DeliveryProviderMethodTimeslotAvailableListResponse;
struct DeliveryProviderMethodTimeslotAvailableResponseSchema;
struct DeliveryProviderMethodTimeslotListResponse;
struct DeliveryProviderMethodTimeslotResponseSchema;
} // namespace api

struct DeliveryProviderMethodTimeslotResponseSchema {
    QString deliveryProviderMethodTimeslotUid;
    QString name;
    // Times of day as the backend writes them.
    QString startTime;
    QString endTime;
    // In the backend's order; a day this client does not know stays in its place as unknown.
    QList<WeekDayENUM> applicableDays;
    // Dates as the backend writes them.
    QList<QString> excludedDates;
    qint64 deliveryCount = 0;

    static DeliveryProviderMethodTimeslotResponseSchema
    fromTeskalCore(const api::DeliveryProviderMethodTimeslotResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(deliveryProviderMethodTimeslotUid, name, startTime, endTime, applicableDays, excludedDates,
                        deliveryCount);
    }
    bool operator==(const DeliveryProviderMethodTimeslotResponseSchema &) const = default;
    template <std::same_as<DeliveryProviderMethodTimeslotResponseSchema> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeliveryProviderMethodTimeslotAvailableResponseSchema {
    // The day.
    DateTime date;
    QList<DeliveryProviderMethodTimeslotResponseSchema> timeslots;

    static DeliveryProviderMethodTimeslotAvailableResponseSchema
    fromTeskalCore(const api::DeliveryProviderMethodTimeslotAvailableResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(date, timeslots); }
    bool operator==(const DeliveryProviderMethodTimeslotAvailableResponseSchema &) const = default;
    template <std::same_as<DeliveryProviderMethodTimeslotAvailableResponseSchema> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeliveryProviderMethodTimeslotListResponse : BaseListResponse<DeliveryProviderMethodTimeslotResponseSchema> {
    static DeliveryProviderMethodTimeslotListResponse
    fromTeskalCore(const api::DeliveryProviderMethodTimeslotListResponse &schema);
};

struct DeliveryProviderMethodTimeslotAvailableListResponse
    : BaseListResponse<DeliveryProviderMethodTimeslotAvailableResponseSchema> {
    static DeliveryProviderMethodTimeslotAvailableListResponse
    fromTeskalCore(const api::DeliveryProviderMethodTimeslotAvailableListResponse &schema);
};

} // namespace palvik
