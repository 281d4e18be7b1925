// InternalPurchaseOrderCreateState: the stores the creation offers, the two chosen stores and
// the submission.
#pragma once

#include "core/async_data.h"
#include "data/models/internal_purchase/internal_purchase_order.h"
#include "data/models/store/store.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct InternalPurchaseOrderCreateState {
    AsyncData<QList<Store>> availableStores;
    std::optional<Store> fromStore;
    std::optional<Store> toStore;
    AsyncData<InternalPurchaseOrder> createInternalPurchaseOrder;

    // One store is never chosen on both sides: each side leaves out the other's choice.
    QList<QString> unavailableFromStoreUids() const {
        return toStore ? QList<QString>{toStore->storeUid} : QList<QString>{};
    }
    QList<QString> unavailableToStoreUids() const {
        return fromStore ? QList<QString>{fromStore->storeUid} : QList<QString>{};
    }

    bool operator==(const InternalPurchaseOrderCreateState &) const = default;
};

} // namespace palvik
