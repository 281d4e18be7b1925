// PurchaseOrderAddressDialogCubit: the addresses dialog's choice of a purchase order's delivery
// and invoice address among its store's addresses (or a delivery address typed by hand), and
// its one write. PurchaseOrderAddressDialogState is its state.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"
#include "data/models/store/store.h"
#include "pages/purchase_and_receivement/purchase_order_delivery_info.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseRepository;
class StoreRepository;

struct PurchaseOrderAddressDialogState {
    // Taken from the purchase order when the dialog opens; never changed.
    QString purchaseOrderUid;
    QString storeUid;
    QString supplierUid;
    PurchaseOrderDeliveryInfo initialDeliveryInfo;
    PurchaseOrderInvoiceAddress initialInvoiceAddress;
    std::optional<QString> initialDeliveryCountryCode;
    // The delivery name and address as the hand-typed fields show them.
    PurchaseOrderDeliveryInfo manualDeliveryInfo;
    std::optional<QString> manualDeliveryCountryCode;
    std::optional<StoreAddress> selectedInvoiceAddress;
    // None: the hand-typed delivery address.
    std::optional<StoreAddress> selectedDeliveryAddress;
    QList<StoreAddress> invoiceAddresses;
    QList<StoreAddress> deliveryAddresses;
    AsyncState<> fetchAddressesState;
    // Complete carries the purchase order as written.
    AsyncState<PurchaseOrder> updateAddressesState;

    static PurchaseOrderAddressDialogState fromPurchaseOrder(const PurchaseOrder &purchaseOrder);

    bool hasInvoiceAddresses() const { return !invoiceAddresses.isEmpty(); }
    // The uid of the first store address that the purchase order's address was at opening.
    std::optional<QString> invoiceMatchUid() const;
    std::optional<QString> deliveryMatchUid() const;
    bool hasChanges() const;

    bool operator==(const PurchaseOrderAddressDialogState &) const = default;
};

class PurchaseOrderAddressDialogCubit final : public Cubit<PurchaseOrderAddressDialogState> {
    Q_OBJECT
public:
    // tenantUid: the signed-in user's tenant. The repositories outlive the holder.
    PurchaseOrderAddressDialogCubit(const PurchaseOrder &purchaseOrder, QString tenantUid, StoreRepository &stores,
                                    PurchaseRepository &purchases, QObject *parent = nullptr);

    // Reads the addresses, then chooses the ones the purchase order has.
    QCoro::Task<> onInit();
    QCoro::Task<> onFetchAddresses();
    void onInvoiceAddressChanged(const std::optional<StoreAddress> &address);
    void onDeliveryAddressChanged(const std::optional<StoreAddress> &address);
    void onManualDeliveryInfoChanged(const PurchaseOrderDeliveryInfo &info);
    // Only with changes, one write at a time.
    QCoro::Task<> onSubmit();

    // The update the submit sends now.
    PurchaseOrderUpdate update() const;

private:
    void initialiseSelections();

    QString tenantUid_;
    StoreRepository &stores_;
    PurchaseRepository &purchases_;
};

} // namespace palvik
