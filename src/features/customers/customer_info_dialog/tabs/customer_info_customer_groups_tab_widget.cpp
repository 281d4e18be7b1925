// The customer information's groups tab and its rows.
#include "features/customers/customer_info_dialog/tabs/customer_info_customer_groups_tab_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_item.h"
#include "features/customer_groups/customer_group_open_dialog.h"
#include "features/customer_groups/customer_group_search_view.h"
#include "features/customer_groups/customer_group_widgets.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/customer_shortcuts_cubit.h"
#include "features/customers/customer_info_dialog/sections/customer_info_tab_header.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_list_tab_rows.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t groupsIcon = 0xE7EF;

QWidget *groupRowBody(const CustomerGroup &group) {
    auto *name = new GlobalElidedLabel(group.name, 1);
    name->setObjectName(QStringLiteral("customerGroupName"));
    QFont f = name->font();
    f.setWeight(QFont::Medium);
    name->setFont(f);
    return name;
}

} // namespace

CustomerInfoCustomerGroupsTabWidget::CustomerInfoCustomerGroupsTabWidget(CustomerInfoCubit &cubit,
                                                                         CustomerShortcutsCubit &shortcuts,
                                                                         bool isTabFocused,
                                                                         std::function<void()> onRefocusTabBar,
                                                                         QWidget *parent)
    : QWidget(parent), cubit_(&cubit), isTabFocused_(isTabFocused), onRefocusTabBar_(std::move(onRefocusTabBar)),
      firstShow_(new FocusNode(this)), overlay_(this) {
    setObjectName(QStringLiteral("customerInfoCustomerGroupsTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    QPointer<CustomerInfoCustomerGroupsTabWidget> self(this);
    cubit_->listen(this, [self](const CustomerInfoState &previous, const CustomerInfoState &now) {
        if (self) self->onState(previous, now);
    });
    shortcuts.listen(this, [self](const std::optional<CustomerShortcutENUM> &,
                                       const std::optional<CustomerShortcutENUM> &now) {
            if (self && now == CustomerShortcutENUM::createNew) startUnawaited(self->onAddCustomerToCustomerGroup(), self);
        });
    rebuild();
}

CustomerInfoCustomerGroupsTabWidget::~CustomerInfoCustomerGroupsTabWidget() {
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
}

void CustomerInfoCustomerGroupsTabWidget::rebuild() {
    if (!cubit_) return;
    const QList<CustomerGroup> groups = cubit_->state().customerGroups;
    const AppLocalizations &t = AppLocalizations::current();
    const bool hadFocus = content_ && content_->isAncestorOf(QApplication::focusWidget());
    if (hadFocus) QApplication::focusWidget()->clearFocus();
    setFocusProxy(nullptr);
    delete content_;
    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<CustomerInfoCustomerGroupsTabWidget> self(this);

    GlobalButtonArgs named;
    // The focus comes to it once, when the tab is made while its page held the focus.
    named.autofocus = isTabFocused_ && !built_;
    add_ = GlobalButtonPrimary::createNew(
        t.customerInfoDialogAddCustomerToCustomerGroupButtonLabel(),
        [self] {
            if (self) startUnawaited(self->onAddCustomerToCustomerGroup(), self);
        },
        named);
    add_->setObjectName(QStringLiteral("customerInfoAddToCustomerGroup"));
    CustomerInfoTabHeaderArgs header;
    header.title = t.customerGroups();
    header.actions << add_;
    header.onArrowLeft = onRefocusTabBar_;
    if (!groups.isEmpty()) header.arrowDownFocusNode = firstShow_;
    column->addWidget(new CustomerInfoTabHeader(std::move(header)));

    if (groups.isEmpty()) {
        GlobalDataEmptyArgs empty;
        empty.title = t.customerInfoDialogCustomerGroupsEmptyText();
        empty.icon = groupsIcon;
        column->addWidget(new GlobalDataEmptyWidget(std::move(empty)), 1);
    } else {
        QList<QWidget *> rows;
        firstShow_->attach(nullptr);
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const CustomerGroup &group = groups[i];
            GlobalListItemArgs row;
            row.child = groupRowBody(group);
            QPointer<QWidget> anchor(this);
            // The tab does not wait for the group dialog and reads nothing afterwards.
            row.actions.push_back(GlobalListItemAction::show(
                [anchor, uid = group.customerGroupUid] {
                    if (anchor) startUnawaited(CustomerGroupOpenDialog::open(anchor, uid), anchor);
                },
                i == 0 ? firstShow_ : nullptr));
            row.actions.push_back(GlobalListItemAction::remove(
                [self, group] {
                    if (self) startUnawaited(self->onRemoveCustomerFromCustomerGroup(group), self);
                },
                refocusTabBarOnArrowLeft(onRefocusTabBar_)));
            auto *item = new GlobalListItem(std::move(row));
            item->setObjectName(QStringLiteral("customerInfoGroupRow"));
            item->setProperty("customerGroupUid", group.customerGroupUid);
            rows << item;
        }
        column->addWidget(customerInfoListTabRows(rows), 1);
    }
    layout()->addWidget(content_);
    // Focus handed to the page goes to its button.
    setFocusProxy(add_);
    built_ = true;
    if (hadFocus) add_->setFocus(Qt::OtherFocusReason);
}

void CustomerInfoCustomerGroupsTabWidget::onState(const CustomerInfoState &previous, const CustomerInfoState &now) {
    if (previous.customerGroups != now.customerGroups) rebuild();
    const AppLocalizations &t = AppLocalizations::current();
    overlay_.set(now.addCustomerToCustomerGroup.isInProgress() || now.removeCustomerFromCustomerGroup.isInProgress());
    const auto react = [&t](const AsyncState<CustomerGroup> &before, const AsyncState<CustomerGroup> &state,
                            const std::function<QString(const QString &)> &done) {
        if (before == state) return;
        if (state.isError())
            GlobalBanner::showErrorBanner(state.error.value_or(QString()).isEmpty() ? t.somethingWentWrong() : *state.error);
        if (state.isComplete()) GlobalBanner::showSuccessBanner(done(state.data ? state.data->name : QString()));
    };
    react(previous.addCustomerToCustomerGroup, now.addCustomerToCustomerGroup, [&t](const QString &name) {
        return t.customerInfoDialogCustomerWasAddedToCustomerGroupBannerText(name);
    });
    react(previous.removeCustomerFromCustomerGroup, now.removeCustomerFromCustomerGroup, [&t](const QString &name) {
        return t.customerInfoDialogCustomerWasRemovedFromCustomerGroupBannerText(name);
    });
}

QCoro::Task<> CustomerInfoCustomerGroupsTabWidget::onAddCustomerToCustomerGroup() {
    if (!cubit_ || !cubit_->state().customer.data) co_return;
    QPointer<CustomerInfoCustomerGroupsTabWidget> self(this);
    // The membership as it is now: later reloads do not change what the search marks.
    const Customer customer = *cubit_->state().customer.data;
    std::function<QList<InfinitePaginationSearchColumn<CustomerGroup>>(QWidget *)> columns = [customer](QWidget *) {
        InfinitePaginationSearchColumn<CustomerGroup> added;
        added.config = columnFlex(1);
        added.cellBuilder = [customer](QWidget *, const InfinitePaginationItemBuilderData<CustomerGroup> &d) {
            return customer.isInCustomerGroup(d.item.customerGroupUid) ? customerGroupAlreadyAddedChip() : new QWidget;
        };
        return QList<InfinitePaginationSearchColumn<CustomerGroup>>{added};
    };
    CustomerGroupSearchItemTap onTap = [customer](QWidget *, const CustomerGroup &group) -> std::optional<CustomerGroup> {
        if (customer.isInCustomerGroup(group.customerGroupUid)) {
            GlobalBanner::showInfoBanner(AppLocalizations::current().alreadyAdded());
            return std::nullopt;
        }
        return group;
    };
    auto search = openCustomerGroupSearchDialog(this, std::move(columns), AppLocalizations::current().choose(),
                                                std::move(onTap));
    const std::optional<CustomerGroup> chosen = co_await std::move(search);
    if (!self || !chosen || !cubit_) co_return;
    // A second choice while an add runs sends nothing more.
    if (cubit_->state().addCustomerToCustomerGroup.isInProgress()) co_return;
    auto add = cubit_->onAddCustomerToCustomerGroup(*chosen);
    co_await std::move(add);
}

QCoro::Task<> CustomerInfoCustomerGroupsTabWidget::onRemoveCustomerFromCustomerGroup(CustomerGroup group) {
    if (!cubit_) co_return;
    QPointer<CustomerInfoCustomerGroupsTabWidget> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText =
        AppLocalizations::current().customerInfoDialogRemoveCustomerFromCustomerGroupConfirmationDialogText(group.name);
    auto ask = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::remove, args);
    const std::optional<bool> yes = co_await std::move(ask);
    if (!self || yes != true || !cubit_ || cubit_->state().removeCustomerFromCustomerGroup.isInProgress()) co_return;
    auto remove = cubit_->onRemoveCustomerFromCustomerGroup(std::move(group));
    co_await std::move(remove);
}

} // namespace palvik
