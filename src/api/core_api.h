// CoreApi: the backend calls made with the user's access token. The operations are added by
// endpoint group, each in its own source file, on the frame of api_frame.h.
#pragma once

#include "api/endpoints/core_api_endpoints.h"
#include "api/gen/organization_response_schema.h"
#include "api/gen/service_event_create_request_schema.h"
#include "api/gen/service_event_response_schema.h"
#include "api/gen/service_order_response_schema.h"
#include "api/gen/service_order_sales_orders_response_schema.h"
#include "api/gen/service_order_update_request_schema.h"
#include "api/gen/store_turnover_response.h"
#include "api/gen/tenant_user_report_turnover_response.h"
#include "api/gen/turnover_report_basis_enum.h"
#include "api/gen/turnover_response.h"
#include "api/gen/turnover_response_product_group.h"
#include "core/date_time.h"
#include "http/abort_trigger.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ApiConfig;
class HttpClientWithMiddleware;

// The answer of CoreApi::createServiceOrderEvent: the backend answers a new event with 201 and
// the event, and otherwise with the whole service order; exactly one member is set.
struct ServiceOrderEventCreateResult {
    std::optional<api::ServiceEventResponseSchema> event;
    std::optional<api::ServiceOrderResponseSchema> serviceOrder;
};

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

    // Service orders
    // clearReadyAtEstimate keeps readyAtEstimate in the body as null, which clears it.
    QCoro::Task<api::ServiceOrderResponseSchema> updateServiceOrder(QString tenantUid, QString storeUid,
                                                                    QString serviceOrderUid,
                                                                    api::ServiceOrderUpdateRequestSchema body,
                                                                    bool clearReadyAtEstimate,
                                                                    RequestOptions options = {});
    QCoro::Task<ServiceOrderEventCreateResult>
    createServiceOrderEvent(QString tenantUid, QString storeUid, QString serviceOrderUid,
                            api::ServiceEventCreateRequestSchema body, RequestOptions options = {});
    // Always sends the empty object.
    QCoro::Task<api::ServiceOrderSalesOrdersResponseSchema>
    createSalesOrderForServiceOrder(QString tenantUid, QString storeUid, QString serviceOrderUid,
                                    RequestOptions options = {});

    // Campaigns, reports and gift cards: the turnover reports. All but the product group report
    // send the wall-clock reading of their dates marked "Z"; that one sends UTC instants.
    QCoro::Task<api::StoreTurnoverResponse>
    getTurnoverReportForStores(QString tenantUid, DateTime fromDateTime, DateTime toDateTime,
                               api::TurnoverReportBasisENUM reportBasis, RequestOptions options = {});
    QCoro::Task<api::TenantUserReportTurnoverResponse>
    getTurnoverReportForUsers(QString tenantUid, QString storeUid, DateTime fromDateTime, DateTime toDateTime,
                              api::TurnoverReportBasisENUM reportBasis, RequestOptions options = {});
    QCoro::Task<api::TurnoverResponseProductGroup>
    getTurnoverReportForRootProductGroups(QString tenantUid, QString storeUid, DateTime fromDateTime,
                                          DateTime toDateTime, api::TurnoverReportBasisENUM reportBasis,
                                          std::optional<QString> tenantUserUid, RequestOptions options = {});
    QCoro::Task<api::TurnoverResponseProductGroup>
    getTurnoverReportForProductGroup(QString tenantUid, QString storeUid, QString productGroupUid,
                                     DateTime fromDateTime, DateTime toDateTime,
                                     api::TurnoverReportBasisENUM reportBasis,
                                     std::optional<QString> tenantUserUid, RequestOptions options = {});
    QCoro::Task<api::TurnoverResponse>
    getTurnoverReportForProducts(QString tenantUid, QString storeUid, QString productGroupUid,
                                 DateTime fromDateTime, DateTime toDateTime,
                                 api::TurnoverReportBasisENUM reportBasis,
                                 std::optional<QString> tenantUserUid, RequestOptions options = {});
    QCoro::Task<api::TurnoverResponse> getTurnoverReportForOrders(QString tenantUid, QString storeUid,
                                                                  QString productGroupUid, QString productUid,
                                                                  DateTime fromDateTime, DateTime toDateTime,
                                                                  api::TurnoverReportBasisENUM reportBasis,
                                                                  std::optional<QString> tenantUserUid,
                                                                  RequestOptions options = {});

private:
    ApiConfig &apiConfig_;
    HttpClientWithMiddleware &client_;
};

} // namespace palvik
