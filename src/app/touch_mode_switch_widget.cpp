// TouchModeSwitchWidget.
#include "app/touch_mode_switch_widget.h"

#include "core/ui/global_touch_switch_widget.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

TouchModeSwitchWidget::TouchModeSwitchWidget(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TouchModeSwitchWidget"));
    auto *label = new QLabel(AppLocalizations::current().touchMode());
    label->setTextFormat(Qt::PlainText);
    switch_ = new GlobalTouchSwitchWidget({.onChanged = std::move(onChanged), .value = value, .label = label}, this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(switch_);
}

} // namespace palvik
