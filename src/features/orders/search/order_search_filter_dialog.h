// OrderSearchFilterDialog: the filter panel of every order search. It works on the search's own
// state holder (found above the caller, never owned), offers exactly the values the filter
// shows, and changes the filter at once with every tick or choice. onSelectProductFilter: the
// product picker of its product entry, which asks for a variant of a product that has them.
#pragma once

#include "features/orders/search/order_search_filter.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

class DateRangeFilterListItem;
class GlobalCheckboxListTileWidget;
class GlobalFilterCheckboxColumnWidget;
class OrderInfinitePaginationSearchCubit;
class Repositories;
class SingleProductFilterListItem;
class StoreFilterListItem;
class TenantUserFilterListItem;

class OrderSearchFilterDialog : public QWidget {
    Q_OBJECT
public:
    // Completes when the panel closes; nothing opens when no order search is above from.
    // Without visibleOrderStates every order state is offered.
    static QCoro::Task<> open(QWidget *from, std::optional<QList<OrderOrderStateENUM>> visibleOrderStates = {});

    OrderSearchFilterDialog(OrderInfinitePaginationSearchCubit *cubit, QList<OrderOrderStateENUM> visibleOrderStates,
                            Repositories &repositories, QWidget *parent = nullptr);

    // Each null while its value is hidden.
    DateRangeFilterListItem *createdAtEntry() const { return createdAt_; }
    DateRangeFilterListItem *settledAtEntry() const { return settledAt_; }
    StoreFilterListItem *deliverFromStoreEntry() const { return deliverFromStores_; }
    StoreFilterListItem *storeEntry() const { return stores_; }
    TenantUserFilterListItem *sellerEntry() const { return sellers_; }
    GlobalCheckboxListTileWidget *onlyShowMineBox() const { return onlyMine_; }
    SingleProductFilterListItem *productEntry() const { return product_; }
    // The checkbox columns top to bottom (groups and single boxes).
    const QList<GlobalFilterCheckboxColumnWidget *> &checkboxColumns() const { return columns_; }
    // The boxes of a column, in its order.
    static QList<GlobalCheckboxListTileWidget *> boxesOf(GlobalFilterCheckboxColumnWidget *column);

    // The state holder back at its first filter, then the focus on the first date entry shown.
    void onResetFilter();

private:
    using Refresh = std::function<void(const OrderSearchFilter &)>;

    void refresh(bool filterChanged);
    void addEntry(QWidget *entry);
    // A checkbox column whose boxes follow the filter.
    GlobalFilterCheckboxColumnWidget *addColumn(const QString &title, QList<GlobalCheckboxListTileWidget *> boxes);
    // One box per value, ticked while the filter's list holds it.
    template <typename E>
    void addGroup(const QString &title, const QList<E> &values, ListFilterValue<E> OrderSearchFilter::*field,
                  void (OrderInfinitePaginationSearchCubit::*pressed)(E));
    // One box for a flag; every change toggles it.
    void addSingleBox(const QString &title, const QString &label, BoolFilterValue OrderSearchFilter::*field,
                      void (OrderInfinitePaginationSearchCubit::*toggle)());

    QPointer<OrderInfinitePaginationSearchCubit> cubit_;
    QWidget *column_ = nullptr;
    std::vector<Refresh> refreshers_;
    DateRangeFilterListItem *createdAt_ = nullptr;
    DateRangeFilterListItem *settledAt_ = nullptr;
    StoreFilterListItem *deliverFromStores_ = nullptr;
    StoreFilterListItem *stores_ = nullptr;
    TenantUserFilterListItem *sellers_ = nullptr;
    GlobalCheckboxListTileWidget *onlyMine_ = nullptr;
    SingleProductFilterListItem *product_ = nullptr;
    QList<GlobalFilterCheckboxColumnWidget *> columns_;
};

// The tenant product search for the order filter; a product with variants opens the search of
// its variants, whose choice closes both. The product chosen, or nothing when closed.
QCoro::Task<std::optional<Product>> onSelectProductFilter(QWidget *from);

} // namespace palvik
