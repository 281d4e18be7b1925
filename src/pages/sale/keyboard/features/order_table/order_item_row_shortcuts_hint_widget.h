// OrderItemRowShortcutsHintWidget: the keys that act on the focused order line, under the last
// line: the move's keys while it is moved, else those its type and rules allow.
#pragma once

#include "data/models/order/order_line.h"

#include <QWidget>

namespace palvik {

struct SaleState;

class OrderItemRowShortcutsHintWidget : public QWidget {
    Q_OBJECT
public:
    OrderItemRowShortcutsHintWidget(const OrderLine &line, bool moving, const SaleState &state,
                                    QWidget *parent = nullptr);

    // The texts of the hints in the order shown.
    QStringList descriptions() const;
};

} // namespace palvik
