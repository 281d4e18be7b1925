// LabelPrintProduct: one product to print labels for, with the number of labels.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QString>

namespace palvik {

struct LabelPrintProduct {
    QString productUid;
    QString name;
    QString sku;
    // Hundredths of a piece.
    qint64 quantity = 0;

    // As many as the line received.
    static LabelPrintProduct fromPurchaseOrderItem(const PurchaseOrderItem &line) {
        return {line.productUid, line.productName, line.productSku, line.quantityReceived};
    }

    bool operator==(const LabelPrintProduct &) const = default;
};

} // namespace palvik
