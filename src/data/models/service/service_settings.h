// The workshop's settings: the tenant's (ServiceSettings) and one store's
// (ServiceStoreSettings); the days it is closed (ServiceHoliday); and the stores that take part
// (ServiceStore, ServiceStoreListResponse).
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceHolidayResponseSchema;
struct ServiceSettingsResponseSchema;
struct ServiceStoreListResponse;
struct ServiceStoreResponseSchema;
struct ServiceStoreSettingsResponseSchema;
} // namespace api

struct ServiceSettings {
    bool requirePinCodeForService = false;
    // Days a customer's portal link stays valid.
    qint64 servicePortalTokenExpiryDays = 0;
    // Automatic messages to customers are paused.
    bool serviceMessagesPaused = false;
    // The status a new case starts in.
    std::optional<QString> serviceDefaultStartStatusUid;
    // The tenant's notice to staff above the service lists.
    QString serviceBannerText;
    QString termsText;
    QString termsUrl;
    bool termsAcceptanceRequired = false;
    // The statuses a case gets as it is shipped and received.
    QString shipmentSentToWorkshopStatusUid;
    QString shipmentReceivedAtWorkshopStatusUid;
    QString shipmentSentToStoreStatusUid;
    QString shipmentReceivedAtStoreStatusUid;

    static ServiceSettings fromTeskalCore(const api::ServiceSettingsResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(requirePinCodeForService, servicePortalTokenExpiryDays, serviceMessagesPaused,
                        serviceDefaultStartStatusUid, serviceBannerText, termsText, termsUrl,
                        termsAcceptanceRequired, shipmentSentToWorkshopStatusUid,
                        shipmentReceivedAtWorkshopStatusUid, shipmentSentToStoreStatusUid,
                        shipmentReceivedAtStoreStatusUid);
    }
    bool operator==(const ServiceSettings &) const = default;
    template <std::same_as<ServiceSettings> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceStoreSettings {
    QString storeUid;
    bool serviceWarnOnFinish = false;
    std::optional<qint64> serviceDueDayWarningCount;
    // The warehouse parts are taken from by default.
    std::optional<QString> serviceDefaultWarehouseUid;
    // The store's notice to staff, shown with the tenant's.
    QString serviceBannerText;

    static ServiceStoreSettings fromTeskalCore(const api::ServiceStoreSettingsResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(storeUid, serviceWarnOnFinish, serviceDueDayWarningCount, serviceDefaultWarehouseUid,
                        serviceBannerText);
    }
    bool operator==(const ServiceStoreSettings &) const = default;
    template <std::same_as<ServiceStoreSettings> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A day the workshop is closed.
struct ServiceHoliday {
    DateTime date;
    QString countryCode;
    bool active = false;

    static ServiceHoliday fromTeskalCore(const api::ServiceHolidayResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(date, countryCode, active); }
    bool operator==(const ServiceHoliday &) const = default;
    template <std::same_as<ServiceHoliday> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceStore {
    QString storeUid;
    QString name;
    QString organizationUid;
    bool isActive = false;

    static ServiceStore fromTeskalCore(const api::ServiceStoreResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(storeUid, name, organizationUid, isActive); }
    bool operator==(const ServiceStore &) const = default;
    template <std::same_as<ServiceStore> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Unpaged: the items only.
struct ServiceStoreListResponse {
    QList<ServiceStore> items;

    static ServiceStoreListResponse fromTeskalCore(const api::ServiceStoreListResponse &schema);

    template <int = 0> auto fields() const { return std::tie(items); }
    bool operator==(const ServiceStoreListResponse &) const = default;
    template <std::same_as<ServiceStoreListResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
