// AppPageCubit.
#include "app/app_page_cubit.h"

#include "app/app_menu_items.h"
#include "app/device_manager.h"
#include "data/repository/handling_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

AppPageCubit::AppPageCubit(HandlingRepository &handlings, DeviceManager &device, QObject *parent)
    : Cubit<AppPageState>(AppPageState{AsyncState<>::idle(), nullptr, device.currentOnboardingData().touchMode},
                          parent),
      handlings_(handlings), device_(device) {}

AppPageState AppPageCubit::initialState() const {
    return AppPageState{AsyncState<>::idle(), nullptr, device_.currentOnboardingData().touchMode};
}

QCoro::Task<> AppPageCubit::onInit() {
    QPointer self(this);
    AppPageState loading = state();
    loading.initState = AsyncState<>::inProgress();
    emit(loading);
    std::exception_ptr failure;
    try {
        const QString tenantUid = device_.tenantUid(); // throws before the device information is read
        HandlingListResponse response = co_await handlings_.listHandlings(tenantUid);
        if (!self) co_return;
        AppMenuItems::setMenuItems(device_, response.items);
        AppPageState done = state();
        done.initState = AsyncState<>::complete();
        emit(done);
        if (device_.currentOnboardingData().touchMode || device_.deviceInfo().hasTillInfo())
            onSetActivePage(AppPageENUM::sale);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    AppPageState failed = state();
    failed.initState = AsyncState<>::failed(exceptionMessage(failure));
    emit(failed);
}

void AppPageCubit::onSetActivePage(AppPageENUM page) {
    onActivePageChanged(AppMenuItems::getPageNavigationItem(page).asPage());
}

void AppPageCubit::onActivePageChanged(std::optional<AppPage> page) {
    AppPageState next = state();
    if (page) next.activePage = std::make_shared<const AppPage>(std::move(*page));
    next.isTouchModeEnabled = device_.currentOnboardingData().touchMode;
    emit(next);
}

void AppPageCubit::onReset() { emit(initialState()); }

} // namespace palvik
