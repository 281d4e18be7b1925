// OrderCreditDialog: the return / exchange dialog, in which lines of an order and the units to
// take back are chosen with the receiving warehouse, a return reason and its reference, and a
// credit order is made (after the PIN where the tenant asks it); its column layouts, focus
// manager, table and quantity cell. UnallowedCreditItemsDialog: lines that cannot be credited.
#pragma once

#include "core/app_paging.h"
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"
#include "data/models/order/order.h"
#include "data/models/order/order_item.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalListHeaderWidget;
class GlobalListItemNumberFieldWidget;
class OrderCreditCubit;
struct OrderCreditActionItem;
struct OrderCreditState;

namespace OrderCreditTableColumnConfig {
ListColumnConfig input();
ListColumnConfig price();
ListColumnConfig sku();
ListColumnConfig serialnumber();
ListColumnConfig description();
} // namespace OrderCreditTableColumnConfig

class OrderCreditFocusManager final : public GlobalItemsActionDialogFocusManager {
    Q_OBJECT
public:
    OrderCreditFocusManager() : GlobalItemsActionDialogFocusManager(false) {}
};

class OrderCreditTableHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    OrderCreditTableHeaderWidget(OrderCreditCubit *cubit, GlobalItemsActionDialogFocusManager *focus, QWidget *rows,
                                 QWidget *parent = nullptr);
    GlobalListHeaderWidget *header() const { return header_; }

private:
    GlobalListHeaderWidget *header_;
};

// The units to credit of one allowed line, in units with a decimal comma; at most what is left.
class OrderCreditQuantityInputCell final : public QWidget {
    Q_OBJECT
public:
    OrderCreditQuantityInputCell(OrderCreditCubit *cubit, const OrderCreditActionItem &line,
                                 GlobalItemsActionDialogFocusManager *focus, QWidget *parent = nullptr);
    GlobalListItemNumberFieldWidget *field() const { return field_; }

private:
    GlobalListItemNumberFieldWidget *field_;
};

// The visible rows, each with the credit orders already made for its line under it; a row is
// made again only when what it shows changes.
class OrderCreditTableRowsWidget final : public QWidget {
    Q_OBJECT
public:
    OrderCreditTableRowsWidget(OrderCreditCubit *cubit, GlobalItemsActionDialogFocusManager *focus,
                               QWidget *parent = nullptr);
    QWidget *row(const QString &uid) const { return rows_.value(uid); }

private:
    void build();
    QWidget *makeRow(const OrderCreditActionItem &line, const OrderCreditState &state);

    OrderCreditCubit *cubit_;
    QPointer<GlobalItemsActionDialogFocusManager> focus_;
    QHash<QString, QPointer<QWidget>> rows_;
    // What each row was made from: the line and its credit orders.
    QHash<QString, std::shared_ptr<const std::pair<OrderCreditActionItem, QList<Order>>>> made_;
};

class OrderCreditDialog {
public:
    static constexpr const char *routeName = "OrderCreditDialog";
    // The credit order as created; also when closed after a submit that did not finish, so
    // the lines already credited are not left behind. None when closed without a credit.
    static QCoro::Task<std::optional<Order>> open(QWidget *from, Order order);
};

class UnallowedCreditItemsDialog {
public:
    static constexpr const char *routeName = "UnallowedCreditItemsDialog";
    static QCoro::Task<> open(QWidget *from, QList<OrderItem> items);
};

} // namespace palvik
