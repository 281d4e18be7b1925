// The order details' state holder: its loads, the reloads after a change, and the two edits.
#include "features/orders/order_details_open/order_details_open_cubit.h"

#include "api/device_context.h"
#include "core/when_all.h"
#include "data/repository/customer_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "data/repository/stock_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace palvik {

namespace {

QString tenant() { return requireDeviceContext().tenantUid(); }

// One credit order; none when it cannot be read, so the others still show.
QCoro::Task<std::optional<Order>> readCreditOrder(OrderRepository &orders, OrderLinkType link) {
    std::optional<Order> read;
    try {
        read = co_await orders.getOrder(link.orderUid, link.storeUid, tenant());
    } catch (...) {
    }
    co_return read;
}

} // namespace

OrderDetailsOpenState OrderDetailsOpenState::next() const {
    OrderDetailsOpenState copy = *this;
    copy.updateOrderNoteState = {};
    copy.updateAgreedDateState = {};
    return copy;
}

bool OrderDetailsOpenState::hasOrderReceiptsWithFailedTasks() const {
    if (!orderReceipts.isComplete()) return false;
    const QList<ReceiptResponse> &receipts = orderReceipts.value();
    return std::any_of(receipts.begin(), receipts.end(), [](const ReceiptResponse &r) {
        return r.orderReceiptState == OrderReceiptStateENUM::failed;
    });
}

bool OrderDetailsOpenState::showGiftcardButton() const {
    return orderData.isComplete() && orderData.value().order.hasDeliveredTeskalGiftcard();
}

bool OrderDetailsOpenState::shouldRefreshAfterDeliveryChange(const OrderDelivery &updated,
                                                             const OrderDelivery &previous) {
    return updated.agreedDate() != previous.agreedDate() || updated.expectedDate() != previous.expectedDate() ||
           updated.shipping.deliveryAddress != previous.shipping.deliveryAddress ||
           updated.shipping.deliveryProviderUid != previous.shipping.deliveryProviderUid ||
           updated.shipping.deliveryProviderMethodUid != previous.shipping.deliveryProviderMethodUid;
}

OrderDetailsOpenCubit::OrderDetailsOpenCubit(QString orderUid, QString storeUid, OrderRepository &orders,
                                             DeliveryRepository &deliveries, CustomerRepository &customers,
                                             StockRepository &stock, ReceiptRepository &receipts, QObject *parent)
    : Cubit<OrderDetailsOpenState>(OrderDetailsOpenState{}, parent), orderUid_(std::move(orderUid)),
      storeUid_(std::move(storeUid)), orders_(orders), deliveries_(deliveries), customers_(customers), stock_(stock),
      receipts_(receipts) {
    startUnawaited(onInit());
}

QCoro::Task<> OrderDetailsOpenCubit::onInit() { return load(true); }

QCoro::Task<> OrderDetailsOpenCubit::onRefresh() { return load(false); }

