// PricelistPriceInfinitePaginationCubit: the paged price search of one price list, newest first,
// optionally only the prices valid now; PricelistInfinitePaginationCubit: the paged search of the
// tenant's price lists by name.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/price/pricelist.h"

namespace palvik {

class PriceRepository;

class PricelistPriceInfinitePaginationCubit final
    : public InfinitePaginationSearchCubit<PricelistPrice, PricelistPriceListResponse> {
public:
    PricelistPriceInfinitePaginationCubit(PriceRepository &repository, QString pricelistUid, QObject *parent = nullptr);

    // Both dates of the search are now while it is on.
    bool onlyActivePrices() const { return onlyActivePrices_; }
    // Flips the switch and searches again from page 1; the selection stays.
    void onToggleOnlyActivePrices();

    QCoro::Task<PricelistPriceListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                       RequestOptions options) override;

private:
    PriceRepository &repository_;
    QString pricelistUid_;
    bool onlyActivePrices_ = false;
};

class PricelistInfinitePaginationCubit final : public InfinitePaginationSearchCubit<Pricelist, PricelistListResponse> {
public:
    explicit PricelistInfinitePaginationCubit(PriceRepository &repository, QObject *parent = nullptr);

    QCoro::Task<PricelistListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                  RequestOptions options) override;

private:
    PriceRepository &repository_;
};

} // namespace palvik
