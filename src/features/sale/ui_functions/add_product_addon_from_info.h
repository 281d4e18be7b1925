// onAddProductAddonFromInfo: an add-on button of the product information dialog: an insurance
// or a service of a sale line goes on that line, anything else is added as a product.
#pragma once

#include "data/models/enums/client_enums.h"
#include "data/models/order/order_item.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

QCoro::Task<> onAddProductAddonFromInfo(QWidget *from, ProductLinkTypeENUM linkType,
                                        std::optional<OrderItem> orderItem, QString productUid);

} // namespace palvik
