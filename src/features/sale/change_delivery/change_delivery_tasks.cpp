// The change-delivery save's task list, its labels and its report.
#include "features/sale/change_delivery/change_delivery_tasks.h"

#include "l10n/app_localizations.h"

namespace palvik {

namespace {

QString tileTaskLabel(const ChangeDeliveryTileTask &task) {
    const AppLocalizations &t = AppLocalizations::current();
    const QString &label = task.deliveryLabel;
    switch (task.step) {
    case OrderDeliverySaveStep::createDelivery:
        return task.isPickup ? t.changeDeliveryTaskCreatePickup(label) : t.changeDeliveryTaskCreateDelivery();
    case OrderDeliverySaveStep::takeItemsOff:
        return t.changeDeliveryTaskTakeOffDelivery(changeDeliveryItemsLabel(task.itemNames), label);
    case OrderDeliverySaveStep::moveWarehouses:
        return t.changeDeliveryTaskMoveWarehouses(label);
    case OrderDeliverySaveStep::putItemsOn:
        return t.changeDeliveryTaskPutOnDelivery(changeDeliveryItemsLabel(task.itemNames), label);
    case OrderDeliverySaveStep::saveDelivery:
        return t.changeDeliveryTaskUpdateDelivery(label);
    case OrderDeliverySaveStep::deleteDelivery:
        return t.changeDeliveryTaskDeleteDelivery(label);
    case OrderDeliverySaveStep::setCustomer:
        return t.changeDeliveryTaskUpdateCustomer();
    }
    return label;
}

void appendTileTasks(QList<ChangeDeliveryTask> &tasks, const ChangeDeliveryTileSummary &tile) {
    for (const OrderDeliverySaveStep step : tile.saveSteps) {
        ChangeDeliveryTileTask task;
        task.tileKey = tile.tileKey;
        task.step = step;
        task.deliveryLabel = tile.deliveryLabel;
        task.isNew = tile.isNew;
        task.isPickup = tile.isPickup;
        task.itemNames = step == OrderDeliverySaveStep::takeItemsOff ? tile.leavingItemNames : tile.joiningItemNames;
        tasks << task;
    }
}

} // namespace

QString changeDeliveryItemsLabel(const QList<QString> &names) {
    if (names.size() == 1) return names.first();
    return AppLocalizations::current().changeDeliveryItemCount(names.size());
}

QString changeDeliveryTaskLabel(const ChangeDeliveryTask &task) {
    if (const auto *tile = std::get_if<ChangeDeliveryTileTask>(&task)) return tileTaskLabel(*tile);
    return AppLocalizations::current().changeDeliveryTaskUpdateItem(std::get<ChangeDeliveryItemTask>(task).name);
}

QList<ChangeDeliveryTask> buildChangeDeliveryTasks(const QList<std::pair<QString, QString>> &items,
                                                   const QList<ChangeDeliveryTileSummary> &summaries) {
    QList<ChangeDeliveryTask> tasks;
    // Lines leave their old deliveries (and emptied ones are deleted) before the chosen tile is
    // created and filled, and only then are the lines themselves written.
    for (const ChangeDeliveryTileSummary &tile : summaries)
        if (!tile.isSelected) appendTileTasks(tasks, tile);
    for (const ChangeDeliveryTileSummary &tile : summaries)
        if (tile.isSelected) appendTileTasks(tasks, tile);
    for (const auto &[name, uid] : items)
        tasks << ChangeDeliveryItemTask{uid, name};
    return tasks;
}

QList<ChangeDeliveryTaskResult> taskResults(const QList<ChangeDeliveryTask> &tasks, const QString &error,
                                            qsizetype failedIndex) {
    QList<ChangeDeliveryTaskResult> results;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        ChangeDeliveryTaskResult result{tasks[i], ChangeDeliveryTaskStatus::notRun, std::nullopt};
        if (i < failedIndex) {
            result.status = ChangeDeliveryTaskStatus::done;
        } else if (i == failedIndex) {
            result.status = ChangeDeliveryTaskStatus::failed;
            result.error = error;
        }
        results << result;
    }
    return results;
}

std::optional<OrderItemChangeDeliveryResult> resultOnClose(bool hasSavedPartially,
                                                           std::optional<PurchaseOrder> purchaseOrder) {
    if (!hasSavedPartially) return std::nullopt;
    OrderItemChangeDeliveryResult result;
    result.purchaseOrder = std::move(purchaseOrder);
    return result;
}

QList<PurchaseOrderItemCreate> purchaseOrderItemsToCreate(const QList<OrderItem> &lines) {
    QList<PurchaseOrderItemCreate> created;
    for (const OrderItem &line : lines) {
        PurchaseOrderItemCreate item;
        item.productUid = line.productUid;
        item.quantityOrdered = line.quantityOrdered;
        if (!line.note.isEmpty()) item.note = line.note;
        created << item;
    }
    return created;
}

} // namespace palvik
