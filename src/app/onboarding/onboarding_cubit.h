// OnboardingCubit: the state of the device-link form and the link itself: the environment is
// stored first, then the backend links the device, the tokens are stored and the device
// information is read with them.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class DeviceRepository;
class OnboardingRepository;

struct LinkPhysicalDeviceFormData {
    QString deviceCode;
    QString userCode;
    QString userPassword;

    bool operator==(const LinkPhysicalDeviceFormData &) const = default;
};

enum class OnboardingStatus { initial };

struct OnboardingState {
    LinkPhysicalDeviceFormData formData;
    AsyncState<> linkDeviceState;
    OnboardingStatus status = OnboardingStatus::initial;

    bool operator==(const OnboardingState &) const = default;
    // The link state is a one-shot field: every change starts from here.
    OnboardingState next() const {
        OnboardingState copy = *this;
        copy.linkDeviceState = AsyncState<>::idle();
        return copy;
    }
};

class OnboardingCubit : public Cubit<OnboardingState> {
    Q_OBJECT
public:
    OnboardingCubit(OnboardingRepository &onboardingRepository, DeviceRepository &deviceRepository,
                    DeviceManager &device, QObject *parent = nullptr);

    void onDeviceCodeChanged(const QString &text);
    void onUserCodeChanged(const QString &text);
    void onUserPasswordChanged(const QString &text);
    // Against the production environment unless another server's address is given.
    QCoro::Task<> onLinkDevice(std::optional<QString> customUrl = std::nullopt);

private:
    OnboardingRepository &onboardingRepository_;
    DeviceRepository &deviceRepository_;
    DeviceManager &device_;
};

} // namespace palvik
