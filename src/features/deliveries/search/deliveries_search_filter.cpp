// The deliveries filter and the search it becomes.
#include "features/deliveries/search/deliveries_search_filter.h"

#include "api/device_context.h"

namespace palvik {

DeliveriesSearchFilter DeliveriesSearchFilter::initial(const QList<DeliveryProviderWithMethod> &providersWithMethod) {
    QList<QString> providers;
    QList<QList<QString>> methods;
    for (const DeliveryProviderWithMethod &entry : providersWithMethod) {
        qsizetype at = providers.indexOf(entry.provider.deliveryProviderUid);
        if (at < 0) {
            providers << entry.provider.deliveryProviderUid;
            methods << QList<QString>{};
            at = providers.size() - 1;
        }
        if (!methods[at].contains(entry.method.deliveryProviderMethodUid)) methods[at] << entry.method.deliveryProviderMethodUid;
    }
    QList<ListFilterValue<QString>> children;
    for (qsizetype i = 0; i < providers.size(); ++i) children << ListFilterValue<QString>(methods[i], true, providers[i]);
    QString ownStore;
    try {
        ownStore = requireDeviceContext().storeUid();
    } catch (...) {
        // Without device information no store is chosen.
    }
    DeliveriesSearchFilter f;
    f.deliveryDateRange = NullableFilterValue<DateRange>({}, true);
    f.deliveryStates = ListFilterValue<DeliveryStateENUM>({DeliveryStateENUM::notDelivered, DeliveryStateENUM::new_}, true);
    f.storeUids = ListFilterValue<QString>(ownStore.isEmpty() ? QList<QString>{} : QList<QString>{ownStore}, true);
    f.deliveryProviderUids = ListFilterValue<QString>(providers, true, std::nullopt, children);
    f.orderOrderStates =
        ListFilterValue<OrderOrderStateENUM>({OrderOrderStateENUM::complete, OrderOrderStateENUM::parked}, true);
    f.onlyPaidOrders = BoolFilterValue(false, false);
    return f;
}

DeliveriesSearchFilter DeliveriesSearchFilter::copyWith(const Change &c) const {
    DeliveriesSearchFilter f = *this;
    if (c.deliveryDateRange) f.deliveryDateRange = deliveryDateRange.copyWith(*c.deliveryDateRange);
    if (c.deliveryStates) f.deliveryStates = deliveryStates.copyWith(*c.deliveryStates);
    if (c.storeUids) f.storeUids = storeUids.copyWith(*c.storeUids);
    if (c.deliveryProviderUids) f.deliveryProviderUids = f.deliveryProviderUids.copyWith(*c.deliveryProviderUids);
    if (c.deliveryProviderMethodUids) {
        QList<ListFilterValue<QString>> children = f.deliveryProviderUids.children().value_or(QList<ListFilterValue<QString>>{});
        for (ListFilterValue<QString> &child : children)
            if (child.key() == c.deliveryProviderMethodUids->first) child = child.copyWith(c.deliveryProviderMethodUids->second);
        f.deliveryProviderUids = f.deliveryProviderUids.copyWith(std::nullopt, children);
    }
    if (c.orderOrderStates) f.orderOrderStates = orderOrderStates.copyWith(*c.orderOrderStates);
    if (c.onlyPaidOrders) f.onlyPaidOrders = onlyPaidOrders.copyWith(*c.onlyPaidOrders);
    return f;
}

QList<const FilterValueBase *> DeliveriesSearchFilter::filterValues() const {
    return {&deliveryDateRange, &deliveryStates, &storeUids, &deliveryProviderUids, &orderOrderStates, &onlyPaidOrders};
}

OrderDeliverySearchRequest DeliveriesSearchFilter::toDeliverySearchRequest(const std::optional<QString> &query) const {
    OrderDeliverySearchRequest r;
    if (const std::optional<DateRange> &range = deliveryDateRange.get()) {
        r.fromDateTime = range->start;
        r.toDateTime = range->end;
    }
    r.deliveryStates = deliveryStates.value();
    r.storeUids = storeUids.value();
    r.query = query;
    for (const QString &uid : deliveryProviderUids.value()) {
        const std::optional<ListFilterValue<QString>> child = deliveryProviderUids.getChildValue(uid);
        r.deliveryProviders << DeliveryProviderSearchRequest{uid, child ? child->value() : QList<QString>{}};
    }
    if (onlyPaidOrders.value()) r.orderSettleStates = QList<OrderSettleStateENUM>{OrderSettleStateENUM::complete};
    r.orderOrderStates = orderOrderStates.value();
    return r;
}

} // namespace palvik
