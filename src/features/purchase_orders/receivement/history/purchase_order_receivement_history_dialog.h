// PurchaseOrderReceivementHistoryDialog: who received how much of a purchase order line, into
// which warehouse, when and at what cost, newest first. ReceivementHistoryItemBody: one
// receivement's row, which reads its warehouse once.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/receivement.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class PurchaseOrderOpenCubit;
class WarehouseRepository;

class ReceivementHistoryItemBody final : public QWidget {
    Q_OBJECT
public:
    // lines: the receivement's lines of the purchase order line. The repository outlives the row.
    ReceivementHistoryItemBody(QString storeUid, Receivement receivement, QList<ReceivementItem> lines,
                               WarehouseRepository &warehouses, QWidget *parent = nullptr);
    // The received text once the warehouse is read; empty before.
    QString receivedText() const;
    QString initials() const;

private:
    QCoro::Task<> readWarehouse(QString storeUid, QString warehouseUid);

    Receivement receivement_;
    QList<ReceivementItem> lines_;
    WarehouseRepository &warehouses_;
    QWidget *warehouseSlot_ = nullptr;
    QPointer<QLabel> received_;
    QString initials_;
};

class PurchaseOrderReceivementHistoryDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderReceivementHistoryDialog";
    // For the line of the purchase order the screen's holder has loaded; throws without one.
    static QCoro::Task<> open(QWidget *from, const PurchaseOrderOpenCubit &purchaseOrderOpenCubit,
                              PurchaseOrderItem purchaseOrderItem);
    static QCoro::Task<> open(QWidget *from, PurchaseOrder purchaseOrder, PurchaseOrderItem purchaseOrderItem);
};

} // namespace palvik
