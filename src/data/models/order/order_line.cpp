// The order view's line.
#include "data/models/order/order_line.h"

namespace palvik {

QString OrderLine::uniqueId() const {
    return type == OrderLineType::note ? orderItem.note + orderItem.orderItemUid : orderItem.orderItemUid;
}

bool OrderLine::isReordable() const {
    return type != OrderLineType::insurance && type != OrderLineType::service &&
           type != OrderLineType::freightService && !isPackageComponent();
}

} // namespace palvik
