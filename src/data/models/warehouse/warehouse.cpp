// Reading warehouses, their references and the user's access to them.
#include "data/models/warehouse/warehouse.h"

#include "api/device_context.h"
#include "api/gen/my_warehouse_access_list_response.h"
#include "api/gen/my_warehouse_access_response_schema.h"
#include "api/gen/warehouse_list_response.h"
#include "api/gen/warehouse_name_response_schema.h"
#include "api/gen/warehouse_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

Warehouse Warehouse::fromTeskalCore(const api::WarehouseResponseSchema &s) {
    return {s.createdAt, s.externalId, s.lastModifiedAt, s.name, s.warehouseUid};
}

WarehouseRef WarehouseRef::fromTeskalCore(const api::WarehouseNameResponseSchema &s) {
    return {s.warehouseUid, s.name};
}

WarehouseAccess WarehouseAccess::fromTeskalCore(const api::MyWarehouseAccessResponseSchema &s) {
    return {fromApi(s.role), s.storeUid, s.storeName, s.warehouseUid, s.warehouseName, s.warehouseAccessUid};
}

bool WarehouseAccess::isLocalWarehouse() const { return storeUid == requireDeviceContext().storeUid(); }

WarehouseListResponse WarehouseListResponse::fromTeskalCore(const api::WarehouseListResponse &schema) {
    return {{fromTeskalCoreList<Warehouse>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

WarehouseAccessListResponse
WarehouseAccessListResponse::fromTeskalCore(const api::MyWarehouseAccessListResponse &schema) {
    return {{fromTeskalCoreList<WarehouseAccess>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
