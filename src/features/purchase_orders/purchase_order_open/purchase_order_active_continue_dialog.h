// PurchaseOrderActiveContinueDialog: "Select" the next step of an active purchase order, one tile
// per step; PurchaseOrderNewActionButtonWidget: one such tile with its icon.
#pragma once

#include "core/ui/global_list_tile_widget.h"
#include "data/models/enums/products_enums.h"

#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseOrderNewActionButtonWidget final : public GlobalListTileWidget {
    Q_OBJECT
public:
    PurchaseOrderNewActionButtonWidget(bool autofocus, PurchaseOrderActiveActionENUM action,
                                       std::function<void(PurchaseOrderActiveActionENUM)> onPressed,
                                       int confirmedReceivementsCount, QWidget *parent = nullptr);
    PurchaseOrderActiveActionENUM action() const { return action_; }
    static char32_t iconOf(PurchaseOrderActiveActionENUM action);

private:
    PurchaseOrderActiveActionENUM action_;
};

class PurchaseOrderActiveContinueDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderActiveContinueDialog";
    // The chosen step, or none when closed without a choice.
    static QCoro::Task<std::optional<PurchaseOrderActiveActionENUM>>
    open(QWidget *from, QList<PurchaseOrderActiveActionENUM> actions, int confirmedReceivementsCount);
};

} // namespace palvik
