// CoreApi: the backend calls made with the user's access token. The operations are added by
// endpoint group, each in its own source file, on the frame of api_frame.h.
#pragma once

#include "api/endpoints/core_api_endpoints.h"
#include "api/gen/availability_type_enum.h"
#include "api/gen/available_order_payment_method_list_response.h"
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/insurance_company_list_response.h"
#include "api/gen/organization_response_schema.h"
#include "api/gen/payex_callback_response.h"
#include "api/gen/payex_callback_schema.h"
#include "api/gen/price_list_response.h"
#include "api/gen/price_search_request.h"
#include "api/gen/product_group_response_schema.h"
#include "api/gen/service_event_create_request_schema.h"
#include "api/gen/service_event_response_schema.h"
#include "api/gen/service_order_response_schema.h"
#include "api/gen/service_order_sales_orders_response_schema.h"
#include "api/gen/service_order_update_request_schema.h"
#include "api/gen/sort_direction_enum.h"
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

    // Every organization, page after page of 500 asked for, in order; stops once they reach the
    // reported total, after an empty page, and after kMaxOrganizationPages (readAllPages).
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

    // Service settings and catalogues: the operations written by hand.
    // Insurance companies, 100 to a page; a given `deprecated` sends "deprecated=false" first.
    QCoro::Task<api::InsuranceCompanyListResponse> listInsuranceCompanies(QString tenantUid,
                                                                          std::optional<bool> deprecated,
                                                                          qint64 pageNumber,
                                                                          RequestOptions options = {});

    // Orders area.
    // The customer's loyalty balance on an order, the member "balance" of the answer; a
    // missing, null or fractional balance fails with a type error.
    QCoro::Task<qint64> getLoyaltyProgramMemberBalanceForCustomerForOrder(QString tenantUid, QString orderUid,
                                                                          RequestOptions options = {});
    // The payment methods open to the given lines; without lines the body is "{}".
    QCoro::Task<api::AvailableOrderPaymentMethodListResponse>
    listAvailablePaymentMethodsForOrder(QString tenantUid, QString storeUid, QString orderUid,
                                        std::optional<QStringList> orderItemUids, RequestOptions options = {});

    // Settlements, receipts and tills.
    // The X or Z report file of the till for the day of date (the time of day is not sent).
    QCoro::Task<api::Base64EncodedFileContentSchema> getXZReportAsFile(QString tenantUid, QString storeUid,
                                                                      QString tillUid, DateTime date,
                                                                      RequestOptions options = {});
    // Hands a terminal message to the backend. The answer is read on status 200 only; otherwise,
    // and when it cannot be read, the default answer comes back (empty message type, version 1).
    QCoro::Task<api::PayexCallbackResponse> callbackPayex(QString tenantUid, api::PayexCallbackSchema body,
                                                          RequestOptions options = {});
    static api::PayexCallbackResponse defaultPayexCallbackResponse();

    // Customers, contacts and groups.
    // Prints the customer's membership card; printerUid is left out of the body when absent.
    QCoro::Task<> printCustomerMembershipCard(QString tenantUid, QString customerUid,
                                              std::optional<QString> printerUid, RequestOptions options = {});

    // Products, prices, stock and warehouses.
    // Every product group, page after page of 500 asked for, in order; stops once the groups
    // reach the reported total, after an empty page, and after kMaxProductGroupPages.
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
