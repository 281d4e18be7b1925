// The add product form's totals.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/add_product_form/purchase_order_add_product_form_state.h"

namespace palvik {

Price PurchaseOrderAddProductFormState::totalCostPrice() const {
    if (formData.quantity < 0) return Price::fromInt(0);
    return Price::fromInt(formData.unitPrice) * formData.quantity;
}

Price PurchaseOrderAddProductFormState::totalCostPriceAfterDiscount() const {
    const Price total = totalCostPrice();
    return total - (total * (double(discountRate) / 100.0)) / 100;
}

Price PurchaseOrderAddProductFormState::totalCostPriceAfterDiscountInDefaultCurrency(qint64 exchangeRate) const {
    return totalCostPriceAfterDiscount() * (double(exchangeRate) / 100.0);
}

qint64 PurchaseOrderAddProductFormState::totalInterStoreAvailableQuantity() const {
    qint64 sum = 0;
    if (interStoreAvailability.data)
        for (const InterStorePurchaseAvailability &line : *interStoreAvailability.data) sum += line.quantityAvailable;
    return sum;
}

} // namespace palvik
