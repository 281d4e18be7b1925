// PurchaseOrderReceivementListDialog: which of a purchase order's confirmed deliveries the user
// works on, or the last choice to go on without one (receive manually, or create a new
// confirmation). ReceivementListTileWidget: one confirmed delivery in it.
#pragma once

#include "core/ui/global_list_tile_widget.h"
#include "data/models/purchase_and_receivement/receivement.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_action_item.h"

#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

struct PurchaseOrderReceivementListDialogResult {
    std::optional<Receivement> receivement;
    // The last choice was taken; then there is no receivement.
    bool isNew = false;
};

class ReceivementListTileWidget final : public GlobalListTileWidget {
    Q_OBJECT
public:
    ReceivementListTileWidget(bool autofocus, Receivement receivement, std::function<void(const Receivement &)> onTap,
                              QWidget *parent = nullptr);
    // Created, by whom, then the reference (or packing list), dispatch and arrival lines.
    static QString subtitleText(const Receivement &receivement);
};

class PurchaseOrderReceivementListDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderReceivementListDialog";
    // None when closed by Escape or F1. The receivements are shown in the order given.
    static QCoro::Task<std::optional<PurchaseOrderReceivementListDialogResult>>
    open(QWidget *from, QList<Receivement> receivements, ReceivementModeENUM mode);
};

} // namespace palvik
