// AddProductFormData: one purchase order line as the add product form collects it, for a new
// line or a change of one.
#pragma once

#include "core/date_time.h"
#include "core/wrapped.h"
#include "data/models/product/store_product.h"
#include "data/models/purchase_and_receivement/purchase_order_item_with_order_info.h"

#include <QString>
#include <optional>

namespace palvik {

struct AddProductFormData {
    std::optional<StoreProduct> storeProduct;
    // Pieces, with decimals.
    double quantity = 1.0;
    // Minor units of the purchase order's currency.
    qint64 unitPrice = 0;
    std::optional<QString> supplierSku;
    std::optional<QString> note;
    std::optional<DateTime> expectedDeliveryDate;
    // A line of another store's purchase order the goods are taken from.
    std::optional<PurchaseOrderItemWithOrderInfo> selectedInterStorePurchase;

    // The form's starting value.
    static AddProductFormData initial() { return {}; }

    // An absent argument keeps the field; the texts cannot be set back to none.
    AddProductFormData copyWith(std::optional<Wrapped<StoreProduct>> storeProduct = {},
                                std::optional<double> quantity = {}, std::optional<qint64> unitPrice = {},
                                std::optional<QString> supplierSku = {}, std::optional<QString> note = {},
                                std::optional<Wrapped<DateTime>> expectedDeliveryDate = {},
                                std::optional<Wrapped<PurchaseOrderItemWithOrderInfo>> selectedInterStorePurchase =
                                    {}) const {
        AddProductFormData copy = *this;
        copy.storeProduct = applyWrapped(this->storeProduct, storeProduct);
        if (quantity) copy.quantity = *quantity;
        if (unitPrice) copy.unitPrice = *unitPrice;
        if (supplierSku) copy.supplierSku = std::move(supplierSku);
        if (note) copy.note = std::move(note);
        copy.expectedDeliveryDate = applyWrapped(this->expectedDeliveryDate, expectedDeliveryDate);
        copy.selectedInterStorePurchase = applyWrapped(this->selectedInterStorePurchase, selectedInterStorePurchase);
        return copy;
    }

    bool operator==(const AddProductFormData &) const = default;
};

} // namespace palvik
