// The touch sale's order column and its start panel.
#include "pages/sale/touch/features/sale/order_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"
#include "features/sale/features/return_shortcut/return_shortcut_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/sale_cubit_listener/sale_cubit_listener.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/create_order.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "l10n/app_localizations.h"
#include "pages/sale/touch/features/nav_bar/nav_bar_cubit.h"
#include "pages/sale/touch/features/quick_sale/quick_sale_category_cubit.h"
#include "pages/sale/touch/features/sale/order_open_widget.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t addIcon = 0xE145;
constexpr char32_t returnIcon = 0xE860; // assignment return

} // namespace

OrderDashboardWidget::OrderDashboardWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrderDashboardWidget"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    auto *heading = new QLabel(t.orderHandling());
    heading->setTextFormat(Qt::PlainText);
    QFont f = heading->font();
    f.setWeight(QFont::DemiBold);
    heading->setFont(f);
    column->addWidget(heading);
    tiles_ = AppViewRegistry::instance().buildPage(QStringLiteral("OrderHandlingTilesWrapWidget"), t.orderHandling(), this);
    column->addWidget(tiles_);

    QPointer<OrderDashboardWidget> self(this);
    auto *buttons = new QWidget;
    auto *b = new QVBoxLayout(buttons);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(16);
    b->addStretch(1);
    GlobalButtonOptionsItem vatFree{.label = t.vatFreeSale(), .onPressed = [self] {
                                        if (self) startUnawaited(onCreateOrder(self, false, true), self);
                                    }};
    sale_ = new GlobalButtonPrimary({.label = t.sale(),
                                     .onPressed = [self] {
                                         if (self) startUnawaited(onCreateOrder(self), self);
                                     },
                                     .icon = addIcon,
                                     .large = true,
                                     .moreOptions = MoreOptions{{vatFree}, PopoverDirection::top}});
    sale_->setObjectName(QStringLiteral("touchSaleButton"));
    sale_->setFixedSize(buttonWidth, buttonHeight);
    b->addWidget(sale_, 0, Qt::AlignHCenter);
    return_ = new GlobalButtonSecondary({.label = t.returnOrExchange(),
                                         .onPressed = [self] {
                                             if (self) startUnawaited(ReturnShortcutDialog::open(self), self);
                                         },
                                         .icon = returnIcon,
                                         .large = true});
    return_->setObjectName(QStringLiteral("touchReturnButton"));
    return_->setFixedSize(buttonWidth, buttonHeight);
    b->addWidget(return_, 0, Qt::AlignHCenter);
    b->addStretch(1);
    column->addWidget(new GlobalSingleChildScrollViewWidget(buttons), 1);
}

OrderWidget::OrderWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrderWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void OrderWidget::registerViews() {
    AppViewRegistry::instance().registerPage(QStringLiteral("OrderWidget"),
                                             [](QWidget *parent) -> QWidget * { return new OrderWidget(parent); });
}

void OrderWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!listener_) build();
}

OrderWidget::Face OrderWidget::faceOf(const SaleState &state) {
    // A failed start offers its retry rather than a spinner that never ends.
    if (state.initState.isError()) return Face::startError;
    if (!state.initState.isComplete()) return Face::working;
    switch (state.order.status) {
    case AsyncStatus::complete:
        return Face::open;
    case AsyncStatus::inProgress:
        return Face::working;
    case AsyncStatus::idle:
    case AsyncStatus::error:
        // A failed order was reported by its action; the start panel lets the cashier go on.
        return Face::dashboard;
    }
    return Face::dashboard;
}

void OrderWidget::build() {
    AppScope *scope = AppScope::of(this);
    if (!scope) return;
    sale_ = &scope->saleCubit();

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    faces_ = new QStackedWidget;
    column->addWidget(faces_);
    working_ = new GlobalWorkingIndicatorWidget(50);
    faces_->addWidget(working_);
    dashboard_ = new OrderDashboardWidget(faces_);
    faces_->addWidget(dashboard_);
    linesArea_ = new QScrollArea;
    open_ = new OrderOpenWidget(*sale_, linesArea_, faces_);
    faces_->addWidget(open_);

    QPointer<OrderWidget> self(this);
    SaleCubitListenerArgs args;
    args.onOrderEnded = [self] {
        if (self) self->onOrderEnded();
    };
    args.onOrderLoaded = [self] {
        if (self) self->forceRefreshCounts();
    };
    args.onAddCustomer = [self]() -> QCoro::Task<> {
        if (self) co_await onAddCustomer(self);
    };
    args.scrollArea = linesArea_;
    args.child = body;
    listener_ = new SaleCubitListener(*sale_, std::move(args));
    layout()->addWidget(listener_);

    sale_->listen(this, [this](const SaleState &, const SaleState &current) { sync(current); });
    sync(sale_->state());
}

void OrderWidget::sync(const SaleState &state) {
    face_ = faceOf(state);
    if (face_ == Face::startError) {
        const QString message = state.initState.error.value_or(AppLocalizations::current().somethingWentWrong());
        if (!error_ || message != errorShown_) {
            errorShown_ = message;
            if (error_) {
                faces_->removeWidget(error_);
                error_->deleteLater();
            }
            QPointer<SaleCubit> sale = sale_;
            QPointer<OrderWidget> self(this);
            error_ = GlobalErrorWidget::retry(
                [sale, self] {
                    if (sale) startUnawaited(sale->onInit(), self);
                },
                message);
            faces_->addWidget(error_);
        }
        faces_->setCurrentWidget(error_);
        return;
    }
    if (error_) {
        faces_->removeWidget(error_);
        error_->deleteLater();
        error_ = nullptr;
    }
    faces_->setCurrentWidget(face_ == Face::open        ? static_cast<QWidget *>(open_)
                             : face_ == Face::dashboard ? static_cast<QWidget *>(dashboard_)
                                                        : working_);
}

void OrderWidget::onOrderEnded() {
    if (TouchSaleProviders *providers = TouchSaleProviders::of(this)) {
        if (auto *quickSale = dynamic_cast<QuickSaleCategoryCubit *>(
                providers->holder(TouchSaleProviders::Slot::quickSaleCategory)))
            quickSale->onInit();
        if (auto *search = dynamic_cast<StoreProductInfinitePaginationSearchCubit *>(
                providers->holder(TouchSaleProviders::Slot::storeProductSearch)))
            search->onSearchCleared();
    }
    forceRefreshCounts();
}

void OrderWidget::forceRefreshCounts() {
    if (TouchSaleProviders *providers = TouchSaleProviders::of(this))
        if (auto *navBar = qobject_cast<NavBarCubit *>(providers->holder(TouchSaleProviders::Slot::navBar)))
            navBar->onForceRefreshData();
}

} // namespace palvik
