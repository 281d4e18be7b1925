// SaleKeyboardModeView.
#include "pages/sale/keyboard/sale_keyboard_mode_view.h"

#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "app/settings/app_settings_open_dialog.h"
#include "core/ui/global_key_sequence_handler.h"
#include "core/ui/route_host.h"
#include "features/orders/order_services.h"
#include "features/sale/features/more/more_dialog.h"
#include "features/sale/features/return_shortcut/return_shortcut_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/create_order.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/dashboard/dashboard_page.h"
#include "pages/sale/keyboard/features/nav_bar/sale_app_nav_bar_widget.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <QCoroSignal>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *buildKeyboardBody(QWidget *parent, const std::function<void(SaleNavBarTabENUM)> &onTab,
                           const std::function<void()> &onArrowUp) {
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("SaleKeyboardModeColumn"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *dashboard = new DashboardPage([column] {
        if (auto *bar = column->findChild<SaleAppNavBarWidget *>()) bar->requestFocus();
    }, column);
    AppScope *scope = AppScope::of(parent);
    auto *navBar = new SaleAppNavBarWidget(onTab, onArrowUp, scope ? &scope->tillCubit() : nullptr, column);
    layout->addWidget(dashboard, 1);
    layout->addWidget(navBar);
    return new GlobalKeySequenceHandler(
        {Qt::Key_F2, Qt::Key_F1, Qt::Key_F3},
        [column] { startUnawaited(ChangeToQuelanThemeDialog::open(column), column); }, std::chrono::seconds(1), column);
}

} // namespace

SaleKeyboardModeView::SaleKeyboardModeView(QWidget *parent)
    : AppPageWidget(buildKeyboardBody(
                        parent, [this](SaleNavBarTabENUM tab) { onTab(tab); }, [this] { onNavBarArrowUp(); }),
                    parent) {
    setObjectName(QStringLiteral("SaleKeyboardModeView"));
    dashboard_ = findChild<DashboardPage *>();
    navBar_ = findChild<SaleAppNavBarWidget *>();
}

void SaleKeyboardModeView::onTab(SaleNavBarTabENUM tab) {
    switch (tab) {
    case SaleNavBarTabENUM::sale:
        startUnawaited(onCreateOrder(this), this);
        break;
    case SaleNavBarTabENUM::parked:
        startUnawaited([](QWidget *from) -> QCoro::Task<> {
            co_await OrderServices::get().onOpenOrderSearchParked(from);
        }(this), this);
        break;
    case SaleNavBarTabENUM::confirmed:
        startUnawaited([](QWidget *from) -> QCoro::Task<> {
            co_await OrderServices::get().onOpenOrderSearchConfirmed(from);
        }(this), this);
        break;
    case SaleNavBarTabENUM::settled:
        startUnawaited(OrderServices::get().onOpenOrderSearchSettled(this), this);
        break;
    case SaleNavBarTabENUM::returnExchange:
        startUnawaited(ReturnShortcutDialog::open(this), this);
        break;
    case SaleNavBarTabENUM::more:
        startUnawaited(MoreDialog::open(this, true), this);
        break;
    case SaleNavBarTabENUM::till:
        startUnawaited(AppViewRegistry::instance().openDialog(this, QStringLiteral("TillStatusDialog"),
                                                              AppLocalizations::current().till()),
                       this);
        break;
    }
}

void SaleKeyboardModeView::onNavBarArrowUp() {
    // Without a tile the key is only taken.
    if (QWidget *tile = dashboard_->firstTile()) tile->setFocus(Qt::OtherFocusReason);
}

void SaleKeyboardModeView::showEvent(QShowEvent *event) {
    AppPageWidget::showEvent(event);
    if (resumeChecked_) return;
    resumeChecked_ = true;
    // After the first frame: the page is laid out and on its route.
    QMetaObject::invokeMethod(this, [this] { startUnawaited(openSaleIfOrderIsOpen(), this); }, Qt::QueuedConnection);
}

QCoro::Task<> SaleKeyboardModeView::openSaleIfOrderIsOpen() {
    QPointer self(this);
    AppScope *scope = AppScope::of(this);
    if (!scope) co_return;
    QPointer<SaleCubit> sale = &scope->saleCubit();
    while (sale && sale->state().initState.status == AsyncStatus::inProgress) {
        co_await qCoro(sale.data(), &CubitBase::changed);
        if (!self) co_return;
    }
    if (!self || !sale || !isVisible()) co_return;
    // A dialog over the page keeps it where it is.
    const RouteHost *host = RouteHost::of(this);
    if (host && host->topRoute() && host->topRoute() != Route::of(this)) co_return;
    if (sale->state().hasOrderToResume()) co_await onCreateOrder(this);
}

void SaleKeyboardModeView::registerViews() {
    AppViewRegistry::instance().registerPage(QStringLiteral("SaleKeyboardModeView"),
                                             [](QWidget *parent) -> QWidget * { return new SaleKeyboardModeView(parent); });
    AppViewRegistry::instance().registerPage(QStringLiteral("TouchModeView"),
                                             [](QWidget *parent) -> QWidget * { return buildTouchModePage(parent); });
}

} // namespace palvik
