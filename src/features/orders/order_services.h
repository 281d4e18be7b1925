// OrderServices: what the other areas (payment first) use of the orders' dialogs. The orders'
// own are installed when they are built; until then the defaults open their placeholders.
#pragma once

#include "data/models/order/order.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class OrderServices {
public:
    virtual ~OrderServices() = default;

    // Hands items of the order out (those of one delivery when given); the order after it, or
    // none when closed without handing out.
    virtual QCoro::Task<std::optional<Order>> openOrderDeliverDialog(QWidget *from, Order order,
                                                                     std::optional<QString> deliveryUid);

    // The installed services, else the defaults. The caller keeps ownership.
    static OrderServices *current();
    static void install(OrderServices *services);
};

} // namespace palvik
