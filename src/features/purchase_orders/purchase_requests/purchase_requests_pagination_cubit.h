// The two purchase request lists: PurchaseRequestsPaginationCubit, their common paged base with
// the filter toggles and the selection in list order; PurchaseRequestsInfinitePaginationCubit
// (by product, with the open purchase orders holding each product) and
// PurchaseRequestsByOrderInfinitePaginationCubit (the orders' lines, one row per line).
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "features/purchase_orders/purchase_requests/purchase_requests_filter.h"

#include <QSet>

namespace palvik {

class PurchaseRepository;

template <typename Item, typename Response>
class PurchaseRequestsPaginationCubit : public InfinitePaginationSearchCubit<Item, Response, PurchaseRequestsFilter> {
    using Base = InfinitePaginationSearchCubit<Item, Response, PurchaseRequestsFilter>;

public:
    using State = typename Base::State;

    void onOrderStateFilterPressed(OrderOrderStateENUM orderState) {
        onOrderStateFilterChanged(toggledEntry(this->state().filter.orderStates.value(), orderState));
    }
    void onOrderStateFilterChanged(QList<OrderOrderStateENUM> orderStates) {
        this->onFilterChanged(this->state().filter.copyWith({.orderStates = std::move(orderStates)}));
    }
    void onToggleStoreFilter(const QString &storeUid) {
        onStoreFilterChanged(toggledEntry(this->state().filter.storeUids.value(), storeUid));
    }
    void onStoreFilterChanged(QList<QString> storeUids) {
        this->onFilterChanged(this->state().filter.copyWith({.storeUids = std::move(storeUids)}));
    }
    void onToggleSupplierFilter(const QString &supplierUid) {
        onSupplierFilterChanged(toggledEntry(this->state().filter.supplierUids.value(), supplierUid));
    }
    void onSupplierFilterChanged(QList<QString> supplierUids) {
        this->onFilterChanged(this->state().filter.copyWith({.supplierUids = std::move(supplierUids)}));
    }

    // The loaded selected rows in list order, then the selected rows no longer loaded, in the
    // order they were selected.
    QList<Item> selectedItemsInListOrder() const {
        const State &s = this->state();
        QSet<QString> selected;
        for (const Item &item : s.selectedItems) selected.insert(s.keyOf(item));
        QList<Item> out;
        QSet<QString> loaded;
        for (const Item &item : s.result.allItems) {
            const QString key = s.keyOf(item);
            loaded.insert(key);
            if (selected.contains(key)) out << item;
        }
        for (const Item &item : s.selectedItems)
            if (!loaded.contains(s.keyOf(item))) out << item;
        return out;
    }

    PurchaseRepository &repository() const { return repository_; }

protected:
    PurchaseRequestsPaginationCubit(typename State::ItemKey key, PurchaseRepository &repository, QObject *parent)
        : Base(std::move(key), PurchaseRequestsFilter::initial(),
               [](const Item &a, const Item &b) { return a == b; }, {}, parent),
          repository_(repository) {}

private:
    template <typename T> static QList<T> toggledEntry(QList<T> list, const T &value) {
        if (list.contains(value)) list.removeAll(value);
        else list.append(value);
        return list;
    }

    PurchaseRepository &repository_;
};

class PurchaseRequestsInfinitePaginationCubit final
    : public PurchaseRequestsPaginationCubit<PurchaseRequestProductExtended, PurchaseRequestProductExtendedListResponse> {
public:
    explicit PurchaseRequestsInfinitePaginationCubit(PurchaseRepository &repository, QObject *parent = nullptr);

    // The lists have no text search: the query is not used.
    QCoro::Task<PurchaseRequestProductExtendedListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                                       RequestOptions options) override;
};

class PurchaseRequestsByOrderInfinitePaginationCubit final
    : public PurchaseRequestsPaginationCubit<PurchaseRequestOrderLine, PurchaseRequestOrderLineListResponse> {
public:
    explicit PurchaseRequestsByOrderInfinitePaginationCubit(PurchaseRepository &repository, QObject *parent = nullptr);

    QCoro::Task<PurchaseRequestOrderLineListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                                 RequestOptions options) override;

    // All loaded lines of the order: cleared when all are selected, else the rest added.
    void onOrderSelectionToggled(const QString &orderUid);
    // The order's box: false with none of its loaded lines selected, true with all, else mixed.
    static std::optional<bool> orderSelectionValue(const State &state, const QString &orderUid);
};

} // namespace palvik
