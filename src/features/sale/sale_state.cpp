// The sale's line rules.
#include "features/sale/sale_state.h"

namespace palvik {

bool SaleState::isFreightItemOfDelivery(const OrderItem &item) const {
    for (const OrderDeliveryWithDetails &d : deliveries)
        if (!d.delivery.shipping.freightOrderItemUid.isEmpty() && d.delivery.shipping.freightOrderItemUid == item.orderItemUid)
            return true;
    return false;
}

bool SaleState::orderLineCanEditQuantity(const OrderLine &line) const {
    const OrderItem &item = line.orderItem;
    return !item.isGiftcard() && !item.hasInsurance() && !item.isInsurance() && line.type != OrderLineType::note &&
           !line.isPackageComponent() && !isFreightItemOfDelivery(item) && !item.hasReceipt();
}

bool SaleState::orderLineQuantityLimitedToOne(const OrderLine &line) const {
    return !line.orderItem.isAllowed(AllowedActionENUM::quantitySold);
}

// Hundredths: 100 is a quantity of 1.
bool SaleState::orderLineCanIncreaseQuantity(const OrderLine &line) const {
    return !(orderLineQuantityLimitedToOne(line) && line.orderItem.quantityOrdered >= 100);
}

bool SaleState::orderLineCanDecreaseQuantity(const OrderLine &line) const {
    return !(orderLineQuantityLimitedToOne(line) && line.orderItem.quantityOrdered <= -100);
}

} // namespace palvik
