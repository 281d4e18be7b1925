// The lifecycle manager: the window's lifecycle, the covers of the device re-read and what is
// recorded about them.
#include "app/app_lifecycle_manager.h"

#include "app/app_cubit.h"
#include "app/app_lifecycle_events.h"
#include "app/app_main_window.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/crash_reporter.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/user_manager.h"
#include "features/sale/sale_cubit.h"
#include "http/developer_log.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QString logName = QStringLiteral("AppLifecycleManager");

QString statusName(AsyncStatus status) {
    switch (status) {
    case AsyncStatus::idle:
        return QStringLiteral("idle");
    case AsyncStatus::inProgress:
        return QStringLiteral("inProgress");
    case AsyncStatus::error:
        return QStringLiteral("error");
    case AsyncStatus::complete:
        return QStringLiteral("complete");
    }
    return QStringLiteral("idle");
}

} // namespace

QString lifecycleOverlayBranchName(LifecycleOverlayBranch branch) {
    switch (branch) {
    case LifecycleOverlayBranch::app:
        return QStringLiteral("app");
    case LifecycleOverlayBranch::refreshDeviceError:
        return QStringLiteral("refreshDeviceError");
    case LifecycleOverlayBranch::refreshDeviceInProgress:
        return QStringLiteral("refreshDeviceInProgress");
    }
    return QStringLiteral("app");
}

LifecycleOverlayBranch lifecycleOverlayBranchFor(const AppState &state) {
    switch (state.refreshingDeviceStorageState.status) {
    case AsyncStatus::error:
        return LifecycleOverlayBranch::refreshDeviceError;
    case AsyncStatus::inProgress:
        return LifecycleOverlayBranch::refreshDeviceInProgress;
    case AsyncStatus::idle:
    case AsyncStatus::complete:
        break;
    }
    return LifecycleOverlayBranch::app;
}

