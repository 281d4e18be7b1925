// GlobalExternalIdValueWidget: an order's external id value, copyable, with the "Internal" chip
// for ids that customers do not see.
#pragma once

#include "data/models/order/order_external_id.h"

#include <QWidget>

class QLabel;

namespace palvik {

class GlobalExternalIdValueWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalExternalIdValueWidget(const OrderExternalId &externalId, QWidget *parent = nullptr);
    QLabel *valueLabel() const { return value_; }
    // The "Internal" chip, or nullptr.
    QWidget *internalChip() const { return internalChip_; }

private:
    QLabel *value_;
    QWidget *internalChip_ = nullptr;
};

} // namespace palvik
