// The store and warehouse page reads.
#include "features/stores/store_pagination_cubit.h"

#include "api/device_context.h"
#include "data/repository/store_repository.h"
#include "data/repository/warehouse_repository.h"

namespace palvik {

StorePaginationCubit::StorePaginationCubit(StoreRepository &repository, QObject *parent)
    : PaginationSearchCubit(NoFilter{}, parent), user_(UserManager::instance().user()), repository_(repository) {}

QCoro::Task<StoreListResponse> StorePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString>) {
    const DeviceContext *device = DeviceContext::current();
    const QString tenantUid = user_.tenantUid;
    const std::optional<QString> organizationUid = device ? std::optional<QString>(device->organizationUid()) : std::nullopt;
    const qint64 pageSize = state().pageSize;
    co_return co_await repository_.listStores(tenantUid, pageNumber, pageSize, std::nullopt, organizationUid);
}

WarehousePaginationCubit::WarehousePaginationCubit(QString storeUid, WarehouseRepository &repository, QObject *parent)
    : PaginationSearchCubit(NoFilter{}, parent), storeUid_(std::move(storeUid)), user_(UserManager::instance().user()),
      repository_(repository) {}

QCoro::Task<WarehouseListResponse> WarehousePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString>) {
    const QString tenantUid = user_.tenantUid;
    const QString storeUid = storeUid_;
    const qint64 pageSize = state().pageSize;
    co_return co_await repository_.listWarehouses(storeUid, tenantUid, pageNumber, pageSize);
}

} // namespace palvik
