// Reading a store product and the page of them, the copy from a catalogue product, and the
// group path as shown.
#include "data/models/product/store_product.h"

#include "api/gen/store_product_response_schema.h"
#include "api/gen/store_product_search_list_response.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/product/product.h"
#include "data/models/product/product_fields_reader.h"

#include <QStringList>

namespace palvik {

StoreProduct StoreProduct::fromTeskalCore(const api::StoreProductResponseSchema &schema) {
    StoreProduct product;
    product_fields::readFields(product, schema);
    product.storeProductDetails = StoreProductDetails::fromTeskalCore(schema.storeProductDetails);
    product.hasStoreDetails = true;
    return product;
}

StoreProduct StoreProduct::fromProduct(const Product &product) {
    StoreProduct out;
    static_cast<ProductFields &>(out) = product;
    out.purchasePrice = 0;
    out.storeProductDetails = StoreProductDetails::empty();
    out.hasStoreDetails = false;
    return out;
}

QString StoreProduct::productGroupPathDisplay() const {
    QStringList names;
    for (const ProductGroupPath &step : productGroupPath)
        names.append(step.name);
    return names.join(QStringLiteral(" / "));
}

StoreProductListResponse
StoreProductListResponse::fromTeskalCore(const api::StoreProductSearchListResponse &schema) {
    return {{fromTeskalCoreList<StoreProduct>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
