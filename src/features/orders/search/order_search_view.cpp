// The order list view, its header and footer, and the jump to an order by its number.
#include "features/orders/search/order_search_view.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "features/orders/order_selection_dialog.h"
#include "features/orders/order_services.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using State = OrderInfinitePaginationSearchCubit::State;

const QString validUntilField = QStringLiteral("validUntil");
constexpr int defaultSpacing = 20;
constexpr qint64 dayUs = 24LL * 3600 * 1000 * 1000;

qint64 parkedOrderLifespanDays() {
    try {
        return requireDeviceContext().defaultParkedOrderLifespanDays();
    } catch (...) {
        return 0;
    }
}

QWidget *headerCell(const ListColumnConfig &config, const QString &label) {
    return listColumnCell(listColumnHeaderLabel(label), config);
}

// The header row, made anew when what it shows changes: the columns of the filter, the sort of
// the valid-until cell and the room of the first order's actions.
class OrderSearchListHeader : public QWidget {
public:
    OrderSearchListHeader(OrderInfinitePaginationSearchCubit *cubit, const OrderSearchViewArgs &args, QWidget *context)
        : cubit_(cubit), args_(args), context_(context) {
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        cubit->listen(this, [this](const State &, const State &) { rebuild(); });
        rebuild();
    }

private:
    struct Look {
        OrderSearchFilter filter;
        std::optional<QString> sortBy;
        std::optional<SortDirectionENUM> sortDirection;
        std::optional<Order> first;
        bool operator==(const Look &o) const {
            return filter == o.filter && sortBy == o.sortBy && sortDirection == o.sortDirection && first == o.first;
        }
    };

    void rebuild() {
        if (!cubit_) return;
        const State &s = cubit_->state();
        Look look{s.filter, s.sortBy, s.sortDirection,
                  s.result.allItems.isEmpty() ? std::nullopt : std::optional<Order>(s.result.allItems.first())};
        if (look_ && *look_ == look) return;
        look_ = look;
        if (row_) row_->deleteLater();
        GlobalListHeaderArgs header;
        header.columns = args_.listHeaderColumns ? args_.listHeaderColumns() : defaultColumns(s);
        if (look.first && args_.itemActionsBuilder) header.actions = args_.itemActionsBuilder(context_, *look.first);
        header.actionsGap = args_.actionsHeaderSpacing.value_or(defaultSpacing);
        row_ = new GlobalListHeaderWidget(std::move(header));
        layout_->addWidget(row_);
    }

    GlobalTouchListItemBodyColumnsWidget *defaultColumns(const State &s) const {
        const AppLocalizations &t = AppLocalizations::current();
        const GlobalListItemBodyOrderArgs shown =
            orderSearchColumns(s.filter, args_.showReservationInfo, args_.withProductStockInfo);
        QList<QWidget *> cells;
        if (shown.showType) cells << headerCell(OrderColumns::orderType, t.type());
        if (shown.showState) cells << headerCell(OrderColumns::orderState, t.orderOrderState());
        cells << headerCell(OrderColumns::orderNumber, t.orderNumber());
        cells << headerCell(OrderColumns::createdBy, t.createdBy());
        if (shown.showSettledAt) cells << headerCell(OrderColumns::settledDate, t.settled());
        if (shown.showValidUntil) {
            QPointer<OrderInfinitePaginationSearchCubit> cubit = cubit_;
            auto *sort = new GlobalHeaderSortWidget({.label = t.validUntilDate(),
                                                     .onTap =
                                                         [cubit] {
                                                             if (cubit) cubit->onSortChanged(validUntilField);
                                                         },
                                                     .sortState = s.getSortStateForField(validUntilField)});
            sort->setObjectName(QStringLiteral("validUntilSort"));
            cells << listColumnCell(sort, OrderColumns::validUntilDate);
        }
        if (shown.showCustomer) cells << headerCell(OrderColumns::customer, t.customer());
        if (shown.showStore) cells << headerCell(OrderColumns::store, t.store());
        if (shown.showReservations) cells << headerCell(OrderColumns::customer, t.reservations());
        if (shown.showStockStatus) cells << headerCell(OrderColumns::stockStatus, t.stockStatus());
        if (shown.showDeliveryState) cells << headerCell(OrderColumns::deliveryState, t.deliveredOut());
        if (shown.showTotal) cells << headerCell(OrderColumns::total, t.total());
        return new GlobalTouchListItemBodyColumnsWidget(cells);
    }

    QPointer<OrderInfinitePaginationSearchCubit> cubit_;
    const OrderSearchViewArgs &args_;
    QWidget *context_;
    QVBoxLayout *layout_;
    QPointer<QWidget> row_;
    std::optional<Look> look_;
};

