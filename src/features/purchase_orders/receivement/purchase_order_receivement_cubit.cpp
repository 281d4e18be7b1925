// The receivement dialog's state holder: loading, line changes with their serial numbers,
// sorting with package components kept under their package, and the head fields.
#include "features/purchase_orders/receivement/purchase_order_receivement_cubit.h"

#include "api/device_context.h"
#include "core/day_boundaries.h"
#include "data/models/order/order.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/warehouse_repository.h"
#include "http/developer_log.h"
#include "l10n/exception_message.h"
#include "l10n/unreported_exception_message.h"

#include <QPointer>
#include <algorithm>

namespace palvik {

namespace {

using Line = PurchaseOrderReceivementActionItem;
using Details = PurchaseOrderReceivementActionInputDetails;
using SortColumn = PurchaseOrderReceivementSortColumnENUM;

const QString kLogName = QStringLiteral("PurchaseOrderReceivementCubit");

// What the stored items of a line say the user entered.
Details detailsFromReceivementItems(const QList<ReceivementItem> &items) {
    Details details;
    for (const ReceivementItem &item : items) {
        details.quantity += item.quantity;
        if (item.serialnumber && !item.serialnumber->isEmpty()) details.serialNumbers << *item.serialnumber;
        if (details.note.isEmpty() && !item.note.isEmpty()) details.note = item.note;
        details.selectedReservations << item.reservations;
    }
    return details;
}

QSet<QString> reservationOrderUids(const std::optional<Receivement> &receivement) {
    QSet<QString> uids;
    if (!receivement) return uids;
    for (const ReceivementItem &item : receivement->items)
        for (const OrderItemReservation &r : item.reservations)
            uids.insert(r.orderUid);
    return uids;
}

// Every package line directly followed by its components, by their sortOrder; the rest in
// the order given.
std::vector<Line> groupPackageItems(const std::vector<Line> &lines) {
    QSet<QString> uids;
    for (const Line &l : lines)
        uids.insert(l.itemUid());
    const auto parentOf = [&](const Line &l) -> std::optional<QString> {
        const std::optional<QString> parent = l.item.packageParentPurchaseOrderItemUid();
        if (parent && *parent != l.itemUid() && uids.contains(*parent)) return parent;
        return std::nullopt;
    };
    std::vector<Line> out;
    out.reserve(lines.size());
    QSet<QString> placed;
    for (const Line &l : lines) {
        if (parentOf(l) || placed.contains(l.itemUid())) continue;
        out.push_back(l);
        placed.insert(l.itemUid());
        std::vector<Line> components;
        for (const Line &c : lines)
            if (parentOf(c) == l.itemUid()) components.push_back(c);
        std::stable_sort(components.begin(), components.end(),
                         [](const Line &a, const Line &b) { return a.item.sortOrder < b.item.sortOrder; });
        for (const Line &c : components) {
            if (placed.contains(c.itemUid())) continue;
            out.push_back(c);
            placed.insert(c.itemUid());
        }
    }
    return out;
}

QString sortKey(const Line &line, SortColumn column) {
    return (column == SortColumn::productSku ? line.item.productSku : line.item.productName).toLower();
}

} // namespace

PurchaseOrderReceivementCubit::PurchaseOrderReceivementCubit(QString purchaseOrderUid, QString storeUid,
                                                             ReceivementModeENUM mode,
                                                             std::optional<QString> existingReceivementUid,
                                                             PurchaseRepository &purchases,
                                                             ReceivementRepository &receivements,
                                                             WarehouseRepository &warehouses,
                                                             OrderRepository &orders, QObject *parent)
    : GlobalItemsActionDialogCubit(State{}, parent), purchaseOrderUid_(std::move(purchaseOrderUid)),
      storeUid_(std::move(storeUid)), mode_(mode), existingReceivementUid_(std::move(existingReceivementUid)),
      purchases_(purchases), receivements_(receivements), warehouses_(warehouses), orders_(orders) {
    onInit();
}

PurchaseOrderReceivementCubit::Update
PurchaseOrderReceivementCubit::getToggleOnUpdate(const Line &line) const {
    Update update;
    update.quantity = line.quantityUnfinished();
    return update;
}

PurchaseOrderReceivementCubit::Update PurchaseOrderReceivementCubit::toggleOffUpdate() const {
    Update update;
    update.note = QString();
    update.selectedReservations = QList<OrderItemReservation>();
    return update;
}

QCoro::Task<> PurchaseOrderReceivementCubit::onInit() {
    QPointer<CubitBase> self(this);
    const int generation = ++generation_;
    State start = state().next();
    start.initStatus = AsyncState<>::inProgress();
    start.purchaseOrder = AsyncData<PurchaseOrder>::inProgress();
    start.mode = mode_;
    if (existingReceivementUid_) start.existingReceivement = AsyncData<Receivement>::inProgress();
    emit(std::move(start));

    // The repositories outlive the holder; nothing of it is touched until it is known alive.
    PurchaseRepository &purchases = purchases_;
    ReceivementRepository &receivements = receivements_;
    WarehouseRepository &warehouses = warehouses_;
    const QString purchaseOrderUid = purchaseOrderUid_;
    const QString storeUid = storeUid_;
    const std::optional<QString> receivementUid = existingReceivementUid_;

    std::optional<PurchaseOrder> purchaseOrder;
    std::optional<Receivement> receivement;
    std::optional<WarehouseAccessListResponse> access;
    QString defaultWarehouseUid;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        purchaseOrder = co_await purchases.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
        if (receivementUid)
            receivement = co_await receivements.getReceivement(*receivementUid, storeUid, tenantUid);
        access = co_await warehouses.listWarehouseAccess(requireDeviceContext().storeUid(), tenantUid,
                                                         WarehouseAccessRoleENUM::receive);
        defaultWarehouseUid = requireDeviceContext().defaultWarehouseUid();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != generation_) co_return;
    if (failure) {
        State failed = state().next();
        failed.initStatus = AsyncState<>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }

