// The store calls.
#include "data/repository/store_repository.h"

#include "api/core_api.h"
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

QCoro::Task<StoreAddressListResponse> StoreRepository::listStoreAddresses(QString storeUid,
                                                                          QString tenantUid) {
    return guardedModel<StoreAddressListResponse>(api_.listStoreAddresses(tenantUid, storeUid));
}

} // namespace palvik
