// The notification list's search state holder.
#include "features/notifications/notification_search/notification_infinite_pagination_search_cubit.h"

#include "api/device_context.h"
#include "data/repository/notification_repository.h"

namespace palvik {

NotificationInfinitePaginationSearchCubit::NotificationInfinitePaginationSearchCubit(
    NotificationSearchFilter filter, NotificationRepository &repository, QString initialSearchText, QObject *parent)
    : InfinitePaginationSearchCubit([](const Notification &n) { return n.notificationUid; }, std::move(filter),
                                    [](const Notification &a, const Notification &b) { return a == b; }, {std::move(initialSearchText), sortField, std::nullopt}, parent),
      repository_(repository) {}

QCoro::Task<NotificationListResponse>
NotificationInfinitePaginationSearchCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                      RequestOptions options) {
    const State &s = state();
    const DeviceContext &device = requireDeviceContext();
    const NotificationSearchSchema search =
        s.filter.toSearchSchema(device.organizationUid(), query.value_or(s.searchText));
    return repository_.searchNotifications(search, pageNumber, s.sortBy.value_or(sortField), device.tenantUid(),
                                           options);
}

void NotificationInfinitePaginationSearchCubit::onMessageTypeFilterChanged(MessageTypeENUM type) {
    const std::optional<MessageTypeENUM> next =
        state().filter.messageType.get() == type ? std::nullopt : std::optional<MessageTypeENUM>(type);
    onFilterChanged(state().filter.copyWith(std::nullopt, std::nullopt, Wrapped<MessageTypeENUM>{next}));
}

void NotificationInfinitePaginationSearchCubit::onCreatedAtFilterChanged(std::optional<DateRange> range) {
    onFilterChanged(state().filter.copyWith(Wrapped<DateRange>{std::move(range)}));
}

void NotificationInfinitePaginationSearchCubit::onCustomerFilterChanged(std::optional<Customer> customer) {
    onFilterChanged(state().filter.copyWith(std::nullopt, Wrapped<Customer>{std::move(customer)}));
}

void NotificationInfinitePaginationSearchCubit::onStoreFilterChanged(std::optional<QString> storeUid) {
    onFilterChanged(
        state().filter.copyWith(std::nullopt, std::nullopt, std::nullopt, Wrapped<QString>{std::move(storeUid)}));
}

} // namespace palvik
