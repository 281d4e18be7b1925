// AppInformationAndOnboardingWidget: the small box at the bottom of the start and login pages
// with the application's version and the store, till number and device name.
#pragma once

#include "data/models/device/device_info.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

class AppInformationAndOnboardingWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int boxHeight = 50;

    explicit AppInformationAndOnboardingWidget(const std::optional<DeviceInfo> &deviceInfo = std::nullopt,
                                               std::optional<QColor> textColor = std::nullopt,
                                               QWidget *parent = nullptr);
    // "Store, 3, Till PC", or "Unknown" without device information.
    QLabel *deviceLine() const { return device_; }

    static QString deviceLineText(const std::optional<DeviceInfo> &deviceInfo);

private:
    QLabel *device_;
};

} // namespace palvik
