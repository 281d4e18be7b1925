// The recent-orders summary and list of the General tab.
#include "features/customers/customer_info_dialog/sections/customer_recent_orders_section_widget.h"

#include "core/ui/empty_layout.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_info_dialog/sections/customer_info_section_container.h"
#include "features/orders/order_services.h"
#include "features/orders/search/order_infinite_pagination_search_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using SearchState = OrderInfinitePaginationSearchCubit::State;

// Nothing of the first page has arrived yet.
bool awaitsFirstPage(const SearchState &s) {
    return s.status == PaginatedSearchStatus::initial ||
           s.status == PaginatedSearchStatus::firstPageSearching;
}

QWidget *headerCell(const ListColumnConfig &config, const QString &label) {
    return listColumnCell(listColumnHeaderLabel(label), config);
}

} // namespace

GlobalListItemBodyOrderArgs customerOrderRowColumns() {
    GlobalListItemBodyOrderArgs a;
    a.showType = true;
    a.showState = true;
    a.showTotal = true;
    a.showDeliveryState = true;
    a.dense = true;
    return a;
}

GlobalTouchListItemBodyColumnsWidget *customerOrderListHeaderColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return new GlobalTouchListItemBodyColumnsWidget(
        QList<QWidget *>{headerCell(OrderColumns::orderType, t.type()),
                         headerCell(OrderColumns::orderState, t.orderOrderState()),
                         headerCell(OrderColumns::orderNumber, t.orderNumber()),
                         headerCell(OrderColumns::createdBy, t.createdBy()),
                         headerCell(OrderColumns::deliveryState, t.deliveredOut()),
                         headerCell(OrderColumns::total, t.total())});
}

CustomerRecentOrdersSummaryWidget::CustomerRecentOrdersSummaryWidget(
    OrderInfinitePaginationSearchCubit *search, QWidget *parent)
    : QWidget(parent), search_(search) {
    setObjectName(QStringLiteral("customerRecentOrdersSummary"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget;
    column_ = new QVBoxLayout(inner);
    column_->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomerInfoSectionContainer(inner));
    if (search_) search_->listen(this, [this](const SearchState &, const SearchState &) { rebuild(); });
    rebuild();
}

void CustomerRecentOrdersSummaryWidget::rebuild() {
    const AppLocalizations &t = AppLocalizations::current();
    QString value = t.loadingText();
    if (search_ && !awaitsFirstPage(search_->state())) value = QString::number(search_->state().totalCount);
    if (row_ && value == shown_) return;
    shown_ = value;
    emptyLayout(column_);
    row_ = customerInfoKeyValue(t.customerTotalOrdersLabel(), value, false, currentTextTheme().bodyMedium);
    row_->setObjectName(QStringLiteral("customerTotalOrdersRow"));
    column_->addWidget(row_);
}

CustomerRecentOrdersSectionWidget::CustomerRecentOrdersSectionWidget(
    OrderInfinitePaginationSearchCubit *search, QWidget *parent)
    : QWidget(parent), search_(search) {
    setObjectName(QStringLiteral("customerRecentOrdersSection"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new CustomerInfoFullWidthColumn;
    holder_ = new QVBoxLayout(body);
    holder_->setContentsMargins(0, 0, 0, 0);
    GlobalFormSectionArgs section;
    section.title = AppLocalizations::current().customerLastFiveOrdersLabel();
    section.children = {body};
    outer->addWidget(new GlobalFormSectionWidget(std::move(section)));
    if (search_) search_->listen(this, [this](const SearchState &, const SearchState &) { rebuild(); });
    rebuild();
}

QList<QWidget *> CustomerRecentOrdersSectionWidget::rows() const {
    return content_ ? content_->findChildren<QWidget *>(QStringLiteral("customerRecentOrderRow"))
                    : QList<QWidget *>();
}

void CustomerRecentOrdersSectionWidget::rebuild() {
    replaceRebuiltContent(holder_, content_, [this]() -> QWidget * {
        const AppLocalizations &t = AppLocalizations::current();
        if (!search_) return nullptr;
        const SearchState &s = search_->state();
        const QList<Order> &orders = s.result.allItems;
        if (awaitsFirstPage(s) && orders.isEmpty()) {
            auto *working = new GlobalWorkingIndicatorWidget(50);
            working->setObjectName(QStringLiteral("customerRecentOrdersWorking"));
            return working;
        }
        if (orders.isEmpty()) {
            QLabel *none = plainLabel(t.orderSearchNoResultsFoundTip());
            none->setObjectName(QStringLiteral("customerRecentOrdersNone"));
            none->setAlignment(Qt::AlignCenter);
            return none;
        }
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        QPointer<CustomerRecentOrdersSectionWidget> self(this);
        for (qsizetype i = 0; i < orders.size() && i < shownOrders; ++i) {
            const Order &order = orders.at(i);
            GlobalListItemArgs row;
            row.child = new GlobalListItemBodyOrderWidget(order, customerOrderRowColumns());
            row.onTap = [self, order] {
                if (self) self->onOrderPressed(order);
            };
            row.copyValue = order.orderNumber;
            row.copyLabel = t.orderNumber();
            auto *item = new GlobalListItem(std::move(row));
            item->setObjectName(QStringLiteral("customerRecentOrderRow"));
            column->addWidget(item);
        }
        return list;
    });
}

QCoro::Task<> CustomerRecentOrdersSectionWidget::onOrderPressed(Order order) {
    QPointer<CustomerRecentOrdersSectionWidget> self(this);
    auto details = onOpenOrderDetailsDialog(this, std::move(order));
    const std::optional<bool> changed = co_await std::move(details);
    if (!self || !self->search_ || changed != true) co_return;
    self->search_->onRefreshResults();
}

} // namespace palvik
