// StoreProductInfinitePaginationSearchCubit: the paged search of one store's products with its
// filter handlers (warehouses, suppliers, scopes, brands and product groups with their tree), the
// gross-profit switch of the rows and the tenant's product groups, read once at creation.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/brand/brand.h"
#include "data/models/product/store_product.h"
#include "features/product_groups/product_group_tree.h"
#include "features/products/store_product_search_filter.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

class ProductRepository;

struct StoreProductSearchCubitOptions {
    QString initialSearchText;
    // Default "name"; the backend is asked by name whatever it holds.
    std::optional<QString> sortBy;
};

class StoreProductInfinitePaginationSearchCubit final
    : public InfinitePaginationSearchCubit<StoreProduct, StoreProductListResponse, StoreProductSearchFilter> {
public:
    static constexpr qint64 pageSize = 30;

    StoreProductInfinitePaginationSearchCubit(StoreProductSearchFilter filter, ProductRepository &repository,
                                              StoreProductSearchCubitOptions options = {},
                                              QObject *parent = nullptr);

    QCoro::Task<StoreProductListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                     RequestOptions options) override;

    // Whether the rows show the gross profit; every row listens. Closed with this holder.
    Cubit<bool> &displayCostPrice() { return displayCostPrice_; }
    void onToggleDisplayCostPrice();

    // Empty until read (and for good when the read failed).
    const QList<ProductGroup> &allProductGroups() const { return groupTree_.groups(); }

    void onToggleHasSoaAmounts();
    void onToggleExactMatch();
    void onToggleHideVariants();
    void onToggleStockOnlyAllWarehouses();
    void onEnableStockOnlyAllWarehouses();
    void onToggleWarehouseFilter(const QString &warehouseUid);
    void onWarehouseFilterChanged(QList<QString> warehouseUids);
    void onSupplierFilterChanged(std::optional<QString> supplierUid);
    void onProductGroupScopeFilterToggled(ProductGroupScopeENUM scope);
    void onTapBrandFilterCheckbox(const Brand &brand);
    void onTapProductGroupFilterCheckbox(const ProductGroup &group);

private:
    QCoro::Task<> loadProductGroups();
    void changeFilter(const StoreProductSearchFilterChanges &changes);

    void internalBrandAdded(const Brand &brand);
    void internalBrandRemoved(const Brand &brand);

    ProductRepository &repository_;
    Cubit<bool> displayCostPrice_{false};
    ProductGroupTree groupTree_;
};

} // namespace palvik
