// The texts the receipt copy dialog and its two views share: the address a copy starts with
// and the titles of the e-mail and print dialogs.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/order/order.h"

#include <QString>
#include <optional>

namespace palvik {

// A receipt of an order with a complete invoice: the invoice address's e-mail when it has
// one; otherwise the customer address's (none when blank).
std::optional<QString> initialCustomerEmailFromOrderAndType(const Order &order, OrderEmailTypeENUM type);
// Throws AppException for a type other than receipt or giftcard.
QString sendReceiptDialogTitle(const Order &order, OrderEmailTypeENUM type, bool scopedToReceipt);
QString printDialogTitle(const Order &order, OrderPrintTypeENUM type, bool scopedToReceipt);

} // namespace palvik
