// PurchaseOrderServices: what other areas use of the purchasing area (putting a sales line on a
// purchase order line and reserving it there). Each default answers none, which the caller takes
// as a failure, until the purchasing area installs its own; tests install recording fakes.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

// A purchase order line to create for one sales line, which is then reserved on it.
struct PurchaseOrderItemWithReservation {
    PurchaseOrderItemCreate purchaseOrderItem;
    QString salesOrderUid;
    QString salesOrderItemUid;
};

class PurchaseOrderServices {
public:
    virtual ~PurchaseOrderServices() = default;

    // Adds the line to the purchase order, calls onAdded(the returned purchase order, the new
    // line's uid) as soon as it is there, then reserves the sales line on it; the returned
    // purchase order. Fails with the backend's error; none when the purchasing area is missing.
    virtual QCoro::Task<std::optional<PurchaseOrder>>
    addPurchaseOrderItemWithReservation(PurchaseOrderItemWithReservation reservation,
                                        std::function<void(const PurchaseOrder &, const QString &)> onAdded,
                                        PurchaseOrder purchaseOrder, QString tenantUid);
    // Reserves the sales line on the purchase order line; none when the purchasing area is missing.
    virtual QCoro::Task<std::optional<bool>> reserveOrderItemOnPurchaseOrderItem(QString orderItemUid,
                                                                                 QString salesOrderUid,
                                                                                 QString purchaseOrderItemUid,
                                                                                 QString tenantUid);

    // The installed services, or nullptr. The caller keeps ownership.
    static PurchaseOrderServices *current();
    static void install(PurchaseOrderServices *services);
    // The installed services, else the defaults.
    static PurchaseOrderServices &get();
};

} // namespace palvik
