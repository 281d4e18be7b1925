// CampaignNameChipWidget: a blue chip with the campaign icon and a campaign's name (at most
// three lines), where a line or a product shows the campaign that prices it.
#pragma once

#include "core/ui/global_chip_widget.h"

namespace palvik {

class GlobalElidedLabel;

class CampaignNameChipWidget : public GlobalChipWidget {
    Q_OBJECT
public:
    explicit CampaignNameChipWidget(const QString &name, QWidget *parent = nullptr);
    GlobalElidedLabel *nameLabel() const { return name_; }

private:
    GlobalElidedLabel *name_ = nullptr;
};

} // namespace palvik
