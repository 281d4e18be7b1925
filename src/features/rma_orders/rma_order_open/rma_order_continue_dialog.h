// RMAOrderConinueDialog: the choice of an open RMA order's next step, one tile per step its status
// offers ("Save and close" first); RMAOrderContinueActionButtonWidget: one such tile.
#pragma once

#include "core/ui/global_list_tile_widget.h"
#include "data/models/enums/products_enums.h"

#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class RMAOrderContinueActionButtonWidget final : public GlobalListTileWidget {
    Q_OBJECT
public:
    RMAOrderContinueActionButtonWidget(bool autofocus, RMAOrderContinueActionENUM action,
                                       std::function<void(RMAOrderContinueActionENUM)> onPressed,
                                       QWidget *parent = nullptr);
    RMAOrderContinueActionENUM action() const { return action_; }

private:
    RMAOrderContinueActionENUM action_;
};

class RMAOrderConinueDialog final {
public:
    static constexpr const char *routeName = "RMAOrderConinueDialog";
    // The steps offered in status, in the order shown.
    static QList<RMAOrderContinueActionENUM> actionsFor(RMAOrderStatusResponseENUM status);
    // None when closed without a choice.
    static QCoro::Task<std::optional<RMAOrderContinueActionENUM>> open(QWidget *from, RMAOrderStatusResponseENUM status);
};

} // namespace palvik
