// The rules of a delivery tile that stand on their own: the warehouse left after the allowed
// ones change, when timeslots are read again, when a tile lacks its warehouse, and which lines
// a delivery carries as goods.
#pragma once

#include "core/date_time.h"
#include "data/models/order/order_item.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

// The only allowed uid when exactly one is allowed; else uid when it is set and allowed; else none.
std::optional<QString> clearDisallowedWarehouse(const QList<QString> &allowedUids, const std::optional<QString> &uid);

// Another method, or the same method on another date.
bool timeslotsNeedReload(const std::optional<DateTime> &newDate, const std::optional<DateTime> &oldDate,
                         const std::optional<QString> &newMethodUid, const std::optional<QString> &oldMethodUid);

// Only lines from a warehouse sharing one warehouse need it: then a warehouse that is none or
// not among the valid ones is missing.
bool isTileWarehouseMissing(bool anyItemFromWarehouse, bool useSameWarehouseForSelectedItems,
                            const QList<QString> &validWarehouseUids, const std::optional<QString> &warehouseUid);

// The lines on the delivery without its freight line and without service and freight service lines.
QList<OrderItem> productItemsOnDelivery(const QString &deliveryUid, const QString &freightOrderItemUid,
                                        const QList<OrderItem> &orderItems);

} // namespace palvik
