// The sorting settings in their order, and their labels.
#include "features/purchase_orders/purchase_order_open/models/purchase_order_item_sorting_setting.h"

#include "l10n/app_localizations.h"

namespace palvik {

QList<PurchaseOrderItemSortingSetting> purchaseOrderItemSortingSettings() {
    using S = PurchaseOrderItemSortingSetting;
    return {S::manual, S::dateAdded, S::productName, S::productSku, S::quantityOrdered};
}

QString label(PurchaseOrderItemSortingSetting setting) {
    const AppLocalizations &l = AppLocalizations::current();
    switch (setting) {
    case PurchaseOrderItemSortingSetting::manual:
        return l.defaultLabel();
    case PurchaseOrderItemSortingSetting::dateAdded:
        return l.dateAdded();
    case PurchaseOrderItemSortingSetting::productName:
        return l.productName();
    case PurchaseOrderItemSortingSetting::productSku:
        return l.sku();
    case PurchaseOrderItemSortingSetting::quantityOrdered:
        return l.quantityOrdered();
    }
    return {};
}

} // namespace palvik