// The total of the loaded orders, only for a created-at range shorter than a day.
class OrderSearchFooter : public QWidget {
public:
    explicit OrderSearchFooter(OrderInfinitePaginationSearchCubit *cubit) : cubit_(cubit) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 8, 20, 8);
        row->addStretch(1);
        const TextTheme text = currentTextTheme();
        row->addWidget(plainLabel(AppLocalizations::current().total(), text.bodyMedium));
        row->addSpacing(16);
        amount_ = plainLabel(QString(), text.bodyMedium.withWeight(700));
        amount_->setObjectName(QStringLiteral("orderSearchFooterTotal"));
        row->addWidget(amount_);
        cubit->listen(this, [this](const State &, const State &s) { refresh(s); });
        refresh(cubit->state());
    }

private:
    void refresh(const State &s) {
        const std::optional<DateRange> &range = s.filter.createdAt.get();
        const bool shown = range && range->start && range->end &&
                           range->end->microsecondsSinceEpoch() - range->start->microsecondsSinceEpoch() < dayUs &&
                           !s.result.allItems.isEmpty();
        setVisible(shown);
        if (!shown) return;
        qint64 sum = 0;
        for (const Order &order : s.result.allItems) sum += order.orderTotals.grandTotal;
        amount_->setText(Price::fromInt(sum).displayableRaw());
    }

    QPointer<OrderInfinitePaginationSearchCubit> cubit_;
    QLabel *amount_;
};

// Rows of the list get 2 below them.
QWidget *withGapBelow(QWidget *row) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(row);
    return box;
}

} // namespace

GlobalListItemBodyOrderArgs orderSearchColumns(const OrderSearchFilter &filter, bool showReservationInfo,
                                               bool withProductStockInfo) {
    const QList<OrderOrderStateENUM> &states = filter.orderStates.value();
    const QList<OrderTypeENUM> &types = filter.orderTypes.value();
    const QList<OrderDeliveryStateENUM> &deliveries = filter.deliveryStates.value();
    const qsizetype stores = filter.storeUids.value().size();
    GlobalListItemBodyOrderArgs a;
    a.showType = types.isEmpty() || types.contains(OrderTypeENUM::offer);
    a.showState = deliveries.isEmpty() && (states.isEmpty() || states.contains(OrderOrderStateENUM::open));
    a.showSettledAt = states.contains(OrderOrderStateENUM::complete);
    a.showValidUntil = parkedOrderLifespanDays() >= 1 && states.contains(OrderOrderStateENUM::parked);
    a.showDeliveryState = states.contains(OrderOrderStateENUM::complete) || !deliveries.isEmpty();
    a.showStore = stores != 1;
    a.showCustomer = true;
    a.showTotal = true;
    a.showReservations = showReservationInfo;
    a.showStockStatus = withProductStockInfo;
    return a;
}

