// The credit state holder.
#include "features/orders/order_credit/order_credit_cubit.h"

#include "app/device_manager.h"
#include "core/text_utils.h"
#include "core/time_source.h"
#include "core/user_manager.h"
#include "core/write_outcome.h"
#include "data/models/auth/tenant_user.h"
#include "data/models/order/order_tenant_search.h"
#include "data/models/device/device_info.h"
#include "data/models/order/order_create.h"
#include "data/repository/order_repository.h"
#include "data/repository/reasons_repository.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

namespace palvik {

namespace {

// The value of an awaited call, or none with failure set; no co_return inside the try.
template <typename T>
QCoro::Task<std::optional<T>> creditCapture(QCoro::Task<T> task, std::exception_ptr &failure) {
    std::optional<T> out;
    try {
        out = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return out;
}

OrderCreditActionItem freshRow(const OrderItem &item) { return OrderCreditActionItem(item, {0, QString()}); }

SalesReservationTypeENUM creditReservationType(SalesReservationTypeENUM source) {
    switch (source) {
    case SalesReservationTypeENUM::warehouse:
    case SalesReservationTypeENUM::purchaseorder:
    case SalesReservationTypeENUM::purchaseOrderConfirmed:
    case SalesReservationTypeENUM::requestPurchaseorder:
        return SalesReservationTypeENUM::warehouse;
    default:
        return SalesReservationTypeENUM::none;
    }
}

OrderItemCreate creditLine(const OrderCreditActionItem &row, const OrderCreditState &state) {
    const OrderItem &source = row.item;
    OrderItemCreate line;
    line.productUid = source.productUid;
    line.discountReasonCode = source.discountReasonCode;
    line.itemDiscountAmount = source.itemDiscountAmount;
    line.itemDiscountPercentage = source.itemDiscountPercentage;
    line.orderItemLink = OrderItemLink{OrderLinkTypeRequestENUM::credit, source.orderItemUid};
    QList<OrderProductLineProperty> properties;
    for (const OrderProductLinePropertyResponse &p : source.properties) properties << OrderProductLineProperty{p.key, p.value};
    line.properties = properties;
    line.quantityOrdered = -row.inputDetails.quantity;
    if (state.selectedReturnReason) line.returnReasonCode = state.selectedReturnReason->code;
    if (state.reasonReference && !state.reasonReference->isEmpty()) line.returnReference = *state.reasonReference;
    line.serialnumber = source.serialnumber;
    line.warehouseUid = state.selectedWarehouse->warehouseUid;
    line.reservationType = creditReservationType(source.reservationType);
    return line;
}

} // namespace

bool OrderCreditState::requireReasonReference() const {
    if (!selectedReturnReason || !creditReasons.data) return false;
    for (const Reason &r : *creditReasons.data)
        if (r.code == selectedReturnReason->code) return r.requiresReference;
    return false;
}

QList<Order> OrderCreditState::getAlreadyCreditedOrdersForOrderItem(const OrderItem &line) const {
    QList<Order> out;
    if (line.creditLinks().isEmpty() || !alreadyCreditedOrderItemsOrders.data) return out;
    for (const Order &o : *alreadyCreditedOrderItemsOrders.data)
        if (!out.contains(o) && o.getOrderItemCreditLinkedTo(line.orderItemUid)) out << o;
    return out;
}

OrderCreditCubit::OrderCreditCubit(OrderRepository &orderRepository, QString orderUid,
                                   ReasonsRepository &reasonsRepository, QString storeUid,
                                   WarehouseRepository &warehouseRepository, DeviceManager &device, QObject *parent)
    : GlobalItemsActionDialogCubit(OrderCreditState{}, parent), orderRepository_(orderRepository),
      reasonsRepository_(reasonsRepository), warehouseRepository_(warehouseRepository), device_(device),
      orderUid_(std::move(orderUid)), storeUid_(std::move(storeUid)) {
    onInit();
}

QString OrderCreditCubit::tenantUid() const { return device_.deviceInfo().tenantInfo.tenantUid; }
QString OrderCreditCubit::deviceStoreUid() const { return device_.deviceInfo().storeUid(); }

QCoro::Task<> OrderCreditCubit::onInit() {
    QPointer<CubitBase> self(this);
    OrderCreditState start = state().next();
    start.initStatus = AsyncState<>::inProgress();
    start.order = AsyncData<Order>::inProgress();
    start.creditReasons = AsyncData<QList<Reason>>::inProgress();
    emit(start);

    const QString tenant = tenantUid();
    const QString store = deviceStoreUid();
    std::exception_ptr failure;
    const std::optional<Order> order = co_await creditCapture(orderRepository_.getOrder(orderUid_, storeUid_, tenant), failure);
    if (!self) co_return;
    std::optional<ReasonListResponse> reasons;
    std::optional<WarehouseAccessListResponse> access;
    if (order) {
        reasons = co_await creditCapture(reasonsRepository_.listReasons(ReasonTypeENUM::return_, tenant), failure);
        if (!self) co_return;
    }
    if (reasons) {
        access = co_await creditCapture(
            warehouseRepository_.listWarehouseAccess(store, tenant, WarehouseAccessRoleENUM::return_), failure);
        if (!self) co_return;
    }
    if (failure) {
        OrderCreditState failed = state().next();
        failed.initStatus = AsyncState<>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }
    const Store &deviceStore = device_.deviceInfo().storeInfo;
    const QString preselect = deviceStore.defaultReturnWarehouseUid.isEmpty() ? deviceStore.defaultWarehouseUid
                                                                              : deviceStore.defaultReturnWarehouseUid;
    OrderCreditState s = state().next();
    s.allItems.clear();
    for (const OrderItem &item : order->items) s.allItems.push_back(freshRow(item));
    s.warehouses = access->items;
    s.selectedWarehouse.reset();
    for (const WarehouseAccess &w : s.warehouses)
        if (!preselect.isEmpty() && w.warehouseUid == preselect) {
            s.selectedWarehouse = w;
            break;
        }
    s.initStatus = AsyncState<>::complete();
    s.order = AsyncData<Order>::complete(*order);
    s.creditReasons = AsyncData<QList<Reason>>::complete(reasons->items);
    // Read beside the end of the load; each side emits from the state current at that moment.
    readAlreadyCreditedOrders(*order);
    if (!self) co_return;
    OrderCreditState latest = state().next();
    latest.initStatus = s.initStatus;
    latest.order = s.order;
    latest.allItems = s.allItems;
    latest.warehouses = s.warehouses;
    latest.selectedWarehouse = s.selectedWarehouse;
    latest.creditReasons = s.creditReasons;
    emit(std::move(latest));
}

QCoro::Task<> OrderCreditCubit::readAlreadyCreditedOrders(Order order) {
    QList<OrderLinkType> links;
    for (const OrderItem &item : order.items)
        for (const OrderLinkType &link : item.creditLinks())
            if (!links.contains(link)) links << link;
    if (links.isEmpty()) co_return;
    QPointer<CubitBase> self(this);
    {
        OrderCreditState s = state().next();
        s.alreadyCreditedOrderItemsOrders = AsyncData<QList<Order>>::inProgress();
        emit(std::move(s));
    }
    const QString tenant = tenantUid();
    QList<Order> orders;
    for (const OrderLinkType &link : links) {
        // A credit order lives in the store that made it, not always the credited order's.
        const QString store = link.storeUid.isEmpty() ? order.storeUid : link.storeUid;
        std::exception_ptr failure;
        const std::optional<Order> read = co_await creditCapture(orderRepository_.getOrder(link.orderUid, store, tenant), failure);
        if (!self) co_return;
        if (!read) {
            OrderCreditState s = state().next();
            s.alreadyCreditedOrderItemsOrders = AsyncData<QList<Order>>::failed(exceptionMessage(failure));
            emit(std::move(s));
            co_return;
        }
        orders << *read;
    }
    OrderCreditState s = state().next();
    s.alreadyCreditedOrderItemsOrders = AsyncData<QList<Order>>::complete(orders);
    emit(std::move(s));
}

QCoro::Task<std::optional<OrderCreditActionItem>> OrderCreditCubit::updateItem(OrderCreditActionItem line,
                                                                               OrderItemCreditUpdate update) {
    const OrderCreditActionInputDetails current = line.inputDetails;
    if (update.quantity && *update.quantity == current.quantity) co_return line;
    if (!update.quantity && current.quantity != 0) co_return line.copyWith({0, QString()});
    const qint64 quantity = update.quantity.value_or(line.quantityUnfinished());
    QString serialnumber = current.serialnumber;
    if (quantity != 0 && line.requiresAdditionalInformation() && line.isHandedOut()) {
        const std::optional<WarehouseAccess> warehouse = state().selectedWarehouse;
        if (!warehouse) {
            // The prompt checks the number against the receiving warehouse: one must be chosen first.
            OrderCreditState s = state().next();
            s.warehouseMissing = true;
            emit(std::move(s));
            co_return std::nullopt;
        }
        SerialnumberItem request;
        request.itemUid = line.item.productUid;
        request.productUid = line.item.productUid;
        request.productName = line.item.name;
        request.storeUid = warehouse->storeUid;
        request.warehouseUid = warehouse->warehouseUid;
        request.availabilityType = AvailabilityTypeENUM::receive;
        request.expectedQuantity = line.quantityUnfinished();
        request.skipAvailabilityCheck = false;
        request.expectedSerialnumbers = QStringList{line.item.serialnumber};
        request.helperText = QStringLiteral("S/N: ") + obfuscateString(line.item.serialnumber);
        QPointer<CubitBase> self(this);
        const SerialnumberInputResult result = co_await requestSerialnumber(request);
        if (!self || !result.isValid()) co_return std::nullopt;
        serialnumber = result.item.serialnumbers.first();
    }
    co_return line.copyWith({quantity, serialnumber});
}

QCoro::Task<> OrderCreditCubit::onItemChanged(QString itemUid, OrderItemCreditUpdate update) {
    const std::optional<OrderCreditActionItem> line = state().getItem(itemUid);
    if (!line || line->inCreditOrder) co_return;
    QPointer<CubitBase> self(this);
    const std::optional<OrderCreditActionItem> updated = co_await updateItem(*line, update);
    if (!self || !updated) co_return;
    OrderCreditState s = state().next();
    s.allItems = getUpdatedItems(itemUid, *updated);
    emit(std::move(s));
}

void OrderCreditCubit::onReturnReasonChanged(std::optional<Reason> reason) {
    OrderCreditState s = state().next();
    s.selectedReturnReason = std::move(reason);
    s.reasonReference.reset();
    emit(std::move(s));
}

void OrderCreditCubit::onReturnReasonReferenceChanged(const QString &text) {
    OrderCreditState s = state().next();
    s.reasonReference = text.trimmed();
    emit(std::move(s));
}

void OrderCreditCubit::onWarehouseChanged(std::optional<WarehouseAccess> warehouseAccess) {
    OrderCreditState s = state().next();
    s.selectedWarehouse = std::move(warehouseAccess);
    if (s.selectedWarehouse) s.warehouseMissing = false;
    emit(std::move(s));
}

void OrderCreditCubit::markCredited(std::vector<OrderCreditActionItem> &rows, const Order &creditOrder) {
    for (OrderCreditActionItem &row : rows)
        row.inCreditOrder = creditOrder.getOrderItemCreditLinkedTo(row.itemUid()).has_value();
}

QCoro::Task<> OrderCreditCubit::onSubmitted() {
    // One submit at a time: a second press while lines are being added would add them twice.
    if (submitting_ || state().selectedItems().empty() || !state().selectedWarehouse) co_return;
    QPointer<CubitBase> self(this);
    submitting_ = true;
    const auto fail = [&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            qWarning().noquote() << "Credit failed:" << e.what();
        } catch (...) {
            qWarning() << "Credit failed";
        }
        submitting_ = false;
        OrderCreditState s = state().next();
        s.createCreditOrderState = AsyncState<Order>::failed(exceptionMessage(failure));
        emit(std::move(s));
    };
    {
        OrderCreditState s = state().next();
        s.createCreditOrderState = AsyncState<Order>::inProgress();
        emit(std::move(s));
    }
    const QString tenant = tenantUid();
    const QString store = deviceStoreUid();
    std::exception_ptr failure;
    std::optional<Order> created = state().creditOrder;
    if (!created && createUnanswered_) {
        // The create of an earlier submit may have made the order: that one is taken, none is made twice.
        auto look = findUnansweredCreate();
        const std::optional<std::optional<Order>> found = co_await creditCapture(std::move(look), failure);
        if (!self) co_return;
        if (!found) {
            fail(failure);
            co_return;
        }
        createUnanswered_ = false;
        if (*found) {
            created = **found;
            OrderCreditState s = state().next();
            s.creditOrder = created;
            s.createCreditOrderState = AsyncState<Order>::inProgress();
            emit(std::move(s));
        }
    }
    if (created && mustReread_) {
        // What the credit order holds decides which lines are still to add, whatever answers arrived.
        const std::optional<Order> held =
            co_await creditCapture(orderRepository_.getOrder(created->orderUid, store, tenant), failure);
        if (!self) co_return;
        if (!held) {
            fail(failure);
            co_return;
        }
        mustReread_ = false;
        OrderCreditState s = state().next();
        markCredited(s.allItems, *held);
        s.createCreditOrderState = AsyncState<Order>::inProgress();
        emit(std::move(s));
    }
    if (!created) {
        const Order &source = *state().order.data;
        OrderCreate head;
        head.customerUid = source.customerUid;
        head.customerContactUid = source.customerContact.customerContactUid;
        head.customerAddress = OrderAddressCreate::fromOrderAddress(source.customerAddress);
        head.type = OrderTypeENUM::order;
        head.vatFree = source.vatFree;
        // Some slack for the backend's clock when the order is looked for after a lost answer.
        createSentAt_ = TimeSource::current().nowUtc().addSeconds(-120);
        created = co_await creditCapture(orderRepository_.createOrder(std::move(head), store, tenant), failure);
        if (!self) co_return;
        if (!created) {
            createUnanswered_ = isWriteOutcomeUnknown(failure);
            fail(failure);
            co_return;
        }
        OrderCreditState s = state().next();
        s.creditOrder = created;
        s.createCreditOrderState = AsyncState<Order>::inProgress();
        emit(std::move(s));
    }
    const QString creditUid = created->orderUid;
    for (const OrderCreditActionItem &row : state().selectedItems()) {
        if (row.inCreditOrder) continue;
        const OrderItemCreate line = creditLine(row, state());
        const std::optional<Order> answer =
            co_await creditCapture(orderRepository_.createOrderItem(line, creditUid, store, tenant), failure);
        if (!self) co_return;
        if (!answer) {
            mustReread_ = true;
            fail(failure);
            co_return;
        }
        OrderCreditState s = state().next();
        s.createCreditOrderState = AsyncState<Order>::inProgress();
        for (OrderCreditActionItem &r : s.allItems)
            if (r.itemUid() == row.itemUid()) r.inCreditOrder = true;
        emit(std::move(s));
    }
    submitting_ = false;
    OrderCreditState s = state().next();
    s.createCreditOrderState = AsyncState<Order>::complete(*created);
    emit(std::move(s));
}

QCoro::Task<std::optional<Order>> OrderCreditCubit::findUnansweredCreate() {
    const Order source = *state().order.data;
    const QString store = deviceStoreUid();
    const QString tenant = tenantUid();
    const std::shared_ptr<const TenantUser> user = UserManager::instance().user().tenantUser;
    const QString userUid = user ? user->tenantUserUid : QString();
    OrderTenantSearch search;
    search.storeUids = QList<QString>{store};
    if (!source.customerUid.isEmpty()) search.customerUid = source.customerUid;
    search.createdAtFrom = createSentAt_;
    const QString sortBy = QStringLiteral("createdAt");
    auto read = orderRepository_.orderSearchInAllStores(search, 1, tenant, 30, sortBy, SortDirectionENUM::asc);
    const OrderListResponse page = co_await std::move(read);
    for (const Order &o : page.items) {
        if (o.storeUid != store || o.customerUid != source.customerUid || !o.items.isEmpty() ||
            o.type != OrderTypeENUM::order || o.orderUid == source.orderUid)
            continue;
        if (o.customerContact.customerContactUid != source.customerContact.customerContactUid) continue;
        if (!userUid.isEmpty() && !o.tenantUserUid.isEmpty() && o.tenantUserUid != userUid) continue;
        co_return o;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Order>> OrderCreditCubit::onClosing() {
    if (submitting_) co_return state().creditOrder;
    QPointer<CubitBase> self(this);
    const QString store = deviceStoreUid();
    const QString tenant = tenantUid();
    std::exception_ptr failure;
    std::optional<Order> credit = state().creditOrder;
    bool empty = false;
    if (!credit && createUnanswered_) {
        auto look = findUnansweredCreate();
        const std::optional<std::optional<Order>> found = co_await creditCapture(std::move(look), failure);
        if (!self) co_return std::nullopt;
        // Not found, or not known: nothing to hand back.
        if (!found || !*found) co_return std::nullopt;
        createUnanswered_ = false;
        credit = **found;
        empty = true;
    } else if (credit && mustReread_) {
        auto read = orderRepository_.getOrder(credit->orderUid, store, tenant);
        const std::optional<Order> held = co_await creditCapture(std::move(read), failure);
        if (!self) co_return std::nullopt;
        // Unknown: the order goes to the caller, who sees what it holds.
        if (!held) co_return credit;
        empty = held->items.isEmpty();
    } else if (credit) {
        empty = std::none_of(state().allItems.begin(), state().allItems.end(),
                             [](const OrderCreditActionItem &r) { return r.inCreditOrder; });
    }
    if (!credit || !empty) co_return credit;
    auto removal = orderRepository_.deleteOrder(credit->orderUid, store, tenant);
    bool deleted = false;
    try {
        co_await std::move(removal);
        deleted = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return std::nullopt;
    if (!deleted && !isWriteOutcomeUnknown(failure)) co_return credit;
    OrderCreditState s = state().next();
    s.creditOrder.reset();
    emit(std::move(s));
    co_return std::nullopt;
}

} // namespace palvik
