// The store calls.
#include "data/repository/store_repository.h"

#include "api/core_api.h"
#include "api/paged_reader.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<Store> StoreRepository::getStoreDetails(QString storeUid, QString tenantUid) {
    return guardedModel<Store>(api_.getStore(tenantUid, storeUid));
}

QCoro::Task<StoreListResponse> StoreRepository::listStores(QString tenantUid,
                                                           std::optional<qint64> pageNumber,
                                                           std::optional<qint64> pageSize,
                                                           std::optional<QString> sortBy,
                                                           std::optional<QString> storeOrganizationUid) {
    return guardedModel<StoreListResponse>(
        api_.listStores(tenantUid, storeOrganizationUid, pageNumber, pageSize, sortBy));
}

QCoro::Task<QList<Store>> StoreRepository::listAllStores(QString tenantUid, std::optional<QString> sortBy,
                                                        std::optional<QString> storeOrganizationUid) {
    auto page = [this, tenantUid, sortBy, storeOrganizationUid](qint64 pageNumber) -> QCoro::Task<FetchedPage<Store>> {
        const StoreListResponse answer =
            co_await listStores(tenantUid, pageNumber, kListAllPageSize, sortBy, storeOrganizationUid);
        co_return FetchedPage<Store>{answer.items, answer.paging.totalCount};
    };
    co_return co_await readAllPages<Store>(page, kMaxListAllPages, QStringLiteral("stores"));
}

QCoro::Task<StoreAddressListResponse> StoreRepository::listStoreAddresses(QString storeUid,
                                                                          QString tenantUid) {
    return guardedModel<StoreAddressListResponse>(api_.listStoreAddresses(tenantUid, storeUid));
}

} // namespace palvik
