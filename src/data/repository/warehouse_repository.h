// WarehouseRepository: the store's warehouses and the user's access to them, one warehouse, the
// serial number check against a warehouse and the serial-numbered units of a product.
#pragma once

#include "data/models/enums/products_enums.h"
#include "data/models/stock/stock.h"
#include "data/models/warehouse/warehouse.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class WarehouseRepository {
public:
    explicit WarehouseRepository(CoreApi &api) : api_(api) {}

    // The paging keys go out only when given.
    QCoro::Task<WarehouseListResponse> listWarehouses(QString storeUid, QString tenantUid,
                                                      std::optional<qint64> pageNumber = std::nullopt,
                                                      std::optional<qint64> pageSize = std::nullopt);
    QCoro::Task<Warehouse> getWarehouse(QString storeUid, QString tenantUid, QString warehouseUid);
    // No role, or unknown, sends no "warehouseRole": every role comes back.
    QCoro::Task<WarehouseAccessListResponse>
    listWarehouseAccess(QString storeUid, QString tenantUid, std::optional<WarehouseAccessRoleENUM> role,
                        std::optional<qint64> pageNumber = std::nullopt,
                        std::optional<qint64> pageSize = std::nullopt);
    // Every warehouse the user may deliver from (listAllWarehouseAccessForRole).
    QCoro::Task<QList<WarehouseAccess>> listAllWarehouseAccess(QString storeUid, QString tenantUid);
    // Pages of 100 from page 1, until a page is empty, the total is reached or after page
    // kMaxWarehouseAccessPages. A failing page fails the whole read.
    static constexpr int kMaxWarehouseAccessPages = 20;
    QCoro::Task<QList<WarehouseAccess>> listAllWarehouseAccessForRole(QString storeUid, QString tenantUid,
                                                                      WarehouseAccessRoleENUM role);
    // Success means the serial number may be used; a refusal is a TeskalCoreApiException with the
    // backend's code. The serial number goes as one path segment.
    QCoro::Task<> checkAvailableSerialnumber(AvailabilityTypeENUM availabilityType, QString productUid,
                                             QString serialNumber, QString storeUid, QString tenantUid,
                                             QString warehouseUid);
    // 100 a page, by serial number ascending.
    QCoro::Task<StockDetailListResponse>
    listSerialNumbersForProductInWarehouse(qint64 pageNumber, QString productUid, QString storeUid,
                                           QString tenantUid, QString warehouseUid);
    // Every page while the units collected are below the total and the last page held some; a
    // wrong total stops at kMaxSerialNumberPages. A failing page fails the whole read.
    static constexpr int kMaxSerialNumberPages = 1000;
    QCoro::Task<QList<StockDetail>> listAllSerialNumbersForProductInWarehouse(QString productUid,
                                                                              QString storeUid,
                                                                              QString tenantUid,
                                                                              QString warehouseUid);

private:
    CoreApi &api_;
};

} // namespace palvik
