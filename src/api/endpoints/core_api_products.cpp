// The CoreApi operations of the products, prices and stock area that send more than one
// request or build their query by hand.
#include "api/core_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "api/paged_reader.h"
#include "http/http_client_with_middleware.h"

namespace palvik {

QCoro::Task<QList<api::ProductGroupResponseSchema>> CoreApi::listAllProductGroups(QString tenantUid,
                                                                                 RequestOptions options) {
    auto page = [this, tenantUid,
                 options](qint64 pageNumber) -> QCoro::Task<FetchedPage<api::ProductGroupResponseSchema>> {
        const api::ProductGroupListResponse answer = co_await listProductGroups(tenantUid, pageNumber, options);
        co_return {answer.items, answer.paging.totalCount};
    };
    co_return co_await readAllPages<api::ProductGroupResponseSchema>(page, kMaxProductGroupPages,
                                                                     QStringLiteral("product groups"));
}

QCoro::Task<api::PriceListResponse> CoreApi::searchForPrices(QString tenantUid, QString pricelistUid,
                                                             api::PriceSearchRequest body, qint64 pageNumber,
                                                             std::optional<QString> sortBy,
                                                             api::SortDirectionENUM sortDirection,
                                                             RequestOptions options) {
    QueryBuilder query;
    query.add(QStringLiteral("pageNumber"), pageNumber);
    query.add(QStringLiteral("pageSize"), QStringLiteral("30"));
    query.addIfGiven(QStringLiteral("sortBy"), sortBy);
    query.add(QStringLiteral("sortDirection"), api::enumJsonValue(sortDirection).value_or(QString()));
    const QUrl url =
        apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/pricelists/") + encodePathSegment(pricelistUid) +
                   QStringLiteral("/prices/search"),
               query);
    const HttpResponse response = co_await client_.post(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                                                        RequestBody(recordBody(body)), options);
    checkResponse(response);
    co_return readRecord<api::PriceListResponse>(response);
}

QCoro::Task<> CoreApi::checkAvailableSerial(QString tenantUid, QString storeUid, QString warehouseUid,
                                            QString productUid, QString serialNumber,
                                            api::AvailabilityTypeENUM availabilityType, RequestOptions options) {
    QueryBuilder query;
    query.add(QStringLiteral("availabilityType"), api::enumJsonValue(availabilityType).value_or(QString()));
    // The serial number is typed or scanned: a slash or "?" in it must not change the address.
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/stores/") + encodePathSegment(storeUid) +
                                QStringLiteral("/warehouses/") + encodePathSegment(warehouseUid) + QStringLiteral("/stock/") +
                                encodePathSegment(productUid) + QStringLiteral("/serialnumbers/") + encodePathSegment(serialNumber),
                            query);
    const HttpResponse response =
        co_await client_.get(url, defaultPostHeaders(apiConfig_.getUserAgent()), options);
    checkResponse(response);
}

} // namespace palvik
