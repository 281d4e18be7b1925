// ReceivementItemForm: the receive form of one purchase order line.
#pragma once

#include <QtGlobal>

namespace palvik {

struct ReceivementItemForm {
    // The line's unit cost when the form was built, minor units.
    qint64 unitCost = 0;

    bool operator==(const ReceivementItemForm &) const = default;
};

} // namespace palvik
