// The customer's orders and service orders tabs.
#include "features/customers/customer_info_dialog/tabs/customer_info_orders_tab_widget.h"

#include "app/app_scope.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/sections/customer_recent_orders_section_widget.h"
#include "features/orders/order_services.h"
#include "features/orders/search/order_search_view.h"
#include "features/service/service_case_services.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

CustomerInfoOrdersTabWidget::CustomerInfoOrdersTabWidget(CustomerInfoCubit &cubit, bool isTabFocused,
                                                         std::function<void()> onRefocusTabBar,
                                                         QWidget *parent)
    : CustomerInfoTabPage(cubit, std::move(onRefocusTabBar), parent), searchFocus_(new FocusNode(this)),
      focusOnShow_(isTabFocused) {
    setObjectName(QStringLiteral("CustomerInfoOrdersTabWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    AppScope *s = scope();
    if (!s || !cubit.state().customer.data) return;
    QPointer<CustomerInfoOrdersTabWidget> self(this);
    OrderSearchViewArgs args;
    args.filter = OrderSearchFilter::individualCustomer(cubit.state().customer.data->customerUid);
    args.sortBy = QStringLiteral("lastModifiedAt");
    args.searchHintText = AppLocalizations::current().orderSearchHintTextCustomerView();
    args.searchFocusNode = searchFocus_;
    args.onSearchArrowLeft = [self] {
        if (self) self->refocusTabBar();
    };
    args.itemBodyBuilder = [](QWidget *, const Order &order) -> QWidget * {
        return new GlobalListItemBodyOrderWidget(order, customerOrderRowColumns());
    };
    args.listHeaderColumns = [] { return customerOrderListHeaderColumns(); };
    args.onItemPressed = [self](QWidget *context, Order order) -> QCoro::Task<> {
        if (!self) co_return;
        auto run = self->onOrderPressed(context, std::move(order));
        co_await std::move(run);
    };
    // The page is not in the window yet when it is made.
    args.repository = &s->repositories().orderRepository();
    auto *inner = new QWidget;
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    view_ = new OrderSearchView(inner, std::move(args));
    innerColumn->addWidget(view_);
    // Arrow Left outside the search field goes back to the tab bar.
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [self] {
        if (!self || self->searchFocus_->hasFocus()) return KeyResult::ignored;
        self->refocusTabBar();
        return KeyResult::handled;
    };
    content_ = new GlobalKeyboardHandlerWidget(inner, std::move(keys));
    column->addWidget(content_);
}

CustomerInfoOrdersTabWidget::~CustomerInfoOrdersTabWidget() { delete content_; }

OrderSearchView *CustomerInfoOrdersTabWidget::searchView() const { return view_; }

void CustomerInfoOrdersTabWidget::onTabFocused() { searchFocus_->requestFocus(); }

void CustomerInfoOrdersTabWidget::showEvent(QShowEvent *event) {
    CustomerInfoTabPage::showEvent(event);
    if (!focusOnShow_) return;
    focusOnShow_ = false;
    searchFocus_->requestFocus();
}

QCoro::Task<> CustomerInfoOrdersTabWidget::onOrderPressed(QWidget *context, Order order) {
    QPointer<CustomerInfoOrdersTabWidget> self(this);
    auto details = onOpenOrderDetailsDialog(context, std::move(order));
    const std::optional<bool> changed = co_await std::move(details);
    if (!self || changed != true || !self->view_ || !self->view_->cubit()) co_return;
    self->view_->cubit()->onRefreshResults();
}

CustomerInfoServiceOrdersTabWidget::CustomerInfoServiceOrdersTabWidget(CustomerInfoCubit &cubit,
                                                                       bool isTabFocused,
                                                                       std::function<void()> onRefocusTabBar,
                                                                       QWidget *parent)
    : CustomerInfoTabPage(cubit, std::move(onRefocusTabBar), parent), firstRow_(new FocusNode(this)),
      focusOnShow_(isTabFocused) {
    setObjectName(QStringLiteral("CustomerInfoServiceOrdersTabWidget"));
    firstRow_->setObjectName(QStringLiteral("CustomerInfoServiceOrdersFirstRow"));
    QPointer<CustomerInfoServiceOrdersTabWidget> self(this);
    QPointer<CustomerInfoCubit> holder(&cubit);
    const QString customerUid =
        cubit.state().customer.data ? cubit.state().customer.data->customerUid : QString();
    std::function<void()> onCaseChanged = [holder] {
        if (holder) holder->onServiceOrderChanged();
    };
    std::function<void()> onArrowLeft = [self] {
        if (self) self->refocusTabBar();
    };
    auto *area = new QWidget;
    area->setFocusPolicy(Qt::NoFocus);
    auto *areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    table_ = ServiceCaseServices::current()->createCustomerCasesTable(
        area, customerUid, QString(), onCaseChanged, firstRow_,
        AppLocalizations::current().serviceOrderCustomerCasesEmpty(), onArrowLeft);
    if (table_) areaColumn->addWidget(table_);
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [self] {
        if (self) self->refocusTabBar();
        return KeyResult::handled;
    };
    // Focus that lands in the table while no row is there to hold it goes back to the bar.
    keys.onFocusChange = [self](bool hasFocus) {
        if (!self) return;
        self->isFocused_ = hasFocus;
        if (hasFocus && !self->firstRowShown()) self->refocusTabBarLater();
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    content_ = new GlobalKeyboardHandlerWidget(area, std::move(keys));
    column->addWidget(content_);
}

// The table holds the first row's node, which goes with this page: the table goes first.
CustomerInfoServiceOrdersTabWidget::~CustomerInfoServiceOrdersTabWidget() { delete content_; }

bool CustomerInfoServiceOrdersTabWidget::firstRowShown() const {
    QWidget *row = firstRow_->widget();
    return row && row->isVisible() && isAncestorOf(row);
}

void CustomerInfoServiceOrdersTabWidget::refocusTabBarLater() {
    QPointer<CustomerInfoServiceOrdersTabWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || self->firstRowShown()) return;
            // Still without a row to hold it, and the focus not moved on elsewhere by the user.
            QWidget *focus = QApplication::focusWidget();
            if (focus && focus != self && !self->isAncestorOf(focus)) return;
            self->refocusTabBar();
        },
        Qt::QueuedConnection);
}

void CustomerInfoServiceOrdersTabWidget::onTabFocused() {
    if (firstRowShown()) {
        firstRow_->requestFocus();
        return;
    }
    refocusTabBarLater();
}

void CustomerInfoServiceOrdersTabWidget::showEvent(QShowEvent *event) {
    CustomerInfoTabPage::showEvent(event);
    if (!focusOnShow_) return;
    focusOnShow_ = false;
    onTabFocused();
}

} // namespace palvik
