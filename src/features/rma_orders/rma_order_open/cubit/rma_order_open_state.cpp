// The rules of an open RMA order.
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_state.h"

#include <algorithm>

namespace palvik {

QList<RMAOrderItem> RMAOrderOpenState::rmaOrderItems() const {
    QList<RMAOrderItem> lines = rmaOrder().items;
    std::reverse(lines.begin(), lines.end());
    return lines;
}

std::optional<Reason> RMAOrderOpenState::reason() const {
    if (!data.data) return std::nullopt;
    for (const Reason &r : data.data->reasons)
        if (r.description == data.data->rmaOrder.reason) return r;
    return std::nullopt;
}

bool RMAOrderOpenState::canEditProducts() const {
    return data.data && data.data->rmaOrder.status == RMAOrderStatusResponseENUM::new_;
}

bool RMAOrderOpenState::canContinue() const {
    if (!data.data) return false;
    const RMAOrder &order = data.data->rmaOrder;
    switch (order.status) {
    case RMAOrderStatusResponseENUM::new_:
        return !order.items.isEmpty();
    case RMAOrderStatusResponseENUM::waitingForApproval:
    case RMAOrderStatusResponseENUM::sentToSupplier:
        return true;
    default:
        return false;
    }
}

} // namespace palvik
