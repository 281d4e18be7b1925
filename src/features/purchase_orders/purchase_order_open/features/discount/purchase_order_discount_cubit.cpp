// The discount preview.
#include "features/purchase_orders/purchase_order_open/features/discount/purchase_order_discount_cubit.h"

namespace palvik {

Price PurchaseOrderDiscountState::oldTotalWithoutDiscount() const {
    Price sum = toPrice(0);
    for (const PurchaseOrderItem &line : purchaseOrder.items) sum = sum + line.totalCostWithFreightWithoutDiscount();
    return sum;
}

Price PurchaseOrderDiscountState::newDiscountAmount() const {
    const Price before = oldTotalWithoutDiscount();
    return before - before.subtractPercentage(double(discountInput) / 100);
}

PurchaseOrderDiscountCubit::PurchaseOrderDiscountCubit(PurchaseOrder purchaseOrder, QObject *parent)
    : Cubit(PurchaseOrderDiscountState{purchaseOrder, purchaseOrder.discountRate}, parent) {}

} // namespace palvik
