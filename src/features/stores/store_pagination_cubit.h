// StorePaginationCubit and WarehousePaginationCubit: page by page, the stores of the device's
// organization and the warehouses of one store, for the report pickers. Neither sends the
// search text: the pickers list everything, a page at a time.
#pragma once

#include "core/pagination_search_cubit.h"
#include "core/user_manager.h"
#include "data/models/store/store.h"
#include "data/models/warehouse/warehouse.h"

namespace palvik {

class StoreRepository;
class WarehouseRepository;

class StorePaginationCubit final : public PaginationSearchCubit<StoreListResponse> {
public:
    // The signed-in user is taken now.
    explicit StorePaginationCubit(StoreRepository &repository, QObject *parent = nullptr);

    QCoro::Task<StoreListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query) override;

private:
    TeskalUser user_;
    StoreRepository &repository_;
};

class WarehousePaginationCubit final : public PaginationSearchCubit<WarehouseListResponse> {
public:
    WarehousePaginationCubit(QString storeUid, WarehouseRepository &repository, QObject *parent = nullptr);

    QCoro::Task<WarehouseListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query) override;

private:
    QString storeUid_;
    TeskalUser user_;
    WarehouseRepository &repository_;
};

} // namespace palvik
