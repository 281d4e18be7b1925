// The product calls.
#include "data/repository/product_repository.h"

#include "api/core_api.h"
#include "api/gen/product_search_schema.h"
#include "api/gen/supply_forecast_search_schema.h"
#include "core/app_paging.h"
#include "data/repository/exceptions.h"

namespace palvik {

QCoro::Task<StoreProductListResponse>
ProductRepository::searchProductsForStore(StoreProductSearch search, qint64 pageSize, QString storeUid,
                                          QString tenantUid, qint64 pageNumber, RequestOptions requestOptions) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<StoreProductListResponse> {
        const AppPaging paging = AppPaging::request(pageSize, pageNumber);
        const auto answer = co_await api->searchProductsForStore(tenantUid, storeUid, search.toTeskalCore(),
                                                                 paging.pageNumber, paging.pageSize, requestOptions);
        co_return StoreProductListResponse::fromTeskalCore(answer);
    });
}

QCoro::Task<ProductListResponse> ProductRepository::searchProduct(bool exactMatch, qint64 pageNumber,
                                                                  qint64 pageSize,
                                                                  std::optional<QList<QString>> productUids,
                                                                  QString tenantUid,
                                                                  ProductSearchOptions options,
                                                                  RequestOptions requestOptions) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<ProductListResponse> {
        api::ProductSearchSchema body;
        body.exactMatch = exactMatch;
        body.query = options.searchString;
        body.productUids = productUids;
        body.hideVariants = options.hideVariants;
        body.includeDiscontinued = options.includeDiscontinued;
        body.visibility = toApi(options.visibility);
        const auto answer =
            co_await api->searchProducts(tenantUid, body, pageNumber, pageSize, options.sortBy, requestOptions);
        co_return ProductListResponse::fromTeskalCore(answer);
    });
}

QCoro::Task<StoreProduct> ProductRepository::getProductForStore(QString productUid, QString storeUid,
                                                                QString tenantUid) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<StoreProduct> {
        co_return StoreProduct::fromTeskalCore(
            co_await api->getProductForStore(tenantUid, storeUid, productUid));
    });
}

QCoro::Task<ProductAddonListResponse>
ProductRepository::listProductAddons(ProductLinkTypeENUM linkType, QString productUid, QString tenantUid) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<ProductAddonListResponse> {
        co_return ProductAddonListResponse::fromTeskalCore(
            co_await api->listProductAddons(tenantUid, productUid, toApi(linkType)));
    });
}

QCoro::Task<ProductMediaListResponse> ProductRepository::listProductMedia(QString productUid,
                                                                          QString tenantUid) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<ProductMediaListResponse> {
        co_return ProductMediaListResponse::fromTeskalCore(
            co_await api->listProductMedia(tenantUid, productUid));
    });
}

QCoro::Task<SupplyForecastListResponse>
ProductRepository::getSupplyForecastForProducts(QList<SupplyForecastProduct> products, QString storeUid,
                                                QString tenantUid) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<SupplyForecastListResponse> {
        api::SupplyForecastSearchSchema body;
        for (const SupplyForecastProduct &product : products)
            body.products.append(product.toTeskalCore());
        co_return SupplyForecastListResponse::fromTeskalCore(
            co_await api->GetSupplyForecastForProducts(tenantUid, storeUid, body));
    });
}

QCoro::Task<BrandListResponse> ProductRepository::listBrands(QString tenantUid) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<BrandListResponse> {
        co_return BrandListResponse::fromTeskalCore(
            co_await api->listBrands(tenantUid, std::nullopt, std::nullopt, std::nullopt,
                                     QStringLiteral("name"), api::SortDirectionENUM::asc));
    });
}

QCoro::Task<QList<ProductGroup>> ProductRepository::listAllProductGroups(QString tenantUid) {
    // Unguarded on purpose: callers get the facade's own error.
    co_return fromTeskalCoreList<ProductGroup>(co_await api_.listAllProductGroups(tenantUid));
}

QCoro::Task<> ProductRepository::printLabelForProduct(ProductBarcodePrint print, QString productUid,
                                                      QString tenantUid) {
    CoreApi *api = &api_;
    return guarded(
        [=]() -> QCoro::Task<> { co_await api->printProducts(tenantUid, productUid, print.toTeskalCore()); });
}

} // namespace palvik
