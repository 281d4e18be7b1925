// The rules of an open internal purchase order.
#include "features/internal_purchase_orders/features/internal_purchase_order_open/cubit/internal_purchase_order_open_form_state.h"

#include <algorithm>

namespace palvik {

namespace {

using Status = InternalPurchaseOrderStatusENUM;

std::optional<Warehouse> warehouseIn(const AsyncData<QList<Warehouse>> &warehouses, const QString &uid) {
    if (!warehouses.data) return std::nullopt;
    for (const Warehouse &w : *warehouses.data)
        if (w.warehouseUid == uid) return w;
    return std::nullopt;
}

QString defaultWarehouseOf(const AsyncData<Store> &store) {
    return store.data ? store.data->defaultWarehouseUid : QString();
}

} // namespace

QList<InternalPurchaseOrderItem> InternalPurchaseOrderOpenFormState::items() const {
    QList<InternalPurchaseOrderItem> lines = order.value().items;
    std::reverse(lines.begin(), lines.end());
    return lines;
}

QList<InternalPurchaseOrderItem> InternalPurchaseOrderOpenFormState::itemsWithSendQuantity() const {
    QList<InternalPurchaseOrderItem> lines = order.value().items;
    lines.removeIf([](const InternalPurchaseOrderItem &l) { return l.quantitySent <= 0; });
    return lines;
}

bool InternalPurchaseOrderOpenFormState::statusIs(std::initializer_list<Status> statuses) const {
    if (!order.data) return false;
    return std::find(statuses.begin(), statuses.end(), order.data->status) != statuses.end();
}

bool InternalPurchaseOrderOpenFormState::canEditItems() const {
    return statusIs({Status::new_, Status::preparingForShipment});
}

bool InternalPurchaseOrderOpenFormState::canDeleteOrderItem() const { return statusIs({Status::new_}); }

bool InternalPurchaseOrderOpenFormState::canEditItemSendQuantity() const {
    return statusIs({Status::preparingForShipment});
}

bool InternalPurchaseOrderOpenFormState::canShowItemSendDetails() const {
    return statusIs({Status::inTransit, Status::arrived, Status::complete});
}

bool InternalPurchaseOrderOpenFormState::canShowItemReceiveDetails() const { return statusIs({Status::complete}); }

QString InternalPurchaseOrderOpenFormState::getItemShipFromWarehouseUid(const InternalPurchaseOrderItem &item) const {
    return item.shipFromWarehouseUid.isEmpty() ? defaultWarehouseOf(fromStore) : item.shipFromWarehouseUid;
}

QString InternalPurchaseOrderOpenFormState::getItemReceiveToWarehouseUid(const InternalPurchaseOrderItem &item) const {
    return item.receiveToWarehouseUid.isEmpty() ? defaultWarehouseOf(toStore) : item.receiveToWarehouseUid;
}

std::optional<Warehouse>
InternalPurchaseOrderOpenFormState::itemShipFromWarehouse(const InternalPurchaseOrderItem &item) const {
    return warehouseIn(fromStoreWarehouses, getItemShipFromWarehouseUid(item));
}

std::optional<Warehouse>
InternalPurchaseOrderOpenFormState::itemReceiveToWarehouse(const InternalPurchaseOrderItem &item) const {
    return warehouseIn(toStoreWarehouses, getItemReceiveToWarehouseUid(item));
}

qint64 InternalPurchaseOrderOpenFormState::getQuantityAvailable(const QString &warehouseUid,
                                                                const QString &productUid) const {
    if (!productStockInfo.data) return 0;
    for (const ProductSearchStockDetails &p : *productStockInfo.data) {
        if (p.productUid != productUid) continue;
        for (const WarehouseStockDetails &w : p.warehouseStockDetails)
            if (w.warehouseUid == warehouseUid) return w.quantityStock / 100;
        return 0;
    }
    return 0;
}

qint64 InternalPurchaseOrderOpenFormState::getMaxQuantityToSend(const InternalPurchaseOrderItem &item) const {
    return getQuantityAvailable(getItemShipFromWarehouseUid(item), item.product.productUid);
}

std::optional<QString> InternalPurchaseOrderOpenFormState::actionError() const {
    for (const std::optional<QString> *e :
         {&updateStatusState.error, &updateGeneralDataState.error, &deleteOrderState.error, &addItemState.error,
          &updateItemState.error, &deleteItemState.error, &downloadOrderAsPdfState.error, &printOrderAsPdfState.error})
        if (*e) return **e;
    return std::nullopt;
}

} // namespace palvik
