// The campaign chip.
#include "core/ui/campaign_name_chip_widget.h"

#include "core/ui/campaign_icon_widget.h"
#include "core/ui/global_elided_label.h"

#include <QHBoxLayout>

namespace palvik {
namespace {

constexpr QRgb kText = CampaignIconWidget::color;
constexpr QRgb kBackground = 0xFFE5E9FC;

QWidget *content(const QString &name) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new CampaignIconWidget, 0, Qt::AlignTop);
    layout->addWidget(new GlobalElidedLabel(name, 3), 1);
    return row;
}

} // namespace

CampaignNameChipWidget::CampaignNameChipWidget(const QString &name, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = QColor(kBackground),
                        .foregroundColor = QColor(kText),
                        .child = content(name),
                        .dense = true},
                       parent) {
    setObjectName(QStringLiteral("campaignNameChip"));
    // Looked up once built: the label is made before this object's own members are initialised.
    name_ = findChild<GlobalElidedLabel *>();
}

} // namespace palvik