    const ReceivementItemsByLine groups =
        receivement ? groupReceivementItemsByLine(receivement->items) : ReceivementItemsByLine{};
    std::vector<Line> lines;
    for (const PurchaseOrderItem &item : purchaseOrder->items)
        lines.emplace_back(
            item, detailsFromReceivementItems(receivementItemsOfLine(groups, item.purchaseOrderItemUid)));
    lines = groupPackageItems(lines);

    const QString wantedWarehouse = receivement && !receivement->warehouse.warehouseUid.isEmpty()
                                        ? receivement->warehouse.warehouseUid
                                        : defaultWarehouseUid;
    std::optional<WarehouseAccess> selected;
    for (const WarehouseAccess &a : access->items)
        if (a.warehouseUid == wantedWarehouse) {
            selected = a;
            break;
        }
    // The receivement's own warehouse is shown even when the user may not receive into it: it
    // cannot be changed anyway.
    if (!selected && receivement && !receivement->warehouse.warehouseUid.isEmpty()) {
        WarehouseAccess own;
        own.role = WarehouseAccessRoleENUM::receive;
        own.storeUid = receivement->store.storeUid;
        own.storeName = receivement->store.name;
        own.warehouseUid = receivement->warehouse.warehouseUid;
        own.warehouseName = receivement->warehouse.name;
        selected = own;
    }

