// CoreApi: the backend calls made with the user's access token. The operations are added by
// endpoint group, each in its own source file, on the frame of api_frame.h.
#pragma once

#include "api/endpoints/core_api_endpoints.h"
#include "api/gen/availability_type_enum.h"
#include "api/gen/organization_response_schema.h"
#include "api/gen/price_list_response.h"
#include "api/gen/price_search_request.h"
#include "api/gen/product_group_response_schema.h"
#include "api/gen/sort_direction_enum.h"
#include "http/abort_trigger.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class ApiConfig;
class HttpClientWithMiddleware;

class CoreApi {
public:
    CoreApi(ApiConfig &apiConfig, HttpClientWithMiddleware &client)
        : apiConfig_(apiConfig), client_(client) {}

    ApiConfig &apiConfig() const { return apiConfig_; }
    HttpClientWithMiddleware &client() const { return client_; }

#include "api/endpoints/core_api_endpoints_members.h"

    // Every organization, page after page of 500 in order; stops after a short page, and after
    // kMaxOrganizationPages whatever the backend reports.
    static constexpr int kMaxOrganizationPages = 100;
    QCoro::Task<QList<api::OrganizationResponseSchema>> listAllOrganizations(QString tenantUid,
                                                                            RequestOptions options = {});

    // Products, prices, stock and warehouses.
    // Every product group, page after page of 500 in order; stops once the groups reach the
    // reported total, after a short or empty page, and after kMaxProductGroupPages.
    static constexpr int kMaxProductGroupPages = 50; // 25,000 groups
    QCoro::Task<QList<api::ProductGroupResponseSchema>> listAllProductGroups(QString tenantUid,
                                                                            RequestOptions options = {});
    // The sort direction goes out even for a member without a wire value (then empty).
    QCoro::Task<api::PriceListResponse> searchForPrices(QString tenantUid, QString pricelistUid,
                                                        api::PriceSearchRequest body, qint64 pageNumber,
                                                        std::optional<QString> sortBy,
                                                        api::SortDirectionENUM sortDirection,
                                                        RequestOptions options = {});
    // Completes when the backend accepts the serial number for that kind of check; the serial
    // number is one encoded path segment and the availability type is always sent.
    QCoro::Task<> checkAvailableSerial(QString tenantUid, QString storeUid, QString warehouseUid,
                                       QString productUid, QString serialNumber,
                                       api::AvailabilityTypeENUM availabilityType, RequestOptions options = {});

private:
    ApiConfig &apiConfig_;
    HttpClientWithMiddleware &client_;
};

} // namespace palvik
