// The warehouse calls.
#include "data/repository/warehouse_repository.h"

#include "api/core_api.h"
#include "api/paged_reader.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<WarehouseListResponse> WarehouseRepository::listWarehouses(QString storeUid, QString tenantUid,
                                                                       std::optional<qint64> pageNumber,
                                                                       std::optional<qint64> pageSize) {
    return guardedModel<WarehouseListResponse>(
        api_.listWarehouses(tenantUid, storeUid, pageNumber, pageSize));
}

QCoro::Task<Warehouse> WarehouseRepository::getWarehouse(QString storeUid, QString tenantUid,
                                                         QString warehouseUid) {
    return guardedModel<Warehouse>(api_.getWarehouse(tenantUid, storeUid, warehouseUid));
}

QCoro::Task<WarehouseAccessListResponse>
WarehouseRepository::listWarehouseAccess(QString storeUid, QString tenantUid,
                                         std::optional<WarehouseAccessRoleENUM> role,
                                         std::optional<qint64> pageNumber, std::optional<qint64> pageSize) {
    return guardedModel<WarehouseAccessListResponse>(
        api_.listWarehouseAccess(tenantUid, storeUid, toApi(role), pageNumber, pageSize));
}

QCoro::Task<QList<WarehouseAccess>> WarehouseRepository::listAllWarehouseAccess(QString storeUid,
                                                                                QString tenantUid) {
    return listAllWarehouseAccessForRole(storeUid, tenantUid, WarehouseAccessRoleENUM::deliver);
}

QCoro::Task<QList<WarehouseAccess>>
WarehouseRepository::listAllWarehouseAccessForRole(QString storeUid, QString tenantUid,
                                                   WarehouseAccessRoleENUM role) {
    auto page = [this, storeUid, tenantUid,
                 role](qint64 pageNumber) -> QCoro::Task<FetchedPage<WarehouseAccess>> {
        const WarehouseAccessListResponse answer =
            co_await listWarehouseAccess(storeUid, tenantUid, role, pageNumber, 100);
        co_return {answer.items, answer.paging.totalCount};
    };
    co_return co_await readAllPages<WarehouseAccess>(page, kMaxWarehouseAccessPages,
                                                     QStringLiteral("warehouse access"));
}

QCoro::Task<> WarehouseRepository::checkAvailableSerialnumber(AvailabilityTypeENUM availabilityType,
                                                              QString productUid, QString serialNumber,
                                                              QString storeUid, QString tenantUid,
                                                              QString warehouseUid) {
    const api::AvailabilityTypeENUM type = availabilityType == AvailabilityTypeENUM::deliver
                                               ? api::AvailabilityTypeENUM::deliver
                                               : api::AvailabilityTypeENUM::receive;
    return guardedCall(
        api_.checkAvailableSerial(tenantUid, storeUid, warehouseUid, productUid, serialNumber, type));
}

QCoro::Task<StockDetailListResponse> WarehouseRepository::listSerialNumbersForProductInWarehouse(
    qint64 pageNumber, QString productUid, QString storeUid, QString tenantUid, QString warehouseUid) {
    return guardedModel<StockDetailListResponse>(api_.listSerialNumbersForProductInWarehouse(
        tenantUid, storeUid, warehouseUid, productUid, pageNumber, api::SortDirectionENUM::asc));
}

QCoro::Task<QList<StockDetail>>
WarehouseRepository::listAllSerialNumbersForProductInWarehouse(QString productUid, QString storeUid,
                                                               QString tenantUid, QString warehouseUid) {
    auto page = [=, this](qint64 pageNumber) -> QCoro::Task<FetchedPage<StockDetail>> {
        const StockDetailListResponse answer = co_await listSerialNumbersForProductInWarehouse(
            pageNumber, productUid, storeUid, tenantUid, warehouseUid);
        co_return {answer.items, answer.paging.totalCount};
    };
    co_return co_await readAllPages<StockDetail>(page, kMaxSerialNumberPages,
                                                 QStringLiteral("serial numbers"));
}

} // namespace palvik