    State loaded = state().next();
    loaded.initStatus = AsyncState<>::complete();
    loaded.purchaseOrder = AsyncData<PurchaseOrder>::complete(*purchaseOrder);
    loaded.selectedWarehouse = selected;
    loaded.warehouses = access->items;
    loaded.allItems = lines;
    if (receivement) loaded.existingReceivement = AsyncData<Receivement>::complete(*receivement);
    loaded.packageSlip = receivement ? std::optional<QString>(receivement->packingList) : std::nullopt;
    loaded.expectedArrival = receivement ? receivement->expectedArrival : std::nullopt;
    loaded.expectedDispatch = receivement ? receivement->expectedDispatch : std::nullopt;
    loaded.supplierOrderReference =
        receivement ? std::optional<QString>(receivement->supplierOrderReference) : std::nullopt;
    loaded.originalReservationOrderUids = reservationOrderUids(receivement);
    loaded.originalReceivementItems = groups;
    emit(std::move(loaded));
    // A create whose answer was lost is still looked for before the next submit.
    needsReread_ = pendingCreate_.has_value();

    if (mode_ == ReceivementModeENUM::receive) co_await requestMissingSerialNumbers(lines, generation);
}

QCoro::Task<> PurchaseOrderReceivementCubit::requestMissingSerialNumbers(std::vector<Line> lines,
                                                                         int generation) {
    QPointer<CubitBase> self(this);
    for (const Line &line : lines) {
        if (line.isPackageParent() || line.inputDetails.quantity < 1 ||
            !line.inputDetails.serialNumbers.isEmpty())
            continue;
        const std::optional<QStringList> serials =
            co_await serialNumbersForItem(line, line.inputDetails.quantity);
        if (!self || generation != generation_) co_return;
        if (!serials) continue;
        State next = state().next();
        next.allItems = getUpdatedItems(line.itemUid(), line.copyWith(line.inputDetails.copyWith(*serials)));
        emit(std::move(next));
    }
}

SerialnumberItem PurchaseOrderReceivementCubit::serialnumberItem(const Line &line, qint64 quantity) const {
    const std::optional<WarehouseAccess> &warehouse = state().selectedWarehouse;
    SerialnumberItem item;
    item.itemUid = line.item.productUid;
    item.productUid = line.item.productUid;
    item.productName = line.item.productName;
    // Without a warehouse the dialogs ask for one first and check nothing.
    item.storeUid = warehouse ? warehouse->storeUid : QString();
    item.warehouseUid = warehouse ? warehouse->warehouseUid : QString();
    item.availabilityType = AvailabilityTypeENUM::receive;
    item.expectedQuantity = quantity;
    item.serialnumbers = line.inputDetails.serialNumbers;
    return item;
}

QCoro::Task<std::optional<QStringList>> PurchaseOrderReceivementCubit::serialNumbersForItem(Line line,
                                                                                            qint64 quantity) {
    if (quantity == 0) co_return QStringList();
    if (!line.requiresAdditionalInformation() || mode_ == ReceivementModeENUM::confirm)
        co_return QStringList();
    const SerialnumberInputResult result = co_await requestSerialnumber(serialnumberItem(line, quantity));
    if (!result.isValid()) co_return std::nullopt;
    const QStringList numbers = result.item.serialnumbers;
    co_return numbers;
}

QCoro::Task<std::optional<PurchaseOrderReceivementActionItem>>
PurchaseOrderReceivementCubit::updateItem(Line line, Update update) {
    if (saving_) co_return std::nullopt;
    const Details &current = line.inputDetails;
    if (update.quantity == current.quantity && update.note == current.note &&
        update.selectedReservations == current.selectedReservations)
        co_return line;
    if (!update.quantity && current.quantity != 0) co_return line.copyWith(Details{});

    Details next;
    next.quantity = update.quantity.value_or(line.quantityUnfinished());
    next.note = update.note.value_or(current.note);
    next.selectedReservations = update.selectedReservations.value_or(current.selectedReservations);
    if (next.quantity < next.reservedQuantity()) co_return std::nullopt;

    QPointer<CubitBase> self(this);
    const int generation = generation_;
    const std::optional<QStringList> serials = co_await serialNumbersForItem(line, next.quantity);
    if (!self || generation != generation_ || !serials) co_return std::nullopt;
    next.serialNumbers = *serials;
    co_return line.copyWith(next);
}

