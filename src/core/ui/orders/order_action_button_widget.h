// OrderActionButtonWidget: the list tile of one order action with its icon and colour.
#pragma once

#include "core/ui/global_list_tile_widget.h"
#include "data/models/enums/sale_enums.h"

#include <functional>

namespace palvik {

class OrderActionButtonWidget : public GlobalListTileWidget {
    Q_OBJECT
public:
    OrderActionButtonWidget(bool autofocus, OrderActionENUM action, bool disabled,
                            std::function<void(OrderActionENUM)> onPressed, QWidget *parent = nullptr);
    static char32_t iconFor(OrderActionENUM action);
    // The red of delete; the tile's normal colour (nothing) otherwise.
    static std::optional<QColor> colorFor(OrderActionENUM action);
};

} // namespace palvik
