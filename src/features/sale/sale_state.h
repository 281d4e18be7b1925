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
    // The start of the sale after sign-in.
    AsyncState<> initState;
    // Parking and confirming the open order; the result is the order the backend returned.
    AsyncState<Order> orderParkState;
    AsyncState<Order> orderConfirmState;
    bool returnMode = false;
    // True only in the state that ended a fully settled order.
    bool orderWasSettled = false;

    // Leaving the order confirms it rather than parking it: it was confirmed before the sale
    // took it up, or it already has receipts.
    bool orderShouldBeConfirmedNotParked() const {
        if (orderStateBeforeSale == OrderOrderStateENUM::confirmed) return true;
        return order.data && order.data->hasReceipts();
    }

    // The copy that every change starts from: the one-shot outcomes back at their initial value.
    SaleState next() const {
        SaleState s = *this;
        s.orderParkState = {};
        s.orderConfirmState = {};
        s.orderWasSettled = false;
        return s;
    }

    bool operator==(const SaleState &) const = default;
};

} // namespace palvik
