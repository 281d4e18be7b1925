// The sale state holder: the start and restore of the sale and the life of the open order
// (create, open, refresh, take over, park, confirm, delete, settle, offer and order), with its
// switches. The lines are in sale_cubit_lines.cpp, the customer and the order's services in
// sale_cubit_order_services.cpp.
#include "features/sale/sale_cubit.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "data/models/order/order_create.h"
#include "data/models/receipt/receipt_create_request.h"
#include "data/repository/customer_contact_repository.h"
#include "data/repository/customer_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

// What each handler that empties the sale keeps: the contact, the return mode, and whether the
// order was settled.
struct Clearing {
    bool keepContact = false;
    bool keepReturnMode = false;
    bool settled = false;
};

// The one table of the handlers that empty the sale.
constexpr Clearing resetClearing{};
constexpr Clearing settledClearing{false, false, true};
constexpr Clearing parkedClearing{true, false, false};
constexpr Clearing confirmedClearing{true, true, false};
constexpr Clearing deletedClearing{true, false, false};

SaleState cleared(SaleState s, Clearing how) {
    s.order = AsyncData<Order>::idle();
    s.deliveries = {};
    s.selectedCustomer.reset();
    if (!how.keepContact) s.selectedCustomerContact.reset();
    s.customerLoyaltyPoints = {};
    s.additionalNotes = {};
    s.selectedOrderItemUids.clear();
    if (!how.keepReturnMode) s.returnMode = false;
    s.orderWasSettled = how.settled;
    return s;
}

} // namespace

SaleCubit::SaleCubit(CustomerContactRepository &customerContactRepository,
                     CustomerRepository &customerRepository, DeliveryRepository &deliveryRepository,
                     HandlingRepository &handlingRepository, OrderHandlingRepository &orderHandlingRepository,
                     OrderRepository &orderRepository, ProductRepository &productRepository,
                     ReceiptRepository &receiptRepository, DeviceManager &device, QObject *parent)
    : Cubit(SaleState{}, parent), customerContactRepository_(customerContactRepository),
      customerRepository_(customerRepository), deliveryRepository_(deliveryRepository),
      handlingRepository_(handlingRepository), orderHandlingRepository_(orderHandlingRepository),
      orderRepository_(orderRepository), productRepository_(productRepository),
      receiptRepository_(receiptRepository), device_(device) {}

// Start and restore.

