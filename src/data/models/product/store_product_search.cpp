// Writing the store product search.
#include "data/models/product/store_product_search.h"

#include "api/gen/store_product_search_schema.h"

namespace palvik {

api::StoreProductSearchSchema StoreProductSearch::toTeskalCore() const {
    api::StoreProductSearchSchema schema;
    schema.query = query;
    schema.productGroupScopes = toApi(productGroupScopes);
    schema.onlyInStock = onlyInStock;
    schema.productUids = productUids;
    schema.supplierUid = supplierUid;
    schema.exactMatch = exactMatch;
    schema.hasSoaAmounts = hasSoaAmounts;
    schema.hideVariants = hideVariants;
    schema.hideNotAllowPurchase = hideNotAllowPurchase;
    schema.productGroupUids = productGroupUids;
    schema.brandUids = brandUids;
    schema.warehouseUids = warehouseUids;
    schema.productTypes = toApi(productTypes);
    schema.includeDiscontinued = includeDiscontinued;
    schema.visibility = toApi(visibility);
    return schema;
}

} // namespace palvik
