// SaleState: the state of the one sale of the application: the open order and what the sale
// knows about it.
#pragma once

#include "core/async_data.h"
#include "data/models/order/order.h"

#include <optional>

namespace palvik {

struct SaleState {
    // The open order; idle while none is open.
    AsyncData<Order> order;
    // The order's state when the sale took it up; none for an order the sale created.
    std::optional<OrderOrderStateENUM> orderStateBeforeSale;

    // Leaving the order confirms it rather than parking it: it was confirmed before the sale
    // took it up, or it already has receipts.
    bool orderShouldBeConfirmedNotParked() const {
        if (orderStateBeforeSale == OrderOrderStateENUM::confirmed) return true;
        return order.data && order.data->hasReceipts();
    }

    bool operator==(const SaleState &) const = default;
};

} // namespace palvik
