// AppSizesScaler and AppSizes: sizes in logical pixels that grow by 30 % in touch mode, and the
// helpers that pick a value or an action by the device's touch mode.
#pragma once

#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppSizesScaler {
public:
    static AppSizesScaler &instance();

    double scale() const { return scale_; }
    // The device manager calls this at start and whenever it switches the touch mode.
    void setTouchMode(bool touchMode) { scale_ = touchMode ? 1.3 : 1.0; }
    void setScale(double scale) { scale_ = scale; }

private:
    AppSizesScaler() = default;
    double scale_ = 1.0;
};

// Read on every call, so screens built after a switch get the new sizes.
namespace AppSizes {
double tableItemHeight();
double tableLeading();
double tableLeadingSmall();
// Any base size times the current scale.
double scaled(double base);
} // namespace AppSizes

// Whether the current device link is in touch mode; the device manager installs the reader.
bool isTouchMode();
void setTouchModeReader(std::function<bool()> reader);

template <typename T>
T touchModeAdaptiveValue(T keyboardValue, T touchValue) {
    return isTouchMode() ? std::move(touchValue) : std::move(keyboardValue);
}

template <typename T>
QCoro::Task<T> touchModeAdaptiveAction(std::function<QCoro::Task<T>()> keyboardAction,
                                       std::function<QCoro::Task<T>()> touchAction) {
    return isTouchMode() ? touchAction() : keyboardAction();
}

} // namespace palvik
