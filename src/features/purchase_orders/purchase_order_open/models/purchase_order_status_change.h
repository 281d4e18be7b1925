// PurchaseOrderStatusChange: the outcome of a status step of a purchase order.
#pragma once

#include "data/models/enums/products_enums.h"

namespace palvik {

struct PurchaseOrderStatusChange {
    // As the backend returned it.
    PurchaseOrderStatusENUM status = PurchaseOrderStatusENUM::unknown;
    bool closeDialog = false;

    bool operator==(const PurchaseOrderStatusChange &) const = default;
};

} // namespace palvik
