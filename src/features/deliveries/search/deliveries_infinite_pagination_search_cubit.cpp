// The deliveries list's search state holder.
#include "features/deliveries/search/deliveries_infinite_pagination_search_cubit.h"

#include "api/device_context.h"
#include "data/repository/delivery_repository.h"

namespace palvik {

namespace {

const QString sortField = QStringLiteral("deliveryDate");

template <typename T> QList<T> toggled(QList<T> list, const T &value) {
    if (list.contains(value)) list.removeAll(value);
    else list.append(value);
    return list;
}

} // namespace

DeliveriesInfinitePaginationSearchCubit::DeliveriesInfinitePaginationSearchCubit(
    QList<DeliveryProviderWithMethod> providersWithMethod, DeliveryRepository &deliveryRepository, QObject *parent)
    : InfinitePaginationSearchCubit(
          [](const OrderDeliverySearchResponse &row) { return row.deliveryUid; },
          DeliveriesSearchFilter::initial(providersWithMethod),
          [](const OrderDeliverySearchResponse &a, const OrderDeliverySearchResponse &b) { return a == b; },
          {QString(), sortField, std::nullopt}, parent),
      providersWithMethod_(std::move(providersWithMethod)), repository_(deliveryRepository) {}

QCoro::Task<OrderDeliverySearchListResponse>
DeliveriesInfinitePaginationSearchCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                    RequestOptions options) {
    const State &s = state();
    const OrderDeliverySearchRequest request = s.filter.toDeliverySearchRequest(query.value_or(s.searchText));
    return repository_.search(request, pageNumber, s.sortBy.value_or(sortField), requireDeviceContext().tenantUid(),
                              options);
}

void DeliveriesInfinitePaginationSearchCubit::onDeliveryDateRangeChanged(std::optional<DateRange> range) {
    change({.deliveryDateRange = Wrapped<DateRange>{std::move(range)}});
}

void DeliveriesInfinitePaginationSearchCubit::onDeliveryStateFilterToggled(DeliveryStateENUM v) {
    change({.deliveryStates = toggled(state().filter.deliveryStates.value(), v)});
}

void DeliveriesInfinitePaginationSearchCubit::onOrderOrderStateFilterToggled(OrderOrderStateENUM v) {
    change({.orderOrderStates = toggled(state().filter.orderOrderStates.value(), v)});
}

void DeliveriesInfinitePaginationSearchCubit::onStoreFilterToggled(const QString &storeUid) {
    onStoreFilterChanged(toggled(state().filter.storeUids.value(), storeUid));
}

void DeliveriesInfinitePaginationSearchCubit::onStoreFilterChanged(QList<QString> storeUids) {
    change({.storeUids = std::move(storeUids)});
}

void DeliveriesInfinitePaginationSearchCubit::onOnlyPaidOrdersFilterToggled() {
    change({.onlyPaidOrders = !state().filter.onlyPaidOrders.value()});
}

void DeliveriesInfinitePaginationSearchCubit::onDeliveryProviderFilterToggled(const QString &providerUid) {
    change({.deliveryProviderUids = toggled(state().filter.deliveryProviderUids.value(), providerUid)});
}

void DeliveriesInfinitePaginationSearchCubit::onDeliveryProviderMethodFilterToggled(const QString &methodUid) {
    QString providerUid;
    for (const DeliveryProviderWithMethod &entry : providersWithMethod_)
        if (entry.method.deliveryProviderMethodUid == methodUid) {
            providerUid = entry.provider.deliveryProviderUid;
            break;
        }
    // Only methods of the loaded list are offered.
    if (providerUid.isEmpty()) return;
    const DeliveriesSearchFilter &f = state().filter;
    const std::optional<ListFilterValue<QString>> child = f.deliveryProviderUids.getChildValue(providerUid);
    QList<QString> methods = child ? child->value() : QList<QString>{};
    if (f.isDeliveryProviderMethodActive(methodUid)) methods.removeAll(methodUid);
    else methods.append(methodUid);
    change({.deliveryProviderMethodUids = std::make_pair(providerUid, methods)});
}

namespace DeliverySearchStateX {

QList<QString> mapSelectedItemsToDeliveryUids(const State &state) {
    QList<QString> out;
    for (const OrderDeliverySearchResponse &row : state.selectedItems) out << row.deliveryUid;
    return out;
}

QList<DeliveryDataUpdate> mapSelectedItemsToDeliveryDataUpdate(const State &state) {
    QList<DeliveryDataUpdate> out;
    for (const OrderDeliverySearchResponse &row : state.selectedItems)
        out << DeliveryDataUpdate{row.deliveryUid,
                                  row.order.storeUid,
                                  row.order.orderUid,
                                  row.deliveryProviderUid,
                                  row.deliveryProviderMethodUid,
                                  row.timeslot.deliveryProviderMethodTimeslotUid,
                                  std::nullopt};
    return out;
}

} // namespace DeliverySearchStateX

} // namespace palvik
