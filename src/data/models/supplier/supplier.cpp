// Suppliers and supplier products read from the backend, and their requests.
#include "data/models/supplier/supplier.h"

#include "api/gen/supplier_create_request_schema.h"
#include "api/gen/supplier_list_response.h"
#include "api/gen/supplier_name_response_schema.h"
#include "api/gen/supplier_product_list_response.h"
#include "api/gen/supplier_product_response_schema.h"
#include "api/gen/supplier_product_update_request_schema.h"
#include "api/gen/supplier_response_schema.h"
#include "api/gen/supplier_update_request_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

namespace {

template <typename Schema> Schema writeSupplier(const SupplierFields &r) {
    Schema schema;
    schema.address = r.address;
    schema.city = r.city;
    schema.countryCode = r.countryCode;
    schema.email = r.email;
    schema.externalId = r.externalId;
    schema.name = r.name;
    schema.phone = r.phone;
    schema.postalCode = r.postalCode;
    schema.vatNumber = r.vatNumber;
    schema.fixedDiscountRate = r.fixedDiscountRate;
    schema.currency = r.currency;
    schema.freightPercentage = r.freightPercentage;
    return schema;
}

} // namespace

Supplier Supplier::fromTeskalCore(const api::SupplierResponseSchema &schema) {
    return {schema.address,
            schema.city,
            schema.contactEmail,
            schema.contactName,
            schema.countryCode,
            schema.createdAt,
            schema.email,
            schema.externalId,
            schema.lastModifiedAt,
            schema.name,
            schema.phone,
            schema.postalCode,
            schema.supplierUid,
            schema.vatNumber,
            schema.fixedDiscountRate,
            schema.currency,
            schema.freightPercentage,
            schema.representedStoreUid};
}

SupplierRef SupplierRef::fromTeskalCore(const api::SupplierNameResponseSchema &schema) {
    return {schema.supplierUid, schema.name};
}

SupplierProduct SupplierProduct::fromTeskalCore(const api::SupplierProductResponseSchema &schema) {
    return {schema.createdAt,     schema.lastModifiedAt,     schema.productUid, schema.supplierUid,
            schema.purchasePrice, schema.supplierProductUid, schema.supplierSku};
}

SupplierListResponse SupplierListResponse::fromTeskalCore(const api::SupplierListResponse &schema) {
    return {{fromTeskalCoreList<Supplier>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

SupplierProductListResponse
SupplierProductListResponse::fromTeskalCore(const api::SupplierProductListResponse &schema) {
    return {{fromTeskalCoreList<SupplierProduct>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::SupplierCreateRequestSchema SupplierCreate::toTeskalCore() const {
    return writeSupplier<api::SupplierCreateRequestSchema>(*this);
}

api::SupplierUpdateRequestSchema SupplierUpdate::toTeskalCore() const {
    return writeSupplier<api::SupplierUpdateRequestSchema>(*this);
}

api::SupplierProductUpdateRequestSchema SupplierProductUpdate::toTeskalCore() const {
    api::SupplierProductUpdateRequestSchema schema;
    schema.purchasePrice = purchasePrice;
    schema.supplierSku = supplierSku;
    return schema;
}

} // namespace palvik