QCoro::Task<OrderExactMatchResult> onSearchForOrderExactMatch(QWidget *context, QString text,
                                                              OrderRepository &repository) {
    QPointer<QWidget> ctx(context);
    QPointer<GlobalLoadingOverlayWidget> overlay(GlobalLoadingOverlayWidget::of(context));
    const auto hideOverlay = [&] {
        if (overlay) overlay->hide();
    };
    if (overlay) overlay->show();
    QList<Order> candidates;
    std::exception_ptr failure;
    try {
        if (std::optional<Order> order = co_await repository.getOrderByOrderNumber(text)) {
            candidates << *order;
        } else {
            candidates = co_await repository.getOrdersByServiceNumber(text);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    hideOverlay();
    // The list closed meanwhile: nothing opens on a screen that is gone.
    if (!ctx) co_return OrderExactMatchResultNone{};
    if (failure) {
        GlobalBanner::showErrorBanner(exceptionMessage(failure));
        co_return OrderExactMatchResultNone{};
    }
    const AppLocalizations &t = AppLocalizations::current();
    if (candidates.isEmpty()) {
        GlobalBanner::showErrorBanner(t.getOrderByOrderNumberErrorText(text));
        co_return OrderExactMatchResultNone{};
    }
    if (candidates.size() == 1) co_return OrderExactMatchResultOrder{candidates.first()};
    std::optional<Order> chosen =
        co_await OrderSelectionDialog::open(ctx, candidates, t.orderSearchServiceNumberOrdersTitle(text));
    if (chosen) co_return OrderExactMatchResultOrder{std::move(*chosen)};
    co_return OrderExactMatchResultSelectionCancelled{};
}

OrderSearchView::OrderSearchView(QWidget *parent, OrderSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)), repository_(args_.repository) {
    if (!repository_) {
        AppScope *scope = AppScope::of(parent);
        if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the order list"));
        repository_ = &scope->repositories().orderRepository();
    }
    focusNode_ = args_.searchFocusNode ? args_.searchFocusNode : new FocusNode(this);

    const AppLocalizations &t = AppLocalizations::current();
    ListView::Args list;
    list.noItemsText = t.orderSearchNoResultsFoundWithFilterTip();
    list.createCubit = [this](QWidget *) {
        return SearchStateHolder<OrderInfinitePaginationSearchCubit>::made(
            std::make_unique<OrderInfinitePaginationSearchCubit>(
                args_.filter, *repository_, args_.sortBy,
                OrderInfinitePaginationSearchCubit::Options{args_.initialSearchText.value_or(QString()),
                                                            args_.sortDirection, args_.withProductStockInfo}));
    };
    list.searchData.hintText = args_.searchHintText.value_or(t.orderSearchHintText());
    if (args_.onFilterPressed) list.searchData.onFilter = args_.onFilterPressed;
    list.searchData.onLeftArrowAtStart = args_.onSearchArrowLeft;
    list.searchData.onSubmitted = [this](QWidget *, const QString &text) { onSubmitted(text); };
    list.autofocusSearch = args_.autofocus;
    list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<Order> &data) {
        return buildRow(context, data.item, data.index);
    };
    const bool customBodyWithoutHeader = args_.itemBodyBuilder && !args_.listHeaderColumns;
    if (!customBodyWithoutHeader) {
        list.listHeaderBuilder = [this](QWidget *context, OrderInfinitePaginationSearchCubit *cubit) -> QWidget * {
            header_ = new OrderSearchListHeader(cubit, args_, context);
            return header_;
        };
    }
    list.footerBuilder = [this](QWidget *, OrderInfinitePaginationSearchCubit *cubit) -> QWidget * {
        footer_ = new OrderSearchFooter(cubit);
        return footer_;
    };

    auto *layout = new QVBoxLayout(this);
    const QMargins insets = args_.insets.value_or(QMargins(20, 20, 20, 20));
    layout->setContentsMargins(insets);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_);
    focusNode_->attach(list_->searchField()->focusNode());
}

OrderSearchView::~OrderSearchView() {
    if (focusNode_ && list_) focusNode_->detach(list_->searchField()->focusNode());
    // Its builders read this view's arguments, which go before the children would.
    delete list_;
    list_ = nullptr;
}

OrderInfinitePaginationSearchCubit *OrderSearchView::cubit() const { return list_->cubit(); }

InfinitePaginationListViewBase *OrderSearchView::listView() const { return list_; }

QWidget *OrderSearchView::buildRow(QWidget *context, const Order &order, int index) {
    QWidget *body = args_.itemBodyBuilder ? args_.itemBodyBuilder(context, order) : nullptr;
    if (!body)
        body = new GlobalListItemBodyOrderWidget(
            order, orderSearchColumns(cubit()->state().filter, args_.showReservationInfo, args_.withProductStockInfo));
    GlobalListItemArgs row;
    row.child = body;
    if (args_.itemActionsBuilder) row.actions = args_.itemActionsBuilder(context, order);
    row.actionsGap = args_.actionsBodySpacing.value_or(defaultSpacing);
    if (args_.onItemPressed) {
        QPointer<QWidget> ctx(context);
        row.onTap = [ctx, order, pressed = args_.onItemPressed] {
            if (ctx) pressed(ctx, order);
        };
    }
    row.copyValue = order.orderNumber;
    row.copyLabel = AppLocalizations::current().orderNumber();
    // The first row hands the focus on to its first action.
    row.focusFirstActionOnFocus = index == 0;
    return withGapBelow(new GlobalListItem(std::move(row)));
}

QCoro::Task<> OrderSearchView::onSubmitted(QString text) {
    if (text.trimmed().isEmpty()) co_return;
    QPointer<OrderSearchView> self(this);
    const OrderExactMatchResult result = co_await onSearchForOrderExactMatch(this, text, *repository_);
    if (!self) co_return;
    if (const auto *found = std::get_if<OrderExactMatchResultOrder>(&result)) {
        const std::optional<bool> changed = co_await onOpenOrderDetailsDialog(this, found->order);
        if (self && changed == true) cubit()->onRefreshResults();
    } else if (std::holds_alternative<OrderExactMatchResultSelectionCancelled>(result)) {
        focusNode_->requestFocus();
    } else {
        cubit()->onQueryChanged(text);
    }
}

} // namespace palvik
