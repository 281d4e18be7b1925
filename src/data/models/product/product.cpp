// Reading a catalogue product and the page of them, and the copy from a store product.
#include "data/models/product/product.h"

#include "api/gen/product_list_response.h"
#include "api/gen/product_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/product/product_fields_reader.h"
#include "data/models/product/store_product.h"

namespace palvik {

Product Product::fromTeskalCore(const api::ProductResponseSchema &schema) {
    Product product;
    product_fields::readFields(product, schema);
    return product;
}

Product Product::fromStoreProduct(const StoreProduct &storeProduct) {
    Product product;
    static_cast<ProductFields &>(product) = storeProduct;
    return product;
}

ProductListResponse ProductListResponse::fromTeskalCore(const api::ProductListResponse &schema) {
    return {{fromTeskalCoreList<Product>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
