// PurchaseOrderItemSortingSetting: the orders in which the purchase order dialog shows its lines.
#pragma once

#include <QList>
#include <QString>

namespace palvik {

enum class PurchaseOrderItemSortingSetting { manual, dateAdded, productName, productSku, quantityOrdered };

QList<PurchaseOrderItemSortingSetting> purchaseOrderItemSortingSettings();
QString label(PurchaseOrderItemSortingSetting setting);

} // namespace palvik
