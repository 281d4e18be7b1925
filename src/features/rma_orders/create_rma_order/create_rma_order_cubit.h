// CreateRmaOrderCubit: the creation of an RMA order by hand, from a purchase order's received
// goods or for a service case. A service case's supplier and price are looked up first (on its
// purchase order, else on the unit's goods receipt). The order and each of its lines carry uids
// made once per holder, so a repeated submit after a failure reads back what an earlier attempt
// created and only adds what is still missing; a service case is then linked to its line.
#pragma once

#include "core/cubit.h"
#include "data/models/serial_timeline/serial_timeline_entry.h"
#include "features/rma_orders/create_rma_order/create_rma_order_state.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseRepository;
class ReceivementRepository;
class RMAOrderRepository;
class ServiceRepository;
class SupplierRepository;

struct CreateRmaOrderRepositories {
    PurchaseRepository &purchases;
    ReceivementRepository &receivements;
    RMAOrderRepository &rmaOrders;
    ServiceRepository &service;
    SupplierRepository &suppliers;
};

// Links the caller's service case to the RMA line with this uid: none on success, else the
// error's text.
using LinkToServiceOrder = std::function<QCoro::Task<std::optional<QString>>(QString rmaOrderItemUid)>;

// What the prefill found for a service case: the supplier and the unit cost it had there.
struct CreateRmaOrderSupply {
    QString supplierUid;
    std::optional<qint64> unitCost;
    bool operator==(const CreateRmaOrderSupply &) const = default;
};

class CreateRmaOrderCubit : public Cubit<CreateRmaOrderState> {
    Q_OBJECT
public:
    // Each of linkToServiceOrder, products, purchaseOrder and serviceCase may be absent; with a
    // service case the products given are not used. The device's store is read now.
    CreateRmaOrderCubit(LinkToServiceOrder linkToServiceOrder, std::optional<QList<ProductQuantityDetails>> products,
                        std::optional<PurchaseOrder> purchaseOrder, std::optional<CreateRmaOrderServiceCase> serviceCase,
                        CreateRmaOrderRepositories repositories, QObject *parent = nullptr);

    // The order's uid and its lines' uids, one per product line in order; the first line's is
    // the one handed to the link function.
    const QString &serviceCaseRmaOrderUid() const { return rmaOrderUid_; }
    QString serviceCaseRmaOrderItemUid() const { return lineUids_.value(0); }
    const QStringList &rmaOrderItemUids() const { return lineUids_; }
    const std::optional<CreateRmaOrderSupply> &prefillSupply() const { return prefillSupply_; }

    // With a service case the prefill; otherwise nothing.
    QCoro::Task<> onInit();
    void onStoreChanged(const QString &storeUid);
    void onSupplierChanged(const QString &supplierUid);
    void onWarehouseChanged(const QString &warehouseUid);
    // Empties the reference.
    void onReasonChanged(const std::optional<Reason> &reason);
    void onReasonReferenceChanged(const QString &text);
    void onSerialNumberChanged(const QString &text);
    void onOurReferenceChanged(const QString &text);
    void onSuppliersReferenceChanged(const QString &text);
    // Creates what is still missing of the order and its lines, then links a service case.
    QCoro::Task<> onSubmit();

    // The receipt the supply comes from: among the receipts (the timeline entries of kind stock
    // received that name a receivement) the latest not after soldAt (all without it), else the
    // latest of all; the first listed wins a tie. Its index in entries, or none.
    static std::optional<qsizetype> receiptEntryIndex(const QList<SerialTimelineEntry> &entries,
                                                      const std::optional<DateTime> &soldAt);

private:
    QCoro::Task<> prefillFromPurchaseOrder(CreateRmaOrderServiceCase serviceCase);
    QCoro::Task<> prefillFromGoodsReceipt(CreateRmaOrderServiceCase serviceCase);
    QCoro::Task<std::optional<CreateRmaOrderSupply>> receiptSupply(CreateRmaOrderServiceCase serviceCase, QString tenantUid);
    QCoro::Task<std::optional<QString>> onlySupplierOf(QString productUid, QString tenantUid);
    // Each of these throws the failure that stands.
    QCoro::Task<RMAOrder> createOrder(QString tenantUid);
    QCoro::Task<std::optional<RMAOrder>> addLine(int index, QString orderUid, QString tenantUid);
    QCoro::Task<qint64> serviceCaseUnitPrice(QString tenantUid);
    QCoro::Task<std::optional<RMAOrder>> readOrder(QString rmaOrderUid, QString tenantUid);
    RMAOrderCreate orderRequest(const CreateRmaOrderState &s) const;

    LinkToServiceOrder linkToServiceOrder_;
    CreateRmaOrderRepositories repositories_;
    QString rmaOrderUid_;
    QStringList lineUids_;
    std::optional<CreateRmaOrderSupply> prefillSupply_;
    std::optional<qint64> serviceCaseUnitPrice_;
    // The order as returned after the last line was added.
    std::optional<RMAOrder> serviceCaseItemRmaOrder_;
    bool rmaOrderCreateFailed_ = false;
    // Lines (by index) that are on the order, and those whose add failed: the next attempt
    // reads the order before it adds one of those again.
    QSet<int> addedLines_;
    QSet<int> rmaOrderItemCreateFailed_;
};

} // namespace palvik
