// InterStorePurchaseOrder: the purchase order of another store that a sales order is linked to.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct InterStorePurchaseOrderResponseSchema;
}

struct InterStorePurchaseOrder {
    QString purchaseOrderUid;
    QString purchaseNumber;
    QString storeUid;
    QString storeName;

    static InterStorePurchaseOrder fromTeskalCore(const api::InterStorePurchaseOrderResponseSchema &schema);

    auto fields() const { return std::tie(purchaseOrderUid, purchaseNumber, storeUid, storeName); }
    bool operator==(const InterStorePurchaseOrder &) const = default;
    friend size_t qHash(const InterStorePurchaseOrder &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
