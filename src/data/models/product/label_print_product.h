// LabelPrintProduct: one product to print labels for, with the number of labels.
#pragma once

#include "data/models/internal_purchase/internal_purchase_order.h"
#include "data/models/product/product.h"
#include "data/models/product/store_product.h"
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
    // One label each.
    static LabelPrintProduct fromProduct(const Product &product) {
        return {product.productUid, product.name, product.sku, 100};
    }
    static LabelPrintProduct fromStoreProduct(const StoreProduct &product) {
        return {product.productUid, product.name, product.sku, 100};
    }
    // As many as the line received.
    static LabelPrintProduct fromInternalPurchaseOrderItem(const InternalPurchaseOrderItem &item) {
        return {item.product.productUid, item.product.productName, item.product.productSku, item.quantityReceived};
    }

    LabelPrintProduct copyWith(qint64 newQuantity) const {
        LabelPrintProduct copy = *this;
        copy.quantity = newQuantity;
        return copy;
    }

    bool operator==(const LabelPrintProduct &) const = default;
};

} // namespace palvik
