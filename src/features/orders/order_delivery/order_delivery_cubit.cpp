// The delivery tile's state holder: its start, the cashier's choices and the timeslot reads.
#include "features/orders/order_delivery/order_delivery_cubit.h"

#include "api/device_context.h"
#include "core/day_boundaries.h"
#include "data/repository/order_repository.h"
#include "data/repository/timeslot_repository.h"
#include "features/orders/order_delivery/order_delivery_rules.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

QString tenantUid() { return requireDeviceContext().tenantUid(); }

std::optional<TimeOfDay> timeOf(const std::optional<QString> &text) {
    if (!text) return std::nullopt;
    return tryParseTimeOfDay(*text);
}

bool isSet(const std::optional<QString> &text) { return text && !text->isEmpty(); }

QSet<QString> uidSet(const QList<OrderItem> &lines) {
    QSet<QString> out;
    for (const OrderItem &line : lines)
        out.insert(line.orderItemUid);
    return out;
}

} // namespace

OrderDeliveryState OrderDeliveryCubit::initialState(const OrderDeliveryTileArgs &args) {
    OrderDeliveryState s;
    s.sharedData = args.sharedData;
    s.existingDelivery = args.existing;
    s.move = args.move;
    s.isSelected = args.isSelected;
    const OrderDelivery *delivery = args.existing ? &args.existing->delivery : nullptr;
    s.isPickup_ = delivery ? delivery->storePickup.has_value() : args.isNewPickup;

    QSet<QString> shipWarehouses;
    for (const WarehouseAccess &w : args.sharedData.warehouses)
        shipWarehouses.insert(w.warehouseUid);
    for (const DeliveryProviderWithMethod &choice : args.sharedData.providerMethods) {
        const bool own = delivery && choice.provider.deliveryProviderUid == delivery->shipping.deliveryProviderUid &&
                         choice.method.deliveryProviderMethodUid == delivery->shipping.deliveryProviderMethodUid;
        bool reachable = choice.method.warehouses.isEmpty();
        for (const DeliveryProviderMethodWarehouse &w : choice.method.warehouses)
            reachable = reachable || shipWarehouses.contains(w.warehouseUid);
        if (own || reachable) s.methodChoices << choice;
    }

    if (!delivery) {
        s.useSameWarehouseChoice = !s.isPickup_ && !storeDefaultDeliveryWarehouseUid().isEmpty();
        s.warehouseInfo_ = defaultTileWarehouse(args.sharedData.warehouses);
        if (!s.isPickup_) {
            const QList<CustomerAddress> &addresses = args.sharedData.customerDeliveryAddresses;
            const OrderAddress &orderAddress = args.sharedData.order.customerAddress;
            if (addresses.size() == 1)
                s.formData = OrderDeliveryFormData::fromCustomerAddress(addresses.first());
            else if (addresses.isEmpty() && !orderAddress.isEmpty())
                s.formData = OrderDeliveryFormData::fromOrderAddress(orderAddress);
            if (s.methodChoices.size() == 1) {
                s.formData.deliveryProviderUid = s.methodChoices.first().provider.deliveryProviderUid;
                s.formData.deliveryProviderMethodUid = s.methodChoices.first().method.deliveryProviderMethodUid;
            }
        }
    } else {
        QList<QString> uids;
        for (const OrderItem &line : args.sharedData.order.items) {
            if (line.deliveryUid != delivery->deliveryUid) continue;
            if (line.orderItemUid == delivery->shipping.freightOrderItemUid) continue;
            if (line.isFromPurchase()) continue;
            if (!uids.contains(line.warehouseUid)) uids << line.warehouseUid;
        }
        s.useSameWarehouseChoice = !s.isPickup_ && uids.size() == 1;
        if (!uids.isEmpty()) {
            s.warehouseInfo_ = defaultTileWarehouse(args.sharedData.warehouses);
            for (const WarehouseAccess &w : args.sharedData.warehouses)
                if (w.warehouseUid == uids.first()) {
                    s.warehouseInfo_ = WarehouseInfo{w.warehouseName, w.warehouseUid};
                    break;
                }
        }
        std::optional<DeliveryProviderWithMethod> method;
        for (const DeliveryProviderWithMethod &choice : s.methodChoices)
            if (choice.provider.deliveryProviderUid == delivery->shipping.deliveryProviderUid &&
                choice.method.deliveryProviderMethodUid == delivery->shipping.deliveryProviderMethodUid) {
                method = choice;
                break;
            }
        s.formData = OrderDeliveryFormData::fromOrderDelivery(*delivery, method, args.sharedData.order);
        s.loadedFormData = s.formData;
    }
    if (s.useDeliveryOptionsLookup() && !s.move.isEmpty()) s.formData = s.formData.clearDeliveryOptions();
    if (!delivery) s = ensureValidWarehouse(s);
    return s.withInitialWarehouse();
}

