// The price and price list searches.
#include "features/pricelists/pricelist_price_infinite_pagination_cubit.h"

#include "api/device_context.h"
#include "core/time_source.h"
#include "data/repository/price_repository.h"

namespace palvik {

PricelistPriceInfinitePaginationCubit::PricelistPriceInfinitePaginationCubit(PriceRepository &repository,
                                                                             QString pricelistUid, QObject *parent)
    : InfinitePaginationSearchCubit([](const PricelistPrice &p) { return p.priceUid; }, NoFilter{},
                                    [](const PricelistPrice &a, const PricelistPrice &b) { return a == b; },
                                    {QString(), QStringLiteral("createdAt"), std::nullopt}, parent),
      repository_(repository), pricelistUid_(std::move(pricelistUid)) {}

void PricelistPriceInfinitePaginationCubit::onToggleOnlyActivePrices() {
    onlyActivePrices_ = !onlyActivePrices_;
    onRefreshResults();
}

QCoro::Task<PricelistPriceListResponse>
PricelistPriceInfinitePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                  RequestOptions options) {
    const State &s = state();
    PricelistPriceSearch search;
    const QString text = query.value_or(s.searchText);
    if (!text.isEmpty()) search.query = text;
    if (onlyActivePrices_) {
        // One moment for both ends: the prices valid now.
        const DateTime now = TimeSource::current().now();
        search.fromDate = now;
        search.toDate = now;
    }
    return repository_.searchPrices(pageNumber, std::move(search), pricelistUid_, s.sortBy,
                                    requireDeviceContext().tenantUid(), std::move(options));
}

PricelistInfinitePaginationCubit::PricelistInfinitePaginationCubit(PriceRepository &repository, QObject *parent)
    : InfinitePaginationSearchCubit([](const Pricelist &p) { return p.pricelistUid; }, NoFilter{},
                                    [](const Pricelist &a, const Pricelist &b) { return a == b; },
                                    {QString(), QStringLiteral("name"), std::nullopt}, parent),
      repository_(repository) {}

QCoro::Task<PricelistListResponse> PricelistInfinitePaginationCubit::fetchQuery(qint64 pageNumber,
                                                                                std::optional<QString> query,
                                                                                RequestOptions options) {
    const State &s = state();
    const QString text = query.value_or(s.searchText);
    std::optional<QString> name;
    if (!text.isEmpty()) name = text;
    return repository_.listPricelists(requireDeviceContext().tenantUid(), pageNumber, 30, name, s.sortBy,
                                      std::move(options));
}

} // namespace palvik
