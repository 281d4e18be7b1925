// PurchaseOrderReceivementDialog: receiving goods of a purchase order, or registering the
// supplier's confirmation of a delivery, line by line; after a confirmation it may offer to
// text the customers whose reservations it covers. PurchaseOrderReceivementFocusManager: the
// focus of its rows, package lines left out.
#pragma once

#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/receivement.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_action_item.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// After a save both are set; after a deletion both are empty.
struct PurchaseOrderReceivementDialogResult {
    std::optional<Receivement> receivement;
    std::optional<PurchaseOrder> purchaseOrder;
};

class PurchaseOrderReceivementFocusManager final : public GlobalItemsActionDialogFocusManager {
    Q_OBJECT
public:
    PurchaseOrderReceivementFocusManager() : GlobalItemsActionDialogFocusManager(false) {}
    // Package lines get no node, so keyboard traversal passes them by.
    void init(const Lines &lines) override;
    void updateItems(const Lines &lines) override;

private:
    static Lines withoutPackageParents(const Lines &lines);
};

class PurchaseOrderReceivementDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderReceivementDialog";
    // None when closed without saving.
    static QCoro::Task<std::optional<PurchaseOrderReceivementDialogResult>>
    open(QWidget *from, std::optional<QString> existingReceivementUid, ReceivementModeENUM mode,
         PurchaseOrder purchaseOrder);
};

// Registers the dialog by its route name for the purchase order screens: "purchaseOrderUid",
// "storeUid", "mode" ("receive" or "confirm") and, for an existing one, "receivementUid"; and the
// reservations dialog by its route name ("purchaseOrderUid", "storeUid"; no action preselected).
void registerPurchaseOrderReceivementViews();

} // namespace palvik
