// PurchaseOrderOpenState: the state of the purchase order dialog's holder: the purchase order and
// its supplier, one one-shot status per operation, the lines' receive forms, the confirmed
// receivements, the line sorting and two view switches; and every rule of what the dialog offers.
#pragma once

#include "core/async_data.h"
#include "core/date_time.h"
#include "core/price.h"
#include "data/models/enums/products_enums.h"
#include "data/models/product/label_print_product.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/receivement.h"
#include "data/models/supplier/supplier.h"
#include "features/purchase_orders/purchase_order_open/models/purchase_order_item_sorting_setting.h"
#include "features/purchase_orders/purchase_order_open/models/purchase_order_status_change.h"
#include "features/purchase_orders/purchase_order_open/models/receivement_item_form.h"
#include "features/purchase_orders/purchase_order_open/models/supplier_product_purchase_price_update_prompt.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct PurchaseOrderOpenState {
    AsyncData<PurchaseOrder> purchaseOrder;
    AsyncData<Supplier> supplier;
    // One-shot: every state made with next() has these back at idle.
    AsyncState<PurchaseOrderStatusChange> updateStatusState;
    AsyncState<> updateGeneralDataState;
    AsyncState<> sendOrderToEmailState;
    // The file name once saved.
    AsyncState<QString> downloadOrderAsPdfState;
    AsyncState<> printOrderAsPdfState;
    AsyncState<> archiveOrderState;
    AsyncState<> setToInTransitState;
    AsyncState<> setToPartiallyReceivedState;
    AsyncState<> deleteOrderState;
    AsyncState<> refreshPurchaseOrderState;
    AsyncState<PurchaseOrderItem> addItemState;
    AsyncState<> addPastedTableItemsState;
    AsyncState<PurchaseOrderItem> updateItemState;
    AsyncState<> deleteItemState;
    AsyncState<> updateSupplierProductPurchasePriceState;
    AsyncState<SupplierProductPurchasePriceUpdatePrompt> promptUpdateSupplierProductPurchasePriceState;
    AsyncState<> recalculateFreightCostState;
    // Proposed for the next line; never cleared.
    std::optional<DateTime> lastSetExpectedDeliveryDate;
    bool showDetailedAmounts = false;
    QHash<PurchaseOrderItem, ReceivementItemForm> receivementItems;
    QList<Receivement> confirmedReceivements;
    PurchaseOrderItemSortingSetting itemSortingSetting = PurchaseOrderItemSortingSetting::manual;

    // A copy with every action status back at idle and everything else kept.
    PurchaseOrderOpenState next() const;

    // Status rules. Those marked "loaded" may only be read while a purchase order is loaded.
    PurchaseOrderPrimaryActionENUM primaryAction() const;             // loaded
    QList<PurchaseOrderActiveActionENUM> continueActions() const;     // loaded
    bool canShowConfirmReceivement() const;
    bool hasConfirmedReceivements() const { return !confirmedReceivements.isEmpty(); }
    int confirmedReceivementsCount() const { return int(confirmedReceivements.size()); }
    bool canSetPurchaseOrderToPartiallyReceived() const;
    bool canSetPurchaseOrderToInTransit() const;
    bool purchaseOrderIsNotComplete() const; // loaded
    bool canCompletePurchaseOrder() const;
    bool canArchivePurchaseOrder() const;    // loaded
    bool canDeletePurchaseOrder() const;
    bool canCreateRMA() const;               // loaded
    bool canPrintProductLabels() const;
    bool canEditFreightCost() const;
    bool canRecalculateFreightFromSupplierFreightPercentage() const;
    // The supplier's freight percentage of the goods, minor units; needs the order and supplier.
    qint64 freightCostCalculatedFromSupplierFreightPercentage() const;
    bool isDragAndDropEnabled() const { return itemSortingSetting == PurchaseOrderItemSortingSetting::manual; }
    bool hasNote() const;
    // The first failed action's text, in the order the dialog's listener reports them.
    std::optional<QString> actionError() const;

    // Currency and amounts.
    QString currencyCode() const;
    // The device's currency; empty while no device information is held.
    static QString deviceCurrencyCode();
    bool isCurrencyDefault() const;
    qint64 currencyExchangeRate() const;
    qint64 supplierDisountRate() const;
    Price totalCost() const;                   // loaded
    Price totalCostInDefaultCurrency() const;  // loaded

    // Lines: sorted by the setting, package components under their package, each once.
    QList<PurchaseOrderItem> items() const;    // loaded
    bool canDeleteItem(const PurchaseOrderItem &line) const; // loaded
    std::optional<ReceivementItemForm> getReceivementItemForm(const QString &purchaseOrderItemUid) const;
    // In the purchase order's own line order.
    QList<LabelPrintProduct> getLabelPrintDataFromItems() const;

    // One receive form per line, each with the line's unit cost.
    static QHash<PurchaseOrderItem, ReceivementItemForm> receivementItemsOf(const PurchaseOrder &order);
    // Components right under their package line, each line once.
    static QList<PurchaseOrderItem> groupPackageItems(const QList<PurchaseOrderItem> &sorted);

    bool operator==(const PurchaseOrderOpenState &) const = default;

private:
    const PurchaseOrder &order() const { return purchaseOrder.value(); }
    bool hasOrder() const { return purchaseOrder.data.has_value(); }
    bool hasReceivedReceivements() const;
    QList<PurchaseOrderItem> sortedItems(QList<PurchaseOrderItem> lines) const;
};

} // namespace palvik
