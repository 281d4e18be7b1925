// The price list calls.
#include "data/repository/price_repository.h"

#include "api/core_api.h"
#include "api/gen/price_batch_request_schema.h"
#include "api/gen/price_create_schema.h"
#include "api/gen/pricelist_create_request_schema.h"
#include "api/gen/pricelist_update_request_schema.h"
#include "data/repository/guarded_call.h"
#include "http/developer_log.h"

namespace palvik {

QCoro::Task<PricelistListResponse> PriceRepository::listPricelists(QString tenantUid,
                                                                   std::optional<qint64> pageNumber,
                                                                   std::optional<qint64> pageSize,
                                                                   std::optional<QString> pricelistName,
                                                                   std::optional<QString> sortBy,
                                                                   RequestOptions options) {
    return guardedModel<PricelistListResponse>(
        api_.listPricelists(tenantUid, pricelistName, pageNumber, pageSize, sortBy, std::move(options)));
}

QCoro::Task<Pricelist> PriceRepository::getPricelist(QString pricelistUid, QString tenantUid) {
    return guardedModel<Pricelist>(api_.getPricelist(tenantUid, pricelistUid));
}

QCoro::Task<Pricelist> PriceRepository::createPricelist(PricelistCreate create, QString tenantUid) {
    return guardedModel<Pricelist>(api_.createPricelist(tenantUid, create.toTeskalCore()));
}

QCoro::Task<Pricelist> PriceRepository::updatePricelist(QString pricelistUid, PricelistUpdate update,
                                                        QString tenantUid) {
    return guardedModel<Pricelist>(api_.updatePricelist(tenantUid, pricelistUid, update.toTeskalCore()));
}

QCoro::Task<> PriceRepository::deletePricelist(QString pricelistUid, QString tenantUid) {
    return guardedCall(api_.deletePricelist(tenantUid, pricelistUid));
}

QCoro::Task<PricelistPriceListResponse>
PriceRepository::searchPrices(qint64 pageNumber, PricelistPriceSearch search, QString pricelistUid,
                              std::optional<QString> sortBy, QString tenantUid, RequestOptions options) {
    return guardedModel<PricelistPriceListResponse>(api_.searchForPrices(tenantUid, pricelistUid, search.toTeskalCore(),
                                                                         pageNumber, sortBy, api::SortDirectionENUM::desc,
                                                                         std::move(options)));
}

QCoro::Task<PricelistPriceListResponse> PriceRepository::listPrices(QString pricelistUid, QString tenantUid) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<PricelistPriceListResponse> {
        const PricelistPriceListResponse prices =
            PricelistPriceListResponse::fromTeskalCore(co_await api->listPrice(tenantUid, pricelistUid));
        if (prices.paging.totalCount > prices.items.size())
            developerLog(QStringLiteral("Price list %1 holds %2 prices; read the first %3")
                             .arg(pricelistUid)
                             .arg(prices.paging.totalCount)
                             .arg(prices.items.size()),
                         QStringLiteral("PriceRepository"));
        co_return prices;
    });
}

QCoro::Task<PricelistPrice> PriceRepository::createPricelistPrice(PricelistPriceCreate create,
                                                                  QString pricelistUid, QString tenantUid) {
    return guardedModel<PricelistPrice>(api_.createPrice(tenantUid, pricelistUid, create.toTeskalCore()));
}

QCoro::Task<PriceBatchResult> PriceRepository::batchCreatePrices(PriceBatchCreate batch, QString pricelistUid,
                                                                QString tenantUid) {
    return guardedModel<PriceBatchResult>(api_.batchCreatePrices(tenantUid, pricelistUid, batch.toTeskalCore()));
}

} // namespace palvik
