// OrderHandlingOpenDialog: working through one order handling of one order: the table of lines to
// mark (warehouse and serial number where needed), the right-hand section with the handling's
// state buttons and prints, and, once every line is marked, the completion section; with its
// focus manager, table header, rows and sections. PrintProfraktShippingLabelsDialog: the shipping
// labels of the order's Profrakt deliveries, on the handling dialog's state holder.
#pragma once

#include "core/app_paging.h"
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"
#include "data/models/handling/handling.h"
#include "data/models/order/order.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalCheckboxWidget;
class GlobalListHeaderWidget;
class GlobalTextFieldWidget;
class OrderHandlingOpenCubit;
struct OrderHandlingOpenActionItem;
struct OrderHandlingOpenState;

class OrderHandlingOpenFocusManager final : public GlobalItemsActionDialogFocusManager {
    Q_OBJECT
public:
    OrderHandlingOpenFocusManager() : GlobalItemsActionDialogFocusManager(true) {}
};

namespace OrderHandlingOpenTableColumnConfig {
ListColumnConfig input();
ListColumnConfig image();
ListColumnConfig item();
ListColumnConfig warehouse();
ListColumnConfig serialnumber();
ListColumnConfig price();
} // namespace OrderHandlingOpenTableColumnConfig

class OrderHandlingOpenTableHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    OrderHandlingOpenTableHeaderWidget(OrderHandlingOpenCubit *cubit, GlobalItemsActionDialogFocusManager *focus,
                                       QWidget *rows, QWidget *parent = nullptr);
    GlobalListHeaderWidget *header() const { return header_; }

private:
    GlobalListHeaderWidget *header_;
};

// The lines; a row is made again only when its line, the stock or the handling's state changes.
class OrderHandlingOpenTableRowsWidget final : public QWidget {
    Q_OBJECT
public:
    OrderHandlingOpenTableRowsWidget(OrderHandlingOpenCubit *cubit, GlobalItemsActionDialogFocusManager *focus,
                                     QWidget *parent = nullptr);
    QWidget *row(const QString &uid) const { return rows_.value(uid); }

private:
    void build(bool all);
    QWidget *makeRow(const OrderHandlingOpenActionItem &line, const OrderHandlingOpenState &state);

    OrderHandlingOpenCubit *cubit_;
    QPointer<GlobalItemsActionDialogFocusManager> focus_;
    QHash<QString, QPointer<QWidget>> rows_;
    QHash<QString, std::shared_ptr<const OrderHandlingOpenActionItem>> made_;
};

// The completion choices and Complete; its controls are made again only when the choices shown
// change, so typing keeps its place.
class OrderHandlingOpenSelectedActionsWidget final : public QWidget {
    Q_OBJECT
public:
    OrderHandlingOpenSelectedActionsWidget(OrderHandlingOpenCubit *cubit, std::function<void()> submit,
                                           QWidget *parent = nullptr);
    QWidget *completeButton() const { return complete_; }
    GlobalTextFieldWidget *messageField() const { return message_; }

private:
    // What decides which controls are shown.
    struct Shape {
        bool allSelected = false;
        bool shippingLabel = false;
        bool pickupNote = false;
        bool pickupNoteTicked = false;
        bool message = false;
        bool sms = false;
        bool email = false;
        bool operator==(const Shape &) const = default;
    };
    static Shape shapeOf(const OrderHandlingOpenCubit &cubit);
    void rebuild();

    OrderHandlingOpenCubit *cubit_;
    std::function<void()> submit_;
    Shape shape_;
    QWidget *content_ = nullptr;
    QPointer<QWidget> complete_;
    QPointer<GlobalCheckboxWidget> emailBox_;
    QPointer<GlobalTextFieldWidget> message_;
};

class OrderHandlingOpenDialogRightSideSectionWidget final : public QWidget {
    Q_OBJECT
public:
    explicit OrderHandlingOpenDialogRightSideSectionWidget(OrderHandlingOpenCubit *cubit, QWidget *parent = nullptr);

private:
    QCoro::Task<> onSendSms(QPointer<QWidget> anchor);
    QCoro::Task<> onShowOrder();
    QCoro::Task<> onPrintShippingLabel();

    OrderHandlingOpenCubit *cubit_;
};

class OrderHandlingOpenDialog {
public:
    static constexpr const char *routeName = "OrderHandlingOpenDialog";
    // The order held when the dialog closed; none when the order was never read or the order does
    // not carry this handling.
    static QCoro::Task<std::optional<Order>> open(QWidget *from, Handling handling, Order order);
};

class PrintProfraktShippingLabelsDialog {
public:
    static constexpr const char *routeName = "PrintProfraktShippingLabelsDialog";
    // On the handling dialog's holder, which outlives this dialog.
    static QCoro::Task<> open(QWidget *from, OrderHandlingOpenCubit *cubit, QList<OrderDelivery> deliveries);
};

} // namespace palvik
