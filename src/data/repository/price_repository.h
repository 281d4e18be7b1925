// PriceRepository: price lists and their prices: list, read, create, rename and delete price
// lists; search, list and add prices; save and delete many prices in one batch.
#pragma once

#include "data/models/price/pricelist.h"
#include "http/abort_trigger.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class PriceRepository {
public:
    explicit PriceRepository(CoreApi &api) : api_(api) {}

    // An empty name or sort key is not sent; the paging keys only when given.
    QCoro::Task<PricelistListResponse> listPricelists(QString tenantUid,
                                                      std::optional<qint64> pageNumber = std::nullopt,
                                                      std::optional<qint64> pageSize = std::nullopt,
                                                      std::optional<QString> pricelistName = std::nullopt,
                                                      std::optional<QString> sortBy = std::nullopt,
                                                      RequestOptions options = {});
    QCoro::Task<Pricelist> getPricelist(QString pricelistUid, QString tenantUid);
    QCoro::Task<Pricelist> createPricelist(PricelistCreate create, QString tenantUid);
    QCoro::Task<Pricelist> updatePricelist(QString pricelistUid, PricelistUpdate update, QString tenantUid);
    QCoro::Task<> deletePricelist(QString pricelistUid, QString tenantUid);
    // 30 a page, descending.
    QCoro::Task<PricelistPriceListResponse> searchPrices(qint64 pageNumber, PricelistPriceSearch search,
                                                         QString pricelistUid, std::optional<QString> sortBy,
                                                         QString tenantUid, RequestOptions options = {});
    // One page of 9999: every price of an ordinary list. A longer list is cut to that page, and a
    // development-log line says so.
    QCoro::Task<PricelistPriceListResponse> listPrices(QString pricelistUid, QString tenantUid);
    QCoro::Task<PricelistPrice> createPricelistPrice(PricelistPriceCreate create, QString pricelistUid,
                                                     QString tenantUid);
    // What the backend made of it: the prices it refused are named there, not thrown.
    QCoro::Task<PriceBatchResult> batchCreatePrices(PriceBatchCreate batch, QString pricelistUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
