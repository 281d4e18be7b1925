// The order search filter: its values, presets and the backend search it becomes.
#include "features/orders/search/order_search_filter.h"

#include "api/device_context.h"
#include "app/device_manager.h"

namespace palvik {

namespace {

template <typename T> ListFilterValue<T> shownList(QList<T> values = {}) { return ListFilterValue<T>(std::move(values), true); }
template <typename T> ListFilterValue<T> hiddenList(QList<T> values) { return ListFilterValue<T>(std::move(values), false); }
template <typename T> NullableFilterValue<T> shownUnset() { return NullableFilterValue<T>({}, true); }
BoolFilterValue shownFlag(bool value = false) { return BoolFilterValue(value, true); }
BoolFilterValue hiddenFlag(bool value) { return BoolFilterValue(value, false); }
// Shown exactly when the tenant has the deviations extension, read when the filter is built.
BoolFilterValue deviationsFlag() { return BoolFilterValue(false, showOrderDeviationsFilter()); }

// Products, both date ranges and the sellers: what the browsing presets all offer.
void showBrowsingValues(OrderSearchFilter &f) {
    f.products = shownList<Product>();
    f.createdAt = shownUnset<DateRange>();
    f.settledAt = shownUnset<DateRange>();
    f.tenantUserUids = shownList<QString>();
}

// Orders delivered from the given stores that are not yet handed out: the sold-not-delivered
// and deviations lists.
OrderSearchFilter undeliveredFrom(QList<QString> storeUids) {
    OrderSearchFilter f;
    f.storeUids = shownList<QString>();
    f.deliverFromStoreUids = shownList(std::move(storeUids));
    f.deliveryStates = hiddenList<OrderDeliveryStateENUM>({OrderDeliveryStateENUM::notStarted, OrderDeliveryStateENUM::inProgress});
    f.orderTypes = hiddenList<OrderTypeENUM>({OrderTypeENUM::order});
    showBrowsingValues(f);
    f.stockStatuses = shownList<OrderStockStatusENUM>();
    return f;
}

// Shared by the confirmed and parked presets.
OrderSearchFilter unsettledOrders(QList<QString> storeUids, OrderOrderStateENUM state) {
    OrderSearchFilter f;
    f.storeUids = shownList(std::move(storeUids));
    f.orderStates = shownList<OrderOrderStateENUM>({state});
    f.orderTypes = shownList<OrderTypeENUM>({OrderTypeENUM::order});
    f.products = shownList<Product>();
    f.createdAt = shownUnset<DateRange>();
    f.tenantUserUids = shownList<QString>();
    f.onlyShowWithDeviations = deviationsFlag();
    return f;
}

} // namespace

bool showOrderDeviationsFilter() {
    // The device manager is the installed context once start-up (or a test) made one.
    const auto *device = dynamic_cast<const DeviceManager *>(DeviceContext::current());
    if (!device) return false;
    try {
        return device->deviceInfo().tenantHasOrderDeviationExtension();
    } catch (...) {
        return false;
    }
}

QList<const FilterValueBase *> OrderSearchFilter::filterValues() const {
    return {&storeUids,      &deliverFromStoreUids, &orderStatuses,
            &orderStates,    &settleStates,         &deliveryStates,
            &handlingStates, &orderTypes,           &customerUid,
            &products,       &handlings,            &createdAt,
            &settledAt,      &tenantUserUids,       &onlyShowUnpaidOrders,
            &onlyShowCanceledOrders, &onlyShowUnconfirmedPurchaseOrders, &reservationTypes,
            &isCustomerOrder, &hasReservedLines,    &stockStatuses,
            &onlyShowWithDeviations};
}

OrderSearchFilter OrderSearchFilter::copyWith(const Change &c) const {
    OrderSearchFilter f = *this;
    f.storeUids = storeUids.copyWith(c.storeUids);
    f.deliverFromStoreUids = deliverFromStoreUids.copyWith(c.deliverFromStoreUids);
    f.orderStates = orderStates.copyWith(c.orderStates);
    f.settleStates = settleStates.copyWith(c.settleStates);
    f.deliveryStates = deliveryStates.copyWith(c.deliveryStates);
    f.handlingStates = handlingStates.copyWith(c.handlingStates);
    f.orderTypes = orderTypes.copyWith(c.orderTypes);
    f.products = products.copyWith(c.products);
    f.tenantUserUids = tenantUserUids.copyWith(c.tenantUserUids);
    f.stockStatuses = stockStatuses.copyWith(c.stockStatuses);
    f.createdAt = createdAt.copyWith(c.createdAt);
    f.settledAt = settledAt.copyWith(c.settledAt);
    f.onlyShowUnpaidOrders = onlyShowUnpaidOrders.copyWith(c.onlyShowUnpaidOrders);
    f.onlyShowCanceledOrders = onlyShowCanceledOrders.copyWith(c.onlyShowCanceledOrders);
    f.onlyShowUnconfirmedPurchaseOrders = onlyShowUnconfirmedPurchaseOrders.copyWith(c.onlyShowUnconfirmedPurchaseOrders);
    f.onlyShowWithDeviations = onlyShowWithDeviations.copyWith(c.onlyShowWithDeviations);
    return f;
}

bool OrderSearchFilter::isSingleTenantUserUidActive(const QString &uid) const {
    return tenantUserUids.value().size() == 1 && tenantUserUids.value().first() == uid;
}

OrderTenantSearch OrderSearchFilter::toOrderTenantSearch(const QString &query, bool includeStockInfo) const {
    OrderTenantSearch s;
    // Every list goes out, an empty one as [].
    s.orderStatuses = orderStatuses.value();
    s.orderStates = orderStates.value();
    s.settleStates = settleStates.value();
    s.deliveryStates = deliveryStates.value();
    // One status alone, with the three state lists empty; canceled wins over unpaid.
    const auto onlyStatus = [&s](OrderStatusENUM status) {
        s.orderStatuses = QList<OrderStatusENUM>{status};
        s.orderStates = QList<OrderOrderStateENUM>{};
        s.settleStates = QList<OrderSettleStateENUM>{};
        s.deliveryStates = QList<OrderDeliveryStateENUM>{};
    };
    if (onlyShowUnpaidOrders.value()) onlyStatus(OrderStatusENUM::unpaid);
    if (onlyShowCanceledOrders.value()) onlyStatus(OrderStatusENUM::canceled);
    s.reservationTypes = onlyShowUnconfirmedPurchaseOrders.value()
                             ? QList<SalesReservationTypeENUM>{SalesReservationTypeENUM::purchaseorder}
                             : reservationTypes.value();
    s.storeUids = storeUids.value();
    s.deliverFromStoreUids = deliverFromStoreUids.value();
    s.tenantUserUids = tenantUserUids.value();
    s.orderTypes = orderTypes.value();
    s.orderHandlingStates = handlingStates.value();
    s.stockStatuses = stockStatuses.value();
    QList<QString> handlingUids;
    for (const Handling &h : handlings.value()) handlingUids << h.handlingUid;
    s.orderHandlingUids = handlingUids;
    QList<QString> productUids;
    for (const Product &p : products.value()) productUids << p.productUid;
    s.productUids = productUids;
    s.organizationUids = QList<QString>{requireDeviceContext().organizationUid()};
    s.customerUid = customerUid.get();
    s.hasReservedLines = hasReservedLines.get();
    s.isCustomerOrder = isCustomerOrder.value();
    if (const auto &range = createdAt.get()) {
        s.createdAtFrom = range->start;
        s.createdAtTo = range->end;
    }
    if (const auto &range = settledAt.get()) {
        s.settledAtFrom = range->start;
        s.settledAtTo = range->end;
    }
    if (onlyShowWithDeviations.value()) s.hasDeviations = true;
    s.query = query;
    s.includeStockInfo = includeStockInfo;
    return s;
}

OrderSearchFilter OrderSearchFilter::orderHandlings(QList<QString> storeUids, QList<Handling> handlings) {
    OrderSearchFilter f;
    f.handlings = hiddenList(std::move(handlings));
    f.deliverFromStoreUids = hiddenList(std::move(storeUids));
    f.orderStates = shownList<OrderOrderStateENUM>();
    f.settleStates = shownList<OrderSettleStateENUM>();
    f.deliveryStates = shownList<OrderDeliveryStateENUM>();
    f.handlingStates = shownList<HandlingStateENUM>({HandlingStateENUM::notStarted, HandlingStateENUM::inProgress});
    f.orderTypes = hiddenList<OrderTypeENUM>({OrderTypeENUM::order});
    f.products = shownList<Product>();
    f.createdAt = shownUnset<DateRange>();
    f.settledAt = shownUnset<DateRange>();
    return f;
}

OrderSearchFilter OrderSearchFilter::customerOrders(QList<QString> storeUids) {
    OrderSearchFilter f;
    f.storeUids = shownList(storeUids);
    // Fixed: changing the created-in stores leaves where the orders are delivered from.
    f.deliverFromStoreUids = hiddenList(std::move(storeUids));
    f.orderStates = shownList<OrderOrderStateENUM>(
        {OrderOrderStateENUM::complete, OrderOrderStateENUM::confirmed, OrderOrderStateENUM::parked});
    f.deliveryStates = shownList<OrderDeliveryStateENUM>({OrderDeliveryStateENUM::notStarted, OrderDeliveryStateENUM::inProgress});
    f.orderTypes = hiddenList<OrderTypeENUM>({OrderTypeENUM::order});
    showBrowsingValues(f);
    f.onlyShowUnpaidOrders = shownFlag();
    f.onlyShowCanceledOrders = shownFlag();
    f.onlyShowUnconfirmedPurchaseOrders = shownFlag();
    f.isCustomerOrder = hiddenFlag(true);
    f.stockStatuses = shownList<OrderStockStatusENUM>();
    f.onlyShowWithDeviations = deviationsFlag();
    return f;
}

OrderSearchFilter OrderSearchFilter::settledOrders(QList<QString> storeUids) {
    OrderSearchFilter f;
    f.storeUids = shownList(std::move(storeUids));
    f.orderStates = hiddenList<OrderOrderStateENUM>({OrderOrderStateENUM::complete});
    f.orderTypes = hiddenList<OrderTypeENUM>({OrderTypeENUM::order});
    f.customerUid = shownUnset<QString>();
    showBrowsingValues(f);
    f.onlyShowUnpaidOrders = shownFlag();
    f.onlyShowCanceledOrders = shownFlag();
    f.onlyShowWithDeviations = deviationsFlag();
    return f;
}

OrderSearchFilter OrderSearchFilter::confirmedOrders(QList<QString> storeUids) {
    return unsettledOrders(std::move(storeUids), OrderOrderStateENUM::confirmed);
}

OrderSearchFilter OrderSearchFilter::parkedOrders(QList<QString> storeUids) {
    return unsettledOrders(std::move(storeUids), OrderOrderStateENUM::parked);
}

OrderSearchFilter OrderSearchFilter::individualCustomer(QString customerUid) {
    OrderSearchFilter f;
    f.customerUid = NullableFilterValue<QString>::value(std::move(customerUid));
    f.orderStates = hiddenList<OrderOrderStateENUM>({OrderOrderStateENUM::complete, OrderOrderStateENUM::parked,
                                                     OrderOrderStateENUM::confirmed, OrderOrderStateENUM::open});
    f.orderTypes = hiddenList<OrderTypeENUM>({OrderTypeENUM::order, OrderTypeENUM::offer, OrderTypeENUM::payment});
    return f;
}

OrderSearchFilter OrderSearchFilter::productReservations(QList<QString> storeUids, QList<Product> products) {
    OrderSearchFilter f;
    f.deliverFromStoreUids = hiddenList(std::move(storeUids));
    f.orderStates = hiddenList<OrderOrderStateENUM>(
        {OrderOrderStateENUM::parked, OrderOrderStateENUM::confirmed, OrderOrderStateENUM::complete});
    f.orderTypes = hiddenList<OrderTypeENUM>({OrderTypeENUM::order});
    f.products = hiddenList(std::move(products));
    f.hasReservedLines = NullableFilterValue<bool>::value(true);
    return f;
}

OrderSearchFilter OrderSearchFilter::soldNotDelivered(QList<QString> storeUids) {
    OrderSearchFilter f = undeliveredFrom(std::move(storeUids));
    f.settleStates = hiddenList<OrderSettleStateENUM>({OrderSettleStateENUM::complete});
    f.onlyShowWithDeviations = deviationsFlag();
    return f;
}

OrderSearchFilter OrderSearchFilter::deviationsList(QList<QString> storeUids) {
    OrderSearchFilter f = undeliveredFrom(std::move(storeUids));
    f.onlyShowWithDeviations = hiddenFlag(true);
    return f;
}

} // namespace palvik
