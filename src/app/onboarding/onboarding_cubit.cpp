// The device link in the order its steps depend on each other.
#include "app/onboarding/onboarding_cubit.h"

#include "api/api_settings.h"
#include "app/device_manager.h"
#include "data/repository/device_repository.h"
#include "data/repository/onboarding_repository.h"

#include <QPointer>

namespace palvik {

OnboardingCubit::OnboardingCubit(OnboardingRepository &onboardingRepository,
                                 DeviceRepository &deviceRepository, DeviceManager &device, QObject *parent)
    : Cubit(OnboardingState{}, parent), onboardingRepository_(onboardingRepository),
      deviceRepository_(deviceRepository), device_(device) {}

void OnboardingCubit::onDeviceCodeChanged(const QString &text) {
    OnboardingState s = state().next();
    s.formData.deviceCode = text;
    emit(std::move(s));
}

void OnboardingCubit::onUserCodeChanged(const QString &text) {
    OnboardingState s = state().next();
    s.formData.userCode = text;
    emit(std::move(s));
}

void OnboardingCubit::onUserPasswordChanged(const QString &text) {
    OnboardingState s = state().next();
    s.formData.userPassword = text;
    emit(std::move(s));
}

QCoro::Task<> OnboardingCubit::onLinkDevice(std::optional<QString> customUrl) {
    QPointer self(this);
    OnboardingState working = state().next();
    working.linkDeviceState = AsyncState<>::inProgress();
    emit(working);
    const LinkPhysicalDeviceFormData form = state().formData;
    // Every step is guarded, the first write included, so the overlay never stays up.
    // Named: g++ 12 destroys a temporary of a co_await expression twice.
    auto link = [&]() -> QCoro::Task<> {
        // Every API call takes its base address from the current link: it is stored first.
        DeviceManager::OnboardingDataChange environment;
        environment.environmentUrl = customUrl.value_or(ApiSettings::current().productionUrl);
        environment.environmentVersion = QStringLiteral("v2");
        co_await device_.saveCurrentOnboardingData(environment);
        if (!self) co_return;
        const DeviceLinkRequest request =
            DeviceLinkRequest::create(form.userCode, form.userPassword, device_.systemInfo().text);
        const DeviceLinkResponse tokens =
            co_await onboardingRepository_.linkPhysicalDevice(request, form.deviceCode);
        if (!self) co_return;
        DeviceManager::OnboardingDataChange tokenChange;
        tokenChange.deviceToken = tokens.token;
        tokenChange.deviceRefreshToken = tokens.refreshToken;
        co_await device_.saveCurrentOnboardingData(tokenChange);
        if (!self) co_return;
        DeviceInfo info = co_await deviceRepository_.getDeviceInformation();
        if (!self) co_return;
        co_await device_.setDeviceInfo(std::move(info));
    };
    const AsyncState<> outcome = co_await AsyncState<>::guard(std::move(link));
    if (!self) co_return;
    OnboardingState done = state().next();
    done.linkDeviceState = outcome;
    emit(std::move(done));
}

} // namespace palvik
