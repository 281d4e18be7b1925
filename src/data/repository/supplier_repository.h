// SupplierRepository: the tenant's suppliers and the supplier offers of a product.
#pragma once

#include "data/models/supplier/supplier.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class SupplierRepository {
public:
    explicit SupplierRepository(CoreApi &api) : api_(api) {}

    // An empty name query lists every supplier of the page.
    QCoro::Task<SupplierListResponse> listSuppliers(QString tenantUid, std::optional<qint64> pageNumber = {},
                                                    std::optional<qint64> pageSize = {},
                                                    std::optional<QString> sortBy = {},
                                                    std::optional<QString> supplierNameQuery = {});
    QCoro::Task<Supplier> getSupplier(QString supplierUid, QString tenantUid);
    QCoro::Task<Supplier> createSupplier(SupplierCreate create, QString tenantUid);
    QCoro::Task<Supplier> updateSupplier(QString supplierUid, SupplierUpdate update, QString tenantUid);
    QCoro::Task<> deleteSupplier(QString supplierUid, QString tenantUid);
    // As many offers as the backend gives in one answer.
    QCoro::Task<SupplierProductListResponse> listSupplierProductsForProduct(QString productUid,
                                                                            QString tenantUid);
    QCoro::Task<SupplierProduct> updateSupplierProduct(QString productUid, SupplierProductUpdate update,
                                                       QString supplierUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
