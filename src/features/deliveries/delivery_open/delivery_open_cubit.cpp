// The delivery dialog's reads and writes.
#include "features/deliveries/delivery_open/delivery_open_cubit.h"

#include "api/device_context.h"
#include "core/write_outcome.h"
#include "data/models/order/order_create.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/store_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

DeliveryOpenData DeliveryOpenData::copyWith(std::optional<OrderDelivery> newDelivery,
                                            std::optional<Order> newOrder) const {
    DeliveryOpenData out = *this;
    if (newDelivery) out.delivery = std::move(*newDelivery);
    if (newOrder) out.order = std::move(*newOrder);
    return out;
}

DeliveryDataUpdate DeliveryOpenData::toDeliveryDataUpdate() const {
    return {delivery.deliveryUid,
            store.storeUid,
            order.orderUid,
            delivery.shipping.deliveryProviderUid,
            delivery.shipping.deliveryProviderMethodUid,
            delivery.shipping.deliveryProviderMethodTimeslotUid,
            delivery.storePickup};
}

DeliveryOpenState DeliveryOpenState::next() const {
    DeliveryOpenState out;
    out.data = data;
    return out;
}

QList<OrderItem> DeliveryOpenState::orderItems() const {
    QList<OrderItem> out;
    for (const OrderItem &line : delivery().orderItems)
        if (line.deliveryUid == delivery().deliveryUid) out << line;
    return out;
}

std::optional<OrderItem> DeliveryOpenState::freightOrderItem() const {
    for (const OrderItem &line : delivery().orderItems)
        if (line.orderItemUid == delivery().shipping.freightOrderItemUid) return line;
    return std::nullopt;
}

std::optional<DeliveryProviderWithMethod> DeliveryOpenState::deliveryProviderWithMethod() const {
    for (const DeliveryProviderWithMethod &entry : data.data->deliveryProvidersWithMethod)
        if (entry.method.deliveryProviderMethodUid == delivery().shipping.deliveryProviderMethodUid) return entry;
    return std::nullopt;
}

bool DeliveryOpenState::dynamicOptions() const {
    const std::optional<DeliveryProviderWithMethod> entry = deliveryProviderWithMethod();
    return entry && entry->method.dynamicOptions;
}

bool DeliveryOpenState::canEditDeliveryStatus() const {
    if (order().orderState == OrderOrderStateENUM::complete) return true;
    return order().orderState == OrderOrderStateENUM::parked && delivery().deliveryState != DeliveryStateENUM::delivered;
}

DeliveryOpenCubit::DeliveryOpenCubit(QString deliveryUid, QString orderUid, QString storeUid,
                                     DeliveryRepository &deliveries, OrderRepository &orders, StoreRepository &stores,
                                     QObject *parent)
    : Cubit({}, parent), deliveryUid_(std::move(deliveryUid)), orderUid_(std::move(orderUid)),
      storeUid_(std::move(storeUid)), deliveries_(deliveries), orders_(orders), stores_(stores) {
    onInit();
}

