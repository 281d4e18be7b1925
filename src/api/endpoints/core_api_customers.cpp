// The CoreApi operations of the customer area that need more than a declaration: the
// membership card print, whose body is built here.
#include "api/core_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "http/http_client_with_middleware.h"

namespace palvik {

QCoro::Task<> CoreApi::printCustomerMembershipCard(QString tenantUid, QString customerUid,
                                                   std::optional<QString> printerUid, RequestOptions options) {
    api::Json body = api::Json::object();
    body["printerUid"] = printerUid ? api::Json(printerUid->toStdString()) : api::Json();
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/customers/") + encodePathSegment(customerUid) +
                            QStringLiteral("/print"));
    // Without a printer the member goes with the other nulls: the body is then {}.
    const HttpResponse response = co_await client_.post(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                                                        RequestBody(jsonText(omitNullValues(body))), options);
    checkResponse(response);
}

} // namespace palvik
