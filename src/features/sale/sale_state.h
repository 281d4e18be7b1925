// SaleState: the state of the one sale of the application: the open order and what the sale
// knows about it, and the rules that screens ask before they offer a change of a line.
#pragma once

#include "core/async_data.h"
#include "data/models/order/order.h"
#include "data/models/order/order_line.h"
#include "data/models/order_delivery/order_delivery.h"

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
    // The deliveries of the open order.
    QList<OrderDeliveryWithDetails> deliveries;
    // Gross-profit figures are shown instead of prices.
    bool displayGrossProfit = false;
    // The last change of a line's quantity; its subject is the line's item uid.
    AsyncState<> orderItemUpdateState;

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
    // The item charges the freight of one of the sale's deliveries.
    bool isFreightItemOfDelivery(const OrderItem &item) const;
    // Not a gift card, no insurance or insured link, not a note, not a package component, not a
    // delivery's freight line, and not yet on a receipt.
    bool orderLineCanEditQuantity(const OrderLine &line) const;
    // The item's allowed actions lack quantity sold.
    bool orderLineQuantityLimitedToOne(const OrderLine &line) const;
    bool orderLineCanIncreaseQuantity(const OrderLine &line) const;
    bool orderLineCanDecreaseQuantity(const OrderLine &line) const;

    bool operator==(const SaleState &) const = default;
};

} // namespace palvik
