// The campaign chip.
#include "core/ui/campaign_name_chip_widget.h"

#include "core/ui/campaign_icon_widget.h"
#include "core/ui/global_elided_label.h"

#include <QHBoxLayout>

namespace palvik {
namespace {

constexpr QRgb kText = CampaignIconWidget::color;
constexpr QRgb kBackground = 0xFFE5E9FC;

QWidget *content(const QString &name, GlobalElidedLabel **label) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new CampaignIconWidget, 0, Qt::AlignTop);
    *label = new GlobalElidedLabel(name, 3);
    layout->addWidget(*label, 1);
    return row;
}

} // namespace

CampaignNameChipWidget::CampaignNameChipWidget(const QString &name, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = QColor(kBackground),
                        .foregroundColor = QColor(kText),
                        .child = content(name, &name_),
                        .dense = true},
                       parent) {
    setObjectName(QStringLiteral("campaignNameChip"));
}

} // namespace palvik
