// InternalPurchaseOrderServices: what other areas use of the internal purchase orders (the
// dialog of one order between two stores). The default opens the registry's placeholder of the
// dialog until the internal purchase area installs its own; tests install recording fakes.
#pragma once

#include "data/models/internal_purchase/internal_purchase_order.h"
#include "data/models/store/store.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class InternalPurchaseOrderServices {
public:
    virtual ~InternalPurchaseOrderServices() = default;

    // The order already read, with its sending and receiving store; completes when the dialog
    // has closed.
    virtual QCoro::Task<> openInternalPurchaseOrderDialog(QWidget *from, Store sendingStore,
                                                          InternalPurchaseOrder order, Store receivingStore);

    // The installed services, or nullptr. The caller keeps ownership.
    static InternalPurchaseOrderServices *current();
    static void install(InternalPurchaseOrderServices *services);
    // The installed services, else the defaults.
    static InternalPurchaseOrderServices &get();
};

} // namespace palvik
