// The order list of one order handling: its column layouts (OrderHandlingListColumnConfig), the
// header (OrderHandlingListColumnsWidget) and the row body of one order
// (ListItemBodyOrderHandlingListWidget): number, created, customer and the handling, payment and
// delivery state chips.
#pragma once

#include "core/app_paging.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "data/models/order/order.h"

#include <QList>
#include <QWidget>

namespace palvik {

namespace OrderHandlingListColumnConfig {
// The order number column of the customer's order table.
ListColumnConfig orderNumber();
ListColumnConfig createdAt();
ListColumnConfig customer();
// The handling state and the payment share this layout.
ListColumnConfig payment();
ListColumnConfig delivery();
} // namespace OrderHandlingListColumnConfig

// The order number (at most two lines) with the deviation chip below it when the order has
// deviations; order tables share it.
QWidget *orderNumberWithDeviationCell(const Order &order);

class OrderHandlingListColumnsWidget final : public GlobalTouchListItemBodyColumnsWidget {
    Q_OBJECT
public:
    explicit OrderHandlingListColumnsWidget(QWidget *parent = nullptr);
    // The six header cells, in the table's order.
    static QList<QWidget *> buildColumns();
};

class ListItemBodyOrderHandlingListWidget final : public GlobalTouchListItemBodyColumnsWidget {
    Q_OBJECT
public:
    explicit ListItemBodyOrderHandlingListWidget(const Order &order, QWidget *parent = nullptr);

private:
    static QList<QWidget *> buildCells(const Order &order);
};

} // namespace palvik
