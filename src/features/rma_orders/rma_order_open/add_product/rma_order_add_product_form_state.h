// RMAOrderAddProductFormState: the form of one RMA order line being added or edited: the read of
// the supplier's purchase price, the product and the line's values.
#pragma once

#include "core/async_data.h"
#include "data/models/product/store_product.h"
#include "features/rma_orders/rma_order_open/models/rma_order_item_form_data.h"

namespace palvik {

struct RMAOrderAddProductFormState {
    AsyncState<> initState;
    StoreProduct product;
    // Without a line uid the form adds a line; with one it edits that line.
    RMAOrderItemFormData rmaOrderItemFormData;

    bool isNewLine() const { return !rmaOrderItemFormData.rmaOrderItemUid.has_value(); }

    bool operator==(const RMAOrderAddProductFormState &) const = default;
};

} // namespace palvik