QCoro::Task<> SaleCubit::onInit() {
    QPointer self(this);
    SaleState starting = state().next();
    starting.initState = AsyncState<>::inProgress();
    starting.deviceInfo = AsyncData<DeviceInfo>::inProgress();
    starting.order = {};
    starting.deliveries = {};
    starting.deliveryProviders = {};
    starting.additionalNotes = {};
    starting.selectedCustomer.reset();
    starting.selectedCustomerContact.reset();
    starting.selectedOrderItemUids.clear();
    emit(std::move(starting));
    std::exception_ptr failure;
    try {
        const DeviceInfo info = device_.deviceInfo();
        const DeliveryProviderWithMethodListResponse providers =
            co_await deliveryRepository_.listDeliveryMethodsWithProvider(requireDeviceContext().tenantUid());
        if (!self) co_return;
        SaleState withProviders = state().next();
        withProviders.deliveryProviders = AsyncData<QList<DeliveryProviderWithMethod>>::complete(providers.items);
        emit(std::move(withProviders));
        const QString lastOrderUid = info.tillInfo.lastOrderUid;
        if (!lastOrderUid.isEmpty()) {
            startUnawaited(internalTryRestoreLastOrder(info, lastOrderUid));
            co_return;
        }
        SaleState started = state().next();
        started.initState = AsyncState<>::complete();
        started.deviceInfo = AsyncData<DeviceInfo>::complete(info);
        started.order = {};
        started.deliveries = {};
        started.additionalNotes = {};
        started.selectedOrderItemUids.clear();
        emit(std::move(started));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    const QString text = exceptionMessage(failure);
    SaleState failed = state().next();
    failed.initState = AsyncState<>::failed(text);
    failed.order = AsyncData<Order>::failed(text);
    failed.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::failed(text);
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::internalTryRestoreLastOrder(DeviceInfo deviceInfo, QString lastOrderUid) {
    QPointer self(this);
    SaleState reading = state().next();
    reading.order = AsyncData<Order>::inProgress();
    emit(std::move(reading));
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        Order order = co_await orderRepository_.getOrderByOrderUid(lastOrderUid, tenantUid);
        if (!self) co_return;
        if (order.orderState != OrderOrderStateENUM::open) {
            SaleState started = state().next();
            started.initState = AsyncState<>::complete();
            started.deviceInfo = AsyncData<DeviceInfo>::complete(std::move(deviceInfo));
            started.order = {};
            started.deliveries = {};
            started.additionalNotes = {};
            started.selectedOrderItemUids.clear();
            emit(std::move(started));
            co_return;
        }
        std::optional<Customer> customer;
        std::optional<CustomerContact> contact;
        if (!order.customerUid.isEmpty()) {
            customer = co_await customerRepository_.getCustomer(order.customerUid, tenantUid);
            if (!self) co_return;
            if (order.hasCustomerContact()) {
                contact = co_await customerContactRepository_.getCustomerContactOnCustomer(
                    order.customerContact.customerContactUid, order.customerUid, tenantUid);
                if (!self) co_return;
            }
        }
        QList<OrderDeliveryWithDetails> deliveries = co_await internalGetDeliveries(order.orderUid, order.storeUid);
        if (!self) co_return;
        QList<OrderAdditionalNote> notes = co_await internalGetAdditionalNotes(order.orderUid, order.storeUid);
        if (!self) co_return;
        OrderPaymentMethodListResponse methods =
            co_await orderRepository_.listAvailablePaymentMethodsForOrder(order.orderUid, order.storeUid, tenantUid);
        if (!self) co_return;
        std::optional<ReceiptResponse> inProgress;
        if (!order.uniqueReceiptUids().isEmpty()) {
            ReceiptTenantSearchRequest search;
            search.storeUids = QList<QString>{order.storeUid};
            search.orderNumber = order.orderNumber;
            const ReceiptListResponse receipts =
                co_await receiptRepository_.searchForReceiptsInAllStoresOnTenant(search, tenantUid);
            if (!self) co_return;
            for (const ReceiptResponse &r : receipts.items) {
                if (r.settleState != ReceiptStateENUM::notStarted) continue;
                co_await receiptRepository_.deleteReceipt(r.orderReceiptUid, r.storeUid, tenantUid);
                if (!self) co_return;
                order = co_await internalGetOrder(order.orderUid, order.storeUid);
                if (!self) co_return;
                break;
            }
            for (const ReceiptResponse &r : receipts.items) {
                if (r.settleState == ReceiptStateENUM::inProgress) {
                    inProgress = r;
                    break;
                }
            }
        }
        SaleState restored = state().next();
        restored.initState = AsyncState<>::complete();
        restored.deviceInfo = AsyncData<DeviceInfo>::complete(std::move(deviceInfo));
        restored.order = AsyncData<Order>::complete(std::move(order));
        restored.receiptWithSettlementsInProgress = std::move(inProgress);
        restored.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete(std::move(deliveries));
        restored.additionalNotes = AsyncData<QList<OrderAdditionalNote>>::complete(std::move(notes));
        restored.paymentMethods = AsyncData<QList<OrderPaymentMethod>>::complete(std::move(methods.items));
        restored.selectedCustomer = std::move(customer);
        restored.selectedCustomerContact = std::move(contact);
        restored.selectedOrderItemUids.clear();
        emit(std::move(restored));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    const QString text = exceptionMessage(failure);
    SaleState failed = state().next();
    failed.initState = AsyncState<>::failed(text);
    failed.order = AsyncData<Order>::failed(text);
    failed.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::failed(text);
    failed.additionalNotes = AsyncData<QList<OrderAdditionalNote>>::failed(text);
    emit(std::move(failed));
}

// Switches.

void SaleCubit::onReturnModeSet(bool returnMode) {
    SaleState s = state().next();
    s.returnMode = returnMode;
    emit(std::move(s));
}

void SaleCubit::onCreateNextVatFreeSet(bool vatFree) {
    SaleState s = state().next();
    s.createNextAsVatFree = vatFree;
    emit(std::move(s));
}

void SaleCubit::onCreateNextVatFreeToggled() { onCreateNextVatFreeSet(!state().createNextAsVatFree); }

void SaleCubit::onSetDisplayGrossProfit(bool display) {
    SaleState s = state().next();
    s.displayGrossProfit = display;
    emit(std::move(s));
}

// Order lifecycle.

QCoro::Task<Order> SaleCubit::internalCreateOrder() {
    const bool vatFree = state().createNextAsVatFree;
    SaleState s = state().next();
    s.createNextAsVatFree = false;
    s.orderStateBeforeSale.reset();
    emit(std::move(s));
    DeviceContext &device = requireDeviceContext();
    OrderCreate create;
    create.deviceIdentifier = device_.deviceInfo().deviceIdentifier;
    create.type = OrderTypeENUM::order;
    create.vatFree = vatFree;
    co_return co_await orderRepository_.createOrder(create, device.storeUid(), device.tenantUid());
}

QCoro::Task<> SaleCubit::onCreateNewOrder(bool returnMode, bool createNextAsVatFree) {
    QPointer self(this);
    SaleState creating = state().next();
    creating.order = AsyncData<Order>::inProgress();
    creating.returnMode = returnMode;
    creating.createNextAsVatFree = createNextAsVatFree;
    emit(std::move(creating));
    std::exception_ptr failure;
    try {
        Order order = co_await internalCreateOrder();
        if (!self) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(order));
        done.customerLoyaltyPoints = {};
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    SaleState failed = state().next();
    failed.order = AsyncData<Order>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<Order> SaleCubit::internalGetOrder(QString orderUid, QString storeUid) {
    co_return co_await orderRepository_.getOrder(orderUid, storeUid, requireDeviceContext().tenantUid());
}

QCoro::Task<> SaleCubit::onOpenOrder(OpenOrderArgs args) {
    QPointer self(this);
    SaleState opening = state().next();
    opening.initState = AsyncState<>::inProgress();
    opening.order = AsyncData<Order>::inProgress();
    opening.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::inProgress();
    opening.selectedCustomer.reset();
    opening.selectedCustomerContact.reset();
    opening.returnMode = args.returnMode;
    opening.selectedOrderItemUids.clear();
    opening.orderStateBeforeSale.reset();
    opening.additionalNotes = {};
    emit(std::move(opening));
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        Order order;
        if (args.updatedOrder) {
            order = *args.updatedOrder;
        } else {
            order = co_await internalGetOrder(args.orderUid, args.storeUid);
            if (!self) co_return;
        }
        if (order.isSettled()) {
            // Emptied instead of opened; the start is over, so screens waiting on it go on.
            SaleState emptied = cleared(state().next(), resetClearing);
            emptied.initState = AsyncState<>::complete();
            emit(std::move(emptied));
            co_return;
        }
        const OrderOrderStateENUM stateBefore = order.orderState;
        if (stateBefore == OrderOrderStateENUM::parked || stateBefore == OrderOrderStateENUM::confirmed) {
            order = co_await orderRepository_.changeOrderStatus(order.orderUid, OrderChangeStatusENUM::open,
                                                                order.storeUid, tenantUid);
            if (!self) co_return;
        }
        std::optional<Customer> customer;
        std::optional<CustomerContact> contact;
        if (!order.customerUid.isEmpty()) {
            customer = co_await customerRepository_.getCustomer(order.customerUid, tenantUid);
            if (!self) co_return;
            if (order.hasCustomerContact()) {
                contact = co_await customerContactRepository_.getCustomerContactOnCustomer(
                    order.customerContact.customerContactUid, order.customerUid, tenantUid);
                if (!self) co_return;
            }
        }
        QList<OrderDeliveryWithDetails> deliveries = co_await internalGetDeliveries(order.orderUid, order.storeUid);
        if (!self) co_return;
        QList<OrderAdditionalNote> notes = co_await internalGetAdditionalNotes(order.orderUid, order.storeUid);
        if (!self) co_return;
        SaleState opened = state().next();
        opened.initState = AsyncState<>::complete();
        opened.order = AsyncData<Order>::complete(std::move(order));
        opened.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete(std::move(deliveries));
        opened.additionalNotes = AsyncData<QList<OrderAdditionalNote>>::complete(std::move(notes));
        opened.selectedCustomer = std::move(customer);
        opened.selectedCustomerContact = std::move(contact);
        opened.orderStateBeforeSale = stateBefore;
        emit(std::move(opened));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (!failure) {
        co_await onFetchCustomerLoyaltyPoints();
        co_return;
    }
    const QString text = exceptionMessage(failure);
    SaleState failed = state().next();
    failed.initState = AsyncState<>::failed(text);
    failed.order = AsyncData<Order>::failed(text);
    failed.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::failed(text);
    failed.additionalNotes = AsyncData<QList<OrderAdditionalNote>>::failed(text);
    failed.selectedCustomer.reset();
    failed.selectedCustomerContact.reset();
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onRefreshOrder() {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const std::optional<OrderOrderStateENUM> stateBefore = state().orderStateBeforeSale;
    const Order open = *state().order.data;
    Order fresh = co_await internalGetOrder(open.orderUid, open.storeUid);
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    if (fresh.isSettled()) {
        onResetStateToInitial();
        co_return;
    }
    OpenOrderArgs reopen{.returnMode = state().returnMode, .updatedOrder = std::move(fresh)};
    co_await onOpenOrder(std::move(reopen));
    if (!self) co_return;
    if (stateBefore) {
        SaleState kept = state().next();
        kept.orderStateBeforeSale = stateBefore;
        emit(std::move(kept));
    }
    co_await onFetchCustomerLoyaltyPoints();
}

QCoro::Task<> SaleCubit::onUpdateOrder(Order order, bool updateDeliveries) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    // An answer about an order the sale has left (a dialog that outlived it) changes nothing.
    if (order.orderUid != open.orderUid) co_return;
    const QString tenantUid = requireDeviceContext().tenantUid();
    std::optional<Customer> customer;
    std::optional<CustomerContact> contact;
    std::optional<QList<OrderDeliveryWithDetails>> deliveries;
    const bool customerChanged = order.customerUid != open.customerUid;
    const bool contactChanged = order.customerContact.customerContactUid != open.customerContact.customerContactUid;
    if (customerChanged && !order.customerUid.isEmpty()) {
        customer = co_await customerRepository_.getCustomer(order.customerUid, tenantUid);
        if (!self) co_return;
    }
    if (contactChanged && order.hasCustomerContact()) {
        contact = co_await customerContactRepository_.getCustomerContactOnCustomer(
            order.customerContact.customerContactUid, order.customerUid, tenantUid);
        if (!self) co_return;
    }
    if (updateDeliveries) {
        deliveries = co_await internalGetDeliveries(open.orderUid, open.storeUid);
        if (!self) co_return;
    }
    if (!state().getIsThisOrderOpen(open.orderUid)) co_return;
    SaleState updated = state().next();
    updated.order = AsyncData<Order>::complete(std::move(order));
    if (deliveries) updated.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete(std::move(*deliveries));
    // A uid that changed to none takes the customer or contact off.
    if (customerChanged) updated.selectedCustomer = std::move(customer);
    if (contactChanged) updated.selectedCustomerContact = std::move(contact);
    emit(std::move(updated));
    co_await onFetchCustomerLoyaltyPoints();
}

void SaleCubit::onResetStateToInitial() { emit(cleared(state().next(), resetClearing)); }

QCoro::Task<> SaleCubit::onOrderReplaced(OrderActionENUM action, Order order) {
    QPointer self(this);
    switch (action) {
    case OrderActionENUM::park:
        co_await onOrderParked();
        break;
    case OrderActionENUM::closeAsConfirm:
    case OrderActionENUM::setAsConfirmed:
        co_await onOrderConfirmed();
        break;
    case OrderActionENUM::delete_:
        co_await onOrderDeleted();
        break;
    default:
        break;
    }
    if (!self) co_return;
    OpenOrderArgs next{.orderUid = order.orderUid, .storeUid = order.storeUid};
    co_await onOpenOrder(std::move(next));
}

std::optional<DateTime> SaleCubit::internalGetDefaultValidUntilForParking() const {
    const qint64 days = requireDeviceContext().defaultParkedOrderLifespanDays();
    if (days < 1) return std::nullopt;
    if (state().order.data && state().order.data->validUntil) return state().order.data->validUntil;
    constexpr qint64 dayUs = 24LL * 3600 * 1000 * 1000;
    return endOfDateUtc(TimeSource::current().now().addMicroseconds(days * dayUs));
}

QCoro::Task<> SaleCubit::onOrderParked(std::optional<DateTime> overrideValidUntil) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    SaleState parking = state().next();
    parking.orderParkState = AsyncState<Order>::inProgress();
    emit(std::move(parking));
    std::exception_ptr failure;
    try {
        const Order order = *state().order.data;
        const QString tenantUid = requireDeviceContext().tenantUid();
        const std::optional<DateTime> validUntil =
            overrideValidUntil ? overrideValidUntil : internalGetDefaultValidUntilForParking();
        const bool sameInstant = validUntil && order.validUntil &&
                                 validUntil->microsecondsSinceEpoch() == order.validUntil->microsecondsSinceEpoch();
        if (validUntil && !sameInstant) {
            OrderCreate change;
            change.overrideValidUntil = validUntil;
            co_await orderRepository_.updateOrder(change, order.orderUid, order.storeUid, tenantUid);
            if (!self) co_return;
        }
        Order parked = co_await orderRepository_.changeOrderStatus(order.orderUid, OrderChangeStatusENUM::parked,
                                                                   order.storeUid, tenantUid);
        if (!self) co_return;
        SaleState done = cleared(state().next(), parkedClearing);
        done.orderParkState = AsyncState<Order>::complete(std::move(parked));
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    SaleState failed = state().next();
    failed.orderParkState = AsyncState<Order>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onOrderConfirmed() {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    SaleState confirming = state().next();
    confirming.orderConfirmState = AsyncState<Order>::inProgress();
    emit(std::move(confirming));
    std::exception_ptr failure;
    try {
        const Order order = *state().order.data;
        Order confirmed = co_await orderRepository_.changeOrderStatus(
            order.orderUid, OrderChangeStatusENUM::confirmed, order.storeUid, requireDeviceContext().tenantUid());
        if (!self) co_return;
        SaleState done = cleared(state().next(), confirmedClearing);
        done.orderConfirmState = AsyncState<Order>::complete(std::move(confirmed));
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    SaleState failed = state().next();
    failed.orderConfirmState = AsyncState<Order>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onOrderDeleted() {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order order = *state().order.data;
    SaleState deleting = state().next();
    deleting.orderDeleteState = AsyncState<QString>::inProgress();
    emit(std::move(deleting));
    std::exception_ptr failure;
    try {
        co_await orderRepository_.deleteOrder(order.orderUid, order.storeUid, requireDeviceContext().tenantUid());
        if (!self) co_return;
        SaleState done = cleared(state().next(), deletedClearing);
        done.orderDeleteState = AsyncState<QString>::complete(order.orderNumber);
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    SaleState failed = state().next();
    failed.orderDeleteState = AsyncState<QString>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

void SaleCubit::onOrderSettled() { emit(cleared(state().next(), settledClearing)); }

QCoro::Task<> SaleCubit::onChangeTypeToOrder() {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState changing = state().next();
    changing.orderChangeTypeToOrderState = AsyncState<QString>::inProgress();
    emit(std::move(changing));
    std::exception_ptr failure;
    try {
        OrderCreate change;
        change.type = OrderTypeENUM::order;
        Order order = co_await orderRepository_.updateOrder(change, open.orderUid, open.storeUid,
                                                            requireDeviceContext().tenantUid());
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(order));
        done.orderChangeTypeToOrderState =
            AsyncState<QString>::complete(AppLocalizations::current().changedFromOfferToOrder());
        emit(std::move(done));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (!failure) {
        co_await onFetchCustomerLoyaltyPoints();
        co_return;
    }
    SaleState failed = state().next();
    failed.orderChangeTypeToOrderState = AsyncState<QString>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onOfferValidUntilDateUpdated(DateTime date) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState changing = state().next();
    changing.offerValidUntilDateUpdateState = AsyncState<QString>::inProgress();
    emit(std::move(changing));
    std::exception_ptr failure;
    try {
        OrderCreate change;
        change.type = OrderTypeENUM::offer;
        change.overrideValidUntil = endOfDateUtc(date);
        Order order = co_await orderRepository_.updateOrder(change, open.orderUid, open.storeUid,
                                                            requireDeviceContext().tenantUid());
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(order));
        done.offerValidUntilDateUpdateState = AsyncState<QString>::complete(
            AppLocalizations::current().offerValidUntilDateUpdatedBannerText(
                DateTimeX::toUserFacedTime(date, {.includeDate = true})));
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    SaleState failed = state().next();
    failed.offerValidUntilDateUpdateState = AsyncState<QString>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

qint64 SaleCubit::increasedQuantity(qint64 quantity) { return quantity == -100 ? 100 : quantity + 100; }

qint64 SaleCubit::decreasedQuantity(qint64 quantity) { return quantity == 100 ? -100 : quantity - 100; }

} // namespace palvik
