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

    template <int = 0> auto fields() const {
        return std::tie(purchaseOrderUid, purchaseNumber, storeUid, storeName);
    }
    bool operator==(const InterStorePurchaseOrder &) const = default;
    template <std::same_as<InterStorePurchaseOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
