// The body of the purchase order dialog for a finished purchase order (received, closed,
// cancelled by supplier): PurchaseOrderDialogBodyStatusFinishedWidget, and its read-only table
// PurchaseOrderFinishedItemsTableWidget of what was ordered, received and what it cost, with the
// receivement history of each line.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_body_widget.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace palvik {

class FocusNode;
class GlobalTableRowWidget;
class GlobalTableWidget;

class PurchaseOrderFinishedItemsTableWidget final : public QWidget {
    Q_OBJECT
public:
    PurchaseOrderFinishedItemsTableWidget(PurchaseOrderOpenCubit *cubit, FocusNode *mainActionNode,
                                          FocusNode *primaryActionNode, PurchaseOrderItemsScrollController *scroll,
                                          QList<PurchaseOrderItem> items, QWidget *parent = nullptr);
    GlobalTableWidget *table() const { return table_; }
    QList<GlobalTableRowWidget *> rows() const { return rows_; }
    // The header texts, left to right (the first column has none).
    QStringList headerTexts() const;
    // The history cell of the line; null without one.
    QWidget *historyCell(const QString &purchaseOrderItemUid) const { return history_.value(purchaseOrderItemUid); }

private:
    void build();
    QCoro::Task<> openHistory(PurchaseOrderItem line);

    PurchaseOrderOpenCubit *cubit_;
    QPointer<FocusNode> mainActionNode_;
    QList<PurchaseOrderItem> items_;
    GlobalTableWidget *table_ = nullptr;
    QList<GlobalTableRowWidget *> rows_;
    QHash<QString, QWidget *> history_;
    bool details_ = false;
};

class PurchaseOrderDialogBodyStatusFinishedWidget final : public PurchaseOrderDialogBodyWidget {
    Q_OBJECT
public:
    // onClose: the dialog's closing with refresh and no purchase order.
    PurchaseOrderDialogBodyStatusFinishedWidget(PurchaseOrderOpenCubit *cubit, PurchaseOrderFocusManager *focus,
                                                std::function<void()> onClose, QWidget *parent = nullptr);
    PurchaseOrderFinishedItemsTableWidget *table() const;
};

} // namespace palvik
