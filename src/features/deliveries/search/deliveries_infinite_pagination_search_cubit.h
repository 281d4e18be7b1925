// DeliveriesInfinitePaginationSearchCubit: the deliveries list's page-by-page search by the
// filter, sorted by delivery day, with the filter's toggles; DeliverySearchStateX reads the
// selection as delivery uids and as deliveries to change.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "features/deliveries/search/deliveries_search_filter.h"
#include "features/deliveries/update_deliveries/delivery_data_update.h"

namespace palvik {

class DeliveryRepository;

class DeliveriesInfinitePaginationSearchCubit final
    : public InfinitePaginationSearchCubit<OrderDeliverySearchResponse, OrderDeliverySearchListResponse,
                                           DeliveriesSearchFilter> {
public:
    DeliveriesInfinitePaginationSearchCubit(QList<DeliveryProviderWithMethod> providersWithMethod,
                                            DeliveryRepository &deliveryRepository, QObject *parent = nullptr);

    QCoro::Task<OrderDeliverySearchListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                            RequestOptions options) override;

    const QList<DeliveryProviderWithMethod> &providersWithMethod() const { return providersWithMethod_; }

    // None clears the range.
    void onDeliveryDateRangeChanged(std::optional<DateRange> range);
    // Each takes the value out of its list when there, else appends it.
    void onDeliveryStateFilterToggled(DeliveryStateENUM state);
    void onOrderOrderStateFilterToggled(OrderOrderStateENUM state);
    void onStoreFilterToggled(const QString &storeUid);
    void onStoreFilterChanged(QList<QString> storeUids);
    void onOnlyPaidOrdersFilterToggled();
    // The provider's method choice stays as it was.
    void onDeliveryProviderFilterToggled(const QString &providerUid);
    void onDeliveryProviderMethodFilterToggled(const QString &methodUid);

private:
    void change(const DeliveriesSearchFilter::Change &change) { onFilterChanged(state().filter.copyWith(change)); }

    QList<DeliveryProviderWithMethod> providersWithMethod_;
    DeliveryRepository &repository_;
};

namespace DeliverySearchStateX {
using State = DeliveriesInfinitePaginationSearchCubit::State;
QList<QString> mapSelectedItemsToDeliveryUids(const State &state);
QList<DeliveryDataUpdate> mapSelectedItemsToDeliveryDataUpdate(const State &state);
} // namespace DeliverySearchStateX

} // namespace palvik
