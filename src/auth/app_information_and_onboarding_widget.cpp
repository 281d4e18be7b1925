// The device information box.
#include "auth/app_information_and_onboarding_widget.h"

#include "core/ui/global_version_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

QString AppInformationAndOnboardingWidget::deviceLineText(const std::optional<DeviceInfo> &deviceInfo) {
    if (!deviceInfo) return AppLocalizations::current().unknown();
    QStringList parts{deviceInfo->storeInfo.name};
    if (const QString till = shownTillNumber(deviceInfo->tillInfo.tillNumber); !till.isEmpty()) parts << till;
    parts << deviceInfo->name;
    return parts.join(QStringLiteral(", "));
}

AppInformationAndOnboardingWidget::AppInformationAndOnboardingWidget(
    const std::optional<DeviceInfo> &deviceInfo, std::optional<QColor> textColor, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("appInformationBox"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#appInformationBox { background: rgba(255, 255, 255, 110); border-radius: 8px; }"));
    setFixedHeight(boxHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 4);
    column->setSpacing(0);
    column->addWidget(new GlobalVersionWidget({.color = textColor}));
    TextStyle style = currentTextTheme().bodySmall;
    if (textColor) style = style.withColor(*textColor);
    device_ = plainLabel(deviceLineText(deviceInfo), style);
    column->addWidget(device_);
}

} // namespace palvik
