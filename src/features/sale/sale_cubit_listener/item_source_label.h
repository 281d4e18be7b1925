// The name of an item-flow line's source as the cashier reads it.
#pragma once

#include "features/sale/change_delivery/order_item_change_delivery_state.h"

#include <QString>

namespace palvik {

QString label(ItemSource source);

} // namespace palvik
