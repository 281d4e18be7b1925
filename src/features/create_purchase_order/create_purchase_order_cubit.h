// CreatePurchaseOrderCubit: the purchase order creation: loads the device's store, the tenant's
// currencies and suppliers and the store's addresses, follows the user's choices, and creates
// the order (then moves the reservations of purchase request products onto it).
#pragma once

#include "core/cubit.h"
#include "features/create_purchase_order/create_purchase_order_state.h"

#include <QSet>
#include <qcoro/qcorotask.h>
#include <utility>

namespace palvik {

class CurrencyRepository;
class OrderRepository;
class PurchaseRepository;
class StoreRepository;
class SupplierRepository;
struct Warehouse;

struct CreatePurchaseOrderRepositories {
    StoreRepository &stores;
    CurrencyRepository &currencies;
    SupplierRepository &suppliers;
    PurchaseRepository &purchases;
    OrderRepository &orders;
};

class CreatePurchaseOrderCubit : public Cubit<CreatePurchaseOrderState> {
    Q_OBJECT
public:
    // Pages of suppliers read at most (of supplierPageSize each).
    static constexpr int maxSupplierPages = 100;
    static constexpr qint64 supplierPageSize = 100;
    // The supplier's newest new orders read to find a create whose answer was lost.
    static constexpr qint64 readBackPageSize = 100;

    // Starts onInit; the device's currency is read now.
    CreatePurchaseOrderCubit(CreatePurchaseOrderInputs inputs, CreatePurchaseOrderRepositories repositories,
                             QObject *parent = nullptr);

    const CreatePurchaseOrderInputs &inputs() const { return inputs_; }

    QCoro::Task<> onInit();
    QCoro::Task<> onStoreChanged(Store store);
    void onSupplierChanged(const Supplier &supplier);
    void onCurrencyChanged(const std::optional<CurrencyDetails> &currency);
    void onCurrencyExchangeRateChanged(const QString &text);
    void onToggleAutoOrderProposalChanged();
    void onToggleCountReservedItemsChanged();
    void onWarehouseChanged(const Warehouse &warehouse);
    void onStoreAddressChanged(const std::optional<StoreAddress> &address);
    void onInvoiceAddressChanged(const std::optional<StoreAddress> &address);
    void onDeliveryInfoChanged(const PurchaseOrderDeliveryInfo &info);
    // Called once the form's checks passed.
    QCoro::Task<> onSubmitted();

    // The suppliers whose uid is wanted, in the given order; all of them when that keeps none.
    static QList<Supplier> suppliersForRequest(const QList<Supplier> &suppliers, const QSet<QString> &supplierUids);
    // The currency and rate a supplier brings: its own currency's entry and rate, else the
    // device's currency without a rate.
    static std::pair<std::optional<CurrencyDetails>, std::optional<qint64>>
    currencyForSupplier(const Supplier &supplier, const QList<CurrencyDetails> &currencies,
                        const QString &deviceCurrencyCode);

private:
    // A create as sent: its request, its store and the supplier's new orders there before it.
    struct SentCreate {
        PurchaseOrderCreate create;
        QString storeUid;
        QSet<QString> seenBefore;
    };
    QCoro::Task<QList<PurchaseOrder>> newOrdersOfSupplier(QString supplierUid, QString storeUid, QString tenantUid);
    // The order the create made, read back after its answer was lost: a new order of the
    // supplier that was not there before and carries what was sent.
    QCoro::Task<std::optional<PurchaseOrder>> findWritten(SentCreate sent, QString tenantUid);
    // Sends the create; a lost answer is read back at once (and, when that read fails too,
    // kept in lostCreate_). Throws what the create failed with; none when the holder went.
    QCoro::Task<std::optional<PurchaseOrder>> sendCreate(SentCreate sent, QString tenantUid);

    QSet<QString> wantedSupplierUids() const;
    QList<PurchaseOrderItemCreate> orderLines() const;
    PurchaseOrderCreate request(const CreatePurchaseOrderState &s) const;
    void selectSupplier(CreatePurchaseOrderState &s, const Supplier &supplier) const;

    CreatePurchaseOrderInputs inputs_;
    CreatePurchaseOrderRepositories repositories_;
    // Only the newest start and the newest store change may apply their answers.
    int initRun_ = 0;
    int storeRun_ = 0;
    // The create whose answer was lost and that no read back has found yet: looked for before
    // another is sent, so that the order is not made twice.
    std::optional<SentCreate> lostCreate_;
};

} // namespace palvik
