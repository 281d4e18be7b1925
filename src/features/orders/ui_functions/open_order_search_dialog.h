// openOrderSearchDialog: the order list in a dialog that fills the window.
#pragma once

#include "features/orders/search/order_search_view.h"

namespace palvik {

struct OrderSearchDialogArgs {
    QString title;
    // Its search field takes the focus and the list has no space around it.
    OrderSearchViewArgs view;
};

// None of the callers closes it with an order: it answers nothing when the user closes it.
QCoro::Task<std::optional<Order>> openOrderSearchDialog(QWidget *from, OrderSearchDialogArgs args);

} // namespace palvik
