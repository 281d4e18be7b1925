// The customer's recent orders on the General tab: CustomerRecentOrdersSummaryWidget (the total
// count) and CustomerRecentOrdersSectionWidget (the five most recent, each opening the order),
// both over the tab's order search. Also the row look the customer's order lists share.
#pragma once

#include "core/ui/list/global_list_item_body_order_widget.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class GlobalFlexKeyValueWidget;
class GlobalTouchListItemBodyColumnsWidget;
class OrderInfinitePaginationSearchCubit;
struct Order;

// The order row of the customer's lists: dense, type, state, delivery state and total; no
// customer, store, settled or valid-until column, no reservations or stock.
GlobalListItemBodyOrderArgs customerOrderRowColumns();
// The header of the same columns.
GlobalTouchListItemBodyColumnsWidget *customerOrderListHeaderColumns();

class CustomerRecentOrdersSummaryWidget : public QWidget {
    Q_OBJECT
public:
    explicit CustomerRecentOrdersSummaryWidget(OrderInfinitePaginationSearchCubit *search,
                                               QWidget *parent = nullptr);
    GlobalFlexKeyValueWidget *row() const { return row_; }

private:
    void rebuild();

    QPointer<OrderInfinitePaginationSearchCubit> search_;
    QVBoxLayout *column_ = nullptr;
    GlobalFlexKeyValueWidget *row_ = nullptr;
    QString shown_;
};

class CustomerRecentOrdersSectionWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int shownOrders = 5;

    explicit CustomerRecentOrdersSectionWidget(OrderInfinitePaginationSearchCubit *search,
                                               QWidget *parent = nullptr);
    // The rows shown now, newest first.
    QList<QWidget *> rows() const;

    // The order's details; a change there reads the search again.
    QCoro::Task<> onOrderPressed(Order order);

private:
    void rebuild();

    QPointer<OrderInfinitePaginationSearchCubit> search_;
    QVBoxLayout *holder_ = nullptr;
    QPointer<QWidget> content_;
};

} // namespace palvik
