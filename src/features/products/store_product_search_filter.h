// StoreProductSearchFilter: the criteria of the store product search, each with whether the user
// sees it, its presets (the sale, the service screens, variants, the products page, purchase and
// return-to-supplier orders) and the request it becomes.
#pragma once

#include "core/ui/list/filter_value.h"
#include "data/models/enums/products_enums.h"
#include "data/models/product/store_product_search.h"
#include "data/models/product_group/product_group.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

// What copyWith changes; an absent member keeps that value.
struct StoreProductSearchFilterChanges {
    std::optional<QList<QString>> brandUids;
    std::optional<bool> exactMatch;
    std::optional<bool> hasSoaAmounts;
    std::optional<bool> hideVariants;
    std::optional<bool> onlyInStockAllWarehouses;
    std::optional<QList<ProductGroupScopeENUM>> productGroupScopes;
    std::optional<QList<ProductGroup>> productGroups;
    // A holder of nothing clears the supplier.
    std::optional<Wrapped<QString>> supplierUid;
    std::optional<QList<QString>> warehouseUids;
};

struct StoreProductSearchFilter : BaseFilter {
    // None: the device's store. It only chooses the store in the request's path.
    NullableFilterValue<QString> storeUid;
    ListFilterValue<ProductGroupScopeENUM> productGroupScopes;
    BoolFilterValue onlyInStock;
    ListFilterValue<QString> productUids;
    NullableFilterValue<QString> supplierUid;
    BoolFilterValue exactMatch;
    BoolFilterValue hideVariants;
    BoolFilterValue hideNotAllowPurchase;
    BoolFilterValue hasSoaAmounts;
    // Whole groups; the request names their uids.
    ListFilterValue<ProductGroup> productGroups;
    ListFilterValue<QString> brandUids;
    ListFilterValue<QString> warehouseUids;
    // In stock in any warehouse; excludes a warehouse choice.
    BoolFilterValue onlyInStockAllWarehouses;
    ListFilterValue<ProductTypeENUM> productTypes;

    QList<const FilterValueBase *> filterValues() const override;
    bool operator==(const StoreProductSearchFilter &o) const { return equals(o); }

    // Contents change, show flags stay; store, stock flag, product uids, the purchase flag and
    // the product types never change here.
    StoreProductSearchFilter copyWith(const StoreProductSearchFilterChanges &changes) const;
    // Only these products of this store, variants included; all three fixed.
    StoreProductSearchFilter copyWithFull(QList<QString> productUids, std::optional<QString> storeUid) const;

    StoreProductSearch toStoreProductSearch(const QString &query) const;

    // The presets that read the device's store do so on every call.
    static StoreProductSearchFilter sale();
    static StoreProductSearchFilter service(QString storeUid);
    // With a base filter: that filter narrowed to the variants; without: the variants alone.
    static StoreProductSearchFilter variants(const StoreProductSearchFilter *baseFilter, QList<QString> productUids,
                                             QString storeUid);
    static StoreProductSearchFilter productsPage();
    static StoreProductSearchFilter purchase(QString storeUid, QString supplierUid);
    static StoreProductSearchFilter rma(QString storeUid, std::optional<QList<QString>> productUids = std::nullopt);
};

} // namespace palvik
