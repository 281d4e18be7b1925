// InternalPurchaseOrdersCubit: the internal orders of the device's organisation page by page,
// newest first, narrowed by the filter panel's stores, creation period and statuses.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/internal_purchase/internal_purchase_order.h"
#include "features/internal_purchase_orders/filter/internal_purchase_order_filter.h"

namespace palvik {

class InternalPurchaseRepository;

class InternalPurchaseOrdersCubit final
    : public InfinitePaginationSearchCubit<InternalPurchaseOrder, InternalPurchaseOrderListResponse,
                                           InternalPurchaseOrderFilter> {
public:
    explicit InternalPurchaseOrdersCubit(InternalPurchaseRepository &repository, QObject *parent = nullptr);

    // The query text is not used: the list has no text search.
    QCoro::Task<InternalPurchaseOrderListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                              RequestOptions options) override;

    // Out when in, else appended at the end.
    void onStatusFilterToggled(InternalPurchaseOrderStatusENUM status);
    void onDateCreatedRangeChanged(std::optional<DateRange> range);
    void onReceivingStoreChanged(std::optional<QString> storeUid);
    void onSendingStoreChanged(std::optional<QString> storeUid);

private:
    InternalPurchaseRepository &repository_;
};

} // namespace palvik
