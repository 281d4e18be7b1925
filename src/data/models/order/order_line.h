// OrderLine: one line of the sale's order view (a product, insurance, service, freight service
// or note line) with the delivery its item is on and the order discount shown on it.
#pragma once

#include "data/models/order/order_discount.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/order_delivery.h"

#include <optional>
#include <vector>

namespace palvik {

enum class OrderLineType { product, insurance, service, freightService, note };

struct OrderLine {
    OrderLineType type = OrderLineType::product;
    std::optional<OrderDeliveryWithDetails> delivery;
    std::optional<OrderDiscount> discount;
    // For a note line: the item whose note it shows.
    OrderItem orderItem;
    // The package components when the lines are built with components inside their parent.
    std::vector<OrderLine> children;

    // The item's uid; for a note line the note text followed by the uid.
    QString uniqueId() const;
    bool isPackageComponent() const { return orderItem.isPackageComponent(); }
    bool isReordable() const;
    bool isSelectable() const { return type != OrderLineType::note && !isPackageComponent(); }
    bool hasDiscount() const { return orderItem.totalDiscountAmount != 0 && discount.has_value(); }

    // The children take no part.
    bool operator==(const OrderLine &other) const {
        return type == other.type && discount == other.discount && delivery == other.delivery &&
               orderItem == other.orderItem;
    }
};

} // namespace palvik
