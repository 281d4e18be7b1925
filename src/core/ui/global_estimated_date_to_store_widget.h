// GlobalEstimatedDateToStoreWidget: "- Estimated date to store" and the supplier's confirmed
// date in bold.
#pragma once

#include "data/models/purchase_and_receivement/supply_forecast_item.h"

#include <QWidget>

class QLabel;

namespace palvik {

class GlobalEstimatedDateToStoreWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalEstimatedDateToStoreWidget(SupplyForecastItem supplyForecast, QWidget *parent = nullptr);
    QLabel *label() const { return label_; }

private:
    QLabel *label_;
};

} // namespace palvik
