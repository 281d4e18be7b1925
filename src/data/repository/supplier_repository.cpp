// The supplier calls.
#include "data/repository/supplier_repository.h"

#include "api/core_api.h"
#include "api/gen/supplier_create_request_schema.h"
#include "api/gen/supplier_list_response.h"
#include "api/gen/supplier_product_list_response.h"
#include "api/gen/supplier_product_response_schema.h"
#include "api/gen/supplier_product_update_request_schema.h"
#include "api/gen/supplier_response_schema.h"
#include "api/gen/supplier_update_request_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<SupplierListResponse>
SupplierRepository::listSuppliers(QString tenantUid, std::optional<qint64> pageNumber,
                                  std::optional<qint64> pageSize, std::optional<QString> sortBy,
                                  std::optional<QString> supplierNameQuery) {
    if (supplierNameQuery && supplierNameQuery->isEmpty()) supplierNameQuery.reset();
    return guardedModel<SupplierListResponse>(
        api_.listSuppliers(tenantUid, supplierNameQuery, pageNumber, pageSize, sortBy));
}

QCoro::Task<Supplier> SupplierRepository::getSupplier(QString supplierUid, QString tenantUid) {
    return guardedModel<Supplier>(api_.getSupplier(tenantUid, supplierUid));
}

QCoro::Task<Supplier> SupplierRepository::createSupplier(SupplierCreate create, QString tenantUid) {
    return guardedModel<Supplier>(api_.createSupplier(tenantUid, create.toTeskalCore()));
}

QCoro::Task<Supplier> SupplierRepository::updateSupplier(QString supplierUid, SupplierUpdate update,
                                                         QString tenantUid) {
    return guardedModel<Supplier>(api_.updateSupplier(tenantUid, supplierUid, update.toTeskalCore()));
}

QCoro::Task<> SupplierRepository::deleteSupplier(QString supplierUid, QString tenantUid) {
    return guardedCall(api_.deleteSupplier(tenantUid, supplierUid));
}

QCoro::Task<SupplierProductListResponse>
SupplierRepository::listSupplierProductsForProduct(QString productUid, QString tenantUid) {
    return guardedModel<SupplierProductListResponse>(
        api_.listSupplierProductsForProduct(tenantUid, productUid));
}

QCoro::Task<SupplierProduct> SupplierRepository::updateSupplierProduct(QString productUid,
                                                                       SupplierProductUpdate update,
                                                                       QString supplierUid,
                                                                       QString tenantUid) {
    return guardedModel<SupplierProduct>(
        api_.updateSupplierProduct(tenantUid, supplierUid, productUid, update.toTeskalCore()));
}

} // namespace palvik
