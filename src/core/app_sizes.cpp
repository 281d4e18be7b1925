// The size scale and the touch-mode reader.
#include "core/app_sizes.h"

namespace palvik {

namespace {
std::function<bool()> &touchModeReader() {
    static std::function<bool()> reader;
    return reader;
}
} // namespace

AppSizesScaler &AppSizesScaler::instance() {
    static AppSizesScaler *scaler = new AppSizesScaler();
    return *scaler;
}

namespace AppSizes {
double scaled(double base) { return base * AppSizesScaler::instance().scale(); }
double tableItemHeight() { return scaled(48); }
double tableLeading() { return scaled(70); }
double tableLeadingSmall() { return scaled(56); }
} // namespace AppSizes

bool isTouchMode() {
    const auto &reader = touchModeReader();
    return reader ? reader() : false;
}

void setTouchModeReader(std::function<bool()> reader) { touchModeReader() = std::move(reader); }

} // namespace palvik
