// The turnover report dialog with its two tabs.
#include "features/report/turnover/turnover_report_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/report/turnover/quick_totals_cubit.h"
#include "features/report/turnover/quick_totals_view.h"
#include "features/report/turnover/turnover_report_sellers_cubit.h"
#include "features/report/turnover/turnover_report_sellers_view.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr int tabBarWidth = 400;
}

TurnoverReportDialog::TurnoverReportDialog(AppScope &scope, TurnoverReportBasisENUM basis, QWidget *parent)
    : GlobalDialog(
          [basis] {
              GlobalDialogArgs frame;
              frame.title = quickTotalsTitle(basis);
              frame.fullWidth = true;
              frame.expanded = true;
              frame.child = new QWidget;
              return frame;
          }(),
          parent),
      scope_(scope), basis_(basis) {
    setObjectName(QStringLiteral("TurnoverReportDialog"));
    const AppLocalizations &l10n = AppLocalizations::current();
    Repositories &repositories = scope.repositories();
    // The store tab is built at once, so its state holder starts reading at once.
    quickTotals_ = new QuickTotalsCubit(repositories.orderRepository(), basis, repositories.reportsRepository(),
                                        UserManager::instance().user(), this);
    QPointer<TurnoverReportDialog> self(this);
    tabs_ = new GlobalTabViewHorizontalWidget(
        {.tabs = {GlobalTab{.label = l10n.stores()}, GlobalTab{.label = l10n.sellers()}},
         .pages = {[self]() -> QWidget * { return self ? self->buildQuickTotals() : nullptr; },
                   [self]() -> QWidget * { return self ? self->buildSellers() : nullptr; }},
         .size = tabBarWidth,
         .onLeaveTabBar =
             [self](int index) {
                 if (self) self->onLeaveTabBar(index);
             }});
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tabs_);
}

TurnoverReportDialog::~TurnoverReportDialog() {
    // Late answers of either tab change nothing from here on.
    quickTotals_->close();
    if (sellers_) sellers_->close();
}

QWidget *TurnoverReportDialog::buildQuickTotals() {
    QPointer<TurnoverReportDialog> self(this);
    return new QuickTotalsView(
        *quickTotals_, [self] { if (self) self->focusTabBar(); }, [self] { if (self) self->close(); });
}

QWidget *TurnoverReportDialog::buildSellers() {
    if (!sellers_) {
        Repositories &repositories = scope_.repositories();
        sellers_ = new TurnoverReportSellersCubit(repositories.orderRepository(), basis_,
                                                  repositories.reportsRepository(),
                                                  scope_.deviceManager().deviceInfo().storeUid(),
                                                  UserManager::instance().user(), this);
    }
    QPointer<TurnoverReportDialog> self(this);
    return new TurnoverReportSellersView(
        *sellers_, scope_.repositories().storeRepository(), [self] { if (self) self->focusTabBar(); },
        [self] { if (self) self->close(); });
}

QuickTotalsView *TurnoverReportDialog::quickTotalsView() const {
    return tabs_->currentTabIndex() == 0 ? static_cast<QuickTotalsView *>(tabs_->currentPage()) : nullptr;
}

TurnoverReportSellersView *TurnoverReportDialog::sellersView() const {
    return tabs_->currentTabIndex() == 1 ? static_cast<TurnoverReportSellersView *>(tabs_->currentPage()) : nullptr;
}

void TurnoverReportDialog::onLeaveTabBar(int index) {
    QWidget *first = nullptr;
    if (index == 0) {
        if (QuickTotalsView *view = quickTotalsView()) first = view->initialFocusWidget();
    } else if (TurnoverReportSellersView *view = sellersView()) {
        first = view->initialFocusWidget();
    }
    if (first) first->setFocus(Qt::TabFocusReason);
}

void TurnoverReportDialog::focusTabBar() {
    if (GlobalTabBarBase *bar = tabs_->tabBar()) bar->focusStop()->setFocus(Qt::OtherFocusReason);
}

void TurnoverReportDialog::close() {
    if (Route *r = route()) r->dismiss();
}

QCoro::Task<> TurnoverReportDialog::open(QWidget *from, TurnoverReportBasisENUM basis) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    auto *dialog = new TurnoverReportDialog(*scope, basis);
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("TurnoverReportDialog"));
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

void TurnoverReportDialog::registerView() {
    AppViewRegistry::instance().registerDialog(
        QStringLiteral("TurnoverReportDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            const bool ordered = args.value(QStringLiteral("basis")).toString() == QLatin1String("ordered");
            co_await TurnoverReportDialog::open(from, ordered ? TurnoverReportBasisENUM::ordered
                                                              : TurnoverReportBasisENUM::settled);
        });
}

} // namespace palvik
