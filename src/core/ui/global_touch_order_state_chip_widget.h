// The four state chips of an order for the touch layout (order, settle, handling and delivery
// state), each a GlobalChipWidget whose text and colours follow from the state.
#pragma once

#include "core/ui/global_chip_widget.h"
#include "data/models/enums/sale_enums.h"

#include <QString>

namespace palvik {

struct TouchChipLook {
    QString text;
    QColor foreground;
    QColor background;
};

namespace TouchChipLooks {
// The first matching rule wins.
TouchChipLook orderState(OrderOrderStateENUM state, const QString &orderNumber, bool soldNotDelivered);
TouchChipLook settleState(OrderSettleStateENUM state, bool unpaidInvoice);
TouchChipLook handlingState(HandlingStateENUM state, bool filled);
TouchChipLook deliveryState(OrderDeliveryStateENUM state);
} // namespace TouchChipLooks

// A chip of one look, text centred.
class TouchStateChip : public GlobalChipWidget {
    Q_OBJECT
public:
    TouchStateChip(const TouchChipLook &look, bool dense, QWidget *parent = nullptr);
    QString text() const { return look_.text; }
    const TouchChipLook &look() const { return look_; }

private:
    TouchChipLook look_;
};

class GlobalTouchOrderStateChipWidget : public TouchStateChip {
    Q_OBJECT
public:
    GlobalTouchOrderStateChipWidget(OrderOrderStateENUM state, const QString &orderNumber, bool soldNotDelivered,
                                    bool dense = false, QWidget *parent = nullptr);
};

class GlobalTouchOrderSettleStateChipWidget : public TouchStateChip {
    Q_OBJECT
public:
    GlobalTouchOrderSettleStateChipWidget(OrderSettleStateENUM state, bool unpaidInvoice, QWidget *parent = nullptr);
};

class GlobalTouchOrderHandlingStateChipWidget : public TouchStateChip {
    Q_OBJECT
public:
    GlobalTouchOrderHandlingStateChipWidget(HandlingStateENUM state, bool filled, QWidget *parent = nullptr);
};

class GlobalTouchOrderDeliveryStateChipWidget : public TouchStateChip {
    Q_OBJECT
public:
    explicit GlobalTouchOrderDeliveryStateChipWidget(OrderDeliveryStateENUM state, QWidget *parent = nullptr);
};

} // namespace palvik
