// The add-on actions of a sale line: an insurance, and an accessory or service with its link to
// the line, each with the reference its rule asks for and, where needed, a serial number.
#pragma once

#include "data/models/order/order_item.h"
#include "data/models/order/order_item_addon.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The add-ons dialog for the line, then the chosen insurance, accessories and services in turn.
QCoro::Task<> onAddAddons(QWidget *from, OrderItem line);
// Each opens the price entry when the new line came back without a price.
QCoro::Task<> onAddInsuranceAddon(QWidget *from, OrderItemAddon insurance, OrderItem line);
QCoro::Task<> onAddAccessoryOrServiceAddon(QWidget *from, OrderItemAddon addon, OrderItem line);

} // namespace palvik
