// onAddProductToOrder: every road by which a product reaches the open sale ends here. It asks
// what the product requires (PIN, sale restriction, age limit, internal information, variant,
// reference, return or sale, gift card, package, purchase request, warehouse, serial numbers)
// in a fixed order, stops quietly at the first decline, and hands the line to the sale.
#pragma once

#include "data/models/product/store_product.h"

#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct StoreProductSearchFilter;

// quantity: whole units, negative for a return. filter: the one the product was found with.
QCoro::Task<> onAddProductToOrder(QWidget *from, std::shared_ptr<const StoreProductSearchFilter> filter,
                                  StoreProduct product, qint64 quantity = 1);

} // namespace palvik
