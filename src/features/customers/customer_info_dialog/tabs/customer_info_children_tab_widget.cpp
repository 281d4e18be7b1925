// The customer information's departments tab.
#include "features/customers/customer_info_dialog/tabs/customer_info_children_tab_widget.h"

#include "core/banners/banner_widget.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/user_manager.h"
#include "data/models/auth/teskal_user_x.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/customer_info_dialog.h"
#include "features/customers/customer_info_dialog/customer_shortcuts_cubit.h"
#include "features/customers/customer_info_dialog/sections/customer_info_tab_header.h"
#include "features/customers/edit/customer_edit_dialog.h"
#include "features/customers/search/customer_search_view.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

CustomerInfoChildrenTabWidget::CustomerInfoChildrenTabWidget(CustomerInfoCubit *cubit, CustomerShortcutsCubit *shortcuts,
                                                             bool isTabFocused, std::function<void()> onRefocusTabBar,
                                                             QWidget *parent)
    : QWidget(parent), cubit_(cubit), onRefocusTabBar_(std::move(onRefocusTabBar)), searchFocusNode_(new FocusNode(this)),
      overlay_(this) {
    setObjectName(QStringLiteral("customerInfoChildrenTab"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    QPointer<CustomerInfoChildrenTabWidget> self(this);

    CustomerInfoTabHeaderArgs header;
    header.title = t.departments();
    header.subtitle = t.customerInfoDialogChildrenTabSubtitle();
    createNew_ = GlobalButtonPrimary::createNew(t.createNew(), [self] {
        if (self) startUnawaited(self->onCreateNewChildCustomer(), self);
    });
    createNew_->setObjectName(QStringLiteral("customerInfoCreateDepartment"));
    header.actions << createNew_;
    column->addWidget(new CustomerInfoTabHeader(std::move(header)));
    listSlot_ = new QVBoxLayout;
    listSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(listSlot_, 1);
    buildList();

    KeyRouter &keys = KeyRouter::instance();
    keys.bind(this, {Qt::Key_Left}, [self] {
        if (!self || self->searchFieldHasFocus()) return KeyResult::ignored;
        QWidget *focused = QApplication::focusWidget();
        if (focused && moveFocusInDirection(focused, FocusDirection::left)) return KeyResult::handled;
        if (self->onRefocusTabBar_) self->onRefocusTabBar_();
        return KeyResult::handled;
    });
    keys.bind(this, {Qt::Key_Up}, [self] {
        if (!self || !self->searchFieldHasFocus()) return KeyResult::ignored;
        self->createNew_->setFocus(Qt::OtherFocusReason);
        return KeyResult::handled;
    });
    cubit_->listen(this, [self](const CustomerInfoState &previous, const CustomerInfoState &now) {
        if (self) self->onState(previous, now);
    });
    if (shortcuts)
        shortcuts->listen(this, [self](const std::optional<CustomerShortcutENUM> &,
                                       const std::optional<CustomerShortcutENUM> &now) {
            if (self && now == CustomerShortcutENUM::createNew) startUnawaited(self->onCreateNewChildCustomer(), self);
        });
    // The page takes the focus into its search field.
    setFocusPolicy(Qt::StrongFocus);
    if (isTabFocused) searchFocusNode_->requestFocusDelayed();
}

CustomerInfoChildrenTabWidget::~CustomerInfoChildrenTabWidget() {
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    // The list holds the search field's focus node, which goes with this tab's own children.
    delete search_;
}

CustomerSearchView *CustomerInfoChildrenTabWidget::searchView() const { return search_; }

void CustomerInfoChildrenTabWidget::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    searchFocusNode_->requestFocus();
}

bool CustomerInfoChildrenTabWidget::searchFieldHasFocus() const {
    QWidget *focused = QApplication::focusWidget();
    InfinitePaginationListViewBase *list = search_ ? search_->listView() : nullptr;
    QWidget *field = list ? list->searchField() : nullptr;
    return focused && field && (field == focused || field->isAncestorOf(focused));
}

void CustomerInfoChildrenTabWidget::buildList() {
    if (!cubit_ || !cubit_->state().customer.data) return;
    const bool hadFocus = search_ && search_->isAncestorOf(QApplication::focusWidget());
    if (hadFocus) QApplication::focusWidget()->clearFocus();
    delete search_;
    refreshList_ = nullptr;
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CustomerInfoChildrenTabWidget> self(this);
    CustomerSearchViewArgs args;
    // Made before the tab is placed in the dialog: the scope is the dialog holder's.
    args.scope = AppScope::of(cubit_.data());
    args.margin = QMargins();
    args.parentCustomer = cubit_->state().customer.data;
    args.fetchOnInit = true;
    args.allowExternalSearch = false;
    args.autofocus = false;
    args.showActions = false;
    args.hideSendSmsButton = true;
    args.updatesOpenSale = true;
    args.searchFocusNode = searchFocusNode_;
    args.onSearchArrowLeft = onRefocusTabBar_;
    args.emptyText = t.customerInfoDialogChildrenEmptyText();
    std::function<void()> back = onRefocusTabBar_;
    args.itemActionsBuilder = [self, back](QWidget *, const Customer &department, std::function<void()> refresh) {
        if (self) self->refreshList_ = refresh;
        std::vector<GlobalListItemAction> actions;
        GlobalListItemAction view = GlobalListItemAction::show([self, department, refresh] {
            if (self) startUnawaited(self->onViewChild(department, refresh), self);
        });
        view.key = QStringLiteral("customerDepartmentView");
        actions.push_back(std::move(view));
        GlobalListItemAction remove = GlobalListItemAction::delete_(
            [self, department] {
                if (self) startUnawaited(self->onDeleteChild(department), self);
            },
            [back](QWidget *button) -> QWidget * {
                GlobalKeyboardHandlerConfig keys;
                keys.onArrowLeftPressedDown = [back] {
                    if (back) back();
                    return KeyResult::handled;
                };
                return new GlobalKeyboardHandlerWidget(button, keys);
            });
        remove.key = QStringLiteral("customerDepartmentDelete");
        actions.push_back(std::move(remove));
        return actions;
    };
    search_ = new CustomerSearchView(this, std::move(args));
    search_->setObjectName(QStringLiteral("customerDepartmentsSearch"));
    listSlot_->addWidget(search_, 1);
    if (hadFocus) searchFocusNode_->requestFocusDelayed();
}

void CustomerInfoChildrenTabWidget::refreshChildrenList() {
    // A copy: the rows the refresh builds hand their own callback in while it runs.
    if (const std::function<void()> refresh = refreshList_) refresh();
    else buildList();
}

void CustomerInfoChildrenTabWidget::onState(const CustomerInfoState &previous, const CustomerInfoState &now) {
    if (previous.childCustomerRemoveState == now.childCustomerRemoveState) return;
    const AsyncState<QString> &d = now.childCustomerRemoveState;
    overlay_.set(d.isInProgress());
    const AppLocalizations &t = AppLocalizations::current();
    if (d.isError()) GlobalBanner::showErrorBanner(d.error.value_or(QString()).isEmpty() ? t.somethingWentWrong() : *d.error);
    if (d.isComplete()) {
        GlobalBanner::showSuccessBanner(t.customerInfoDialogChildCustomerRemovedBannerText(d.data.value_or(QString())));
        refreshChildrenList();
    }
}

QCoro::Task<> CustomerInfoChildrenTabWidget::onCreateNewChildCustomer() {
    if (!cubit_ || !cubit_->state().customer.data) co_return;
    QPointer<CustomerInfoChildrenTabWidget> self(this);
    CustomerEditDialogOptions options;
    options.parentCustomer = cubit_->state().customer.data;
    options.updatesOpenSale = cubit_->updatesOpenSale();
    auto edit = CustomerEditDialog::open(this, std::move(options));
    const std::optional<Customer> created = co_await std::move(edit);
    if (!self || !created) co_return;
    self->refreshChildrenList();
}

QCoro::Task<> CustomerInfoChildrenTabWidget::onViewChild(Customer department, std::function<void()> refresh) {
    if (!cubit_) co_return;
    QPointer<CustomerInfoChildrenTabWidget> self(this);
    auto open = CustomerInfoDialog::open(this, department.customerUid, true, cubit_->updatesOpenSale());
    const std::optional<CustomerInfoDialogResult> result = co_await std::move(open);
    if (!self || !result) co_return;
    if (result->changed && refresh) refresh();
    if (result->hasChangedServiceOrder && self->cubit_) self->cubit_->onServiceOrderChanged();
}

QCoro::Task<> CustomerInfoChildrenTabWidget::onDeleteChild(Customer department) {
    if (!cubit_) co_return;
    const AppLocalizations &t = AppLocalizations::current();
    if (!hasPermission(UserManager::instance().user(), PermissionENUM::customerDelete)) {
        GlobalBanner::showErrorBanner(t.missingPermissionCustomerDelete());
        co_return;
    }
    QPointer<CustomerInfoChildrenTabWidget> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = t.customerDeleteWarningDialogText(department.displayName);
    auto ask = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    const std::optional<bool> yes = co_await std::move(ask);
    // A second question answered while the first deletion runs sends nothing more.
    if (!self || yes != true || !self->cubit_ || self->cubit_->state().childCustomerRemoveState.isInProgress()) co_return;
    auto remove = self->cubit_->onRemoveChildCustomer(std::move(department));
    co_await std::move(remove);
}

} // namespace palvik
