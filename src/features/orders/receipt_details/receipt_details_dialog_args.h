// ReceiptDetailsDialogArgs: what the receipt details dialog is opened with: the order and its
// customer, the receipt, and what the caller has already read around the order.
#pragma once

#include "core/async_data.h"
#include "core/ui/orders/order_additional_data.h"
#include "data/models/customer/customer.h"
#include "data/models/order/order.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/receipt/receipt_response.h"

#include <QList>
#include <optional>

namespace palvik {

struct ReceiptDetailsDialogArgs {
    Order order;
    std::optional<Customer> customer;
    ReceiptResponse receipt;
    // As loaded, else idle: a running or failed read is handed on as idle.
    AsyncData<QList<OrderDeliveryWithDetails>> deliveries;
    AsyncData<QList<ItemStockInfo>> stockInfo;
    QList<Order> creditedOrders;
    bool readOnly = false;
};

} // namespace palvik
