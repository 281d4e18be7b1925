// ProductInfoState: everything the product information dialog shows of one product, each part
// with its read status, and the answers the screen derives from it (tabs and their badges,
// supplier rows, properties, the central warehouse's forecast). The tabs and their titles are
// ProductInfoTabENUM of the client enumerations.
#pragma once

#include "core/async_data.h"
#include "data/models/enums/client_enums.h"
#include "data/models/order/order.h"
#include "data/models/product/product_addon.h"
#include "data/models/product/product_media.h"
#include "data/models/product/store_product.h"
#include "data/models/product_package/product_package_slot.h"
#include "data/models/purchase_and_receivement/supply_forecast_item.h"
#include "data/models/stock/stock.h"
#include "data/models/supplier/supplier.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace palvik {

// The link type an add-on tab lists; nothing for the other tabs.
std::optional<ProductLinkTypeENUM> linkTypeOf(ProductInfoTabENUM tab);

// The stock records of one store.
struct StoreStockInfo {
    QString storeUid;
    QString storeName;
    QList<Stock> stocks;
    bool operator==(const StoreStockInfo &) const = default;
};

struct WarehouseSerialNumbers {
    QString warehouseName;
    QList<StockDetail> serialNumbers;
    bool operator==(const WarehouseSerialNumbers &) const = default;
};

struct ProductInfoState {
    AsyncData<StoreProduct> product;
    AsyncData<QList<StoreStockInfo>> stockList;
    AsyncData<ProductAddonListResponse> insuranceList;
    AsyncData<ProductMediaListResponse> media;
    AsyncData<ProductAddonListResponse> accessoryList;
    AsyncData<ProductAddonListResponse> sparePartsList;
    AsyncData<ProductAddonListResponse> serviceList;
    AsyncData<ProductAddonListResponse> alternativesList;
    AsyncData<OrderListResponse> reservations;
    AsyncData<ProductPackageSlotListResponse> packageSlots;
    AsyncData<QList<WarehouseSerialNumbers>> serialNumbers;
    AsyncData<SupplierProductListResponse> supplierProducts;
    AsyncData<SupplyForecastItem> supplyForecastItem;
    QList<ProductInfoTabENUM> visibleTabs;

    bool operator==(const ProductInfoState &) const = default;

    // The tabs of the product in screen order.
    static QList<ProductInfoTabENUM> visibleTabsFor(const StoreProduct &product);

    bool isTabVisible(ProductInfoTabENUM tab) const { return visibleTabs.contains(tab); }
    // Nothing outside the list.
    std::optional<ProductInfoTabENUM> getTabByIndex(int index) const;
    // The tab's badge; nothing for a tab without one.
    std::optional<qint64> getTabContentQuantity(ProductInfoTabENUM tab) const;

    qint64 productMediaCount() const;
    // The product's links of that type; 0 while the product is not loaded.
    qint64 productLinkCount(ProductLinkTypeENUM type) const;
    qint64 productInsuranceCount() const { return productLinkCount(ProductLinkTypeENUM::insurance); }
    qint64 productAccessoriesCount() const { return productLinkCount(ProductLinkTypeENUM::accessory); }
    qint64 productSparePartsCount() const { return productLinkCount(ProductLinkTypeENUM::sparePart); }
    qint64 productServiceCount() const { return productLinkCount(ProductLinkTypeENUM::service); }
    qint64 productAlternativesCount() const { return productLinkCount(ProductLinkTypeENUM::alternative); }
    qint64 productReservationsCount() const;
    qint64 productPackageSlotsCount() const;
    // Whole pieces over every record of every store.
    qint64 productStockCount() const;
    qint64 productSOACount() const;

    // The add-on list of that link type; nothing for another type.
    const AsyncData<ProductAddonListResponse> *addonList(ProductLinkTypeENUM type) const;
    AsyncData<ProductAddonListResponse> *addonList(ProductLinkTypeENUM type) {
        return const_cast<AsyncData<ProductAddonListResponse> *>(std::as_const(*this).addonList(type));
    }

    QString supplierDisplayName(const SupplierProduct &supplierProduct) const;
    // By display name in lower case; empty while not loaded.
    QList<SupplierProduct> sortedSupplierProducts() const;
    // Option properties, then text properties.
    QList<ProductProperty> allProductProperties() const;
    // The forecast, when warehouseUid is the tenant's central warehouse and one is loaded.
    std::optional<SupplyForecastItem> supplyForecastItemForWarehouse(const QString &warehouseUid) const;
};

} // namespace palvik
