// The row actions of a store product where products are listed for their own sake (the products
// page): View with Ctrl+I, for now.
#pragma once

#include "core/ui/list/global_list_item_action.h"
#include "data/models/product/store_product.h"

#include <vector>

class QWidget;

namespace palvik {

std::vector<GlobalListItemAction> buildProductActions(QWidget *context, const StoreProduct &product);

} // namespace palvik
