// ProductRepository: the backend's product catalogue: the store's product search (every scanned
// code goes through it), the tenant-wide search, one store product, add-ons, media, the supply
// forecast, brands, all product groups and label printing.
#pragma once

#include "data/models/brand/brand.h"
#include "data/models/enums/products_enums.h"
#include "data/models/product/product.h"
#include "data/models/product/product_addon.h"
#include "data/models/product/product_barcode_print.h"
#include "data/models/product/product_media.h"
#include "data/models/product/store_product.h"
#include "data/models/product/store_product_search.h"
#include "data/models/product_group/product_group.h"
#include "data/models/purchase_and_receivement/supply_forecast_item.h"
#include "data/models/purchase_and_receivement/supply_forecast_product.h"
#include "http/abort_trigger.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

// The optional settings of the tenant-wide product search; each goes out only when given.
struct ProductSearchOptions {
    // The search text, sent as "query".
    std::optional<QString> searchString;
    std::optional<QString> sortBy;
    std::optional<bool> hideVariants;
    std::optional<bool> includeDiscontinued;
    std::optional<QList<ProductVisibilityENUM>> visibility;
};

class ProductRepository {
public:
    explicit ProductRepository(CoreApi &api) : api_(api) {}

    // Always sorted by name.
    QCoro::Task<StoreProductListResponse> searchProductsForStore(StoreProductSearch search, qint64 pageSize,
                                                                 QString storeUid, QString tenantUid,
                                                                 qint64 pageNumber = 1,
                                                                 RequestOptions requestOptions = {});
    QCoro::Task<ProductListResponse> searchProduct(bool exactMatch, qint64 pageNumber, qint64 pageSize,
                                                   std::optional<QList<QString>> productUids,
                                                   QString tenantUid, ProductSearchOptions options = {},
                                                   RequestOptions requestOptions = {});
    QCoro::Task<StoreProduct> getProductForStore(QString productUid, QString storeUid, QString tenantUid);
    // A link type without a backend value (unknown) sends no type, so every kind comes back.
    QCoro::Task<ProductAddonListResponse> listProductAddons(ProductLinkTypeENUM linkType, QString productUid,
                                                            QString tenantUid);
    QCoro::Task<ProductMediaListResponse> listProductMedia(QString productUid, QString tenantUid);
    QCoro::Task<SupplyForecastListResponse>
    getSupplyForecastForProducts(QList<SupplyForecastProduct> products, QString storeUid, QString tenantUid);
    // By name ascending; the backend's default page.
    QCoro::Task<BrandListResponse> listBrands(QString tenantUid);
    // Every page, in order. Failures are not converted: a failed page arrives as the facade's
    // own error (ApiException and the like).
    QCoro::Task<QList<ProductGroup>> listAllProductGroups(QString tenantUid);
    QCoro::Task<> printLabelForProduct(ProductBarcodePrint print, QString productUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
