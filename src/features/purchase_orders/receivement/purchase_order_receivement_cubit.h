// PurchaseOrderReceivementCubit: the state holder of the receivement dialog. It loads the
// purchase order, an existing receivement of it and the warehouses to receive into, keeps one
// editable line per purchase order line, and saves: create, update line by line, delete, and
// the moves of customer reservations between the purchase order line and the receivement.
// After a failed save the receivement and the purchase order are read again before the next
// submit, so that a retry sends only what the backend still lacks.
#pragma once

#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "data/models/enums/sale_enums.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_state.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <exception>
#include <optional>

namespace palvik {

class OrderRepository;
class PurchaseRepository;
class ReceivementRepository;
class WarehouseRepository;
struct Order;

class PurchaseOrderReceivementCubit
    : public GlobalItemsActionDialogCubit<PurchaseOrderReceivementActionItem,
                                          PurchaseOrderItemReceivementUpdate, PurchaseOrderReceivementState> {
public:
    using Line = PurchaseOrderReceivementActionItem;
    using Update = PurchaseOrderItemReceivementUpdate;
    using State = PurchaseOrderReceivementState;

    // Starts onInit at once.
    PurchaseOrderReceivementCubit(QString purchaseOrderUid, QString storeUid, ReceivementModeENUM mode,
                                  std::optional<QString> existingReceivementUid,
                                  PurchaseRepository &purchases, ReceivementRepository &receivements,
                                  WarehouseRepository &warehouses, OrderRepository &orders,
                                  QObject *parent = nullptr);

    Update getToggleOnUpdate(const Line &line) const override;
    Update toggleOffUpdate() const override;
    QCoro::Task<std::optional<Line>> updateItem(Line line, Update update) override;

    QCoro::Task<> onInit() override;
    QCoro::Task<> onItemChanged(QString itemUid, Update update);
    void onSortToggled(PurchaseOrderReceivementSortColumnENUM column);
    // Ignored for an existing receivement: its warehouse stays.
    void onWarehouseChanged(WarehouseAccess warehouseAccess);
    void onPackageSlipChanged(QString text);
    void onSupplierOrderReferenceChanged(QString text);
    // Stored as 23:59:59 local time of the date, in UTC.
    void onExpectedArrivalChanged(std::optional<DateTime> date);
    void onExpectedDispatchChanged(std::optional<DateTime> date);
    // The orders of the reservations that can be read, by order uid.
    QCoro::Task<QMap<QString, Order>> fetchOrdersForReservations(QList<OrderItemReservation> reservations);

    QCoro::Task<> onSubmitted() override;
    // Confirm mode with an existing receivement only.
    QCoro::Task<> onDeleteReceivement();

    // Whether a save or delete is running; edits and further submits wait for it.
    bool isSaving() const { return saving_; }

private:
    // A saved receivement with the purchase order read after it.
    struct Saved {
        Receivement receivement;
        PurchaseOrder purchaseOrder;
    };
    // What the backend holds, read after a failure.
    struct Reread {
        std::optional<Receivement> receivement;
        PurchaseOrder purchaseOrder;
    };
    // A create whose answer was lost and that could not be looked for yet.
    struct PendingCreate {
        ReceivementCreate create;
        QSet<QString> knownReceivementUids;
    };

    QCoro::Task<std::optional<QStringList>> serialNumbersForItem(Line line, qint64 quantity);
    SerialnumberItem serialnumberItem(const Line &line, qint64 quantity) const;
    QCoro::Task<> requestMissingSerialNumbers(std::vector<Line> lines, int generation);

    QCoro::Task<> onCreate(QString tenantUid);
    QCoro::Task<> onUpdate(QString tenantUid);
    QCoro::Task<Saved> create(QString tenantUid, State from);
    QCoro::Task<Saved> update(QString tenantUid, State from);
    QCoro::Task<> updateModifiedReceivementItems(QString tenantUid, State from, QString receivementUid);
    QCoro::Task<> updateNonSerialItems(QString tenantUid, QString receivementUid, Line line,
                                       QList<ReceivementItem> stored);
    QCoro::Task<> updateSerialNumberItems(QString tenantUid, QString receivementUid, Line line,
                                          QList<ReceivementItem> stored);
    // A line that is gone already counts as deleted.
    QCoro::Task<> deleteReceivementItem(QString tenantUid, QString receivementUid, QString itemUid);
    QCoro::Task<> updateReservations(QString tenantUid, State from, Receivement receivement, bool isNew);
    QCoro::Task<> moveReservations(QString tenantUid, QString targetUid,
                                   OrderItemsReservationUpdateReservationTypeENUM type,
                                   QList<OrderItemReservation> reservations);
    // The receivement a create made although its answer was lost: one of the purchase order that
    // was not known before and holds exactly the items sent; none when there is none.
    QCoro::Task<std::optional<Receivement>>
    findCreatedReceivement(QString tenantUid, ReceivementCreate create, QSet<QString> knownReceivementUids);
    QCoro::Task<> revertReservationsOnDelete(QString tenantUid, Receivement receivement);

    // Throws when a read fails; a lost create is looked for first.
    QCoro::Task<> rereadInto(QString tenantUid, Reread &into);
    // None when a read fails.
    QCoro::Task<std::optional<Reread>> reread(QString tenantUid);
    // The fresh purchase order and receivement into the state, both snapshots rebuilt; the lines
    // keep what the user entered.
    void applyReread(State &state, const Reread &read) const;
    // Emits the error, with what the backend holds when it could be read.
    QCoro::Task<> failSave(QString tenantUid, std::exception_ptr failure,
                           AsyncState<Receivement> State::*field);

    QString purchaseOrderUid_;
    QString storeUid_;
    ReceivementModeENUM mode_;
    std::optional<QString> existingReceivementUid_;
    PurchaseRepository &purchases_;
    ReceivementRepository &receivements_;
    WarehouseRepository &warehouses_;
    OrderRepository &orders_;
    // Each onInit starts a new one; answers of an older load are dropped.
    int generation_ = 0;
    bool saving_ = false;
    // The state no longer shows what the backend holds: read it before the next submit.
    bool needsReread_ = false;
    // Since the last failed save: reservation moves already in place are not sent again.
    bool retryAfterFailure_ = false;
    std::optional<PendingCreate> pendingCreate_;
};

} // namespace palvik
