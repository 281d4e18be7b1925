// RMAOrderItemFormData: the editable values of one RMA order line, and the requests that add or
// change a line with them. Quantities in hundredths of a unit, prices in minor units.
#pragma once

#include "core/price.h"
#include "data/models/rma/rma_order.h"

#include <QString>
#include <optional>

namespace palvik {

struct RMAOrderItemFormData {
    // None for a line that is still to be added.
    std::optional<QString> rmaOrderItemUid;
    qint64 requestedQuantity = 0;
    qint64 requestedUnitPrice = 0;
    QString serialNumber;
    QString note;
    QString warehouseUid;

    static RMAOrderItemFormData fromRMAOrderItem(const RMAOrderItem &line);

    // The uid and the serial number are always kept.
    RMAOrderItemFormData copyWith(std::optional<qint64> requestedQuantity = std::nullopt,
                                  std::optional<qint64> requestedUnitPrice = std::nullopt,
                                  std::optional<QString> note = std::nullopt,
                                  std::optional<QString> warehouseUid = std::nullopt) const;

    RMAOrderItemCreate toRMAOrderItemCreate(const QString &productUid) const;
    // Every value of the line, so that a change of one sends the others unchanged.
    RMAOrderItemUpdate toRMAOrderItemUpdate() const;

    // The unit price times the whole units (a half unit is dropped).
    Price totalPrice() const { return Price::fromInt(requestedUnitPrice) * (requestedQuantity / 100); }

    bool operator==(const RMAOrderItemFormData &) const = default;
};

} // namespace palvik