OrderDeliveryCubit::OrderDeliveryCubit(OrderRepository &orderRepository, TimeslotRepository &timeslotRepository,
                                       OrderDeliveryTileArgs args, QObject *parent)
    : Cubit<OrderDeliveryState>(initialState(args), parent), orderRepository_(orderRepository),
      timeslotRepository_(timeslotRepository) {}

OrderDeliveryState OrderDeliveryCubit::ensureValidWarehouse(const OrderDeliveryState &state) {
    QList<QString> uids;
    const QList<WarehouseAccess> valid = state.validWarehouses();
    for (const WarehouseAccess &w : valid)
        uids << w.warehouseUid;
    std::optional<QString> current;
    if (state.warehouseInfo_) current = state.warehouseInfo_->warehouseUid;
    const std::optional<QString> kept = clearDisallowedWarehouse(uids, current);
    if (kept == current) return state;
    std::optional<WarehouseInfo> info;
    for (const WarehouseAccess &w : valid)
        if (kept && w.warehouseUid == *kept) info = WarehouseInfo{w.warehouseName, w.warehouseUid};
    OrderDeliveryStateChanges c;
    c.warehouseInfo = wrapped(info);
    return state.copyWith(c);
}

void OrderDeliveryCubit::emitForm(const OrderDeliveryFormData &form) {
    OrderDeliveryStateChanges c;
    c.formData = form;
    emit(state().copyWith(c));
}

void OrderDeliveryCubit::clearLookup() {
    if (!state().useDeliveryOptionsLookup() || !isSet(state().formData.deliveryProviderMethodUid)) return;
    emitForm(state().formData.clearDeliveryOptions());
}

void OrderDeliveryCubit::onChoiceChanged(bool isSelected, OrderDeliveryMove move) {
    const OrderDeliveryState old = state();
    if (move == old.move && isSelected == old.isSelected) return;
    const bool deselected = old.isSelected && !isSelected;
    OrderDeliveryStateChanges c;
    c.move = move;
    c.isSelected = isSelected;
    OrderDeliveryState s = old.copyWith(c);
    if (deselected) {
        if (s.loadedFormData) s.formData = *s.loadedFormData;
        s.customer.reset();
        s.customerContact.reset();
        s.warehouseInfo_ = s.initialWarehouseInfo;
        s.useSameWarehouseChoice = s.initialUseSameWarehouse;
    }
    if (!old.move.isEmpty() && move.isEmpty() && s.loadedFormData) {
        s.formData = *s.loadedFormData;
    } else if (s.useDeliveryOptionsLookup()) {
        const bool linesChanged = uidSet(move.joiningItems) != uidSet(old.move.joiningItems) ||
                                  uidSet(move.leavingItems) != uidSet(old.move.leavingItems);
        const bool warehouseChanged = (!move.joiningItems.isEmpty() || !move.stayingItems.isEmpty()) &&
                                      move.dialogWarehouseUid != old.move.dialogWarehouseUid;
        if (deselected || linesChanged || warehouseChanged) s.formData = s.formData.clearDeliveryOptions();
    }
    if (timeslotsNeedReload(s.formData.deliveryDate, old.formData.deliveryDate, s.formData.deliveryProviderMethodUid,
                            old.formData.deliveryProviderMethodUid)) {
        s.availableTimeslots = AsyncData<TimeslotList>::idle();
        s.providerTimeslots = AsyncData<TimeslotList>::idle();
        emit(std::move(s));
        startUnawaited(listTimeslotsForDeliveryProviderMethod());
        startUnawaited(listAvailableTimeslotsForDeliveryProviderMethod());
        return;
    }
    emit(std::move(s));
}

void OrderDeliveryCubit::onDeliveryProviderChanged(const DeliveryProviderWithMethod &providerWithMethod) {
    OrderDeliveryFormDataChanges f;
    f.deliveryProviderUid = providerWithMethod.provider.deliveryProviderUid;
    f.deliveryProviderMethodUid = providerWithMethod.method.deliveryProviderMethodUid;
    f.deliveryProviderMethodTimeslotUid = QString();
    OrderDeliveryStateChanges c;
    c.formData = state().formData.copyWith(f);
    c.providerTimeslots = AsyncData<TimeslotList>::idle();
    emit(ensureValidWarehouse(state().copyWith(c)));
    startUnawaited(listTimeslotsForDeliveryProviderMethod());
    startUnawaited(listAvailableTimeslotsForDeliveryProviderMethod());
}

