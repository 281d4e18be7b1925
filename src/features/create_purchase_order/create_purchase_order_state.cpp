// The derived values of the purchase order creation.
#include "features/create_purchase_order/create_purchase_order_state.h"

namespace palvik {

namespace {

QList<StoreAddress> addressesOfType(const AsyncData<QList<StoreAddress>> &loaded, StoreAddressTypeENUM type) {
    QList<StoreAddress> out;
    if (!loaded.data) return out;
    for (const StoreAddress &a : *loaded.data)
        if (a.type == type) out << a;
    return out;
}

} // namespace

QList<StoreAddress> CreatePurchaseOrderState::deliveryAddresses() const {
    return addressesOfType(storeAddresses, StoreAddressTypeENUM::deliveryAddress);
}

QList<StoreAddress> CreatePurchaseOrderState::invoiceAddresses() const {
    return addressesOfType(storeAddresses, StoreAddressTypeENUM::purchaseInvoiceAddress);
}

bool CreatePurchaseOrderState::showCurrencyExchangeRateInput() const {
    return selectedCurrency && !selectedCurrency->currencyCode.isEmpty() &&
           selectedCurrency->currencyCode != deviceCurrencyCode;
}

} // namespace palvik
