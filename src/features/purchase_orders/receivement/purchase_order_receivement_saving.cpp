// The writing side of the receivement state holder: create, update line by line, delete, and
// the reservation moves, each call awaited before the next. A failed save leaves what was
// made in place; the receivement and the purchase order are then read again and the
// snapshots rebuilt, so that the next submit sends only what still differs. A create whose
// answer was lost is looked for before anything is sent again.
#include "features/purchase_orders/receivement/purchase_order_receivement_cubit.h"

#include "api/device_context.h"
#include "core/app_exception.h"
#include "core/write_outcome.h"
#include "data/models/order/order_items_reservation_update.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>
#include <tuple>

namespace palvik {

namespace {

using Line = PurchaseOrderReceivementActionItem;
using State = PurchaseOrderReceivementState;
using MoveType = OrderItemsReservationUpdateReservationTypeENUM;

// A save refused before anything was sent; its text is the user's.
class SaveRefused : public AppException {
public:
    explicit SaveRefused(QString text) : AppException(QStringLiteral("SaveRefused"), std::move(text)) {}
};

// The holder was deleted while a call ran: the rest of the save is dropped.
class HolderGone : public AppException {
public:
    HolderGone()
        : AppException(QStringLiteral("HolderGone"), QStringLiteral("The receivement holder is gone")) {}
};

void alive(const QPointer<CubitBase> &self) {
    if (!self) throw HolderGone();
}

ReceivementStatusENUM statusOf(ReceivementModeENUM mode) {
    return mode == ReceivementModeENUM::confirm ? ReceivementStatusENUM::confirmed
                                                : ReceivementStatusENUM::received;
}

bool samePair(const OrderItemReservation &a, const OrderItemReservation &b) {
    return a.orderUid == b.orderUid && a.orderItemUid == b.orderItemUid;
}

bool containsPair(const QList<OrderItemReservation> &list, const OrderItemReservation &r) {
    return std::any_of(list.begin(), list.end(),
                       [&](const OrderItemReservation &x) { return samePair(x, r); });
}

// Already moved onto that receivement item.
bool sitsOn(const ReceivementItem &item, const OrderItemReservation &r) {
    return std::any_of(
        item.reservations.begin(), item.reservations.end(), [&](const OrderItemReservation &x) {
            return samePair(x, r) && x.reservationType == SalesReservationTypeENUM::purchaseOrderConfirmed;
        });
}

QList<OrderItemReservation> reservationsOf(const QList<ReceivementItem> &items) {
    QList<OrderItemReservation> out;
    for (const ReceivementItem &item : items)
        out << item.reservations;
    return out;
}

QSet<QString> receivementUidsOf(const PurchaseOrder &po) {
    QSet<QString> uids;
    for (const PurchaseOrderItem &line : po.items)
        for (const PurchaseReceivementItem &item : line.receivementItems)
            uids.insert(item.receivementUid);
    return uids;
}

QString serialOrEmpty(const std::optional<QString> &serial) { return serial.value_or(QString()); }

// What a receivement holds, or a create sends, as comparable items.
using ItemKey = std::tuple<QString, qint64, QString>;

std::vector<ItemKey> keysOf(const QList<ReceivementItem> &items) {
    std::vector<ItemKey> keys;
    for (const ReceivementItem &i : items)
        keys.emplace_back(i.purchaseOrderItemUid, i.quantity, serialOrEmpty(i.serialnumber));
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<ItemKey> keysOf(const QList<ReceivementItemCreate> &items) {
    std::vector<ItemKey> keys;
    for (const ReceivementItemCreate &i : items)
        keys.emplace_back(i.purchaseOrderItemUid, i.quantity, serialOrEmpty(i.serialnumber));
    std::sort(keys.begin(), keys.end());
    return keys;
}

QString saveErrorText(const std::exception_ptr &failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SaveRefused &refused) {
        return refused.message();
    } catch (...) {
    }
    return exceptionMessage(failure);
}

bool isRefusedBeforeSending(const std::exception_ptr &failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SaveRefused &) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace

QCoro::Task<> PurchaseOrderReceivementCubit::onSubmitted() {
    if (saving_ || !state().isAnySelected()) co_return;
    QPointer<CubitBase> self(this);
    saving_ = true;
    QString tenantUid;
    std::exception_ptr failure;
    try {
        tenantUid = requireDeviceContext().tenantUid();
    } catch (...) {
        failure = std::current_exception();
    }
    // What the state shows is not what the backend holds: read it first.
    if (!failure && needsReread_) {
        Reread read;
        try {
            co_await rereadInto(tenantUid, read);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (!failure) {
            State fresh = state().next();
            applyReread(fresh, read);
            emit(std::move(fresh));
            needsReread_ = false;
        }
    }
    if (failure) {
        State failed = state().next();
        auto field =
            state().isExistingReceivement() ? &State::updateReceivementState : &State::createReceivementState;
        failed.*field = AsyncState<Receivement>::failed(exceptionMessage(failure));
        saving_ = false;
        emit(std::move(failed));
        co_return;
    }
    if (state().isExistingReceivement())
        co_await onUpdate(tenantUid);
    else
        co_await onCreate(tenantUid);
}

QCoro::Task<> PurchaseOrderReceivementCubit::onCreate(QString tenantUid) {
    QPointer<CubitBase> self(this);
    const State from = state();
    State working = from.next();
    working.createReceivementState = AsyncState<Receivement>::inProgress();
    emit(std::move(working));
    std::optional<Saved> saved;
    std::exception_ptr failure;
    try {
        saved = co_await create(tenantUid, from);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        co_await failSave(tenantUid, failure, &State::createReceivementState);
        co_return;
    }
    State done = state().next();
    done.purchaseOrder = AsyncData<PurchaseOrder>::complete(saved->purchaseOrder);
    done.createReceivementState = AsyncState<Receivement>::complete(saved->receivement);
    // The snapshots stay as loaded for whoever reads this outcome; a further submit reads first.
    needsReread_ = true;
    retryAfterFailure_ = false;
    saving_ = false;
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderReceivementCubit::onUpdate(QString tenantUid) {
    QPointer<CubitBase> self(this);
    const State from = state();
    State working = from.next();
    working.updateReceivementState = AsyncState<Receivement>::inProgress();
    emit(std::move(working));
    std::optional<Saved> saved;
    std::exception_ptr failure;
    try {
        saved = co_await update(tenantUid, from);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        co_await failSave(tenantUid, failure, &State::updateReceivementState);
        co_return;
    }
    State done = state().next();
    done.purchaseOrder = AsyncData<PurchaseOrder>::complete(saved->purchaseOrder);
    done.updateReceivementState = AsyncState<Receivement>::complete(saved->receivement);
    needsReread_ = true;
    retryAfterFailure_ = false;
    saving_ = false;
    emit(std::move(done));
}

QCoro::Task<PurchaseOrderReceivementCubit::Saved> PurchaseOrderReceivementCubit::create(QString tenantUid,
                                                                                        State from) {
    QPointer<CubitBase> self(this);
    const AppLocalizations &t = AppLocalizations::current();
    if (!from.purchaseOrder.data) throw SaveRefused(t.somethingWentWrong());
    if (!from.selectedWarehouse) throw SaveRefused(t.selectWarehouse());

    ReceivementCreate request;
    for (const Line &line : from.allItems) {
        if (!line.isSelected()) continue;
        const QString uid = line.itemUid();
        const QString note = line.inputDetails.note;
        if (!line.inputDetails.serialNumbers.isEmpty()) {
            for (const QString &serial : line.inputDetails.serialNumbers)
                request.items << ReceivementItemCreate{uid, 100, serial, line.item.unitCost, note};
        } else if (line.requiresAdditionalInformation()) {
            // Units of one without a number, the form an update counts in and fills in later.
            for (qint64 i = 0; i < line.inputDetails.quantity / 100; ++i)
                request.items << ReceivementItemCreate{uid, 100, std::nullopt, std::nullopt, note};
        } else {
            request.items << ReceivementItemCreate{uid, line.inputDetails.quantity, std::nullopt,
                                                   std::nullopt, note};
        }
    }
    request.packingList = from.packageSlip;
    request.purchaseOrderUid = purchaseOrderUid_;
    request.status = statusOf(mode_);
    request.warehouseUid = from.selectedWarehouse->warehouseUid;
    request.expectedArrival = from.expectedArrival;
    request.expectedDispatch = from.expectedDispatch;
    request.supplierOrderReference = from.supplierOrderReference;

    const QSet<QString> known = receivementUidsOf(*from.purchaseOrder.data);
    const QString storeUid = storeUid_;
    std::optional<Receivement> made;
    std::exception_ptr failure;
    try {
        made = co_await receivements_.createReceivement(request, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    alive(self);
    if (failure) {
        if (!isWriteOutcomeUnknown(failure)) std::rethrow_exception(failure);
        // The answer was lost: the receivement may be there. Until that is known no create goes out.
        pendingCreate_ = PendingCreate{request, known};
        bool looked = false;
        try {
            made = co_await findCreatedReceivement(tenantUid, request, known);
            looked = true;
        } catch (...) {
        }
        alive(self);
        if (looked) pendingCreate_.reset();
        if (!made) std::rethrow_exception(failure);
    }
    existingReceivementUid_ = made->receivementUid;

    Receivement receivement = *made;
    if (mode_ == ReceivementModeENUM::confirm) {
        co_await updateReservations(tenantUid, from, receivement, true);
        alive(self);
        const QString receivementUid = receivement.receivementUid;
        receivement = co_await receivements_.getReceivement(receivementUid, storeUid, tenantUid);
        alive(self);
    }
    const QString purchaseOrderUid = purchaseOrderUid_;
    const PurchaseOrder purchaseOrder =
        co_await purchases_.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
    alive(self);
    co_return Saved{receivement, purchaseOrder};
}

QCoro::Task<std::optional<Receivement>>
PurchaseOrderReceivementCubit::findCreatedReceivement(QString tenantUid, ReceivementCreate create,
                                                      QSet<QString> knownReceivementUids) {
    QPointer<CubitBase> self(this);
    const QString purchaseOrderUid = purchaseOrderUid_;
    const QString storeUid = storeUid_;
    const PurchaseOrder purchaseOrder =
        co_await purchases_.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
    alive(self);
    QStringList candidates;
    for (const PurchaseOrderItem &line : purchaseOrder.items)
        for (const PurchaseReceivementItem &item : line.receivementItems)
            if (!knownReceivementUids.contains(item.receivementUid) &&
                !candidates.contains(item.receivementUid))
                candidates << item.receivementUid;
    const std::vector<ItemKey> sent = keysOf(create.items);
    std::optional<Receivement> found;
    for (const QString &uid : candidates) {
        const Receivement candidate = co_await receivements_.getReceivement(uid, storeUid, tenantUid);
        alive(self);
        if (candidate.status == create.status && keysOf(candidate.items) == sent) found = candidate;
    }
    co_return found;
}

QCoro::Task<PurchaseOrderReceivementCubit::Saved> PurchaseOrderReceivementCubit::update(QString tenantUid,
                                                                                        State from) {
    QPointer<CubitBase> self(this);
    const QString receivementUid = from.existingReceivement.value().receivementUid;
    const QString storeUid = storeUid_;
    co_await updateModifiedReceivementItems(tenantUid, from, receivementUid);
    alive(self);
    if (mode_ == ReceivementModeENUM::receive) {
        const Receivement current =
            co_await receivements_.getReceivement(receivementUid, storeUid, tenantUid);
        alive(self);
        co_await updateReservations(tenantUid, from, current, false);
        alive(self);
    }
    ReceivementUpdate request;
    request.packingList = from.packageSlip;
    request.status = statusOf(mode_);
    request.expectedArrival = from.expectedArrival;
    request.expectedDispatch = from.expectedDispatch;
    request.supplierOrderReference = from.supplierOrderReference;
    const Receivement updated =
        co_await receivements_.updateReceivement(receivementUid, request, storeUid, tenantUid);
    alive(self);
    if (mode_ == ReceivementModeENUM::confirm) {
        co_await updateReservations(tenantUid, from, updated, false);
        alive(self);
    }
    const Receivement last = co_await receivements_.getReceivement(receivementUid, storeUid, tenantUid);
    alive(self);
    const QString purchaseOrderUid = purchaseOrderUid_;
    const PurchaseOrder purchaseOrder =
        co_await purchases_.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
    alive(self);
    co_return Saved{last, purchaseOrder};
}

QCoro::Task<> PurchaseOrderReceivementCubit::updateModifiedReceivementItems(QString tenantUid, State from,
                                                                            QString receivementUid) {
    if (!from.isExistingReceivement() || from.originalReceivementItems.isEmpty()) co_return;
    QPointer<CubitBase> self(this);
    const std::vector<Line> selected = from.selectedItems();
    QSet<QString> selectedUids;
    for (const Line &line : selected)
        selectedUids.insert(line.itemUid());

    for (const auto &group : from.originalReceivementItems) {
        const std::optional<Line> line = from.getItem(group.first);
        if (line && line->isPackageParent()) continue;
        if (selectedUids.contains(group.first)) continue;
        for (const ReceivementItem &item : group.second) {
            co_await deleteReceivementItem(tenantUid, receivementUid, item.receivementItemUid);
            alive(self);
        }
    }
    for (const Line &line : selected) {
        if (line.isPackageParent()) continue;
        const QList<ReceivementItem> stored =
            receivementItemsOfLine(from.originalReceivementItems, line.itemUid());
        if (line.requiresAdditionalInformation())
            co_await updateSerialNumberItems(tenantUid, receivementUid, line, stored);
        else
            co_await updateNonSerialItems(tenantUid, receivementUid, line, stored);
        alive(self);
    }
}

QCoro::Task<> PurchaseOrderReceivementCubit::updateNonSerialItems(QString tenantUid, QString receivementUid,
                                                                  Line line, QList<ReceivementItem> stored) {
    QPointer<CubitBase> self(this);
    const QString storeUid = storeUid_;
    const QString uid = line.itemUid();
    const qint64 quantity = line.inputDetails.quantity;
    const QString note = line.inputDetails.note;
    if (stored.isEmpty()) {
        const ReceivementItemCreate create{uid, quantity, std::nullopt, std::nullopt, note};
        co_await receivements_.createReceivementItem(create, receivementUid, storeUid, tenantUid);
        alive(self);
        co_return;
    }
    const ReceivementItem first = stored.first();
    if (first.quantity != quantity || first.note != note) {
        const ReceivementItemUpdate change{uid, quantity, std::nullopt, line.item.unitCost, note};
        const QString itemUid = first.receivementItemUid;
        co_await receivements_.updateReceivementItem(change, itemUid, receivementUid, storeUid, tenantUid);
        alive(self);
    }
    for (qsizetype i = 1; i < stored.size(); ++i) {
        co_await deleteReceivementItem(tenantUid, receivementUid, stored[i].receivementItemUid);
        alive(self);
    }
}

QCoro::Task<> PurchaseOrderReceivementCubit::updateSerialNumberItems(QString tenantUid,
                                                                     QString receivementUid, Line line,
                                                                     QList<ReceivementItem> stored) {
    QPointer<CubitBase> self(this);
    const QString storeUid = storeUid_;
    const QString uid = line.itemUid();
    const QString note = line.inputDetails.note;
    const QStringList serials = line.inputDetails.serialNumbers;
    // A line without numbers (a confirmation) counts in units of one.
    const qsizetype wanted = serials.isEmpty() ? qsizetype(line.inputDetails.quantity / 100) : serials.size();
    const qsizetype have = stored.size();
    const qsizetype kept = std::min(wanted, have);
    for (qsizetype i = 0; i < kept; ++i) {
        const ReceivementItem &item = stored[i];
        const std::optional<QString> serial =
            i < serials.size() ? std::optional<QString>(serials[i]) : item.serialnumber;
        // A stored unit of another quantity is brought to one unit too.
        if (serialOrEmpty(serial) == serialOrEmpty(item.serialnumber) && note == item.note &&
            item.quantity == 100)
            continue;
        const ReceivementItemUpdate change{uid, 100, serial, line.item.unitCost, note};
        const QString itemUid = item.receivementItemUid;
        co_await receivements_.updateReceivementItem(change, itemUid, receivementUid, storeUid, tenantUid);
        alive(self);
    }
    for (qsizetype i = have; i < wanted; ++i) {
        const std::optional<QString> serial =
            i < serials.size() ? std::optional<QString>(serials[i]) : std::nullopt;
        const ReceivementItemCreate create{uid, 100, serial, std::nullopt, note};
        co_await receivements_.createReceivementItem(create, receivementUid, storeUid, tenantUid);
        alive(self);
    }
    for (qsizetype i = wanted; i < have; ++i) {
        co_await deleteReceivementItem(tenantUid, receivementUid, stored[i].receivementItemUid);
        alive(self);
    }
}

QCoro::Task<> PurchaseOrderReceivementCubit::deleteReceivementItem(QString tenantUid, QString receivementUid,
                                                                   QString itemUid) {
    QPointer<CubitBase> self(this);
    const QString storeUid = storeUid_;
    std::exception_ptr failure;
    try {
        co_await receivements_.deleteReceivementItem(itemUid, receivementUid, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    alive(self);
    // A resent delete finds the line gone by the first one.
    if (failure && !isNotFoundAnswer(failure)) std::rethrow_exception(failure);
}

QCoro::Task<> PurchaseOrderReceivementCubit::updateReservations(QString tenantUid, State from,
                                                                Receivement receivement, bool isNew) {
    QPointer<CubitBase> self(this);
    const ReceivementItemsByLine newItems = groupReceivementItemsByLine(receivement.items);
    QStringList uids;
    const auto visit = [&uids](const QString &uid) {
        if (!uids.contains(uid)) uids << uid;
    };
    for (const auto &group : newItems)
        visit(group.first);
    for (const auto &group : from.originalReceivementItems)
        visit(group.first);
    for (const Line &line : from.selectedItems())
        visit(line.itemUid());

    for (const QString &uid : uids) {
        const std::optional<Line> line = from.getItem(uid);
        if (!line) continue;
        const QList<OrderItemReservation> &selected = line->inputDetails.selectedReservations;
        const QList<OrderItemReservation> earlier =
            isNew ? QList<OrderItemReservation>()
                  : reservationsOf(receivementItemsOfLine(from.originalReceivementItems, uid));
        QList<OrderItemReservation> released;
        for (const OrderItemReservation &r : earlier)
            if (!containsPair(selected, r)) released << r;
        if (!released.isEmpty()) {
            co_await moveReservations(tenantUid, uid, MoveType::purchaseorder, released);
            alive(self);
        }
        const QList<ReceivementItem> items = receivementItemsOfLine(newItems, uid);
        if (selected.isEmpty() || items.isEmpty()) continue;
        if (line->requiresAdditionalInformation()) {
            const qsizetype count = std::min(selected.size(), items.size());
            for (qsizetype i = 0; i < count; ++i) {
                if (retryAfterFailure_ && sitsOn(items[i], selected[i])) continue;
                const QList<OrderItemReservation> one{selected[i]};
                co_await moveReservations(tenantUid, items[i].receivementItemUid,
                                          MoveType::purchaseOrderConfirmed, one);
                alive(self);
            }
        } else {
            const ReceivementItem &first = items.first();
            const bool inPlace = std::all_of(selected.begin(), selected.end(),
                                             [&](const OrderItemReservation &r) { return sitsOn(first, r); });
            if (retryAfterFailure_ && inPlace) continue;
            co_await moveReservations(tenantUid, first.receivementItemUid, MoveType::purchaseOrderConfirmed,
                                      selected);
            alive(self);
        }
    }
}

QCoro::Task<> PurchaseOrderReceivementCubit::moveReservations(QString tenantUid, QString targetUid,
                                                              MoveType type,
                                                              QList<OrderItemReservation> reservations) {
    OrderItemsReservationUpdate request;
    request.uid = targetUid;
    request.reservationType = type;
    for (const OrderItemReservation &r : reservations)
        request.orders << OrderItemReservationUpdate{r.orderUid, r.orderItemUid};
    co_await orders_.updateSalesOrderReservations(request, tenantUid);
}

QCoro::Task<> PurchaseOrderReceivementCubit::onDeleteReceivement() {
    if (saving_ || !state().isExistingReceivement() || mode_ == ReceivementModeENUM::receive) co_return;
    QPointer<CubitBase> self(this);
    saving_ = true;
    State working = state().next();
    working.deleteReceivementState = AsyncState<>::inProgress();
    emit(std::move(working));
    const Receivement receivement = state().existingReceivement.value();
    const QString storeUid = storeUid_;
    QString tenantUid;
    std::exception_ptr failure;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        co_await revertReservationsOnDelete(tenantUid, receivement);
        alive(self);
        const QString receivementUid = receivement.receivementUid;
        co_await receivements_.deleteReceivement(receivementUid, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    std::optional<Reread> read;
    if (failure && !tenantUid.isEmpty()) {
        // Gone on a read again: the delete was made, whatever its answer said.
        Reread fresh;
        std::exception_ptr readFailure;
        try {
            co_await rereadInto(tenantUid, fresh);
        } catch (...) {
            readFailure = std::current_exception();
        }
        if (!self) co_return;
        if (!readFailure)
            read = fresh;
        else if (isNotFoundAnswer(readFailure))
            failure = nullptr;
    }
    State done = state().next();
    if (failure) {
        if (read) applyReread(done, *read);
        needsReread_ = true;
        retryAfterFailure_ = true;
        done.deleteReceivementState = AsyncState<>::failed(exceptionMessage(failure));
    } else {
        existingReceivementUid_.reset();
        needsReread_ = true;
        done.deleteReceivementState = AsyncState<>::complete();
    }
    saving_ = false;
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderReceivementCubit::revertReservationsOnDelete(QString tenantUid,
                                                                        Receivement receivement) {
    QPointer<CubitBase> self(this);
    const ReceivementItemsByLine groups = groupReceivementItemsByLine(receivement.items);
    for (const auto &group : groups) {
        const QList<OrderItemReservation> reservations = reservationsOf(group.second);
        if (reservations.isEmpty()) continue;
        const QString purchaseOrderItemUid = group.first;
        co_await moveReservations(tenantUid, purchaseOrderItemUid, MoveType::purchaseorder, reservations);
        alive(self);
    }
}

QCoro::Task<> PurchaseOrderReceivementCubit::rereadInto(QString tenantUid, Reread &into) {
    QPointer<CubitBase> self(this);
    const QString storeUid = storeUid_;
    if (pendingCreate_) {
        const PendingCreate pending = *pendingCreate_;
        const std::optional<Receivement> found =
            co_await findCreatedReceivement(tenantUid, pending.create, pending.knownReceivementUids);
        alive(self);
        pendingCreate_.reset();
        if (found) existingReceivementUid_ = found->receivementUid;
    }
    if (existingReceivementUid_) {
        const QString receivementUid = *existingReceivementUid_;
        into.receivement = co_await receivements_.getReceivement(receivementUid, storeUid, tenantUid);
        alive(self);
    }
    const QString purchaseOrderUid = purchaseOrderUid_;
    into.purchaseOrder = co_await purchases_.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
    alive(self);
}

QCoro::Task<std::optional<PurchaseOrderReceivementCubit::Reread>>
PurchaseOrderReceivementCubit::reread(QString tenantUid) {
    Reread read;
    bool done = false;
    try {
        co_await rereadInto(tenantUid, read);
        done = true;
    } catch (...) {
    }
    if (!done) co_return std::nullopt;
    co_return read;
}

void PurchaseOrderReceivementCubit::applyReread(State &state, const Reread &read) const {
    state.purchaseOrder = AsyncData<PurchaseOrder>::complete(read.purchaseOrder);
    for (Line &line : state.allItems)
        for (const PurchaseOrderItem &item : read.purchaseOrder.items)
            if (item.purchaseOrderItemUid == line.itemUid()) line.item = item;
    if (read.receivement) {
        state.existingReceivement = AsyncData<Receivement>::complete(*read.receivement);
        state.originalReceivementItems = groupReceivementItemsByLine(read.receivement->items);
    } else {
        state.existingReceivement = AsyncData<Receivement>::idle();
        state.originalReceivementItems.clear();
    }
    QSet<QString> orderUids;
    for (const auto &group : state.originalReceivementItems)
        for (const OrderItemReservation &r : reservationsOf(group.second))
            orderUids.insert(r.orderUid);
    state.originalReservationOrderUids = orderUids;
}

QCoro::Task<> PurchaseOrderReceivementCubit::failSave(QString tenantUid, std::exception_ptr failure,
                                                      AsyncState<Receivement> State::*field) {
    QPointer<CubitBase> self(this);
    const QString text = saveErrorText(failure);
    std::optional<Reread> read;
    if (!isRefusedBeforeSending(failure)) {
        read = co_await reread(tenantUid);
        if (!self) co_return;
        retryAfterFailure_ = true;
        // Read once more when the user tries again: that is what the retry is worked out from.
        needsReread_ = true;
    }
    State failed = state().next();
    if (read) applyReread(failed, *read);
    failed.*field = AsyncState<Receivement>::failed(text);
    saving_ = false;
    emit(std::move(failed));
}

} // namespace palvik
