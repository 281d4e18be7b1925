// AppCubit: the application's own state: whether the window is visible, the device-wide lab
// features switch, and the re-read of device information found incomplete when the
// application comes back from the background.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/time_source.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class DeviceRepository;

struct AppState {
    bool isLabFeaturesEnabled = false;
    bool isAppVisible = true;
    AsyncState<> refreshingDeviceStorageState;

    bool operator==(const AppState &) const = default;
};

class AppCubit : public Cubit<AppState> {
    Q_OBJECT
public:
    static constexpr qint64 refreshTimeoutMs = 12000;

    AppCubit(DeviceRepository &deviceRepository, DeviceManager &device, QObject *parent = nullptr);

    void onAppVisibilityChanged(bool visible);
    QCoro::Task<> onAppResumedFromBackground();
    QCoro::Task<> onToggleLabFeatures();

private:
    // A device never read in this run counts as lacking both.
    bool deviceInfoIncomplete() const;
    void finishRefresh(AsyncState<> outcome);

    DeviceRepository &deviceRepository_;
    DeviceManager &device_;
    Timer timeout_;
    // Each re-read's number; an answer or a time-out of an earlier one is dropped.
    int refresh_ = 0;
};

} // namespace palvik
