// OrderSearchView: the one order list: the search field with the filter button, the column
// header, the order rows and the total footer, over OrderInfinitePaginationSearchCubit. Enter
// jumps to one order by its order or service number (onSearchForOrderExactMatch).
#pragma once

#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/global_list_item_body_order_widget.h"
#include "features/orders/search/order_infinite_pagination_search_cubit.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace palvik {

class FocusNode;
class GlobalTouchListItemBodyColumnsWidget;
class InfinitePaginationListViewBase;
class OrderRepository;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct OrderSearchViewArgs {
    // Also the filter a reset returns to.
    OrderSearchFilter filter;
    QString sortBy;
    std::optional<SortDirectionENUM> sortDirection;
    std::optional<QString> initialSearchText;
    // Without it there is no filter button.
    std::function<void(QWidget *context)> onFilterPressed;
    std::function<QCoro::Task<>(QWidget *context, Order order)> onItemPressed;
    // Nothing, or a null body: the default body.
    std::function<QWidget *(QWidget *context, const Order &order)> itemBodyBuilder;
    std::function<std::vector<GlobalListItemAction>(QWidget *context, const Order &order)> itemActionsBuilder;
    // Made anew whenever the header is; a custom body without it has no header at all.
    std::function<GlobalTouchListItemBodyColumnsWidget *()> listHeaderColumns;
    bool showReservationInfo = false;
    bool withProductStockInfo = false;
    std::optional<int> actionsBodySpacing;
    std::optional<int> actionsHeaderSpacing;
    std::optional<QMargins> insets;
    // The search field's node, left to its owner; without it the view makes its own.
    FocusNode *searchFocusNode = nullptr;
    std::function<void()> onSearchArrowLeft;
    bool autofocus = false;
    std::optional<QString> searchHintText;
    // The repository of the scope above the parent when not given.
    OrderRepository *repository = nullptr;
};

struct OrderExactMatchResultOrder {
    Order order;
};
struct OrderExactMatchResultNone {};
struct OrderExactMatchResultSelectionCancelled {};
using OrderExactMatchResult =
    std::variant<OrderExactMatchResultOrder, OrderExactMatchResultNone, OrderExactMatchResultSelectionCancelled>;

// The order with that order number, else the orders with that service number (a choice when
// several). Failures and no match show a banner and give none; never throws.
QCoro::Task<OrderExactMatchResult> onSearchForOrderExactMatch(QWidget *context, QString text,
                                                              OrderRepository &repository);

// Which columns the default row body and the header show under this filter.
GlobalListItemBodyOrderArgs orderSearchColumns(const OrderSearchFilter &filter, bool showReservationInfo,
                                               bool withProductStockInfo);

class OrderSearchView : public QWidget {
    Q_OBJECT
public:
    using ListView = InfinitePaginationListView<Order, OrderListResponse, OrderSearchFilter,
                                                OrderInfinitePaginationSearchCubit>;

    // Throws AppException when no repository is given and no scope is above the parent.
    OrderSearchView(QWidget *parent, OrderSearchViewArgs args);
    ~OrderSearchView() override;

    OrderInfinitePaginationSearchCubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;
    FocusNode *searchFocusNode() const { return focusNode_; }
    // Null without a header.
    QWidget *listHeader() const { return header_; }
    // The total row; hidden unless its conditions hold.
    QWidget *footer() const { return footer_; }

private:
    QCoro::Task<> onSubmitted(QString text);
    QWidget *buildRow(QWidget *context, const Order &order, int index);

    OrderSearchViewArgs args_;
    OrderRepository *repository_;
    ListView *list_ = nullptr;
    FocusNode *focusNode_ = nullptr;
    QPointer<QWidget> header_;
    QPointer<QWidget> footer_;
};

} // namespace palvik
