// PurchaseOrderReservationsDialog: the customer reservations on a purchase order's lines, a
// heading per sales order, marked and followed up (ready to be delivered out, SMS, pickup
// labels), then one outcome per action. Its focus manager, column layout, table and rows.
#pragma once

#include "core/app_paging.h"
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"
#include "data/models/enums/products_enums.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalItemsActionDialog;
class GlobalListHeaderWidget;
class PurchaseOrderReservationsCubit;
struct PurchaseOrderReservationActionSubmissionResult;
struct PurchaseOrderReservationsState;

class PurchaseOrderReservationsFocusManager final : public GlobalItemsActionDialogFocusManager {
    Q_OBJECT
public:
    PurchaseOrderReservationsFocusManager() : GlobalItemsActionDialogFocusManager(false) {}
    void init(const Lines &lines) override;
    void updateItems(const Lines &lines) override;
    // The base step, then past the next sales order's heading when the next row is of another order.
    void onFocusNext(QWidget *context) override;

private:
    void remember(const Lines &lines);
    QHash<QString, QString> salesOrderOf_;
};

namespace PurchaseOrderReservationsTableColumnConfig {
ListColumnConfig reserved();
ListColumnConfig received();
ListColumnConfig ready();
ListColumnConfig sku();
ListColumnConfig description();
} // namespace PurchaseOrderReservationsTableColumnConfig

class PurchaseOrderReservationsTableHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    PurchaseOrderReservationsTableHeaderWidget(PurchaseOrderReservationsCubit *cubit,
                                               GlobalItemsActionDialogFocusManager *focus, QWidget *parent = nullptr);
    GlobalListHeaderWidget *header() const { return header_; }

private:
    GlobalListHeaderWidget *header_;
};

// The visible lines with a heading before each sales order; made anew when the lines change.
class PurchaseOrderReservationsTableRowsWidget final : public QWidget {
    Q_OBJECT
public:
    PurchaseOrderReservationsTableRowsWidget(PurchaseOrderReservationsCubit *cubit,
                                             GlobalItemsActionDialogFocusManager *focus, QWidget *parent = nullptr);
    QWidget *row(const QString &itemUid) const { return rows_.value(itemUid); }
    // In order, one per sales order shown.
    QList<QWidget *> headings() const;

private:
    void build();

    PurchaseOrderReservationsCubit *cubit_;
    QPointer<GlobalItemsActionDialogFocusManager> focus_;
    QWidget *column_;
    QHash<QString, QPointer<QWidget>> rows_;
    QList<QPointer<QWidget>> headings_;
};

// The body of the completion dialog: one box per outcome, in the order the actions ran.
QWidget *purchaseOrderReservationsOutcomeList(const PurchaseOrderReservationActionSubmissionResult &result);

class PurchaseOrderReservationsDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderReservationsDialog";
    // The purchase order as last read when the dialog closes; none when it was never read.
    static QCoro::Task<std::optional<PurchaseOrder>>
    open(QWidget *from, PurchaseOrder purchaseOrder,
         QList<PurchaseOrderReservationsActionTypeENUM> initialSelectedActionTypes = QList<PurchaseOrderReservationsActionTypeENUM>());
};

} // namespace palvik
