// Reading the tenant's delivery providers and methods.
#include "data/models/delivery/delivery_provider.h"

#include "api/gen/delivery_provider_list_response.h"
#include "api/gen/delivery_provider_method_list_response.h"
#include "api/gen/delivery_provider_method_mapping_response_schema.h"
#include "api/gen/delivery_provider_method_response_schema.h"
#include "api/gen/delivery_provider_method_warehouse_schema.h"
#include "api/gen/delivery_provider_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

#include <algorithm>

namespace palvik {

DeliveryProvider DeliveryProvider::fromTeskalCore(const api::DeliveryProviderResponseSchema &schema) {
    return {schema.name, schema.externalId, schema.deliveryProviderUid};
}

DeliveryProviderMethodMapping
DeliveryProviderMethodMapping::fromTeskalCore(const api::DeliveryProviderMethodMappingResponseSchema &schema) {
    return {schema.deliveryProviderMethodMappingUid, fromApi(schema.systemCode), schema.externalId};
}

DeliveryProviderMethodWarehouse
DeliveryProviderMethodWarehouse::fromTeskalCore(const api::DeliveryProviderMethodWarehouseSchema &schema) {
    return {schema.storeUid, schema.storeName, schema.warehouseUid, schema.warehouseName};
}

DeliveryProviderMethod DeliveryProviderMethod::fromTeskalCore(const api::DeliveryProviderMethodResponseSchema &schema) {
    return {schema.name,
            schema.externalId,
            schema.deliveryProviderMethodUid,
            schema.freightProductUid,
            fromTeskalCoreList<DeliveryProviderMethodMapping>(schema.externalSystemMappings),
            schema.dynamicOptions,
            schema.allowMultipleWarehouses,
            fromTeskalCoreList<DeliveryProviderMethodWarehouse>(schema.warehouses)};
}

bool DeliveryProviderMethod::isProfrakt() const {
    return std::any_of(externalSystemMappings.begin(), externalSystemMappings.end(),
                       [](const DeliveryProviderMethodMapping &m) { return m.systemCode == ExternalSystemCodeENUM::profrakt; });
}

DeliveryProviderListResponse DeliveryProviderListResponse::fromTeskalCore(const api::DeliveryProviderListResponse &schema) {
    return {{fromTeskalCoreList<DeliveryProvider>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

DeliveryProviderMethodListResponse
DeliveryProviderMethodListResponse::fromTeskalCore(const api::DeliveryProviderMethodListResponse &schema) {
    return {{fromTeskalCoreList<DeliveryProviderMethod>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
