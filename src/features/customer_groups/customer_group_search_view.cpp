// The customer group list and its dialog.
#include "features/customer_groups/customer_group_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/day_boundaries.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/list/name_and_date_created_columns.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

using GroupRowData = InfinitePaginationItemBuilderData<CustomerGroup>;

QList<InfinitePaginationSearchColumn<CustomerGroup>> groupColumns() {
    return nameAndDateCreatedColumns<CustomerGroup>(&CustomerGroup::name, &CustomerGroup::createdAt);
}

} // namespace

CustomerGroupSearchView::CustomerGroupSearchView(QWidget *parent, CustomerGroupSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)) {
    AppScope *scope = args_.scope ? args_.scope : AppScope::of(parent);
    if (!scope)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the customer groups"));
    CustomerGroupRepository *repository = &scope->repositories().customerGroupRepository();
    ListView::Args list;
    list.createCubit = [repository](QWidget *) { return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(*repository)); };
    list.searchData.hideSearchField = true;
    if (args_.actions) list.actions = [this](QWidget *context, const Cubit::State &) { return args_.actions(context); };
    list.extraShortcuts = args_.extraShortcuts;
    list.itemData.headerBuilder = [this](QWidget *context, bool, std::function<void()>) {
        QList<InfinitePaginationSearchColumn<CustomerGroup>> columns = groupColumns();
        if (args_.extraColumns) columns += args_.extraColumns(context);
        QList<QWidget *> cells;
        for (const auto &column : columns) cells << column.toHeaderColumnWidget();
        GlobalListHeaderArgs header;
        header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
        return static_cast<QWidget *>(new GlobalListHeaderWidget(std::move(header)));
    };
    list.itemData.itemBuilder = [this](QWidget *context, const GroupRowData &data) -> QWidget * {
        QList<InfinitePaginationSearchColumn<CustomerGroup>> columns = groupColumns();
        if (args_.extraColumns) columns += args_.extraColumns(context);
        QList<QWidget *> cells;
        for (const auto &column : columns) cells << column.toBodyColumnWidget(context, data);
        QPointer<QWidget> ctx(context);
        GlobalListItemArgs row;
        row.child = new GlobalTouchListItemBodyColumnsWidget(cells);
        row.onTap = [this, ctx, group = data.item] {
            if (ctx && args_.onItemTap) args_.onItemTap(ctx, group);
        };
        auto *item = new GlobalListItem(std::move(row));
        item->setObjectName(QStringLiteral("customerGroupRow"));
        item->setProperty("customerGroupUid", data.item.customerGroupUid);
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 2);
        layout->addWidget(item);
        return box;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(args_.margin.value_or(QMargins(20, 20, 20, 20)));
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

CustomerGroupSearchView::~CustomerGroupSearchView() {
    // The builders read this view's arguments, which go before the children would.
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    delete list_;
}

CustomerGroupSearchView::Cubit *CustomerGroupSearchView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *CustomerGroupSearchView::listView() const { return list_; }

QCoro::Task<std::optional<CustomerGroup>> openCustomerGroupSearchDialog(
    QWidget *from, std::function<QList<InfinitePaginationSearchColumn<CustomerGroup>>(QWidget *context)> extraColumns,
    QString title, CustomerGroupSearchItemTap onItemTap) {
    // The body is made when the dialog is placed, away from the caller: the scope goes in with it.
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    CustomerGroupSearchViewArgs args;
    args.scope = scope;
    args.margin = QMargins();
    args.extraColumns = std::move(extraColumns);
    args.onItemTap = [onItemTap = std::move(onItemTap)](QWidget *context, const CustomerGroup &group) {
        const std::optional<CustomerGroup> chosen = onItemTap ? onItemTap(context, group) : std::optional(group);
        if (!chosen) return;
        // Popped from the event loop: the row that was pressed goes with the dialog.
        QPointer<Route> route(Route::of(context));
        if (route)
            QTimer::singleShot(0, route, [route, picked = *chosen] {
                if (route) route->pop(std::any(picked));
            });
    };
    GlobalDialogArgs frame;
    frame.title = std::move(title);
    frame.fullWidth = true;
    frame.expanded = true;
    frame.builder = [args = std::move(args)](QSize) -> QWidget * {
        auto *view = new CustomerGroupSearchView(nullptr, args);
        view->setObjectName(QStringLiteral("customerGroupSearchView"));
        return view;
    };
    auto *dialog = new GlobalDialog(std::move(frame));
    dialog->setObjectName(QStringLiteral("CustomerGroupSearchDialog"));
    auto shown = GlobalDialog::open<CustomerGroup>(from, dialog, QStringLiteral("CustomerGroupSearchDialog"));
    co_return co_await std::move(shown);
}

} // namespace palvik
