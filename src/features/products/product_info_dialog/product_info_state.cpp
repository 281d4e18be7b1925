// The product information state's derived values.
#include "features/products/product_info_dialog/product_info_state.h"

#include "api/device_context.h"

#include <algorithm>

namespace palvik {

std::optional<ProductLinkTypeENUM> linkTypeOf(ProductInfoTabENUM tab) {
    switch (tab) {
    case ProductInfoTabENUM::insurance: return ProductLinkTypeENUM::insurance;
    case ProductInfoTabENUM::accessories: return ProductLinkTypeENUM::accessory;
    case ProductInfoTabENUM::spareParts: return ProductLinkTypeENUM::sparePart;
    case ProductInfoTabENUM::service: return ProductLinkTypeENUM::service;
    case ProductInfoTabENUM::alternatives: return ProductLinkTypeENUM::alternative;
    default: return std::nullopt;
    }
}

QList<ProductInfoTabENUM> ProductInfoState::visibleTabsFor(const StoreProduct &product) {
    using T = ProductInfoTabENUM;
    QList<T> tabs{T::overview, T::description, T::media, T::properties};
    if (product.isPackageProduct()) tabs << T::packageComponents;
    if (product.isStock()) tabs << T::warehouse;
    if (product.serialNoRequired == SerialNoRequiredENUM::onReceive) tabs << T::serialNumbers;
    tabs << T::reservations;
    if (product.isStock() || product.isNoStock()) tabs << T::purchases;
    tabs << T::insurance << T::accessories << T::spareParts << T::service << T::alternatives << T::soa;
    return tabs;
}

std::optional<ProductInfoTabENUM> ProductInfoState::getTabByIndex(int index) const {
    if (index < 0 || index >= visibleTabs.size()) return std::nullopt;
    return visibleTabs.at(index);
}

std::optional<qint64> ProductInfoState::getTabContentQuantity(ProductInfoTabENUM tab) const {
    using T = ProductInfoTabENUM;
    switch (tab) {
    case T::media: return productMediaCount();
    case T::properties: return qint64(allProductProperties().size());
    case T::packageComponents: return productPackageSlotsCount();
    case T::warehouse: return productStockCount();
    case T::insurance:
    case T::accessories:
    case T::spareParts:
    case T::service:
    case T::alternatives: return productLinkCount(*linkTypeOf(tab));
    case T::reservations: return productReservationsCount();
    case T::soa: return productSOACount();
    default: return std::nullopt;
    }
}

qint64 ProductInfoState::productMediaCount() const { return media.data ? media.data->itemCount() : 0; }

qint64 ProductInfoState::productLinkCount(ProductLinkTypeENUM type) const {
    if (!product.data) return 0;
    return std::count_if(product.data->links.cbegin(), product.data->links.cend(),
                         [type](const ProductLink &l) { return l.linkType == type; });
}

qint64 ProductInfoState::productReservationsCount() const {
    return reservations.data ? reservations.data->itemCount() : 0;
}

qint64 ProductInfoState::productPackageSlotsCount() const {
    return packageSlots.data ? packageSlots.data->itemCount() : 0;
}

qint64 ProductInfoState::productStockCount() const {
    if (!stockList.data) return 0;
    qint64 sum = 0;
    for (const StoreStockInfo &store : *stockList.data)
        for (const Stock &s : store.stocks) sum += s.quantityStock;
    return sum / 100;
}

qint64 ProductInfoState::productSOACount() const {
    return product.data ? product.data->storeProductDetails.soaAmounts.size() : 0;
}

const AsyncData<ProductAddonListResponse> *ProductInfoState::addonList(ProductLinkTypeENUM type) const {
    switch (type) {
    case ProductLinkTypeENUM::insurance: return &insuranceList;
    case ProductLinkTypeENUM::accessory: return &accessoryList;
    case ProductLinkTypeENUM::sparePart: return &sparePartsList;
    case ProductLinkTypeENUM::service: return &serviceList;
    case ProductLinkTypeENUM::alternative: return &alternativesList;
    default: return nullptr;
    }
}

QString ProductInfoState::supplierDisplayName(const SupplierProduct &supplierProduct) const {
    if (product.data)
        for (const ProductSupplier &s : product.data->suppliers)
            if (s.supplierUid == supplierProduct.supplierUid && !s.name.isEmpty()) return s.name;
    if (!supplierProduct.supplierSku.isEmpty()) return supplierProduct.supplierSku;
    return supplierProduct.supplierUid;
}

QList<SupplierProduct> ProductInfoState::sortedSupplierProducts() const {
    if (!supplierProducts.data) return {};
    QList<SupplierProduct> sorted = supplierProducts.data->items;
    std::stable_sort(sorted.begin(), sorted.end(), [this](const SupplierProduct &a, const SupplierProduct &b) {
        return supplierDisplayName(a).toLower() < supplierDisplayName(b).toLower();
    });
    return sorted;
}

QList<ProductProperty> ProductInfoState::allProductProperties() const {
    if (!product.data) return {};
    return product.data->optionProperties + product.data->textProperties;
}

std::optional<SupplyForecastItem> ProductInfoState::supplyForecastItemForWarehouse(const QString &warehouseUid) const {
    if (!supplyForecastItem.data) return std::nullopt;
    DeviceContext *device = DeviceContext::current();
    if (!device) return std::nullopt;
    std::optional<QString> central;
    try {
        central = device->centralWarehouseUid();
    } catch (...) {
        return std::nullopt;
    }
    if (!central || *central != warehouseUid) return std::nullopt;
    return supplyForecastItem.data;
}

} // namespace palvik
