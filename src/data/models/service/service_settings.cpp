// The workshop's settings, holidays and stores as the backend gives them.
#include "data/models/service/service_settings.h"

#include "api/gen/service_holiday_response_schema.h"
#include "api/gen/service_settings_response_schema.h"
#include "api/gen/service_store_list_response.h"
#include "api/gen/service_store_response_schema.h"
#include "api/gen/service_store_settings_response_schema.h"

namespace palvik {

ServiceSettings ServiceSettings::fromTeskalCore(const api::ServiceSettingsResponseSchema &schema) {
    ServiceSettings settings;
    settings.requirePinCodeForService = schema.requirePinCodeForService;
    settings.servicePortalTokenExpiryDays = schema.servicePortalTokenExpiryDays;
    settings.serviceMessagesPaused = schema.serviceMessagesPaused;
    settings.serviceDefaultStartStatusUid = schema.serviceDefaultStartStatusUid;
    settings.serviceBannerText = schema.serviceBannerText;
    settings.termsText = schema.termsText;
    settings.termsUrl = schema.termsUrl;
    settings.termsAcceptanceRequired = schema.termsAcceptanceRequired;
    settings.shipmentSentToWorkshopStatusUid = schema.shipmentSentToWorkshopStatusUid;
    settings.shipmentReceivedAtWorkshopStatusUid = schema.shipmentReceivedAtWorkshopStatusUid;
    settings.shipmentSentToStoreStatusUid = schema.shipmentSentToStoreStatusUid;
    settings.shipmentReceivedAtStoreStatusUid = schema.shipmentReceivedAtStoreStatusUid;
    return settings;
}

ServiceStoreSettings
ServiceStoreSettings::fromTeskalCore(const api::ServiceStoreSettingsResponseSchema &schema) {
    return {schema.storeUid, schema.serviceWarnOnFinish, schema.serviceDueDayWarningCount,
            schema.serviceDefaultWarehouseUid, schema.serviceBannerText};
}

ServiceHoliday ServiceHoliday::fromTeskalCore(const api::ServiceHolidayResponseSchema &schema) {
    return {schema.date, schema.countryCode, schema.active};
}

ServiceStore ServiceStore::fromTeskalCore(const api::ServiceStoreResponseSchema &schema) {
    return {schema.storeUid, schema.name, schema.organizationUid, schema.isActive};
}

ServiceStoreListResponse
ServiceStoreListResponse::fromTeskalCore(const api::ServiceStoreListResponse &schema) {
    return {fromTeskalCoreList<ServiceStore>(schema.items)};
}

} // namespace palvik