void OrderDeliveryCubit::onDeliveryAddressChanged(const OrderDeliveryAddress &address, std::optional<Customer> customer,
                                                  std::optional<CustomerContact> customerContact) {
    OrderDeliveryFormDataChanges f;
    f.address = address;
    OrderDeliveryStateChanges c;
    c.formData = state().formData.copyWith(f);
    // A new customer brings its own contact, none when it was skipped: the contact of an
    // earlier customer must not stay with it.
    if (customer) {
        c.customer = wrapped(customer);
        c.customerContact = wrapped(customerContact);
    } else if (customerContact) {
        c.customerContact = wrapped(customerContact);
    }
    emit(state().copyWith(c));
}

void OrderDeliveryCubit::onDeliveryDateChanged(const std::optional<DateTime> &date) {
    OrderDeliveryFormDataChanges f;
    f.deliveryDate = wrapped(date);
    f.deliveryProviderMethodTimeslotUid = QString();
    emitForm(state().formData.copyWith(f));
    startUnawaited(listAvailableTimeslotsForDeliveryProviderMethod());
}

void OrderDeliveryCubit::onDeliveryProviderMethodTimeslotChanged(
    const DeliveryProviderMethodTimeslotResponseSchema &timeslot) {
    OrderDeliveryFormDataChanges f;
    f.deliveryProviderMethodTimeslotUid = timeslot.deliveryProviderMethodTimeslotUid;
    f.deliveryFromTime = wrapped(tryParseTimeOfDay(timeslot.startTime));
    f.deliveryToTime = wrapped(tryParseTimeOfDay(timeslot.endTime));
    emitForm(state().formData.copyWith(f));
}

void OrderDeliveryCubit::onDeliveryProviderMethodTimeslotCleared() {
    OrderDeliveryFormDataChanges f;
    f.deliveryProviderMethodTimeslotUid = QString();
    emitForm(state().formData.copyWith(f));
}

void OrderDeliveryCubit::onExternalDeliveryReferenceChanged(const QString &text) {
    OrderDeliveryFormDataChanges f;
    f.externalDeliveryReference = text;
    emitForm(state().formData.copyWith(f));
}

void OrderDeliveryCubit::onWarehouseChanged(const std::optional<WarehouseInfo> &warehouseInfo) {
    OrderDeliveryStateChanges c;
    c.warehouseInfo = wrapped(warehouseInfo);
    emit(state().copyWith(c));
    clearLookup();
}

void OrderDeliveryCubit::onSetSameWarehouseForSelectedItemsToggled() {
    OrderDeliveryStateChanges c;
    c.useSameWarehouseForSelectedItems = !state().useSameWarehouseForSelectedItems();
    emit(state().copyWith(c));
    clearLookup();
}

void OrderDeliveryCubit::onMarkedForDeletionToggled() {
    OrderDeliveryStateChanges c;
    c.markedForDeletion = !state().markedForDeletion;
    emit(state().copyWith(c));
}

void OrderDeliveryCubit::onAgreedPickupDateChanged(const std::optional<DateTime> &date) {
    OrderDeliveryFormDataChanges f;
    f.agreedPickupDate = wrapped(date);
    emitForm(state().formData.copyWith(f));
}

void OrderDeliveryCubit::onOrderDeliveryOptionsLookupResultChanged(const OrderDeliveryOptionsLookupResult &result) {
    OrderDeliveryFormDataChanges f;
    f.deliveryDate = wrapped(result.deliveryDate);
    f.deliveryFromTime = wrapped(timeOf(result.startTime));
    f.deliveryToTime = wrapped(timeOf(result.endTime));
    f.price = wrapped(std::optional<qint64>(result.price));
    f.freightProductUid = wrapped(std::optional<QString>(result.freightProductUid));
    f.freightProductName = wrapped(std::optional<QString>(result.freightProductName));
    f.deliveryProviderProcessIndicator = wrapped(std::optional<QString>(result.deliveryProviderProcessIndicator));
    std::optional<OrderDeliveryPickupPoint> point;
    if (result.pickupPoint) point = OrderDeliveryPickupPoint::fromDeliveryOptionPickupPoint(*result.pickupPoint);
    f.pickupPoint = wrapped(point);
    f.selectedServiceProducts = result.selectedServiceProducts;
    OrderDeliveryStateChanges c;
    c.orderDeliveryOptionsLookupResult = result;
    c.formData = state().formData.copyWith(f);
    emit(state().copyWith(c));
}