QCoro::Task<> PurchaseOrderReceivementCubit::onItemChanged(QString itemUid, Update update) {
    const std::optional<Line> line = state().getItem(itemUid);
    if (!line) co_return;
    QPointer<CubitBase> self(this);
    const int generation = generation_;
    const std::optional<Line> updated = co_await updateItem(*line, update);
    if (!self || generation != generation_ || !updated || saving_) co_return;
    State next = state().next();
    next.allItems = getUpdatedItems(itemUid, *updated);
    emit(std::move(next));
}

void PurchaseOrderReceivementCubit::onSortToggled(PurchaseOrderReceivementSortColumnENUM column) {
    const State &current = state();
    const SortDirectionENUM direction =
        column == current.sortBy && current.sortDirection == SortDirectionENUM::asc ? SortDirectionENUM::desc
                                                                                    : SortDirectionENUM::asc;
    std::vector<Line> lines = current.allItems;
    if (!lines.empty()) {
        std::stable_sort(lines.begin(), lines.end(), [&](const Line &a, const Line &b) {
            const int order = sortKey(a, column).compare(sortKey(b, column));
            return direction == SortDirectionENUM::asc ? order < 0 : order > 0;
        });
        lines = groupPackageItems(lines);
    }
    State next = current.next();
    next.sortBy = column;
    next.sortDirection = direction;
    next.allItems = std::move(lines);
    emit(std::move(next));
}

void PurchaseOrderReceivementCubit::onWarehouseChanged(WarehouseAccess warehouseAccess) {
    if (saving_ || !state().canChangeWarehouse()) return;
    emit(state().next().copyWith({.selectedWarehouse = wrapped(std::optional(std::move(warehouseAccess)))}));
}

void PurchaseOrderReceivementCubit::onPackageSlipChanged(QString text) {
    if (saving_) return;
    emit(state().next().copyWith({.packageSlip = wrapped(std::optional(std::move(text)))}));
}

void PurchaseOrderReceivementCubit::onSupplierOrderReferenceChanged(QString text) {
    if (saving_) return;
    emit(state().next().copyWith({.supplierOrderReference = wrapped(std::optional(std::move(text)))}));
}

void PurchaseOrderReceivementCubit::onExpectedArrivalChanged(std::optional<DateTime> date) {
    if (saving_) return;
    emit(state().next().copyWith({.expectedArrival = wrapped(endOfDateUtc(date))}));
}

void PurchaseOrderReceivementCubit::onExpectedDispatchChanged(std::optional<DateTime> date) {
    if (saving_) return;
    emit(state().next().copyWith({.expectedDispatch = wrapped(endOfDateUtc(date))}));
}

QCoro::Task<QMap<QString, Order>>
PurchaseOrderReceivementCubit::fetchOrdersForReservations(QList<OrderItemReservation> reservations) {
    OrderRepository &orders = orders_;
    QStringList orderUids;
    for (const OrderItemReservation &r : reservations)
        if (!orderUids.contains(r.orderUid)) orderUids << r.orderUid;
    QMap<QString, Order> found;
    QString tenantUid, storeUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        storeUid = requireDeviceContext().storeUid();
    } catch (...) {
        developerLog(QStringLiteral("fetchOrdersForReservations: ") +
                         unreportedExceptionMessage(std::current_exception()),
                     kLogName);
        co_return found;
    }
    for (const QString &orderUid : orderUids) {
        std::optional<Order> order;
        try {
            order = co_await orders.getOrder(orderUid, storeUid, tenantUid);
        } catch (...) {
            developerLog(QStringLiteral("fetchOrdersForReservations: order %1: %2")
                             .arg(orderUid, unreportedExceptionMessage(std::current_exception())),
                         kLogName);
        }
        if (order) found.insert(orderUid, *order);
    }
    co_return found;
}

} // namespace palvik
