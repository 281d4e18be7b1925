// The application state holder.
#include "app/app_cubit.h"

#include "app/device_manager.h"
#include "data/repository/device_repository.h"

#include <QPointer>

namespace palvik {

AppCubit::AppCubit(DeviceRepository &deviceRepository, DeviceManager &device, QObject *parent)
    : Cubit(AppState{device.isLabFeaturesEnabled(), true, AsyncState<>::idle()}, parent),
      deviceRepository_(deviceRepository), device_(device) {}

void AppCubit::onAppVisibilityChanged(bool visible) {
    AppState s = state();
    s.isAppVisible = visible;
    emit(s);
}

bool AppCubit::deviceInfoIncomplete() const {
    try {
        const DeviceInfo &info = device_.deviceInfo();
        return !info.hasTenantInfo() || !info.hasStoreInfo();
    } catch (...) {
        // The first read failed in this run: nothing is known, so it is read now.
        return true;
    }
}

void AppCubit::finishRefresh(AsyncState<> outcome) {
    timeout_.stop();
    ++refresh_;
    AppState s = state();
    s.refreshingDeviceStorageState = std::move(outcome);
    emit(s);
}

QCoro::Task<> AppCubit::onAppResumedFromBackground() {
    QPointer self(this);
    onAppVisibilityChanged(true);
    if (!device_.hasOnboardingData() || !deviceInfoIncomplete()) co_return;
    const int refresh = ++refresh_;
    AppState working = state();
    working.refreshingDeviceStorageState = AsyncState<>::inProgress();
    emit(working);
    timeout_.start(refreshTimeoutMs, [this, refresh] {
        if (refresh != refresh_) return;
        finishRefresh(AsyncState<>::failed(exceptionMessage(std::make_exception_ptr(
            AppException(QStringLiteral("TimeoutException"), QStringLiteral("Future not completed"))))));
    });
    std::exception_ptr failure;
    try {
        DeviceInfo info = co_await deviceRepository_.getDeviceInformation();
        // Too late: the time-out has ended this re-read and the previous information stays.
        if (!self || refresh != refresh_) co_return;
        timeout_.stop();
        co_await device_.setDeviceInfo(std::move(info));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || refresh != refresh_) co_return;
    finishRefresh(failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete());
}

QCoro::Task<> AppCubit::onToggleLabFeatures() {
    QPointer self(this);
    const bool enabled = !state().isLabFeaturesEnabled;
    co_await device_.saveLabFeaturesEnabled(enabled);
    if (!self) co_return;
    AppState s = state();
    s.isLabFeaturesEnabled = enabled;
    emit(s);
}

} // namespace palvik
