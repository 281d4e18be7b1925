// PurchaseOrderStatusChip: a purchase order's status as a chip in the status's own colours.
#pragma once

#include "data/models/enums/products_enums.h"

#include <QColor>

class QWidget;

namespace palvik {

class GlobalChipWidget;

namespace PurchaseOrderStatusChip {
struct Colors {
    QColor text;
    QColor background;
};
// Under the current theme.
Colors colorsOf(PurchaseOrderStatusENUM status);
GlobalChipWidget *create(PurchaseOrderStatusENUM status, QWidget *parent = nullptr);
} // namespace PurchaseOrderStatusChip

} // namespace palvik
