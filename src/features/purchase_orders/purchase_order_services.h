// PurchaseOrderServices: what other areas use of the purchasing areas (the purchase order lines
// for products, the purchase order search, a new purchase order, the purchase order dialog, and
// putting a sales line on a purchase order line and reserving it there). Each default opens the
// registry's placeholder of its dialog, or for the writes does nothing, and answers none (which a
// caller of a write takes as a failure) until the purchasing areas install their own; tests
// install recording fakes.
#pragma once

#include "data/models/inter_store/inter_store_purchase.h"
#include "data/models/order/sales_reservation_details.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"
#include "features/purchase_orders/mixins/purchase_order_item_with_reservation.h"
#include "features/purchase_orders/purchase_order_items_for_product_result.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// One product whose purchase order lines are offered.
struct PurchaseOrderItemsForProductEntry {
    QString name;
    QString productUid;
    // Hundredths; none when no quantity is asked (every own line may then be chosen).
    std::optional<qint64> quantity;
    bool operator==(const PurchaseOrderItemsForProductEntry &) const = default;
};

struct PurchaseOrderItemsForProductDialogArgs {
    QList<PurchaseOrderItemsForProductEntry> products;
    QString storeUid;
    std::optional<SalesReservationDetails> reservationDetails;
    bool defaultOnlyShowAvailable = false;
    // Other stores' goods the caller already looked up: shown instead of the own store's lines.
    std::optional<QList<InterStorePurchaseAvailability>> forceInterStoreAvailabilities;
    bool showPurchaseOrderActions = false;
};

// The preset of the purchase order search's filter.
enum class PurchaseOrderSearchPreset { purchase };

struct PurchaseOrderSearchDialogArgs {
    QString hintText;
    PurchaseOrderSearchPreset preset = PurchaseOrderSearchPreset::purchase;
    // Rows for which this is false cannot be chosen; all can without it.
    std::function<bool(const PurchaseOrder &)> isPurchaseOrderSelectable;
};

// The purchase order dialog's answer: every way of closing asks the caller's list to be read
// again; the purchase order is the one held when a status action closed the dialog.
struct PurchaseOrderDialogResult {
    bool refresh = true;
    std::optional<PurchaseOrder> purchaseOrder;
    bool operator==(const PurchaseOrderDialogResult &) const = default;
};


class PurchaseOrderServices {
public:
    virtual ~PurchaseOrderServices() = default;

    virtual QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
    openPurchaseOrderItemsForProductDialog(QWidget *from, PurchaseOrderItemsForProductDialogArgs args);
    // The purchase order a row's action closed the search with.
    virtual QCoro::Task<std::optional<PurchaseOrder>> openPurchaseOrderSearchDialog(QWidget *from,
                                                                                    PurchaseOrderSearchDialogArgs args);
    virtual QCoro::Task<std::optional<PurchaseOrder>> openCreatePurchaseOrderDialog(QWidget *from);
    virtual QCoro::Task<std::optional<PurchaseOrderDialogResult>>
    onOpenPurchaseOrderEditDialog(QWidget *from, QString purchaseOrderUid, QString storeUid);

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
