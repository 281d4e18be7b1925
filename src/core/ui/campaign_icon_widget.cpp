// The campaign tag icon.
#include "core/ui/campaign_icon_widget.h"

#include "core/theme/theme_widgets.h"

namespace palvik {

CampaignIconWidget::CampaignIconWidget(QWidget *parent) : QLabel(parent) {
    setObjectName(QStringLiteral("campaignIcon"));
    setIcon(this, symbol, size, QColor(color));
    setAlignment(Qt::AlignCenter);
}

} // namespace palvik
