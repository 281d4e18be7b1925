// CreateRmaOrderServiceCase: the facts of a service case that an RMA order is created for.
// CreateRmaOrderState: what the creation of an RMA order holds: the fixed inputs, the user's
// choices, the service case prefill, the order an earlier attempt created and the submission.
#pragma once

#include "core/async_data.h"
#include "core/date_time.h"
#include "data/models/purchase_and_receivement/product_quantity_details.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/reasons/reason.h"
#include "data/models/rma/rma_order.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct CreateRmaOrderServiceCase {
    // Becomes our reference.
    QString serviceNumber;
    // Becomes the RMA order's store.
    QString storeUid;
    QString productUid;
    QString name;
    QString sku;
    QString serialNumber;
    std::optional<DateTime> soldAt;
    // The purchase order the sold line was reserved on, its line and its store; empty when none.
    QString purchaseOrderUid;
    QString purchaseOrderItemUid;
    QString purchaseOrderStoreUid;

    bool cameFromPurchaseOrder() const { return !purchaseOrderUid.isEmpty() && !purchaseOrderStoreUid.isEmpty(); }

    bool operator==(const CreateRmaOrderServiceCase &) const = default;
};

struct CreateRmaOrderState {
    // Fixed when the dialog opens.
    std::optional<PurchaseOrder> purchaseOrder;
    std::optional<CreateRmaOrderServiceCase> serviceCase;
    // With a service case the one line made from it; otherwise the lines given.
    std::optional<QList<ProductQuantityDetails>> products;

    QString warehouseUid;
    std::optional<Reason> reason;
    QString reasonReference;
    QString storeUid;
    QString supplierUid;
    QString serialNumber;
    QString ourReference;
    QString suppliersReference;
    // The service case's supplier and price lookup.
    AsyncState<> prefill;
    // The order an earlier attempt of this dialog created (whichever way it is made): a new
    // submit never creates another, only what is still missing. Never set back to none.
    std::optional<RMAOrder> serviceCaseRmaOrder;
    // A submission runs; a second one does nothing meanwhile.
    bool isSubmittingServiceCase = false;
    // The last submission failed after the order was created (a line, or the case's link).
    bool hasServiceCaseLinkFailed = false;
    AsyncState<RMAOrder> createRmaOrderState;

    // The state every change starts from: the submission's outcome is seen once.
    CreateRmaOrderState next() const {
        CreateRmaOrderState s = *this;
        s.createRmaOrderState = AsyncState<RMAOrder>::idle();
        return s;
    }

    bool isPreparing() const { return prefill.isInProgress(); }
    bool requireReasonReference() const { return reason && reason->requiresReference; }

    bool operator==(const CreateRmaOrderState &) const = default;
};

} // namespace palvik
