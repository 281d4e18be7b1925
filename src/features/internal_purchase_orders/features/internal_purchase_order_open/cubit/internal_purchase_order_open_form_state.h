// InternalPurchaseOrderOpenFormState: the state of an open internal purchase order: the order
// with both stores, their warehouses and the sending store's stock, one one-shot status per
// action, and the rules the dialog, its table and its sub-dialogs read.
#pragma once

#include "core/async_data.h"
#include "data/models/enums/products_enums.h"
#include "data/models/internal_purchase/internal_purchase_order.h"
#include "data/models/stock/stock.h"
#include "data/models/store/store.h"
#include "data/models/warehouse/warehouse.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct InternalPurchaseOrderOpenFormState {
    AsyncData<InternalPurchaseOrder> order;
    AsyncData<Store> fromStore;
    AsyncData<Store> toStore;
    AsyncData<QList<Warehouse>> fromStoreWarehouses;
    AsyncData<QList<Warehouse>> toStoreWarehouses;
    AsyncData<QList<ProductSearchStockDetails>> productStockInfo;
    // One-shot: every state made with next() has these back at idle.
    // The status the backend answered.
    AsyncState<InternalPurchaseOrderStatusENUM> updateStatusState;
    AsyncState<> updateGeneralDataState;
    AsyncState<> deleteOrderState;
    AsyncState<> addItemState;
    AsyncState<> updateItemState;
    AsyncState<> deleteItemState;
    // The PDF's file name once saved.
    AsyncState<QString> downloadOrderAsPdfState;
    AsyncState<> printOrderAsPdfState;

    // A copy with the six data fields kept and every action status back at idle.
    InternalPurchaseOrderOpenFormState next() const {
        return {order, fromStore, toStore, fromStoreWarehouses, toStoreWarehouses, productStockInfo};
    }

    // All but actionError need a loaded order.
    // The newest line first: the line the backend lists last comes first.
    QList<InternalPurchaseOrderItem> items() const;
    // Backend order.
    QList<InternalPurchaseOrderItem> itemsWithSendQuantity() const;
    bool canEditItems() const;
    bool canDeleteOrderItem() const;
    bool canEditItemSendQuantity() const;
    bool canShowItemSendDetails() const;
    bool canShowItemReceiveDetails() const;
    // The line's own warehouse, else the store's default one.
    QString getItemShipFromWarehouseUid(const InternalPurchaseOrderItem &item) const;
    QString getItemReceiveToWarehouseUid(const InternalPurchaseOrderItem &item) const;
    std::optional<Warehouse> itemShipFromWarehouse(const InternalPurchaseOrderItem &item) const;
    std::optional<Warehouse> itemReceiveToWarehouse(const InternalPurchaseOrderItem &item) const;
    // Whole pieces in stock (reservations not subtracted); 0 without a stock entry.
    qint64 getQuantityAvailable(const QString &warehouseUid, const QString &productUid) const;
    qint64 getMaxQuantityToSend(const InternalPurchaseOrderItem &item) const;
    // The error of the first action status that holds one.
    std::optional<QString> actionError() const;

    bool operator==(const InternalPurchaseOrderOpenFormState &) const = default;

private:
    bool statusIs(std::initializer_list<InternalPurchaseOrderStatusENUM> statuses) const;
};

} // namespace palvik
