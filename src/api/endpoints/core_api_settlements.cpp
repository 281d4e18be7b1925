// The CoreApi operations of the settlement and till area that need more than a declaration:
// the X/Z report file of a till and the payment terminal callback.
#include "api/core_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "api/gen/xz_report_pdf_request_schema.h"
#include "core/app_exception.h"
#include "http/developer_log.h"
#include "http/http_client_with_middleware.h"

namespace palvik {

QCoro::Task<api::Base64EncodedFileContentSchema> CoreApi::getXZReportAsFile(QString tenantUid, QString storeUid,
                                                                           QString tillUid, DateTime date,
                                                                           RequestOptions options) {
    // The one member is always set, so the record goes whole; its writer keeps the day only.
    const api::XZReportPDFRequestSchema request{date};
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/stores/") + encodePathSegment(storeUid) +
                            QStringLiteral("/tills/") + encodePathSegment(tillUid) + QStringLiteral("/xzreport/download"));
    const HttpResponse response = co_await client_.post(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                                                        RequestBody(jsonText(request.toJson())), options);
    checkResponse(response);
    co_return readRecord<api::Base64EncodedFileContentSchema>(response);
}

api::PayexCallbackResponse CoreApi::defaultPayexCallbackResponse() {
    api::PayexCallbackResponse answer;
    answer.version = 1;
    return answer;
}

QCoro::Task<api::PayexCallbackResponse> CoreApi::callbackPayex(QString tenantUid, api::PayexCallbackSchema body,
                                                               RequestOptions options) {
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/callbacks/payex"));
    const HttpResponse response = co_await client_.post(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                                                        RequestBody(recordBody(body)), options);
    checkResponse(response);
    if (response.statusCode == 200) {
        try {
            co_return readRecord<api::PayexCallbackResponse>(response);
        } catch (const AppException &e) {
            // Only the kind of error: decoder messages quote the body, which may hold card data.
            developerLog(QStringLiteral("Unreadable terminal callback answer (%1), using the default answer")
                             .arg(e.typeName()),
                         QStringLiteral("callbackPayex"));
        } catch (const std::exception &) {
            developerLog(QStringLiteral("Unreadable terminal callback answer, using the default answer"),
                         QStringLiteral("callbackPayex"));
        }
    }
    co_return defaultPayexCallbackResponse();
}

} // namespace palvik
