// PurchaseOrderDiscountCubit: the discount dialog's input of one discount rate for the whole
// purchase order, with the preview amounts of PurchaseOrderDiscountState.
#pragma once

#include "core/cubit.h"
#include "core/price.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

namespace palvik {

// Rates in hundredths of a percent (1250 is 12.5 %), amounts in minor units.
struct PurchaseOrderDiscountState {
    // As loaded when the dialog opened; never changed.
    PurchaseOrder purchaseOrder;
    qint64 discountInput = 0;

    PurchaseOrderDiscountState copyWith(qint64 input) const { return {purchaseOrder, input}; }

    // The lines' totals with their freight and before their discount.
    Price oldTotalWithoutDiscount() const;
    Price oldTotalWithDiscount() const { return toPrice(purchaseOrder.totalCost()); }
    Price newDiscountAmount() const;
    Price newTotalWithDiscount() const { return oldTotalWithoutDiscount() - newDiscountAmount(); }
    bool isValidDiscount() const { return discountInput >= 0 && discountInput <= 10000; }
    bool isChanged() const { return discountInput != purchaseOrder.discountRate; }
    bool showNewDiscountNumbers() const { return isChanged() && isValidDiscount(); }

    bool operator==(const PurchaseOrderDiscountState &) const = default;
};

class PurchaseOrderDiscountCubit final : public Cubit<PurchaseOrderDiscountState> {
    Q_OBJECT
public:
    explicit PurchaseOrderDiscountCubit(PurchaseOrder purchaseOrder, QObject *parent = nullptr);

    void onDiscountInputChanged(qint64 hundredths) { emit(state().copyWith(hundredths)); }
};

} // namespace palvik