AppLifecycleManager::AppLifecycleManager(AppScope &scope, QWidget *child, QWidget *parent)
    : QWidget(parent), scope_(&scope), child_(child ? child : new QWidget),
      events_(new AppLifecycleEvents(this)) {
    setObjectName(QStringLiteral("AppLifecycleManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);

    AppCubit &app = scope.appCubit();
    connect(events_, &AppLifecycleEvents::resumed, this, [this] {
        if (scope_) scope_->appCubit().onAppResumedFromBackground();
    });
    connect(events_, &AppLifecycleEvents::inactive, this, [this] {
        if (scope_) scope_->appCubit().onAppVisibilityChanged(true);
    });
    connect(events_, &AppLifecycleEvents::hidden, this, [this] {
        if (scope_) scope_->appCubit().onAppVisibilityChanged(false);
        Q_EMIT appHidden();
    });
    connect(events_, &AppLifecycleEvents::detached, this, [this] { handleOpenOrder(); });
    app.listen(this, [this](const AppState &previous, const AppState &current) { onState(previous, current); });
    showBranch(lifecycleOverlayBranchFor(app.state()), app.state());
}

AppLifecycleManager::~AppLifecycleManager() {
    stuck_.stop();
    if (auto *window = qobject_cast<AppMainWindow *>(attachedWindow_.data())) window->setCloseHandler({});
}

void AppLifecycleManager::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    attachToWindow();
}

void AppLifecycleManager::attachToWindow() {
    QWidget *top = window();
    if (!top || top == this || top == attachedWindow_) return;
    if (auto *old = qobject_cast<AppMainWindow *>(attachedWindow_.data())) old->setCloseHandler({});
    attachedWindow_ = top;
    events_->watchWindow(top);
    if (auto *main = qobject_cast<AppMainWindow *>(top)) {
        main->setCloseHandler([self = QPointer(this)]() -> QCoro::Task<> {
            if (self) co_await self->handleOpenOrder();
        });
    }
}

void AppLifecycleManager::onState(const AppState &previous, const AppState &current) {
    const AsyncState<> &before = previous.refreshingDeviceStorageState;
    const AsyncState<> &now = current.refreshingDeviceStorageState;
    const LifecycleOverlayBranch from = lifecycleOverlayBranchFor(previous);
    const LifecycleOverlayBranch to = lifecycleOverlayBranchFor(current);
    if (to != shown_) showBranch(to, current);
    if (!before.isError() && now.isError()) {
        GlobalBanner::showErrorBanner(now.error.value_or(AppLocalizations::current().somethingWentWrong()));
        if (scope_) scope_->authCubit().onInit();
    }
    if (!before.isComplete() && now.isComplete()) Q_EMIT deviceRefreshCompleted();
    if (from != to) recordBranch(to, current);
}

void AppLifecycleManager::showBranch(LifecycleOverlayBranch branch, const AppState &state) {
    shown_ = branch;
    // Later: the cover's own retry button may be what changed the state.
    if (cover_) {
        cover_->hide();
        cover_->deleteLater();
        cover_ = nullptr;
    }
    if (branch == LifecycleOverlayBranch::app) {
        child_->show();
        return;
    }
    const AppLocalizations &l10n = AppLocalizations::current();
    QWidget *cover = nullptr;
    if (branch == LifecycleOverlayBranch::refreshDeviceInProgress) {
        cover = new GlobalWorkingWidget(l10n.appLifecycleManagerRefreshDeviceInfoInProgressText());
    } else {
        auto *error = GlobalErrorWidget::retry(
            [self = QPointer(this)] {
                if (self && self->scope_) self->scope_->appCubit().onAppResumedFromBackground();
            },
            l10n.appLifecycleManagerRefreshDeviceInfoErrorTitle(), state.refreshingDeviceStorageState.error);
        auto *box = new GlobalContentBoxWidget({.child = error});
        cover = new QWidget;
        auto *centred = new QGridLayout(cover);
        centred->addWidget(box, 0, 0, Qt::AlignCenter);
    }
    cover->setObjectName(QStringLiteral("AppLifecycleCover"));
    // The navigator and its pages give up the focus and the screen while the cover is up.
    child_->hide();
    layout()->addWidget(cover);
    cover_ = cover;
}

void AppLifecycleManager::recordBranch(LifecycleOverlayBranch branch, const AppState &state) {
    if (recorded_ == branch) return;
    const QString from = recorded_ ? lifecycleOverlayBranchName(*recorded_) : QStringLiteral("init");
    const QString to = lifecycleOverlayBranchName(branch);
    recorded_ = branch;
    const QString status = statusName(state.refreshingDeviceStorageState.status);
    const QString text = QStringLiteral("overlay ") + from + QStringLiteral(" -> ") + to +
                         QStringLiteral(" refreshingDeviceStorage=") + status;
    developerLog(text, logName);
    const bool hidesNavigator = branch != LifecycleOverlayBranch::app;
    if (CrashReporter *reporter = CrashReporter::current()) {
        CrashBreadcrumb crumb;
        crumb.timestamp = TimeSource::current().nowUtc();
        crumb.category = QStringLiteral("app_lifecycle.overlay");
        crumb.message = text;
        crumb.data = {{QStringLiteral("from"), from},
                      {QStringLiteral("to"), to},
                      {QStringLiteral("refreshingDeviceStorageStatus"), status},
                      {QStringLiteral("hidesNavigator"), hidesNavigator ? QStringLiteral("true") : QStringLiteral("false")}};
        crumb.level = hidesNavigator ? CrashLevel::warning : CrashLevel::info;
        reporter->addBreadcrumb(std::move(crumb));
    }
    stuck_.stop();
    if (!hidesNavigator) return;
    stuck_.start(stuckMs, [to] {
        reportMessage(QStringLiteral("AppLifecycleManager stuck on \"") + to + QStringLiteral("\" overlay for ") +
                          QString::number(stuckMs / 1000) + QStringLiteral("s \u2014 Navigator is hidden"),
                      CrashLevel::error);
    });
}

QCoro::Task<> AppLifecycleManager::handleOpenOrder() {
    if (!scope_ || UserManager::instance().user().userName.isEmpty()) co_return;
    SaleCubit &sale = scope_->saleCubit();
    const SaleState &state = sale.state();
    if (!state.order.data) co_return;
    const Order &order = *state.order.data;
    if (order.orderState != OrderOrderStateENUM::open || order.settleState != OrderSettleStateENUM::notStarted)
        co_return;
    if (state.orderShouldBeConfirmedNotParked())
        co_await sale.onOrderConfirmed();
    else
        co_await sale.onOrderParked();
}

} // namespace palvik
