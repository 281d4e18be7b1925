// RMAOrderFilter and RMAOrdersCubit: the RMA orders of the device's store, thirty a page, newest
// first. The filter's store and supplier stay empty and hidden: the list has no user filter.
#pragma once

#include "core/ui/list/filter_value.h"
#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/rma/rma_order.h"

#include <QString>

namespace palvik {

class RMAOrderRepository;

struct RMAOrderFilter : BaseFilter {
    NullableFilterValue<QString> store;
    NullableFilterValue<QString> supplier;

    QList<const FilterValueBase *> filterValues() const override { return {&store, &supplier}; }
    bool operator==(const RMAOrderFilter &o) const { return equals(o); }
};

class RMAOrdersCubit final : public InfinitePaginationSearchCubit<RMAOrder, RMAOrderListResponse, RMAOrderFilter> {
public:
    explicit RMAOrdersCubit(RMAOrderRepository &repository, QObject *parent = nullptr);

    // The query and the filter play no part: always the device's store, without supplier or dates.
    QCoro::Task<RMAOrderListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                 RequestOptions options) override;

private:
    RMAOrderRepository &repository_;
};

} // namespace palvik
