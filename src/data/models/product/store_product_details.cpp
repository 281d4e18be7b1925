// Reading a store's figures for a product.
#include "data/models/product/store_product_details.h"

#include "api/gen/store_product_details_schema.h"
#include "api/gen/store_product_soa_details_schema.h"
#include "api/gen/store_product_warehouse_stock_details_schema.h"

namespace palvik {

StoreProductWarehouseStockDetailsSchema StoreProductWarehouseStockDetailsSchema::fromTeskalCore(
    const api::StoreProductWarehouseStockDetailsSchema &s) {
    return {s.grossProfitAmount, s.grossProfitPercentage, s.costPrice,
            s.quantityReserved,  s.quantityStock,         s.storeUid,
            s.storeName,         s.warehouseUid,          s.warehouseName,
            s.locationLabel};
}

StoreProductSOADetailsSchema
StoreProductSOADetailsSchema::fromTeskalCore(const api::StoreProductSOADetailsSchema &s) {
    return {s.soaUid, s.soaName, s.amount, s.fromDateTime, s.toDateTime, s.soaAmountUid};
}

StoreProductDetails StoreProductDetails::fromTeskalCore(const api::StoreProductDetailsSchema &s) {
    return {s.grossProfitAmount,
            s.grossProfitPercentage,
            s.costPrice,
            s.price,
            s.quantityReserved,
            s.quantityStock,
            s.quantityOrdered,
            s.campaignPrice,
            s.campaignName,
            fromTeskalCoreList<StoreProductWarehouseStockDetailsSchema>(s.warehouseStockDetails),
            fromTeskalCoreList<StoreProductSOADetailsSchema>(s.soaAmounts)};
}

} // namespace palvik
