// OrderStatusChange: the body of the order status change call; a plain record.
#pragma once

#include "data/models/enums/sale_enums.h"

namespace palvik {
namespace api {
struct OrderStatusChangeSchema;
}

struct OrderStatusChange {
    OrderChangeStatusENUM status = OrderChangeStatusENUM::unknown;

    // unknown is written as the backend's unknown value, which leaves the key out.
    api::OrderStatusChangeSchema toTeskalCore() const;
};

} // namespace palvik
