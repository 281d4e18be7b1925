// The CoreApi operations of the orders area that need more than a declaration: the loyalty
// balance read without a record, and the payment methods asked with a hand-built body.
#include "api/core_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "http/http_client_with_middleware.h"

#include <cstdint>
#include <limits>

namespace palvik {

namespace {

// The member must be a JSON whole number; a float, even 120.0, is not taken for one.
qint64 wholeBalance(const api::Json &answer) {
    try {
        if (!answer.is_object())
            api::detail::failType("a JSON object", answer);
        const auto it = answer.find("balance");
        if (it == answer.end() || it->is_null())
            api::detail::failMissing();
        if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() >
                                                                        std::uint64_t(std::numeric_limits<qint64>::max())))
            api::detail::failType("a whole number", *it);
        return it->get<qint64>();
    } catch (const api::SchemaReadError &e) {
        e.raiseWithin(QStringLiteral("loyalty"), QStringLiteral("balance"));
    }
}

} // namespace

QCoro::Task<qint64> CoreApi::getLoyaltyProgramMemberBalanceForCustomerForOrder(QString tenantUid, QString orderUid,
                                                                               RequestOptions options) {
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/orders/") + encodePathSegment(orderUid) +
                            QStringLiteral("/loyalty"));
    const HttpResponse response = co_await client_.get(url, std::optional<HttpHeaders>(), options);
    checkResponse(response);
    co_return wholeBalance(decodeJsonBody(response));
}

QCoro::Task<api::AvailableOrderPaymentMethodListResponse>
CoreApi::listAvailablePaymentMethodsForOrder(QString tenantUid, QString storeUid, QString orderUid,
                                             std::optional<QStringList> orderItemUids, RequestOptions options) {
    api::Json body = api::Json::object();
    body["orderItemUids"] = nullptr;
    if (orderItemUids) {
        body["orderItemUids"] = api::Json::array();
        for (const QString &uid : *orderItemUids)
            body["orderItemUids"].push_back(uid.toStdString());
    }
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/stores/") + encodePathSegment(storeUid) +
                            QStringLiteral("/orders/") + encodePathSegment(orderUid) + QStringLiteral("/payment-methods"));
    const HttpResponse response = co_await client_.post(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                                                        RequestBody(jsonText(omitNullValues(body))), options);
    checkResponse(response);
    co_return readRecord<api::AvailableOrderPaymentMethodListResponse>(response);
}

} // namespace palvik
