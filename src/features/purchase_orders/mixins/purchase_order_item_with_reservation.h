// PurchaseOrderItemWithReservation: a purchase order line to create for one customer line, which
// is then reserved on it; PurchaseOrderItemsAddResult: how many entries of a batch failed.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order_requests.h"

#include <QString>

namespace palvik {

struct PurchaseOrderItemWithReservation {
    PurchaseOrderItemCreate purchaseOrderItem;
    QString salesOrderUid;
    QString salesOrderItemUid;
};

struct PurchaseOrderItemsAddResult {
    int failedCount = 0;
    bool operator==(const PurchaseOrderItemsAddResult &) const = default;
};

} // namespace palvik
