// The sale state holder's handlers of order lines: adding products, add-ons and insurances,
// quantity (one line's writes in turn), price, note, serial number, activation code,
// reservation, moving, selecting and deleting lines.
#include "api/device_context.h"
#include "app/device_manager.h"
#include "data/models/order/order_create.h"
#include "data/models/order/order_discount_create.h"
#include "data/models/order/order_item_link.h"
#include "data/models/order/order_product_line_property.h"
#include "data/repository/order_repository.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>
#include <qcoro/qcorosignal.h>

namespace palvik {

namespace {

SalesReservationTypeENUM reservationOf(bool requestPurchaseOrder, bool reserveStock) {
    if (requestPurchaseOrder) return SalesReservationTypeENUM::requestPurchaseorder;
    return reserveStock ? SalesReservationTypeENUM::warehouse : SalesReservationTypeENUM::none;
}

AppException newLineNotFound() {
    return AppException(QStringLiteral("StateError"), QStringLiteral("The new order line is not on the order"));
}

} // namespace

// Adding.

QCoro::Task<> SaleCubit::onProductAdded(StoreProduct product, QList<OrderProductLineProperty> properties,
                                        qint64 quantity, ProductAddOptions options) {
    QPointer self(this);
    std::optional<Order> order = state().hasOpenOrder() ? state().order.data : std::nullopt;
    if (!order) {
        std::exception_ptr failure;
        try {
            order = co_await internalCreateOrder();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) {
            SaleState failed = state().next();
            failed.order = AsyncData<Order>::failed(exceptionMessage(failure));
            emit(std::move(failed));
            co_return;
        }
        SaleState created = state().next();
        created.order = AsyncData<Order>::complete(*order);
        emit(std::move(created));
    }
    co_await internalAddProductToOrder(std::move(product), std::move(properties), quantity, std::move(options),
                                       std::move(order));
}

QCoro::Task<> SaleCubit::internalAddProductToOrder(StoreProduct product, QList<OrderProductLineProperty> properties,
                                                   qint64 quantity, ProductAddOptions options,
                                                   std::optional<Order> order) {
    if (!order) order = state().order.data;
    if (!order) co_return;
    OrderItemCreate request;
    request.productUid = product.productUid;
    request.itemPrice = options.itemPrice;
    request.properties = std::move(properties);
    request.quantityOrdered = quantity * 100;
    request.serialnumber = options.serialnumber;
    request.warehouseUid = options.warehouseUid;
    request.reservationType = reservationOf(options.requestPurchaseOrder, options.reserveStock);
    co_await addOrderItem(std::move(request), std::move(*order), std::move(product), std::nullopt,
                          options.serialnumber, true);
}

QCoro::Task<> SaleCubit::onProductAddonAdded(OrderItemAddon addon, std::optional<OrderItemLink> link,
                                             QList<OrderProductLineProperty> properties, qint64 quantity,
                                             bool reserveStock, std::optional<QString> serialnumber) {
    if (!state().hasOpenOrder()) co_return;
    OrderItemCreate request;
    request.productUid = addon.productUid;
    request.orderItemLink = std::move(link);
    request.properties = std::move(properties);
    request.quantityOrdered = quantity * 100;
    request.serialnumber = serialnumber;
    request.reservationType = reservationOf(false, reserveStock);
    co_await addOrderItem(std::move(request), *state().order.data, std::nullopt, std::move(addon), serialnumber,
                          true);
}

QCoro::Task<> SaleCubit::onProductInsuranceAdded(OrderItemAddon insuranceProduct, QString insuredOrderItemUid,
                                                 QList<OrderProductLineProperty> properties, qint64 quantity) {
    if (!state().hasOpenOrder()) co_return;
    OrderItemCreate request;
    request.productUid = insuranceProduct.productUid;
    request.orderItemLink = OrderItemLink{OrderLinkTypeRequestENUM::insurance, insuredOrderItemUid};
    request.properties = std::move(properties);
    request.quantityOrdered = quantity * 100;
    co_await addOrderItem(std::move(request), *state().order.data, std::nullopt, std::move(insuranceProduct),
                          std::nullopt, false);
}

QCoro::Task<> SaleCubit::addOrderItem(OrderItemCreate request, Order order, std::optional<StoreProduct> product,
                                      std::optional<OrderItemAddon> addon, std::optional<QString> serialnumber,
                                      bool fullError) {
    QPointer self(this);
    SaleState adding = state().next();
    adding.productAddState = AsyncState<ProductAddResultData, ProductAddResultError>::inProgress();
    emit(std::move(adding));
    std::exception_ptr failure;
    try {
        Order answer = co_await orderRepository_.createOrderItem(request, order.orderUid, order.storeUid,
                                                                 requireDeviceContext().tenantUid());
        if (!self || !state().getIsThisOrderOpen(order.orderUid)) co_return;
        const auto last = std::find_if(answer.items.crbegin(), answer.items.crend(), [&](const OrderItem &i) {
            return i.productUid == request.productUid;
        });
        if (last == answer.items.crend()) throw newLineNotFound();
        const OrderItem item = *last;
        ProductAddResultData result{product, addon, item, state().getMissingCustomerInfo({item})};
        SaleState done = state().next();
        if (fullError) done.initState = AsyncState<>::complete();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.productAddState = AsyncState<ProductAddResultData, ProductAddResultError>::complete(std::move(result));
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(order.orderUid)) co_return;
    ProductAddResultError error{exceptionMessage(failure), std::nullopt, std::nullopt};
    if (fullError) {
        error.product = std::move(product);
        error.serialnumber = std::move(serialnumber);
    }
    SaleState failed = state().next();
    failed.productAddState = AsyncState<ProductAddResultData, ProductAddResultError>::failed(std::move(error));
    failed.order = AsyncData<Order>::complete(std::move(order));
    emit(std::move(failed));
}

// Quantity.

void SaleCubit::onOrderItemQuantityIncreased(const OrderItem &item) {
    const auto it = lineWrites_.constFind(item.orderItemUid);
    const qint64 from = it != lineWrites_.cend() ? it->requested : item.quantityOrdered;
    startUnawaited(onOrderItemQuantityChanged(item, increasedQuantity(from), item.serialnumber));
}

void SaleCubit::onOrderItemQuantityDecreased(const OrderItem &item) {
    const auto it = lineWrites_.constFind(item.orderItemUid);
    const qint64 from = it != lineWrites_.cend() ? it->requested : item.quantityOrdered;
    startUnawaited(onOrderItemQuantityChanged(item, decreasedQuantity(from), item.serialnumber));
}

QCoro::Task<> SaleCubit::onOrderItemQuantityChanged(OrderItem item, qint64 quantity, QString serialnumber) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    const QString uid = item.orderItemUid;
    LineWrites &writes = lineWrites_[uid];
    writes.requested = quantity;
    ++writes.pending;
    const quint64 ticket = writes.nextTicket++;
    // Each write of the line waits for the one before it, so the last asked is the last applied.
    while (lineWrites_.value(uid).serving != ticket) {
        co_await qCoro(this, &SaleCubit::lineWriteFinished);
        if (!self) co_return;
    }
    SaleState working = state().next();
    working.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::inProgress(uid);
    emit(std::move(working));
    std::optional<Order> answer;
    std::exception_ptr failure;
    try {
        OrderItemUpdate update;
        update.quantityOrdered = quantity;
        update.serialnumber = serialnumber;
        answer = co_await orderRepository_.updateOrderItem(update, uid, open.orderUid, open.storeUid,
                                                           requireDeviceContext().tenantUid());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    LineWrites &done = lineWrites_[uid];
    ++done.serving;
    if (--done.pending == 0) lineWrites_.remove(uid);
    if (state().getIsThisOrderOpen(open.orderUid)) {
        SaleState outcome = state().next();
        if (answer) {
            outcome.order = AsyncData<Order>::complete(std::move(*answer));
            outcome.orderItemUpdateState =
                AsyncState<OrderLineUpdateResultData>::complete(OrderLineUpdateResultData{item});
        } else {
            outcome.orderItemUpdateState =
                AsyncState<OrderLineUpdateResultData>::failed(exceptionMessage(failure));
        }
        emit(std::move(outcome));
    }
    Q_EMIT lineWriteFinished(uid);
}

// Price.

std::optional<OrderDiscount> SaleCubit::lineDiscountOf(const QString &orderItemUid) const {
    for (const OrderLine &line : state().getOrderLines())
        if (line.orderItem.orderItemUid == orderItemUid) return line.discount;
    return std::nullopt;
}

QCoro::Task<> SaleCubit::rereadOrderAfterPartialWrite(QString orderUid, QString storeUid) {
    QPointer self(this);
    std::optional<Order> fresh;
    try {
        fresh = co_await internalGetOrder(orderUid, storeUid);
    } catch (...) {
        // Best effort: the next read shows what the backend holds.
    }
    if (!self || !fresh || !state().getIsThisOrderOpen(orderUid)) co_return;
    SaleState s = state().next();
    s.order = AsyncData<Order>::complete(std::move(*fresh));
    emit(std::move(s));
}

QCoro::Task<> SaleCubit::onOrderItemPriceChanged(OrderItem item, qint64 price, PriceChangeOptions options) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState working = state().next();
    working.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::inProgress(item.orderItemUid);
    emit(std::move(working));
    // Set once a discount write went out: its answer may be lost even when it was applied.
    bool sentDiscount = false;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        const bool reduction =
            device_.hasDiscountReasons() && item.originalItemPrice != 0 && price < item.originalItemPrice;
        const std::optional<OrderDiscount> discount = lineDiscountOf(item.orderItemUid);
        if (reduction) {
            const qint64 amount = item.originalItemPrice - price;
            if (discount && (discount->origin == DiscountOriginENUM::manual ||
                             discount->origin == DiscountOriginENUM::priceReduction)) {
                OrderDiscountUpdate change;
                change.type = DiscountTypeENUM::amount;
                change.amount = amount;
                change.origin = DiscountOriginENUM::priceReduction;
                change.orderItemUid = item.orderItemUid;
                change.discountReasonCode = options.discountReasonCode;
                change.discountReference = options.discountReference;
                sentDiscount = true;
                co_await orderRepository_.updateOrderDiscount(change, discount->orderDiscountUid, open.orderUid,
                                                              open.storeUid, tenantUid);
            } else {
                OrderDiscountCreate create;
                create.type = DiscountTypeENUM::amount;
                create.amount = amount;
                create.origin = DiscountOriginENUM::priceReduction;
                create.orderItemUid = item.orderItemUid;
                create.discountReasonCode = options.discountReasonCode;
                create.discountReference = options.discountReference;
                sentDiscount = true;
                co_await orderRepository_.addDiscountToOrder(create, open.orderUid, open.storeUid, tenantUid);
            }
            if (!self) co_return;
        } else if (discount && discount->origin == DiscountOriginENUM::priceReduction) {
            sentDiscount = true;
            co_await orderRepository_.deleteOrderDiscount(discount->orderDiscountUid, open.orderUid, open.storeUid,
                                                          tenantUid);
            if (!self) co_return;
        }
        OrderItemUpdate update;
        update.itemPrice = reduction ? item.originalItemPrice : price;
        update.itemCostPrice = options.itemCostPrice;
        update.productName = options.productName;
        Order answer = co_await orderRepository_.updateOrderItem(update, item.orderItemUid, open.orderUid,
                                                                 open.storeUid, tenantUid);
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::complete(OrderLineUpdateResultData{item});
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    // A discount may have gone through and the price not: show the order as it now is, so that
    // a retry changes that discount instead of adding a second one.
    if (sentDiscount) {
        co_await rereadOrderAfterPartialWrite(open.orderUid, open.storeUid);
        if (!self) co_return;
    }
    if (!state().getIsThisOrderOpen(open.orderUid)) co_return;
    SaleState failed = state().next();
    failed.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

// Note, serial number, activation code, reservation.

QCoro::Task<> SaleCubit::writeOrderItem(OrderItem item, OrderItemUpdate update,
                                        std::optional<OrderLineUpdateResultData> result) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState working = state().next();
    working.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::inProgress(item.orderItemUid);
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        Order answer = co_await orderRepository_.updateOrderItem(update, item.orderItemUid, open.orderUid,
                                                                 open.storeUid, requireDeviceContext().tenantUid());
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::complete(std::move(result));
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    SaleState failed = state().next();
    failed.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onOrderItemNoteUpdated(QString note, OrderItem item) {
    OrderItemUpdate update;
    update.note = note;
    // Named first: g++ 12 destroys a temporary made inside a co_await twice.
    std::optional<OrderLineUpdateResultData> result = OrderLineUpdateResultData{item};
    co_await writeOrderItem(item, update, std::move(result));
}

QCoro::Task<> SaleCubit::onOrderItemNoteDeleted(OrderItem item) {
    OrderItemUpdate update;
    update.note = QString();
    // Named first: g++ 12 destroys a temporary made inside a co_await twice.
    std::optional<OrderLineUpdateResultData> result = OrderLineUpdateResultData{item};
    co_await writeOrderItem(item, update, std::move(result));
}

QCoro::Task<> SaleCubit::onOrderItemSerialNumberChanged(OrderItem item, SalesReservationTypeENUM reservationType,
                                                        QString serialnumber, QString warehouseUid) {
    OrderItemUpdate update;
    update.quantityOrdered = item.quantityOrdered;
    update.serialnumber = serialnumber;
    update.warehouseUid = warehouseUid;
    update.reservationType = reservationType;
    // Named first: g++ 12 destroys a temporary made inside a co_await twice.
    std::optional<OrderLineUpdateResultData> result = OrderLineUpdateResultData{item};
    co_await writeOrderItem(item, update, std::move(result));
}

QCoro::Task<> SaleCubit::onUpdateDigitalProductActivationCode(QString code, OrderItem item) {
    OrderItemUpdate update;
    update.properties = QList<OrderProductLineProperty>{{QStringLiteral("DIGITAL_ACTIVATION_CODE"), code}};
    co_await writeOrderItem(item, update, std::nullopt);
}

QCoro::Task<> SaleCubit::onOrderItemReservationChanged(OrderItem item) {
    OrderItemUpdate update;
    update.reservationType = SalesReservationTypeENUM::requestPurchaseorder;
    const bool changed = item.reservationType != SalesReservationTypeENUM::requestPurchaseorder;
    std::optional<OrderLineUpdateResultData> result = OrderLineUpdateResultData{item, changed, false};
    co_await writeOrderItem(item, update, std::move(result));
}

QCoro::Task<> SaleCubit::onBatchUpdateReservationTypeOnItemsToRequestPurchase() {
    QPointer self(this);
    SaleState working = state().next();
    working.batchUpdateReservationTypeOnItemsToRequestPurchaseState = AsyncState<>::inProgress();
    emit(std::move(working));
    const QList<OrderItem> items = state().deliverableItemsNotRequestedPurchaseOrder();
    // A failing line shows in its own status; the others are still written.
    for (const OrderItem &item : items) {
        co_await onOrderItemReservationChanged(item);
        if (!self) co_return;
    }
    SaleState done = state().next();
    done.batchUpdateReservationTypeOnItemsToRequestPurchaseState = AsyncState<>::complete();
    emit(std::move(done));
}

// Moving.

QCoro::Task<> SaleCubit::onOrderItemSortOrderChanged(OrderItem item, qint64 sortOrder) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    const QList<OrderItem> before = open.items;
    std::optional<OrderItem> insurance;
    for (const OrderLine &line : state().getOrderLines()) {
        const std::optional<OrderLinkType> insured = line.orderItem.insuredLink();
        if (insured && insured->orderItemUid == item.orderItemUid) {
            insurance = line.orderItem;
            break;
        }
    }
    QList<OrderItem> moved;
    for (const OrderItem &i : before) {
        if (i.orderItemUid == item.orderItemUid) moved << i.copyWith(sortOrder);
        else if (insurance && i.orderItemUid == insurance->orderItemUid) moved << i.copyWith(sortOrder - 1);
        else moved << i;
    }
    std::stable_sort(moved.begin(), moved.end(),
                     [](const OrderItem &a, const OrderItem &b) { return a.sortOrder < b.sortOrder; });
    SaleState shown = state().next();
    shown.order = AsyncData<Order>::complete(open.copyWith(moved));
    emit(std::move(shown));
    SaleState working = state().next();
    working.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::inProgress(item.orderItemUid);
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        OrderItemUpdate update;
        update.sortOrder = sortOrder;
        Order answer = co_await orderRepository_.updateOrderItem(update, item.orderItemUid, open.orderUid,
                                                                 open.storeUid, tenantUid);
        if (!self) co_return;
        if (insurance) {
            OrderItemUpdate below;
            below.sortOrder = sortOrder - 1;
            answer = co_await orderRepository_.updateOrderItem(below, insurance->orderItemUid, open.orderUid,
                                                               open.storeUid, tenantUid);
            if (!self) co_return;
        }
        if (!state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::complete();
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    SaleState undone = state().next();
    undone.order = AsyncData<Order>::complete(state().order.data->copyWith(before));
    emit(std::move(undone));
    SaleState failed = state().next();
    failed.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

// Selection.

void SaleCubit::onOrderItemSelected(const OrderLine &line) {
    if (!line.isSelectable()) return;
    SaleState s = state().next();
    const QString uid = line.uniqueId();
    if (s.selectedOrderItemUids.contains(uid)) s.selectedOrderItemUids.removeAll(uid);
    else s.selectedOrderItemUids << uid;
    emit(std::move(s));
}

void SaleCubit::onSelectAllOrderItems() {
    SaleState s = state().next();
    s.selectedOrderItemUids = state().selectableOrderLineUids();
    emit(std::move(s));
}

void SaleCubit::onUnselectAllOrderItems() {
    SaleState s = state().next();
    s.selectedOrderItemUids.clear();
    emit(std::move(s));
}

void SaleCubit::onAllOrderItemsSelectionToggled() {
    if (state().areAllOrderLinesSelected()) onUnselectAllOrderItems();
    else onSelectAllOrderItems();
}

// Deleting.

QCoro::Task<> SaleCubit::onOrderItemDeleted(OrderItem item) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState deleting = state().next();
    deleting.orderItemRemoveState = AsyncState<>::inProgress(item.orderItemUid);
    emit(std::move(deleting));
    std::exception_ptr failure;
    try {
        if (!item.deliveryUid.isEmpty() && state().getOrderItemsOnDelivery(item.deliveryUid).size() == 1) {
            co_await internalDeleteDelivery(item.deliveryUid);
            if (!self) co_return;
        }
        Order answer = co_await orderRepository_.deleteOrderItem(item.orderItemUid, open.orderUid, open.storeUid,
                                                                 requireDeviceContext().tenantUid());
        if (!self) co_return;
        std::optional<QList<OrderDeliveryWithDetails>> deliveries;
        if (!item.deliveryUid.isEmpty()) {
            deliveries = co_await internalGetDeliveries(open.orderUid, open.storeUid);
            if (!self) co_return;
        }
        if (!state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        if (deliveries) done.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete(std::move(*deliveries));
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.orderItemRemoveState = AsyncState<>::complete();
        done.selectedOrderItemUids.removeAll(item.orderItemUid);
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    SaleState failed = state().next();
    failed.orderItemRemoveState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onDeleteSelectedOrderItems() {
    QPointer self(this);
    const QList<OrderItem> items = state().selectedDeletableOrderItems();
    // A failed delete shows in its status; the next item is still tried.
    for (const OrderItem &item : items) {
        co_await onOrderItemDeleted(item);
        if (!self) co_return;
    }
}

} // namespace palvik