QCoro::Task<> DeliveryOpenCubit::onInit() {
    QPointer self(this);
    DeliveryOpenState working = state().next();
    working.data = AsyncData<DeliveryOpenData>::inProgress();
    emit(std::move(working));
    std::optional<DeliveryOpenData> loaded;
    std::exception_ptr failure;
    // The repositories outlive the holder; nothing of it is touched until the reads are done.
    DeliveryRepository *deliveries = &deliveries_;
    OrderRepository *orders = &orders_;
    StoreRepository *stores = &stores_;
    const QString deliveryUid = deliveryUid_, orderUid = orderUid_, storeUid = storeUid_;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        DeliveryOpenData data;
        data.delivery = co_await deliveries->getDelivery(deliveryUid, orderUid, storeUid, tenantUid);
        data.order = co_await orders->getOrder(orderUid, storeUid, tenantUid);
        data.store = co_await stores->getStoreDetails(storeUid, tenantUid);
        const DeliveryProviderWithMethodListResponse providers =
            co_await deliveries->listDeliveryMethodsWithProvider(tenantUid);
        data.deliveryProvidersWithMethod = providers.items;
        loaded = std::move(data);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    DeliveryOpenState done = state().next();
    done.data = loaded ? AsyncData<DeliveryOpenData>::complete(std::move(*loaded))
                       : AsyncData<DeliveryOpenData>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

QCoro::Task<> DeliveryOpenCubit::onRefreshDelivery() {
    if (!state().data.isComplete()) co_return;
    QPointer self(this);
    std::optional<OrderDelivery> read;
    std::exception_ptr failure;
    try {
        read = co_await deliveries_.getDelivery(deliveryUid_, orderUid_, storeUid_, requireDeviceContext().tenantUid());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed() || !state().data.isComplete()) co_return;
    DeliveryOpenState done = state().next();
    done.data = read ? AsyncData<DeliveryOpenData>::complete(state().data.data->copyWith(std::move(read)))
                     : AsyncData<DeliveryOpenData>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

void DeliveryOpenCubit::begin(AsyncState<> DeliveryOpenState::*status) {
    DeliveryOpenState working = state().next();
    working.*status = AsyncState<>::inProgress();
    emit(std::move(working));
}

QCoro::Task<> DeliveryOpenCubit::writeDelivery(AsyncState<> DeliveryOpenState::*status, OrderDeliveryUpdate update,
                                               std::function<bool(const OrderDelivery &)> applied) {
    if (!state().data.isComplete() || (state().*status).isInProgress()) co_return;
    QPointer self(this);
    const QString deliveryUid = state().delivery().deliveryUid;
    const QString orderUid = state().order().orderUid;
    const QString storeUid = state().order().storeUid;
    begin(status);
    std::optional<OrderDelivery> answer;
    std::optional<OrderDelivery> reread;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        answer = co_await orders_.updateOrderDelivery(update, deliveryUid, orderUid, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!answer && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: what the backend holds now tells whether the change was made.
        try {
            reread = co_await deliveries_.getDelivery(deliveryUid, orderUid, storeUid, tenantUid);
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
        if (reread && applied(*reread)) answer = reread;
    }
    DeliveryOpenState done = state().next();
    const std::optional<OrderDelivery> &shown = answer ? answer : reread;
    if (shown && done.data.isComplete()) done.data = AsyncData<DeliveryOpenData>::complete(done.data.data->copyWith(*shown));
    done.*status = answer ? AsyncState<>::complete() : AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

QCoro::Task<> DeliveryOpenCubit::onDeliveryAddressChanged(AddressFormData formData) {
    if (!state().data.isComplete()) co_return;
    const OrderDeliveryAddress address = formData.toDeliveryAddress();
    if (address == state().delivery().shipping.deliveryAddress) co_return;
    OrderDeliveryShippingRequest shipping;
    shipping.deliveryAddress = address;
    OrderDeliveryUpdate update;
    update.shipping = shipping;
    // The backend forms the display name itself.
    auto applied = [address](const OrderDelivery &d) {
        OrderDeliveryAddress read = d.shipping.deliveryAddress;
        read.displayName = address.displayName;
        return read == address;
    };
    co_await writeDelivery(&DeliveryOpenState::updateDeliveryAddressState, update, applied);
}

QCoro::Task<> DeliveryOpenCubit::onChangeDeliveryState(DeliveryStateENUM deliveryState) {
    OrderDeliveryUpdate update;
    update.deliveryState = deliveryState;
    auto applied = [deliveryState](const OrderDelivery &d) { return d.deliveryState == deliveryState; };
    co_await writeDelivery(&DeliveryOpenState::updateDeliveryStateState, update, applied);
}

QCoro::Task<> DeliveryOpenCubit::onTrackingNumberUpdated(QString text) {
    OrderDeliveryShippingRequest shipping;
    shipping.trackingNumber = text;
    OrderDeliveryUpdate update;
    update.shipping = shipping;
    auto applied = [text](const OrderDelivery &d) { return d.shipping.trackingNumber == text; };
    co_await writeDelivery(&DeliveryOpenState::updateTrackingNumberState, update, applied);
}

QCoro::Task<> DeliveryOpenCubit::onOrderNoteUpdated(std::optional<QString> internalNote, std::optional<QString> note) {
    if (!internalNote && !note) co_return;
    if (!state().data.isComplete() || state().updateOrderNoteState.isInProgress()) co_return;
    QPointer self(this);
    const QString orderUid = state().order().orderUid;
    const QString storeUid = state().order().storeUid;
    begin(&DeliveryOpenState::updateOrderNoteState);
    OrderCreate request;
    request.note = note;
    request.internalNote = internalNote;
    std::optional<Order> answer;
    std::optional<Order> reread;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        answer = co_await orders_.updateOrder(request, orderUid, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!answer && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        try {
            reread = co_await orders_.getOrder(orderUid, storeUid, tenantUid);
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
        if (reread && (!note || reread->note == *note) && (!internalNote || reread->internalNote == *internalNote))
            answer = reread;
    }
    DeliveryOpenState done = state().next();
    const std::optional<Order> &shown = answer ? answer : reread;
    if (shown && done.data.isComplete())
        done.data = AsyncData<DeliveryOpenData>::complete(done.data.data->copyWith(std::nullopt, *shown));
    done.updateOrderNoteState = answer ? AsyncState<>::complete() : AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

QCoro::Task<> DeliveryOpenCubit::onDownloadDeliveryPackingList() {
    if (state().downloadDeliveryPackingListState.isInProgress()) co_return;
    QPointer self(this);
    DeliveryOpenState working = state().next();
    working.downloadDeliveryPackingListState = AsyncState<Base64EncodedFile>::inProgress();
    emit(std::move(working));
    std::optional<Base64EncodedFile> file;
    std::exception_ptr failure;
    try {
        file = co_await deliveries_.downloadDeliveryPackingListPdf(deliveryUid_, orderUid_, storeUid_,
                                                                   requireDeviceContext().tenantUid());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    DeliveryOpenState done = state().next();
    done.downloadDeliveryPackingListState = file ? AsyncState<Base64EncodedFile>::complete(std::move(*file))
                                                 : AsyncState<Base64EncodedFile>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

QCoro::Task<> DeliveryOpenCubit::onDeliveryDeleted() {
    if (state().deleteDeliveryState.isInProgress()) co_return;
    QPointer self(this);
    begin(&DeliveryOpenState::deleteDeliveryState);
    bool deleted = false;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        co_await orders_.deleteOrderDelivery(deliveryUid_, orderUid_, storeUid_, tenantUid);
        deleted = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    // Not there (any more): a resent delete, or one made elsewhere; either way it is gone.
    if (!deleted && isNotFoundAnswer(failure)) deleted = true;
    if (!deleted && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: a delivery that is no longer there was deleted.
        std::exception_ptr readFailure;
        try {
            co_await deliveries_.getDelivery(deliveryUid_, orderUid_, storeUid_, tenantUid);
        } catch (...) {
            readFailure = std::current_exception();
        }
        if (!self || isClosed()) co_return;
        deleted = isNotFoundAnswer(readFailure);
    }
    DeliveryOpenState done = state().next();
    done.deleteDeliveryState = deleted ? AsyncState<>::complete() : AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

} // namespace palvik
