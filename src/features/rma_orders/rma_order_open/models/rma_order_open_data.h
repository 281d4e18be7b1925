// RMAOrderOpenData: an open RMA order with what it is shown with: its store, its supplier and the
// tenant's RMA reasons, which are read once when the order is opened.
#pragma once

#include "data/models/reasons/reason.h"
#include "data/models/rma/rma_order.h"
#include "data/models/store/store.h"
#include "data/models/supplier/supplier.h"

#include <QList>

namespace palvik {

struct RMAOrderOpenData {
    RMAOrder rmaOrder;
    Store store;
    Supplier supplier;
    // In the backend's order.
    QList<Reason> reasons;

    RMAOrderOpenData copyWith(RMAOrder order) const {
        RMAOrderOpenData copy = *this;
        copy.rmaOrder = std::move(order);
        return copy;
    }

    bool operator==(const RMAOrderOpenData &) const = default;
};

} // namespace palvik
