// The members list of a customer group.
#include "features/customer_groups/customer_group_customers_list_widget.h"

#include "core/ui/global_button_secondary.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "features/customer_groups/customer_group_open_cubit.h"
#include "features/customers/customer_services.h"
#include "features/customers/search/customer_search_view.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

namespace {

using MembersCubit = CustomerGroupCustomersInfinitePaginationCubit;

QList<QString> uidsOf(const QList<Customer> &customers) {
    QList<QString> out;
    for (const Customer &c : customers) out << c.customerUid;
    return out;
}

// A member opened in the customer information; a change there reads the list again, the marks kept.
QCoro::Task<> showMember(QPointer<QWidget> context, QPointer<MembersCubit> members, QString customerUid) {
    auto info = CustomerServices::current()->openCustomerInfoDialog(context, customerUid);
    const std::optional<CustomerInfoDialogResult> result = co_await std::move(info);
    if (!members || members->isClosed() || !result || !result->changed) co_return;
    members->onRefreshResults();
}

} // namespace

CustomerGroupCustomersSearchView::CustomerGroupCustomersSearchView(CustomerGroupCustomersSearchViewArgs args,
                                                                   QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    ListView::Args list;
    list.createCubit = [this](QWidget *) {
        if (args_.cubit) {
            cubit_ = args_.cubit;
            return SearchStateHolder<MembersCubit>::handedIn(args_.cubit);
        }
        auto made = std::make_unique<MembersCubit>(*args_.repository, args_.customerGroupUid);
        cubit_ = made.get();
        return SearchStateHolder<MembersCubit>::made(std::move(made));
    };
    list.searchData.hideSearchField = true;
    list.noItemsText = AppLocalizations::current().customerGroupNoCustomersFoundText();
    list.selectionData = args_.selectionData;
    list.itemData.headerBuilder = [this](QWidget *context, bool, std::function<void()>) -> QWidget * {
        QList<QWidget *> cells;
        for (const auto &column : CustomerSearchView::defaultColumns()) cells << column.toHeaderColumnWidget();
        GlobalListHeaderArgs header;
        header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
        // The check box's room, without a select-all box.
        header.showSelectAll = args_.selectable;
        header.selectAllHidden = true;
        if (args_.itemActionsBuilder) header.actions = args_.itemActionsBuilder(context, Customer{});
        return new GlobalListHeaderWidget(std::move(header));
    };
    list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<Customer> &data) {
        return buildRow(context, data);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

CustomerGroupCustomersSearchView::~CustomerGroupCustomersSearchView() {
    // The builders read this view's arguments, which go before the children would.
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    delete list_;
}

CustomerGroupCustomersSearchView::Cubit *CustomerGroupCustomersSearchView::cubit() const { return cubit_; }

InfinitePaginationListViewBase *CustomerGroupCustomersSearchView::listView() const { return list_; }

QWidget *CustomerGroupCustomersSearchView::buildRow(QWidget *context,
                                                    const InfinitePaginationItemBuilderData<Customer> &data) {
    QList<QWidget *> cells;
    for (const auto &column : CustomerSearchView::defaultColumns()) cells << column.toBodyColumnWidget(context, data);
    GlobalListItemArgs row;
    row.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    // A focus stop; pressing it does nothing more.
    row.onTap = [] {};
    if (args_.selectable) {
        QPointer<MembersCubit> c = cubit_;
        row.selectable = true;
        row.selected = data.isSelected;
        row.onSelectionToggle = [c, item = data.item] {
            if (c) c->onItemSelectionToggled(item);
        };
    }
    if (args_.itemActionsBuilder) row.actions = args_.itemActionsBuilder(context, data.item);
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("customerGroupMemberRow"));
    item->setProperty("customerUid", data.item.customerUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(item);
    return box;
}

CustomerGroupCustomersListWidget::CustomerGroupCustomersListWidget(CustomerGroupOpenCubit *open,
                                                                   CustomerGroupCustomersInfinitePaginationCubit *pagination,
                                                                   QWidget *parent)
    : QWidget(parent) {
    QPointer<CustomerGroupOpenCubit> o = open;
    QPointer<MembersCubit> members = pagination;
    const auto removeMarked = [o](const QList<Customer> &marked) {
        if (o) startUnawaited(o->onCustomersRemoved(uidsOf(marked)));
    };
    CustomerGroupCustomersSearchViewArgs args;
    args.cubit = pagination;
    args.selectable = true;
    InfinitePaginationItemSelectionData<MembersCubit> selection;
    selection.disableSelectAll = true;
    selection.actionsBuilder = [removeMarked](QWidget *, const InfinitePaginationActionBuilderData<MembersCubit> &data) {
        const QList<Customer> marked = data.state.selectedItems;
        auto *remove = GlobalButtonSecondary::desctructive(AppLocalizations::current().deletee(),
                                                           [removeMarked, marked] { removeMarked(marked); });
        remove->setObjectName(QStringLiteral("customerGroupRemoveMarked"));
        return QList<QWidget *>{remove};
    };
    selection.shortcutsBuilder = [removeMarked](QWidget *, MembersCubit *, const MembersCubit::State &state) {
        const QList<Customer> marked = state.selectedItems;
        return ShortcutBindings{ShortcutsHelper::defined().remove.bind([removeMarked, marked] { removeMarked(marked); })};
    };
    args.selectionData = selection;
    args.itemActionsBuilder = [members](QWidget *context, const Customer &customer) {
        QPointer<QWidget> ctx(context);
        std::vector<GlobalListItemAction> actions;
        actions.push_back(GlobalListItemAction::show([ctx, members, uid = customer.customerUid] {
            if (ctx) startUnawaited(showMember(ctx, members, uid), ctx);
        }));
        return actions;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new CustomerGroupCustomersSearchView(std::move(args), this);
    layout->addWidget(view_, 1);
}

} // namespace palvik
