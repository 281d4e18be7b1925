// GlobalOrderDeviationsSectionWidget: an order's deviations, each a chip beside its description and
// the lines it names; GlobalOrderHandlingsSectionWidget: the order handlings with their state chips.
#pragma once

#include "data/models/order/order.h"

#include <QList>
#include <QWidget>

namespace palvik {

class GlobalOrderDeviationsSectionWidget : public QWidget {
    Q_OBJECT
public:
    // Hidden when the order has no deviations.
    explicit GlobalOrderDeviationsSectionWidget(const Order &order, QWidget *parent = nullptr);
    // The texts beside each deviation's chip, one list per deviation.
    const QList<QStringList> &rowTexts() const { return rowTexts_; }

private:
    QList<QStringList> rowTexts_;
};

class GlobalOrderHandlingsSectionWidget : public QWidget {
    Q_OBJECT
public:
    // Hidden when there are no handlings.
    explicit GlobalOrderHandlingsSectionWidget(const QList<OrderHandling> &handlings,
                                               QWidget *parent = nullptr);
};

} // namespace palvik
