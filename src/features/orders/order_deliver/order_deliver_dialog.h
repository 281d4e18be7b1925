// OrderDeliverDialog: handing the lines of an existing order out to the customer (quantity,
// warehouse and serial number per line, then Deliver, or Save for warehouse changes alone), with
// its focus manager, table header, rows and quantity cell; UnallowedDeliverItemsDialog: why
// lines cannot be handed out.
#pragma once

#include "core/app_paging.h"
#include "core/debouncer.h"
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

class GlobalItemsActionDialog;
class GlobalListHeaderWidget;
class GlobalListItemNumberFieldWidget;
class OrderDeliverCubit;
struct OrderDeliverActionItem;
struct OrderDeliverState;

class OrderDeliverFocusManager final : public GlobalItemsActionDialogFocusManager {
    Q_OBJECT
public:
    OrderDeliverFocusManager() : GlobalItemsActionDialogFocusManager(false) {}
};

class OrderDeliverTableHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    OrderDeliverTableHeaderWidget(OrderDeliverCubit *cubit, GlobalItemsActionDialogFocusManager *focus,
                                  QWidget *rows, QWidget *parent = nullptr);
    GlobalListHeaderWidget *header() const { return header_; }

private:
    GlobalListHeaderWidget *header_;
};

// The quantity of one allowed line: applied at once, or after 500 ms of quiet while the line
// waits for more digits.
class OrderDeliverQuantityInputCell final : public QWidget {
    Q_OBJECT
public:
    static constexpr int waitMs = 500;
    OrderDeliverQuantityInputCell(OrderDeliverCubit *cubit, const OrderDeliverActionItem &line,
                                  GlobalItemsActionDialogFocusManager *focus, QWidget *parent = nullptr);
    GlobalListItemNumberFieldWidget *field() const { return field_; }

private:
    void onChanged(qint64 quantity);

    OrderDeliverCubit *cubit_;
    QString uid_;
    GlobalListItemNumberFieldWidget *field_;
    CustomDebouncer debouncer_{waitMs};
};

// The visible lines; a row is made again only when its line changes.
class OrderDeliverTableRowsWidget final : public QWidget {
    Q_OBJECT
public:
    OrderDeliverTableRowsWidget(OrderDeliverCubit *cubit, GlobalItemsActionDialogFocusManager *focus,
                                QWidget *parent = nullptr);
    QWidget *row(const QString &uid) const { return rows_.value(uid); }

private:
    void build();
    QWidget *makeRow(const OrderDeliverActionItem &line, const OrderDeliverState &state);

    OrderDeliverCubit *cubit_;
    QPointer<GlobalItemsActionDialogFocusManager> focus_;
    QHash<QString, QPointer<QWidget>> rows_;
    // What each row was made from.
    QHash<QString, std::shared_ptr<const OrderDeliverActionItem>> made_;
};

namespace OrderDeliverTableColumns {
ListColumnConfig input();
ListColumnConfig delivered();
ListColumnConfig credited();
ListColumnConfig image();
ListColumnConfig sku();
ListColumnConfig description();
ListColumnConfig warehouse();
ListColumnConfig serialnumber();
ListColumnConfig price();
} // namespace OrderDeliverTableColumns

class OrderDeliverDialog {
public:
    static constexpr const char *routeName = "OrderDeliverDialog";
    // The registry's name of the service cases' hand-out offer, awaited after a hand-out with
    // the order's "orderUid" and "storeUid".
    static constexpr const char *offerServiceOrderHandOutName = "OfferServiceOrderHandOut";
    // The order after a hand-out or warehouse save, the latest order read when closed, none when
    // closed before the order was read.
    static QCoro::Task<std::optional<Order>> open(QWidget *from, Order order,
                                                  std::optional<QString> deliveryUid = std::nullopt);
};

class UnallowedDeliverItemsDialog {
public:
    static constexpr const char *routeName = "UnallowedDeliverItemsDialog";
    static QCoro::Task<> open(QWidget *from, QList<OrderItem> items);
    // What the last column says of a line.
    static QString canBeDeliveredText(const OrderItem &item);
};

} // namespace palvik
