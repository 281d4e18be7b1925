// The purchase order addresses dialog's choices and write.
#include "features/purchase_orders/purchase_order_open/features/addresses/purchase_order_address_dialog_cubit.h"

#include "core/write_outcome.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/store_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

std::optional<QString> codeOf(const QString &code) { return code.isEmpty() ? std::nullopt : std::optional(code); }

bool sameInvoiceAddress(const StoreAddress &a, const PurchaseOrderInvoiceAddress &b) {
    return a.companyName == b.companyName && a.address == b.address && a.city == b.city && a.postalCode == b.postalCode;
}

std::optional<QString> uidOf(const std::optional<StoreAddress> &a) {
    return a ? std::optional(a->storeAddressUid) : std::nullopt;
}

// Whether the purchase order read back holds what the update sent.
bool shows(const PurchaseOrder &po, const PurchaseOrderUpdate &u) {
    const auto same = [](const QString &held, const std::optional<QString> &sent) { return !sent || held == *sent; };
    return same(po.deliveryName, u.deliveryName) && same(po.deliveryAddress, u.deliveryAddress) &&
           same(po.deliveryCity, u.deliveryCity) && same(po.deliveryPostalCode, u.deliveryPostalCode) &&
           same(po.deliveryCountryCode, u.deliveryCountryCode) &&
           (!u.invoiceAddress ||
            PurchaseOrderUpdateInvoiceAddress::fromPurchaseOrderInvoiceAddress(po.invoiceAddress) == *u.invoiceAddress);
}

} // namespace

PurchaseOrderAddressDialogState PurchaseOrderAddressDialogState::fromPurchaseOrder(const PurchaseOrder &po) {
    PurchaseOrderAddressDialogState s;
    s.purchaseOrderUid = po.purchaseOrderUid;
    s.storeUid = po.storeUid;
    s.supplierUid = po.supplierUid;
    s.initialDeliveryInfo = {po.deliveryName, po.deliveryAddress, po.deliveryCity, po.deliveryPostalCode};
    s.initialInvoiceAddress = po.invoiceAddress;
    s.initialDeliveryCountryCode = codeOf(po.deliveryCountryCode);
    s.manualDeliveryInfo = s.initialDeliveryInfo;
    s.manualDeliveryCountryCode = s.initialDeliveryCountryCode;
    return s;
}

std::optional<QString> PurchaseOrderAddressDialogState::invoiceMatchUid() const {
    for (const StoreAddress &a : invoiceAddresses)
        if (sameInvoiceAddress(a, initialInvoiceAddress)) return a.storeAddressUid;
    return std::nullopt;
}

std::optional<QString> PurchaseOrderAddressDialogState::deliveryMatchUid() const {
    for (const StoreAddress &a : deliveryAddresses)
        if (initialDeliveryInfo.matchesStoreAddress(a)) return a.storeAddressUid;
    return std::nullopt;
}

bool PurchaseOrderAddressDialogState::hasChanges() const {
    const std::optional<QString> invoiceMatch = invoiceMatchUid();
    const std::optional<QString> deliveryMatch = deliveryMatchUid();
    if (uidOf(selectedInvoiceAddress) != invoiceMatch) return true;
    if (selectedDeliveryAddress) return uidOf(selectedDeliveryAddress) != deliveryMatch;
    // Typed by hand: the order's address was one of the store's and is no longer chosen, or
    // the typed address or country differs from the order's.
    return deliveryMatch.has_value() || manualDeliveryInfo != initialDeliveryInfo ||
           manualDeliveryCountryCode != initialDeliveryCountryCode;
}

PurchaseOrderAddressDialogCubit::PurchaseOrderAddressDialogCubit(const PurchaseOrder &purchaseOrder, QString tenantUid,
                                                                 StoreRepository &stores, PurchaseRepository &purchases,
                                                                 QObject *parent)
    : Cubit(PurchaseOrderAddressDialogState::fromPurchaseOrder(purchaseOrder), parent), tenantUid_(std::move(tenantUid)),
      stores_(stores), purchases_(purchases) {}

QCoro::Task<> PurchaseOrderAddressDialogCubit::onInit() {
    QPointer self(this);
    co_await onFetchAddresses();
    if (!self || isClosed()) co_return;
    initialiseSelections();
}

