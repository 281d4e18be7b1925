// GrossProfitWidget: a chip with a gross profit amount and its percentage, and the cost line
// under it when a cost is given; red when negative, neutral at 0, green otherwise.
// CampaignNameChipWidget: a blue chip with the campaign icon and a campaign name.
#pragma once

#include "core/ui/global_chip_widget.h"

#include <optional>

class QLabel;

namespace palvik {

class GrossProfitWidget : public QWidget {
    Q_OBJECT
public:
    // Amounts and the percentage in hundredths.
    GrossProfitWidget(qint64 amount, qint64 percentage, std::optional<qint64> cost, int width,
                      QWidget *parent = nullptr);
    QLabel *amountLabel() const { return amount_; }

private:
    QLabel *amount_;
};

class CampaignNameChipWidget : public GlobalChipWidget {
    Q_OBJECT
public:
    explicit CampaignNameChipWidget(const QString &name, QWidget *parent = nullptr);
};

} // namespace palvik