QCoro::Task<> OrderDeliveryCubit::onSaveStep(OrderDeliverySaveStep step) {
    QPointer self(this);
    OrderDeliveryCubitInternal writes(orderRepository_, state(), tenantUid());
    std::optional<OrderDelivery> saved;
    switch (step) {
    case OrderDeliverySaveStep::createDelivery:
        saved = co_await writes.internalCreateDelivery();
        break;
    case OrderDeliverySaveStep::takeItemsOff:
        co_await writes.internalTakeItemsOff(state().move.leavingItems);
        break;
    case OrderDeliverySaveStep::moveWarehouses:
        co_await writes.internalMoveWarehouses();
        break;
    case OrderDeliverySaveStep::putItemsOn:
        co_await writes.internalPutItemsOn();
        break;
    case OrderDeliverySaveStep::saveDelivery:
        saved = co_await writes.internalSaveDelivery();
        break;
    case OrderDeliverySaveStep::deleteDelivery:
        co_await writes.internalDeleteDelivery();
        break;
    case OrderDeliverySaveStep::setCustomer:
        co_await writes.internalUpdateOrderWithCustomer();
        break;
    }
    if (!self || !saved) co_return;
    OrderDeliveryStateChanges c;
    c.savedDelivery = saved;
    emit(state().copyWith(c));
}

QCoro::Task<> OrderDeliveryCubit::loadTimeslots() {
    if (!state().existingDelivery) co_return;
    const bool withDate = state().existingDelivery->delivery.shipping.agreedDeliveryDate.has_value();
    QCoro::Task<> provider = listTimeslotsForDeliveryProviderMethod();
    if (withDate) co_await listAvailableTimeslotsForDeliveryProviderMethod();
    co_await std::move(provider);
}

QCoro::Task<> OrderDeliveryCubit::listTimeslotsForDeliveryProviderMethod() {
    const OrderDeliveryFormData form = state().formData;
    // A read for another method that is still on its way no longer applies.
    const int load = ++providerTimeslotsLoad_;
    if (!isSet(form.deliveryProviderUid) || !isSet(form.deliveryProviderMethodUid)) co_return;
    QPointer self(this);
    {
        OrderDeliveryStateChanges c;
        c.providerTimeslots = AsyncData<TimeslotList>::inProgress();
        emit(state().copyWith(c));
    }
    AsyncData<TimeslotList> result;
    try {
        const QString tenant = tenantUid();
        const DeliveryProviderMethodTimeslotListResponse answer =
            co_await timeslotRepository_.listDeliveryProviderMethodTimeslots(*form.deliveryProviderMethodUid,
                                                                             *form.deliveryProviderUid, tenant);
        result = AsyncData<TimeslotList>::complete(answer.items);
    } catch (...) {
        result = AsyncData<TimeslotList>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self || load != providerTimeslotsLoad_) co_return;
    OrderDeliveryStateChanges c;
    c.providerTimeslots = result;
    emit(state().copyWith(c));
}

QCoro::Task<> OrderDeliveryCubit::listAvailableTimeslotsForDeliveryProviderMethod() {
    const OrderDeliveryFormData form = state().formData;
    // A read for another date or method that is still on its way no longer applies.
    const int load = ++availableTimeslotsLoad_;
    if (!isSet(form.deliveryProviderUid) || !isSet(form.deliveryProviderMethodUid) || !form.deliveryDate) co_return;
    QPointer self(this);
    {
        OrderDeliveryStateChanges c;
        c.availableTimeslots = AsyncData<TimeslotList>::inProgress();
        emit(state().copyWith(c));
    }
    const DateTime from = localMidnight(calendarDate(*form.deliveryDate));
    const DateTime to = localMidnight(calendarDate(*form.deliveryDate).addDays(1)).addSeconds(-1);
    AsyncData<TimeslotList> result;
    try {
        const QString tenant = tenantUid();
        const DeliveryProviderMethodTimeslotAvailableListResponse answer =
            co_await timeslotRepository_.listAvailableDeliveryProviderMethodTimeslots(
                from, to, *form.deliveryProviderMethodUid, *form.deliveryProviderUid, tenant);
        result = AsyncData<TimeslotList>::complete(answer.items.isEmpty() ? TimeslotList{}
                                                                          : answer.items.first().timeslots);
    } catch (...) {
        result = AsyncData<TimeslotList>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self || load != availableTimeslotsLoad_) co_return;
    OrderDeliveryStateChanges c;
    c.availableTimeslots = result;
    emit(state().copyWith(c));
}

OrderDeliveryTileSnapshot OrderDeliveryCubit::snapshot() const { return std::make_shared<OrderDeliveryState>(state()); }

int OrderDeliveryCubit::listenSnapshots(QObject *context, std::function<void(OrderDeliveryTileSnapshot)> fn) {
    return listen(context, [fn = std::move(fn)](const OrderDeliveryState &, const OrderDeliveryState &current) {
        fn(std::make_shared<OrderDeliveryState>(current));
    });
}

void OrderDeliveryCubit::unlistenSnapshots(int id) { unlisten(id); }

void OrderDeliveryCubit::onSharedDataChanged(OrderDeliverySharedData sharedData) {
    OrderDeliveryStateChanges c;
    c.sharedData = std::move(sharedData);
    emit(state().copyWith(c));
}

void OrderDeliveryCubit::dispose() {
    close();
    deleteLater();
}

} // namespace palvik
