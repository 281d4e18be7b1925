// The log-out: the question about the open order, the order work and the sign-out after it.
#include "app/log_out/log_out_cubit.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "app/settings/app_settings_cubit.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "data/repository/order_repository.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

LogOutCubit::LogOutCubit(OrderRepository &orderRepository, DeviceManager &device, QObject *parent)
    : Cubit(LogOutState::idle(), parent), orderRepository_(orderRepository), device_(device) {}

template <typename Work>
QCoro::Task<> LogOutCubit::run(std::optional<QString> loginToOnboardingUid, Work work) {
    QPointer self(this);
    emit(LogOutState::inProgress());
    std::exception_ptr failure;
    try {
        co_await work(device_.storeUid(), device_.tenantUid());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        emit(LogOutState::failed(exceptionMessage(failure)));
        co_return;
    }
    emit(LogOutState::complete(std::move(loginToOnboardingUid)));
}

QCoro::Task<> LogOutCubit::onParkOrConfirmOrder(std::optional<QString> loginToOnboardingUid, QString orderUid,
                                                bool shouldBeConfirmed) {
    const OrderChangeStatusENUM status =
        shouldBeConfirmed ? OrderChangeStatusENUM::confirmed : OrderChangeStatusENUM::parked;
    // Named: g++ 12 destroys a temporary of a co_await expression twice.
    auto work = [this, orderUid, status](QString storeUid, QString tenantUid) -> QCoro::Task<> {
        co_await orderRepository_.changeOrderStatus(orderUid, status, storeUid, tenantUid);
    };
    co_await run(std::move(loginToOnboardingUid), std::move(work));
}

QCoro::Task<> LogOutCubit::onDeleteOrder(QString orderUid, std::optional<QString> loginToOnboardingUid) {
    auto work = [this, orderUid](QString storeUid, QString tenantUid) -> QCoro::Task<> {
        co_await orderRepository_.deleteOrder(orderUid, storeUid, tenantUid);
    };
    co_await run(std::move(loginToOnboardingUid), std::move(work));
}

LogOutListener::LogOutListener(AppScope &scope, QWidget *child, QWidget *parent)
    : QWidget(parent), scope_(scope) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    scope.logOutCubit().listen(this,
                               [this](const LogOutState &, const LogOutState &current) { onState(current); });
}

void LogOutListener::onState(const LogOutState &state) {
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
        state.isInProgress() ? overlay->show() : overlay->hide();
    if (state.isComplete()) scope_.authCubit().onAuthenticationSignOutRequested(state.data);
    if (state.isError() && state.error) GlobalBanner::showErrorBanner(*state.error);
}

namespace {

// The delete question above the park question; a confirmed delete closes both.
QCoro::Task<> askDelete(QPointer<QWidget> from, QPointer<AppScope> scope, Order order,
                        std::optional<QString> loginToOnboardingUid) {
    // The park question is on top while its delete option is pressed.
    RouteHost *host = RouteHost::of(from);
    QPointer<Route> parkQuestion = host ? host->topRoute() : nullptr;
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().deleteOrderDialogText(order.orderNumber);
    const std::optional<bool> confirmed =
        co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::delete_, std::move(args));
    if (!scope || confirmed != true) co_return;
    if (parkQuestion) parkQuestion->pop(false);
    scope->logOutCubit().onDeleteOrder(order.orderUid, loginToOnboardingUid);
    scope->appSettingsCubit().changeThemeToTeskalDefault();
}

} // namespace

QCoro::Task<> onLogoutUser(QWidget *from, std::optional<QString> loginToOnboardingUid) {
    QPointer<AppScope> scope = AppScope::of(from);
    if (!scope) co_return;
    const bool signedIn = scope->authCubit().state().status == AuthStatus::authenticated;
    if (!signedIn && !loginToOnboardingUid) co_return;
    const SaleState sale = scope->saleCubit().state();
    if (!sale.order.data || sale.order.data->isSettled()) {
        scope->authCubit().onAuthenticationSignOutRequested(loginToOnboardingUid);
        scope->appSettingsCubit().changeThemeToTeskalDefault();
        co_return;
    }
    const Order order = *sale.order.data;
    QPointer<QWidget> origin(from);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().openOrderOnLogoutDialogText();
    args.extraOption = GlobalConfirmDialogExtraOption::delete_;
    args.onExtraOptionPressed = [origin, scope, order, loginToOnboardingUid] {
        if (origin) askDelete(origin, scope, order, loginToOnboardingUid);
    };
    const std::optional<bool> confirmed =
        co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::parkOrder, std::move(args));
    if (!scope || confirmed != true) co_return;
    scope->logOutCubit().onParkOrConfirmOrder(loginToOnboardingUid, order.orderUid,
                                              sale.orderShouldBeConfirmedNotParked());
    scope->appSettingsCubit().changeThemeToTeskalDefault();
}

} // namespace palvik
