// OrderPickupLabelDialog: the lines of an order not yet fully delivered, marked for pick-up
// labels, with one print for the whole order and one for the marked lines; its column layouts,
// focus manager, table header and rows.
#pragma once

#include "core/app_paging.h"
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"
#include "data/models/order/order.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class GlobalItemsActionDialog;
class GlobalListHeaderWidget;
class OrderPickupLabelCubit;
struct OrderPickupLabelState;

struct OrderPickupLabelTableColumnConfig {
    // Also lined up with by other tables' selection columns.
    static inline const ListColumnConfig checkbox = columnWidth(50).centered();
    static inline const ListColumnConfig name = columnFlex(3).centeredLeft();
    static inline const ListColumnConfig sku = columnFlex(2).centeredLeft();
};

class OrderPickupLabelFocusManager final : public GlobalItemsActionDialogFocusManager {
    Q_OBJECT
public:
    using GlobalItemsActionDialogFocusManager::GlobalItemsActionDialogFocusManager;

    // Once; the view owns the nodes.
    void setActionFocusNodes(FocusNode *submit, FocusNode *secondary);
    FocusNode *submitFocusNode() const { return submit_; }
    FocusNode *secondaryActionFocusNode() const { return secondary_; }

private:
    QPointer<FocusNode> submit_;
    QPointer<FocusNode> secondary_;
};

class OrderPickupLabelTableHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit OrderPickupLabelTableHeaderWidget(OrderPickupLabelCubit *cubit, QWidget *parent = nullptr);
    GlobalListHeaderWidget *header() const { return header_; }

private:
    GlobalListHeaderWidget *header_;
};

// The rows, the key hints and the two print buttons; the rows follow the holder.
class OrderPickupLabelTableRowsWidget final : public QWidget {
    Q_OBJECT
public:
    OrderPickupLabelTableRowsWidget(OrderPickupLabelCubit *cubit, OrderPickupLabelFocusManager *focus,
                                    QString printerUid, QWidget *parent = nullptr);

    QWidget *printOrderButton() const { return printOrder_; }
    // Null while nothing is marked.
    QWidget *printSelectedButton() const { return printSelected_; }

private:
    void buildRows();
    void buildButtons();
    void buildHints();
    void onState(const OrderPickupLabelState &previous, const OrderPickupLabelState &state);

    OrderPickupLabelCubit *cubit_;
    QPointer<OrderPickupLabelFocusManager> focus_;
    QString printerUid_;
    QWidget *rows_;
    QWidget *hintsHost_;
    QWidget *buttons_;
    QPointer<QWidget> printOrder_;
    QPointer<QWidget> printSelected_;
    FocusNode *submitNode_;
    FocusNode *secondaryNode_;
};

class OrderPickupLabelDialog {
public:
    // Completes when the dialog closes. printerUid: the label printer the caller chose.
    static QCoro::Task<> open(QWidget *from, Order order, QString printerUid);
    // The dialog itself, not yet shown; for open and the tests.
    static GlobalItemsActionDialog *create(QWidget *from, Order order, QString printerUid);
};

} // namespace palvik
