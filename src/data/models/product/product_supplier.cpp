// Reading a product's supplier; its product uid, SKU, price and currency are not kept.
#include "data/models/product/product_supplier.h"

#include "api/gen/product_supplier_response_schema.h"

namespace palvik {

ProductSupplier ProductSupplier::fromTeskalCore(const api::ProductSupplierResponseSchema &schema) {
    return {schema.name, schema.supplierUid};
}

} // namespace palvik
