// PurchaseOrderAddProductFormState: the add product form of an active purchase order: the line
// being changed, the form's values, the status of its preparation, a text that blocks it, and the
// stock and incoming goods of the store the supplier represents; with the form's totals.
#pragma once

#include "core/async_data.h"
#include "core/price.h"
#include "core/wrapped.h"
#include "data/models/inter_store/inter_store_purchase.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/stock/stock.h"
#include "features/purchase_orders/purchase_order_open/models/add_product_form_data.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct PurchaseOrderAddProductFormState {
    // None when a line is added.
    std::optional<PurchaseOrderItem> purchaseOrderItem;
    AddProductFormData formData;
    AsyncState<> initFormDataState;
    // Hundredths of a percent.
    qint64 discountRate = 0;
    // A text that blocks the form; none (or empty) when it may be submitted.
    Wrapped<QString> errorMessage;
    AsyncData<ProductSearchStockDetails, QString> interStoreStockInfo;
    AsyncData<QList<InterStorePurchaseAvailability>, QString> interStoreAvailability;

    bool hasErrorMessage() const { return errorMessage.value && !errorMessage.value->isEmpty(); }

    // Nothing for a negative quantity.
    Price totalCostPrice() const;
    Price totalCostPriceAfterDiscount() const;
    // exchangeRate: hundredths, as the API gives it.
    Price totalCostPriceAfterDiscountInDefaultCurrency(qint64 exchangeRate) const;
    // Hundredths available over every line of other stores; 0 without a list.
    qint64 totalInterStoreAvailableQuantity() const;

    bool operator==(const PurchaseOrderAddProductFormState &) const = default;
};

} // namespace palvik
