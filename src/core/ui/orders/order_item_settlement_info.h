// OrderItemSettlementInfo: the green line under an order line that says how its receipt was
// settled ("Paid", "Refunded" or "Invoice created") and when.
#pragma once

#include "data/models/payment/settlement.h"

#include <QWidget>

class QLabel;

namespace palvik {

class OrderItemSettlementInfo : public QWidget {
    Q_OBJECT
public:
    explicit OrderItemSettlementInfo(const Settlement &settlement, QWidget *parent = nullptr);
    // "Paid 02.03.2026 10:00".
    static QString textOf(const Settlement &settlement);
    QLabel *label() const { return label_; }

private:
    QLabel *label_;
};

} // namespace palvik
