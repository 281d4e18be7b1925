// RMAOrderStatusChip: an RMA order's status as a chip in the status's own colours.
#pragma once

#include "data/models/enums/products_enums.h"

#include <QColor>

class QWidget;

namespace palvik {

class GlobalChipWidget;

namespace RMAOrderStatusChip {
struct Colors {
    QColor text;
    QColor background;
    bool operator==(const Colors &) const = default;
};
// Under the current theme.
Colors colorsOf(RMAOrderStatusResponseENUM status);
// The status label; empty for an unknown status.
QString labelOf(RMAOrderStatusResponseENUM status);
GlobalChipWidget *create(RMAOrderStatusResponseENUM status, QWidget *parent = nullptr);
} // namespace RMAOrderStatusChip

} // namespace palvik
