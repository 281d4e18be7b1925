// CreatePurchaseOrderState: what the purchase order creation holds: the loaded store, currencies
// and suppliers, the user's choices, the delivery details and the submission. And the inputs the
// dialog is opened with.
#pragma once

#include "core/async_data.h"
#include "data/models/currency/currency_details.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"
#include "data/models/purchase_and_receivement/purchase_request.h"
#include "data/models/store/store.h"
#include "data/models/supplier/supplier.h"
#include "pages/purchase_and_receivement/purchase_order_delivery_info.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

// Fixed when the dialog opens; each may be absent.
struct CreatePurchaseOrderInputs {
    std::optional<QList<PurchaseOrderItemCreate>> purchaseOrderItems;
    std::optional<QList<PurchaseRequestProduct>> purchaseRequestProducts;
    std::optional<QList<PurchaseRequestSupplier>> purchaseRequestSuppliers;
    bool operator==(const CreatePurchaseOrderInputs &) const = default;
};

struct CreatePurchaseOrderState {
    AsyncState<> initState;
    QList<CurrencyDetails> currencies;
    QList<Supplier> availableSuppliers;
    // Set once loading is complete.
    std::optional<Store> selectedStore;
    std::optional<Supplier> selectedSupplier;
    std::optional<CurrencyDetails> selectedCurrency;
    // Hundredths (1085 = 10.85).
    std::optional<qint64> currencyExchangeRate;
    PurchaseOrderDeliveryInfo deliveryInfo;
    AsyncData<QList<StoreAddress>> storeAddresses;
    std::optional<StoreAddress> selectedStoreAddress;
    std::optional<StoreAddress> selectedInvoiceAddress;
    std::optional<PurchaseOrderCreateAutoOrderProposal> autoOrderProposal;
    AsyncState<PurchaseOrder> purchaseOrderCreateState;
    // The order the backend created while a later step of the submission failed: a new submit
    // only repeats that step, and closing the dialog hands this order over.
    std::optional<PurchaseOrder> createdPurchaseOrder;
    // The device's currency; the one an exchange rate is relative to.
    QString deviceCurrencyCode;
    // The last store change whose address read failed (its error shown); none otherwise.
    std::optional<QString> storeChangeError;

    QList<StoreAddress> deliveryAddresses() const;
    QList<StoreAddress> invoiceAddresses() const;
    bool hasInvoiceAddresses() const { return !invoiceAddresses().isEmpty(); }
    bool hasAutoOrderProposal() const { return autoOrderProposal.has_value(); }
    bool showCurrencyExchangeRateInput() const;

    bool operator==(const CreatePurchaseOrderState &) const = default;
};

} // namespace palvik