QCoro::Task<> PurchaseOrderAddressDialogCubit::onFetchAddresses() {
    QPointer self(this);
    {
        PurchaseOrderAddressDialogState s = state();
        s.fetchAddressesState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    std::optional<QList<StoreAddress>> addresses;
    std::exception_ptr failure;
    try {
        const QString storeUid = state().storeUid;
        const QString tenantUid = tenantUid_;
        addresses = (co_await stores_.listStoreAddresses(storeUid, tenantUid)).items;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    PurchaseOrderAddressDialogState s = state();
    if (!addresses) {
        s.fetchAddressesState = AsyncState<>::failed(exceptionMessage(failure));
        emit(std::move(s));
        co_return;
    }
    s.invoiceAddresses.clear();
    s.deliveryAddresses.clear();
    for (const StoreAddress &a : *addresses) {
        if (a.type == StoreAddressTypeENUM::purchaseInvoiceAddress) s.invoiceAddresses << a;
        else if (a.type == StoreAddressTypeENUM::deliveryAddress) s.deliveryAddresses << a;
    }
    s.fetchAddressesState = AsyncState<>::complete();
    emit(std::move(s));
}

void PurchaseOrderAddressDialogCubit::initialiseSelections() {
    PurchaseOrderAddressDialogState s = state();
    s.selectedDeliveryAddress.reset();
    s.selectedInvoiceAddress.reset();
    for (const StoreAddress &a : s.deliveryAddresses)
        if (a.storeAddressUid == s.deliveryMatchUid()) {
            s.selectedDeliveryAddress = a;
            break;
        }
    for (const StoreAddress &a : s.invoiceAddresses)
        if (a.storeAddressUid == s.invoiceMatchUid()) {
            s.selectedInvoiceAddress = a;
            break;
        }
    if (s.selectedDeliveryAddress && !s.selectedDeliveryAddress->countryCode.isEmpty())
        s.manualDeliveryCountryCode = s.selectedDeliveryAddress->countryCode;
    emit(std::move(s));
}

void PurchaseOrderAddressDialogCubit::onInvoiceAddressChanged(const std::optional<StoreAddress> &address) {
    PurchaseOrderAddressDialogState s = state();
    s.selectedInvoiceAddress = address;
    emit(std::move(s));
}

void PurchaseOrderAddressDialogCubit::onDeliveryAddressChanged(const std::optional<StoreAddress> &address) {
    PurchaseOrderAddressDialogState s = state();
    s.selectedDeliveryAddress = address;
    s.manualDeliveryInfo = PurchaseOrderDeliveryInfo::fromStoreAddress(address);
    s.manualDeliveryCountryCode =
        address && !address->countryCode.isEmpty() ? std::optional(address->countryCode) : s.initialDeliveryCountryCode;
    emit(std::move(s));
}

void PurchaseOrderAddressDialogCubit::onManualDeliveryInfoChanged(const PurchaseOrderDeliveryInfo &info) {
    PurchaseOrderAddressDialogState s = state();
    s.manualDeliveryInfo = info;
    // Typing by hand returns the country to the purchase order's: the dialog has no country field.
    s.selectedDeliveryAddress.reset();
    s.manualDeliveryCountryCode = s.initialDeliveryCountryCode;
    emit(std::move(s));
}

PurchaseOrderUpdate PurchaseOrderAddressDialogCubit::update() const {
    const PurchaseOrderAddressDialogState &s = state();
    const PurchaseOrderDeliveryInfo &typed = s.manualDeliveryInfo;
    PurchaseOrderUpdate u;
    if (const std::optional<StoreAddress> &a = s.selectedDeliveryAddress) {
        // What the store address lacks comes from the typed fields.
        const auto either = [](const QString &own, const QString &fallback) { return own.isEmpty() ? fallback : own; };
        u.deliveryName = either(a->companyName, typed.name);
        u.deliveryAddress = either(a->address, typed.address);
        u.deliveryCity = either(a->city, typed.city);
        u.deliveryPostalCode = either(a->postalCode, typed.postalCode);
        u.deliveryCountryCode = a->countryCode.isEmpty() ? s.manualDeliveryCountryCode : std::optional(a->countryCode);
    } else {
        u.deliveryName = typed.name;
        u.deliveryAddress = typed.address;
        u.deliveryCity = typed.city;
        u.deliveryPostalCode = typed.postalCode;
        u.deliveryCountryCode = s.manualDeliveryCountryCode;
    }
    // Without a chosen invoice address all seven members go out empty.
    u.invoiceAddress = PurchaseOrderUpdateInvoiceAddress::fromPurchaseOrderInvoiceAddress(
        PurchaseOrderInvoiceAddress::fromStoreAddress(s.selectedInvoiceAddress));
    u.supplierUid = s.supplierUid;
    return u;
}

QCoro::Task<> PurchaseOrderAddressDialogCubit::onSubmit() {
    if (!state().hasChanges() || state().updateAddressesState.isInProgress()) co_return;
    QPointer self(this);
    const PurchaseOrderUpdate sent = update();
    {
        PurchaseOrderAddressDialogState s = state();
        s.updateAddressesState = AsyncState<PurchaseOrder>::inProgress();
        emit(std::move(s));
    }
    const QString purchaseOrderUid = state().purchaseOrderUid;
    const QString storeUid = state().storeUid;
    const QString tenantUid = tenantUid_;
    std::optional<PurchaseOrder> written;
    std::exception_ptr failure;
    try {
        written = co_await purchases_.updatePurchaseOrder(purchaseOrderUid, sent, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!written && isWriteOutcomeUnknown(failure)) {
        // The answer was lost: the purchase order read again tells whether the write was made.
        try {
            const PurchaseOrder read = co_await purchases_.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
            if (shows(read, sent)) written = read;
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
    }
    PurchaseOrderAddressDialogState s = state();
    s.updateAddressesState = written ? AsyncState<PurchaseOrder>::complete(*written)
                                     : AsyncState<PurchaseOrder>::failed(exceptionMessage(failure));
    emit(std::move(s));
}

} // namespace palvik
