// StoreRepository: the tenant's stores and a store's addresses.
#pragma once

#include "data/models/store/store.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class StoreRepository {
public:
    explicit StoreRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<Store> getStoreDetails(QString storeUid, QString tenantUid);
    // Each query value only when given.
    QCoro::Task<StoreListResponse> listStores(QString tenantUid,
                                              std::optional<qint64> pageNumber = std::nullopt,
                                              std::optional<qint64> pageSize = std::nullopt,
                                              std::optional<QString> sortBy = std::nullopt,
                                              std::optional<QString> storeOrganizationUid = std::nullopt);
    // Every page, from the first to the last, in the backend's order; a failing page fails it.
    QCoro::Task<QList<Store>> listAllStores(QString tenantUid, std::optional<QString> sortBy = std::nullopt,
                                            std::optional<QString> storeOrganizationUid = std::nullopt);
    QCoro::Task<StoreAddressListResponse> listStoreAddresses(QString storeUid, QString tenantUid);

    static constexpr qint64 kListAllPageSize = 100;
    // A wrong total could otherwise keep the read going for ever.
    static constexpr int kMaxListAllPages = 200;

private:
    CoreApi &api_;
};

} // namespace palvik
