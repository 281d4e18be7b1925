// The CoreApi service order operations that the declarations cannot express: the update that
// may keep a null estimate, the event create read by its status (and sent without an absent
// channel list), and the body-less sales order.
#include "api/core_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "api/gen/service_order_sales_order_request.h"
#include "http/http_client_with_middleware.h"

namespace palvik {

namespace {

QString serviceOrderPath(const QString &tenantUid, const QString &storeUid, const QString &serviceOrderUid) {
    return QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/stores/") + encodePathSegment(storeUid) +
           QStringLiteral("/serviceorders/") + encodePathSegment(serviceOrderUid);
}

} // namespace

QCoro::Task<api::ServiceOrderResponseSchema>
CoreApi::updateServiceOrder(QString tenantUid, QString storeUid, QString serviceOrderUid,
                            api::ServiceOrderUpdateRequestSchema body, bool clearReadyAtEstimate,
                            RequestOptions options) {
    // A null estimate is only sent when the caller asks to clear it; otherwise it means "unchanged".
    QStringList keep;
    if (clearReadyAtEstimate) keep << QStringLiteral("readyAtEstimate");
    const QUrl url = apiUrl(serviceOrderPath(tenantUid, storeUid, serviceOrderUid));
    const HttpResponse response =
        co_await client_.put(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                             RequestBody(jsonText(omitNullValuesButKeepSome(body.toJson(), keep))), options);
    checkResponse(response);
    co_return readRecord<api::ServiceOrderResponseSchema>(response);
}

QCoro::Task<ServiceOrderEventCreateResult>
CoreApi::createServiceOrderEvent(QString tenantUid, QString storeUid, QString serviceOrderUid,
                                 api::ServiceEventCreateRequestSchema body, RequestOptions options) {
    const QUrl url =
        apiUrl(serviceOrderPath(tenantUid, storeUid, serviceOrderUid) + QStringLiteral("/events"));
    // The record writes no channels as []; an event that tells the customer nothing sends no
    // "notifications" at all.
    api::Json json = omitNullValues(body.toJson());
    if (!body.notifications) json.erase("notifications");
    const HttpResponse response = co_await client_.post(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                                                        RequestBody(jsonText(json)), options);
    checkResponse(response);
    // The status alone picks the reader, never the body's content.
    ServiceOrderEventCreateResult result;
    if (response.statusCode == 201) {
        result.event = readRecord<api::ServiceEventResponseSchema>(response);
    } else {
        result.serviceOrder = readRecord<api::ServiceOrderResponseSchema>(response);
    }
    co_return result;
}

QCoro::Task<api::ServiceOrderSalesOrdersResponseSchema>
CoreApi::createSalesOrderForServiceOrder(QString tenantUid, QString storeUid, QString serviceOrderUid,
                                         RequestOptions options) {
    const QUrl url =
        apiUrl(serviceOrderPath(tenantUid, storeUid, serviceOrderUid) + QStringLiteral("/orders"));
    // Both members of the request are always unset, so this writes "{}".
    const HttpResponse response =
        co_await client_.post(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                              RequestBody(recordBody(api::ServiceOrderSalesOrderRequest{})), options);
    checkResponse(response);
    co_return readRecord<api::ServiceOrderSalesOrdersResponseSchema>(response);
}

} // namespace palvik
