// The save of the change-delivery dialog as a list of tasks run in order: the tiles' save steps
// (the other tiles first, the chosen one last), then one write per changed line; and the report
// of a save that stopped at a failed task.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order_requests.h"
#include "features/sale/change_delivery/change_delivery_result.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace palvik {

// What the task list needs of one touched tile.
struct ChangeDeliveryTileSummary {
    QString tileKey;
    QString deliveryLabel;
    bool isNew = false;
    bool isPickup = false;
    // The key is the state's selected tile.
    bool isSelected = false;
    QList<OrderDeliverySaveStep> saveSteps;
    QList<QString> joiningItemNames;
    QList<QString> leavingItemNames;
};

// The text shown for a task in the failure report.
QString changeDeliveryTaskLabel(const ChangeDeliveryTask &task);
// The single name, else the count of items.
QString changeDeliveryItemsLabel(const QList<QString> &names);

// items: (name, line uid) of every line that is written, in the dialog's order.
QList<ChangeDeliveryTask> buildChangeDeliveryTasks(const QList<std::pair<QString, QString>> &items,
                                                   const QList<ChangeDeliveryTileSummary> &summaries);
// Done before failedIndex, failed with the error at it, not run after it.
QList<ChangeDeliveryTaskResult> taskResults(const QList<ChangeDeliveryTask> &tasks, const QString &error,
                                            qsizetype failedIndex);
// What closing the dialog without saving answers: nothing, unless an earlier save failed part-way;
// then a result without order that makes the sale read its order again.
std::optional<OrderItemChangeDeliveryResult> resultOnClose(bool hasSavedPartially,
                                                           std::optional<PurchaseOrder> purchaseOrder);
// One purchase order line per sales line: its product, quantity and note.
QList<PurchaseOrderItemCreate> purchaseOrderItemsToCreate(const QList<OrderItem> &lines);

} // namespace palvik
