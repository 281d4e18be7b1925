// StoreProductSearch: the request of a store's product search; every member is optional and
// only those set go into the body.
#pragma once

#include "data/models/enums/products_enums.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct StoreProductSearchSchema;
}

struct StoreProductSearch {
    std::optional<QString> query;
    std::optional<QList<ProductGroupScopeENUM>> productGroupScopes;
    std::optional<bool> onlyInStock;
    std::optional<QList<QString>> productUids;
    std::optional<QString> supplierUid;
    std::optional<bool> exactMatch;
    std::optional<bool> hasSoaAmounts;
    std::optional<bool> hideVariants;
    std::optional<bool> hideNotAllowPurchase;
    std::optional<QList<QString>> productGroupUids;
    std::optional<QList<QString>> brandUids;
    std::optional<QList<QString>> warehouseUids;
    std::optional<QList<ProductTypeENUM>> productTypes;
    std::optional<bool> includeDiscontinued;
    std::optional<QList<ProductVisibilityENUM>> visibility;

    // The body; the schema's product name and barcode keys are never set.
    api::StoreProductSearchSchema toTeskalCore() const;
};

} // namespace palvik
