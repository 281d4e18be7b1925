// The deviation chip.
#include "core/ui/orders/global_order_deviation_chip_widget.h"

#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {
namespace {
const QColor kDeviationText(0xFF9C5302);
const QColor kDeviationBackground(0xFFFCD7AE);
} // namespace

GlobalOrderDeviationChipWidget::GlobalOrderDeviationChipWidget(QWidget *content, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = kDeviationBackground,
                        .foregroundColor = kDeviationText,
                        .child = content,
                        .dense = true},
                       parent) {}

GlobalOrderDeviationChipWidget::GlobalOrderDeviationChipWidget(const std::optional<QString> &text,
                                                               bool showWarningIcon, QWidget *parent)
    : GlobalOrderDeviationChipWidget(new QWidget, parent) {
    setObjectName(QStringLiteral("globalOrderDeviationChip"));
    auto *row = new QHBoxLayout(child());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (showWarningIcon) {
        icon_ = iconLabel(0xE002, 16, kDeviationText);
        row->addWidget(icon_);
    }
    text_ = new GlobalElidedLabel(text.value_or(AppLocalizations::current().orderDeviationLabel()), 1);
    applyTextStyle(text_, currentTextTheme().bodyMedium.withColor(kDeviationText));
    row->addWidget(text_, 1);
}

} // namespace palvik
