// OrderItemSettlementInfo: a green line with a check mark saying how a line was settled: the
// invoice created, refunded or paid, then the settle time.
#pragma once

#include <QWidget>

class QLabel;

namespace palvik {

struct Settlement;

class OrderItemSettlementInfo : public QWidget {
    Q_OBJECT
public:
    explicit OrderItemSettlementInfo(const Settlement &settlement, QWidget *parent = nullptr);
    static QString text(const Settlement &settlement);
};

} // namespace palvik
