// GlobalOrderItemServiceItemsWidget: the service items attached to an order line, one row each
// (quantity, name, serial number badge, total price); empty and out of the Tab order.
#pragma once

#include "core/text_theme.h"
#include "data/models/order/order_item_service_item.h"

#include <QList>
#include <QWidget>

namespace palvik {

class GlobalOrderItemServiceItemsWidget : public QWidget {
    Q_OBJECT
public:
    GlobalOrderItemServiceItemsWidget(const QList<OrderItemServiceItem> &items, const TextStyle &style,
                                      QWidget *parent = nullptr);
};

} // namespace palvik
