// PurchaseOrderInfinitePaginationSearchCubit: the paged purchase order search over the tenant,
// newest first, with one handler per criterion of the filter dialog.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/purchase_orders/search/purchase_order_search_filter.h"

namespace palvik {

class PurchaseRepository;

class PurchaseOrderInfinitePaginationSearchCubit final
    : public InfinitePaginationSearchCubit<PurchaseOrder, PurchaseOrderListResponse, PurchaseOrderSearchFilter> {
public:
    static constexpr qint64 pageSize = 30;

    // The filter is also what a reset returns to.
    PurchaseOrderInfinitePaginationSearchCubit(PurchaseOrderSearchFilter filter, PurchaseRepository &repository,
                                               QObject *parent = nullptr);

    QCoro::Task<PurchaseOrderListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                      RequestOptions options) override;

    void onProductChanged(std::optional<Product> product);
    void onSupplierChanged(std::optional<Supplier> supplier);
    // A store that is there goes (every copy of it), else it is appended.
    void onToggleStoreFilter(const QString &storeUid);
    void onStoreFilterChanged(QList<QString> storeUids);
    void onCreatedAtChanged(std::optional<DateRange> range);
    void onHasConfirmedReceivementsChanged(std::optional<bool> value);
    void onStatusFilterToggled(PurchaseOrderStatusENUM status);
    void onStatusFilterChanged(QList<PurchaseOrderStatusENUM> statuses);

private:
    void change(const PurchaseOrderSearchFilter::Change &change) { onFilterChanged(state().filter.copyWith(change)); }

    PurchaseRepository &repository_;
};

} // namespace palvik