QCoro::Task<> OrderDetailsOpenCubit::load(bool first) {
    QPointer self(this);
    const int orderRead = ++gen_.order;
    if (first) {
        OrderDetailsOpenState starting = state().next();
        starting.orderData = AsyncData<OrderDetailsOpenData>::inProgress();
        emit(std::move(starting));
    }
    std::optional<Order> order;
    std::optional<Customer> customer;
    std::optional<QCoro::Task<AsyncData<QList<OrderDeliveryWithDetails>>>> deliveries;
    int deliveriesRead = 0;
    std::exception_ptr failure;
    try {
        order = co_await orders_.getOrder(orderUid_, storeUid_, tenant());
        // A newer read or change of the order has taken over: start nothing more.
        if (self && orderRead == gen_.order) {
            // The deliveries are read while the customer is.
            deliveriesRead = ++gen_.deliveries;
            deliveries.emplace(loadOrderDeliveriesWithDetails(deliveries_, *order, orders_));
            if (order->hasCustomer()) customer = co_await customers_.getCustomer(order->customerUid, tenant());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || orderRead != gen_.order) co_return;
    if (failure) {
        OrderDetailsOpenState failed = state().next();
        failed.orderData = AsyncData<OrderDetailsOpenData>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        // Our deliveries read took over from one still under way: land it, or that one never would.
        if (!deliveries || !state().deliveries.isInProgress()) co_return;
        AsyncData<QList<OrderDeliveryWithDetails>> read = co_await std::move(*deliveries);
        if (!self || deliveriesRead != gen_.deliveries) co_return;
        OrderDetailsOpenState landed = state().next();
        landed.deliveries = std::move(read);
        emit(std::move(landed));
        co_return;
    }
    AsyncData<QList<OrderDeliveryWithDetails>> read = co_await std::move(*deliveries);
    if (!self || orderRead != gen_.order) co_return;
    OrderDetailsOpenState done = state().next();
    done.orderData = AsyncData<OrderDetailsOpenData>::complete({*order, customer});
    if (deliveriesRead == gen_.deliveries) done.deliveries = std::move(read);
    emit(std::move(done));
    startUnawaited(loadStock(*order));
    startUnawaited(loadCreditedOrders(*order));
    startUnawaited(loadAdditionalNotes());
    startUnawaited(loadReceipts());
}

QCoro::Task<> OrderDetailsOpenCubit::loadDeliveries(Order order) {
    QPointer self(this);
    const int read = ++gen_.deliveries;
    OrderDetailsOpenState reading = state().next();
    reading.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::inProgress();
    emit(std::move(reading));
    AsyncData<QList<OrderDeliveryWithDetails>> deliveries =
        co_await loadOrderDeliveriesWithDetails(deliveries_, std::move(order), orders_);
    if (!self || read != gen_.deliveries) co_return;
    OrderDetailsOpenState done = state().next();
    done.deliveries = std::move(deliveries);
    emit(std::move(done));
}

QCoro::Task<> OrderDetailsOpenCubit::loadStock(Order order) {
    QPointer self(this);
    const int read = ++gen_.stock;
    OrderDetailsOpenState reading = state().next();
    reading.stockInfo = AsyncData<QList<ItemStockInfo>>::inProgress();
    emit(std::move(reading));
    AsyncData<QList<ItemStockInfo>> stock = co_await loadItemStockInfo(std::move(order), stock_);
    if (!self || read != gen_.stock) co_return;
    OrderDetailsOpenState done = state().next();
    done.stockInfo = std::move(stock);
    emit(std::move(done));
}

QCoro::Task<> OrderDetailsOpenCubit::loadCreditedOrders(Order order) {
    QPointer self(this);
    const int read = ++gen_.credits;
    QList<OrderLinkType> links;
    for (const OrderItem &item : order.items)
        for (const OrderLinkType &link : item.creditLinks())
            if (!links.contains(link)) links << link;
    if (links.isEmpty()) {
        OrderDetailsOpenState none = state().next();
        none.alreadyCreditedOrders = AsyncData<QList<Order>>::complete({});
        emit(std::move(none));
        co_return;
    }
    OrderDetailsOpenState reading = state().next();
    reading.alreadyCreditedOrders = AsyncData<QList<Order>>::inProgress();
    emit(std::move(reading));
    // All sent before any is awaited.
    std::vector<QCoro::Task<std::optional<Order>>> reads;
    for (const OrderLinkType &link : links) reads.push_back(readCreditOrder(orders_, link));
    const std::vector<std::optional<Order>> answers = co_await whenAll(std::move(reads));
    if (!self || read != gen_.credits) co_return;
    QList<Order> credited;
    for (const std::optional<Order> &answer : answers)
        if (answer) credited << *answer;
    OrderDetailsOpenState done = state().next();
    done.alreadyCreditedOrders = AsyncData<QList<Order>>::complete(std::move(credited));
    emit(std::move(done));
}

QCoro::Task<> OrderDetailsOpenCubit::loadAdditionalNotes() {
    QPointer self(this);
    const int read = ++gen_.notes;
    OrderDetailsOpenState reading = state().next();
    reading.additionalNotes = AsyncData<QList<OrderAdditionalNote>>::inProgress();
    emit(std::move(reading));
    const QString orderUid = orderUid_, storeUid = storeUid_;
    AsyncData<QList<OrderAdditionalNote>> notes = co_await AsyncData<QList<OrderAdditionalNote>>::guard(
        [&]() -> QCoro::Task<QList<OrderAdditionalNote>> {
            const OrderAdditionalNotesListResponse page =
                co_await orders_.listOrderAdditionalNotes(orderUid, storeUid, tenant());
            co_return page.items;
        });
    if (!self || read != gen_.notes) co_return;
    OrderDetailsOpenState done = state().next();
    done.additionalNotes = std::move(notes);
    emit(std::move(done));
}

QCoro::Task<> OrderDetailsOpenCubit::loadReceipts() {
    QPointer self(this);
    const int read = ++gen_.receipts;
    OrderDetailsOpenState reading = state().next();
    reading.orderReceipts = AsyncData<QList<ReceiptResponse>>::inProgress();
    emit(std::move(reading));
    const QString orderUid = orderUid_;
    AsyncData<QList<ReceiptResponse>> receipts =
        co_await AsyncData<QList<ReceiptResponse>>::guard([&]() -> QCoro::Task<QList<ReceiptResponse>> {
            const ReceiptListResponse page = co_await receipts_.listOrderReceiptsOnOrder(orderUid, tenant());
            co_return page.items;
        });
    if (!self || read != gen_.receipts) co_return;
    OrderDetailsOpenState done = state().next();
    done.orderReceipts = std::move(receipts);
    emit(std::move(done));
}

QCoro::Task<> OrderDetailsOpenCubit::onOrderUpdated(Order order) {
    if (!state().orderData.isComplete()) co_return;
    ++gen_.order;
    OrderDetailsOpenState updated = state().next();
    updated.orderData = AsyncData<OrderDetailsOpenData>::complete(state().orderData.value().copyWith(order));
    emit(std::move(updated));
    QCoro::Task<> deliveries = loadDeliveries(order);
    startUnawaited(loadStock(std::move(order)));
    co_await std::move(deliveries);
}

QCoro::Task<> OrderDetailsOpenCubit::onAgreedDateChanged(DateTime date, OrderDelivery delivery) {
    QPointer self(this);
    // The order as it was, for the deliveries when it cannot be read again.
    const std::optional<Order> before =
        state().orderData.isComplete() ? std::optional(state().orderData.value().order) : std::nullopt;
    const QString orderUid = before ? before->orderUid : orderUid_;
    const QString storeUid = before ? before->storeUid : storeUid_;
    OrderDetailsOpenState working = state().next();
    working.updateAgreedDateState = AsyncState<DateTime>::inProgress();
    emit(std::move(working));
    OrderDeliveryUpdate update;
    if (!delivery.storePickup) {
        update.shipping = OrderDeliveryShippingRequest::agreedDeliveryDateOnly(date);
    } else {
        update.storePickup = OrderDeliveryStorePickupRequest{date};
    }
    std::exception_ptr failure;
    try {
        co_await orders_.updateOrderDelivery(std::move(update), delivery.deliveryUid, orderUid, storeUid, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderDetailsOpenState saved = state().next();
    saved.updateAgreedDateState =
        failure ? AsyncState<DateTime>::failed(exceptionMessage(failure)) : AsyncState<DateTime>::complete(date);
    emit(std::move(saved));
    if (failure) co_return;

    // The re-read replaces the order only while no newer read or change of it came in.
    const int orderRead = ++gen_.order;
    std::optional<Order> reread;
    try {
        reread = co_await orders_.getOrder(orderUid_, storeUid_, tenant());
    } catch (...) {
    }
    if (!self) co_return;
    if (!reread) {
        if (before) co_await loadDeliveries(*before);
        co_return;
    }
    if (orderRead == gen_.order && state().orderData.isComplete()) {
        OrderDetailsOpenState replaced = state().next();
        replaced.orderData = AsyncData<OrderDetailsOpenData>::complete(state().orderData.value().copyWith(*reread));
        emit(std::move(replaced));
    }
    co_await loadDeliveries(std::move(*reread));
}

QCoro::Task<> OrderDetailsOpenCubit::onOrderNoteUpdated(std::optional<QString> note,
                                                        std::optional<QString> internalNote) {
    if (!note && !internalNote) co_return;
    QPointer self(this);
    OrderDetailsOpenState working = state().next();
    working.updateOrderNoteState = AsyncState<>::inProgress();
    emit(std::move(working));
    OrderCreate change;
    change.note = std::move(note);
    change.internalNote = std::move(internalNote);
    std::optional<Order> saved;
    std::exception_ptr failure;
    try {
        saved = co_await orders_.updateOrder(std::move(change), orderUid_, storeUid_, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderDetailsOpenState done = state().next();
    if (failure) {
        done.updateOrderNoteState = AsyncState<>::failed(exceptionMessage(failure));
        emit(std::move(done));
        co_return;
    }
    // The saved order is newer than any read still under way.
    ++gen_.order;
    if (done.orderData.data) done.orderData = AsyncData<OrderDetailsOpenData>::complete(done.orderData.data->copyWith(*saved));
    done.updateOrderNoteState = AsyncState<>::complete();
    emit(std::move(done));
}

void OrderDetailsOpenCubit::onSetShowGrossProfit(bool value) {
    OrderDetailsOpenState s = state().next();
    s.showGrossProfit = value;
    emit(std::move(s));
}

void OrderDetailsOpenCubit::onSetShowSellerName(bool value) {
    OrderDetailsOpenState s = state().next();
    s.showSellerName = value;
    emit(std::move(s));
}

} // namespace palvik
