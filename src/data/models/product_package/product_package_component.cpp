// Reading package components.
#include "data/models/product_package/product_package_component.h"

#include "api/gen/product_package_component_product_schema.h"
#include "api/gen/product_package_component_schema.h"

namespace palvik {

ProductPackageComponentProduct
ProductPackageComponentProduct::fromTeskalCore(const api::ProductPackageComponentProductSchema &s) {
    return {s.productUid, s.name, s.sku, s.brand, s.description};
}

ProductPackageComponent ProductPackageComponent::fromTeskalCore(const api::ProductPackageComponentSchema &s) {
    return {s.productPackageComponentUid,
            ProductPackageComponentProduct::fromTeskalCore(s.product),
            s.position,
            s.quantity,
            s.specialPrice,
            s.required,
            s.availableStock,
            s.createdBy,
            s.createdAt,
            s.lastModifiedBy,
            s.lastModifiedAt};
}

} // namespace palvik
