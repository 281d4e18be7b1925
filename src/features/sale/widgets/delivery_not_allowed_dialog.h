// DeliveryNotAllowedDialog: why the selected lines cannot be given an item flow.
#pragma once

#include "features/sale/sale_state.h"

#include <QStringList>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class DeliveryNotAllowedDialog {
public:
    static constexpr int width = 500;

    // The texts the dialog shows for the selection, in order.
    static QStringList texts(const ItemFlowSelection &selection);
    // For the sale's selected lines; completes when it closes.
    static QCoro::Task<> open(QWidget *from);
};

} // namespace palvik
