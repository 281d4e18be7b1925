// CampaignIconWidget: the tag that marks a price or discount given by a campaign, in the
// campaign blue.
#pragma once

#include <QLabel>

namespace palvik {

class CampaignIconWidget : public QLabel {
    Q_OBJECT
public:
    static constexpr char32_t symbol = 0xF05B; // sell
    static constexpr QRgb color = 0xFF001B9F;
    static constexpr double size = 16;

    explicit CampaignIconWidget(QWidget *parent = nullptr);
};

} // namespace palvik
