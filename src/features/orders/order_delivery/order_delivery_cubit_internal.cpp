// The writes of a delivery tile's save steps.
#include "features/orders/order_delivery/order_delivery_cubit.h"

#include "core/day_boundaries.h"
#include "data/models/order/order_address_create.h"
#include "data/models/order/order_create.h"
#include "data/models/order/order_item_link.h"
#include "data/repository/order_repository.h"

#include <algorithm>

namespace palvik {

namespace {

std::optional<DateTime> withoutTime(const std::optional<DateTime> &date) {
    if (!date) return std::nullopt;
    return localMidnight(calendarDate(*date));
}

std::optional<OrderDeliveryStorePickupRequest> storePickupRequest(const OrderDeliveryFormData &form) {
    const std::optional<DateTime> day = withoutTime(form.agreedPickupDate);
    if (!day) return std::nullopt;
    return OrderDeliveryStorePickupRequest{*day};
}

} // namespace

QList<WarehouseMoveUpdate> warehouseMoveUpdates(const QString &deliveryUid, const QList<QString> &orderItemUids) {
    QList<WarehouseMoveUpdate> out;
    for (const QString &uid : orderItemUids)
        out << WarehouseMoveUpdate{false, QString(), uid};
    for (const QString &uid : orderItemUids)
        out << WarehouseMoveUpdate{true, deliveryUid, uid};
    return out;
}

OrderDeliveryCreate OrderDeliveryRequests::createRequest(const OrderDeliveryState &state) {
    OrderDeliveryCreate create;
    if (state.isPickup()) {
        create.storePickup = storePickupRequest(state.formData);
        return create;
    }
    create.externalDeliveryReference = state.formData.externalDeliveryReference;
    OrderDeliveryShippingRequest shipping;
    shipping.deliveryAddress = state.formData.address;
    create.shipping = shipping;
    return create;
}

OrderDeliveryShippingRequest OrderDeliveryRequests::shippingRequest(const OrderDeliveryFormData &form) {
    if (!form.deliveryProviderMethodUid) return OrderDeliveryShippingRequest::empty(withoutTime(form.deliveryDate));
    OrderDeliveryShippingRequest r;
    r.deliveryAddress = form.address;
    r.pickupPoint = OrderDeliveryPickupPointRequest::fromOrderDeliveryPickupPoint(form.pickupPoint);
    r.deliveryProviderUid = form.deliveryProviderUid.value_or(QString());
    r.deliveryProviderMethodUid = form.deliveryProviderMethodUid;
    r.deliveryProviderMethodTimeslotUid = form.deliveryProviderMethodTimeslotUid.value_or(QString());
    r.timeslot = OrderDeliveryTimeslotRequest::fromTimeOfDay(form.deliveryFromTime, form.deliveryToTime);
    r.deliveryProviderProcessIndicator = form.deliveryProviderProcessIndicator.value_or(QString());
    r.freightProductUid = form.freightProductUid.value_or(QString());
    r.freightPrice = form.price;
    r.agreedDeliveryDate = withoutTime(form.deliveryDate);
    return r;
}

OrderDeliveryUpdate OrderDeliveryRequests::updateRequest(const OrderDeliveryState &state) {
    OrderDeliveryUpdate update;
    if (state.isPickup()) {
        update.storePickup = storePickupRequest(state.formData);
        return update;
    }
    update.externalDeliveryReference = state.formData.externalDeliveryReference;
    update.shipping = shippingRequest(state.formData);
    return update;
}

OrderDeliveryCubitInternal::OrderDeliveryCubitInternal(OrderRepository &orders, OrderDeliveryState state,
                                                       QString tenantUid)
    : orders_(orders), state_(std::move(state)), tenantUid_(std::move(tenantUid)),
      orderUid_(state_.sharedData.order.orderUid), storeUid_(state_.sharedData.order.storeUid) {}

std::optional<OrderItem> OrderDeliveryCubitInternal::orderLine(const QString &uid) const {
    for (const OrderItem &line : state_.sharedData.order.items)
        if (line.orderItemUid == uid) return line;
    return std::nullopt;
}

QCoro::Task<OrderDelivery> OrderDeliveryCubitInternal::internalCreateDelivery() {
    const OrderDeliveryCreate request = OrderDeliveryRequests::createRequest(state_);
    co_return co_await orders_.createOrderDelivery(request, orderUid_, storeUid_, tenantUid_);
}

QCoro::Task<> OrderDeliveryCubitInternal::updateOrderItem(std::optional<QString> deliveryUid, OrderItem line,
                                                          std::optional<SalesReservationTypeENUM> reservationType,
                                                          std::optional<QString> warehouseUid) {
    OrderItemUpdate update;
    update.deliveryUid = deliveryUid;
    update.warehouseUid = warehouseUid;
    update.reservationType = reservationType;
    co_await orders_.updateOrderItem(update, line.orderItemUid, orderUid_, storeUid_, tenantUid_);
    // Service and freight lines follow the line they serve.
    for (const OrderLinkType &link : line.orderLinks) {
        if (link.orderUid != orderUid_) continue;
        if (link.type != OrderLinkTypeResponseENUM::hasService &&
            link.type != OrderLinkTypeResponseENUM::hasFreightService)
            continue;
        const std::optional<OrderItem> service = orderLine(link.orderItemUid);
        if (!service) continue;
        OrderItemUpdate follow;
        follow.deliveryUid = deliveryUid;
        follow.warehouseUid = warehouseUid;
        if (service->reservationType == SalesReservationTypeENUM::none)
            follow.reservationType = SalesReservationTypeENUM::warehouse;
        co_await orders_.updateOrderItem(follow, service->orderItemUid, orderUid_, storeUid_, tenantUid_);
    }
}

QCoro::Task<> OrderDeliveryCubitInternal::internalTakeItemsOff(QList<OrderItem> lines) {
    const std::optional<QString> takeOff = state_.move.takeOffWarehouseUid;
    for (const OrderItem &line : lines) {
        co_await updateOrderItem(QString(), line, std::nullopt, std::nullopt);
        if (takeOff && *takeOff != line.warehouseUid)
            co_await updateOrderItem(std::nullopt, line, std::nullopt, takeOff);
    }
}

QCoro::Task<> OrderDeliveryCubitInternal::internalMoveWarehouses() {
    const QList<OrderItem> lines = state_.itemsWithChangedWarehouse();
    QList<QString> uids;
    for (const OrderItem &line : lines)
        uids << line.orderItemUid;
    for (const WarehouseMoveUpdate &record : warehouseMoveUpdates(state_.tileDeliveryUid(), uids)) {
        const auto line = std::find_if(lines.cbegin(), lines.cend(),
                                       [&](const OrderItem &l) { return l.orderItemUid == record.orderItemUid; });
        const std::optional<QString> warehouse =
            record.changesWarehouse ? state_.warehouseOfItem(*line) : std::optional<QString>();
        co_await updateOrderItem(record.deliveryUid, *line, std::nullopt, warehouse);
    }
}

QCoro::Task<> OrderDeliveryCubitInternal::internalPutItemsOn() {
    const QString deliveryUid = state_.tileDeliveryUid();
    for (const OrderItem &line : state_.move.joiningItems) {
        const bool fromWarehouse = state_.isItemFromWarehouse(line);
        std::optional<SalesReservationTypeENUM> reservation;
        if (fromWarehouse && line.reservationType == SalesReservationTypeENUM::none)
            reservation = SalesReservationTypeENUM::warehouse;
        co_await updateOrderItem(deliveryUid, line, reservation, state_.warehouseOfItem(line));
    }
}

QCoro::Task<OrderDelivery> OrderDeliveryCubitInternal::createOrUpdateDelivery() {
    const QString deliveryUid = state_.tileDeliveryUid();
    if (!state_.isPickup() && deliveryUid.isEmpty()) {
        OrderDeliveryCreate create;
        create.externalDeliveryReference = state_.formData.externalDeliveryReference;
        create.shipping = OrderDeliveryRequests::shippingRequest(state_.formData);
        co_return co_await orders_.createOrderDelivery(create, orderUid_, storeUid_, tenantUid_);
    }
    const OrderDeliveryUpdate update = OrderDeliveryRequests::updateRequest(state_);
    co_return co_await orders_.updateOrderDelivery(update, deliveryUid, orderUid_, storeUid_, tenantUid_);
}

QCoro::Task<OrderDelivery> OrderDeliveryCubitInternal::internalSaveDelivery() {
    OrderDelivery delivery;
    if (state_.isNew() || state_.hasChanged()) {
        delivery = co_await createOrUpdateDelivery();
    } else if (state_.savedDelivery()) {
        delivery = *state_.savedDelivery();
    } else if (state_.existingDelivery) {
        delivery = state_.existingDelivery->delivery;
    }
    const QString serviceDeliveryUid = delivery.deliveryUid.isEmpty() ? state_.tileDeliveryUid() : delivery.deliveryUid;
    for (const OrderItem &line : state_.serviceItemsToDelete())
        co_await orders_.deleteOrderItem(line.orderItemUid, orderUid_, storeUid_, tenantUid_);
    co_await createMissingServiceItems(serviceDeliveryUid);
    co_return delivery;
}

QCoro::Task<> OrderDeliveryCubitInternal::createMissingServiceItems(QString deliveryUid) {
    for (const ServiceProduct &service : state_.serviceProductsToCreate()) {
        const std::optional<OrderItem> served = orderLine(service.orderItemUid);
        if (!served) continue;
        OrderItemLink link;
        link.linkType = service.serviceType == ServiceTypeENUM::freight ? OrderLinkTypeRequestENUM::freightService
                                                                         : OrderLinkTypeRequestENUM::service;
        link.orderItemUid = served->orderItemUid;
        OrderItemCreate create;
        create.productUid = service.serviceProductUid;
        create.orderItemLink = link;
        create.quantityOrdered = service.quantity;
        create.warehouseUid = state_.warehouseOfItem(*served).value_or(served->warehouseUid);
        create.reservationType = SalesReservationTypeENUM::warehouse;
        create.deliveryUid = deliveryUid;
        co_await orders_.createOrderItem(create, orderUid_, storeUid_, tenantUid_);
    }
}

QCoro::Task<> OrderDeliveryCubitInternal::internalDeleteDelivery() {
    const QList<OrderItem> lines = state_.itemsOnDelivery();
    co_await internalTakeItemsOff(lines);
    co_await orders_.deleteOrderDelivery(state_.tileDeliveryUid(), orderUid_, storeUid_, tenantUid_);
}

QCoro::Task<> OrderDeliveryCubitInternal::internalUpdateOrderWithCustomer() {
    if (!state_.customer) co_return;
    OrderCreate request;
    request.customerUid = state_.customer->customerUid;
    if (state_.customerContact) request.customerContactUid = state_.customerContact->customerContactUid;
    request.customerAddress = OrderAddressCreate::fromCustomer(*state_.customer);
    co_await orders_.updateOrder(request, orderUid_, storeUid_, tenantUid_);
}

} // namespace palvik
