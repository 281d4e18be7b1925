// NotificationInfinitePaginationSearchCubit: the page-by-page notification search, newest first,
// with the filter's four changes.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/notification/notification.h"
#include "features/notifications/notification_search/notification_search_filter.h"

namespace palvik {

class NotificationRepository;

class NotificationInfinitePaginationSearchCubit final
    : public InfinitePaginationSearchCubit<Notification, NotificationListResponse, NotificationSearchFilter> {
public:
    static inline const QString sortField = QStringLiteral("createdAt");

    NotificationInfinitePaginationSearchCubit(NotificationSearchFilter filter, NotificationRepository &repository,
                                              QString initialSearchText = {}, QObject *parent = nullptr);

    QCoro::Task<NotificationListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                     RequestOptions options) override;

    // The same type again clears it.
    void onMessageTypeFilterChanged(MessageTypeENUM type);
    void onCreatedAtFilterChanged(std::optional<DateRange> range);
    void onCustomerFilterChanged(std::optional<Customer> customer);
    void onStoreFilterChanged(std::optional<QString> storeUid);

private:
    NotificationRepository &repository_;
};

} // namespace palvik
