// The product information state holder's reads.
#include "features/products/product_info_dialog/product_info_cubit.h"

#include "api/device_context.h"
#include "app/device_tenant_extensions.h"
#include "data/models/order/order_tenant_search.h"
#include "data/models/purchase_and_receivement/supply_forecast_product.h"
#include "data/models/warehouse/warehouse.h"
#include "data/repository/order_repository.h"
#include "data/repository/product_package_repository.h"
#include "data/repository/product_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/supplier_repository.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>
#include <exception>

namespace palvik {

namespace {

bool hasBrenmarkDirect() { return deviceTenantHasExtension(ExtensionCodeENUM::brenmarkDirect); }

// The device store's default warehouse; empty while the device information is not there.
QString defaultWarehouseUid() {
    DeviceContext *device = DeviceContext::current();
    if (!device) return {};
    try {
        return device->defaultWarehouseUid();
    } catch (...) {
        return {};
    }
}

QString deviceStoreUid(const TeskalUser &user) {
    DeviceContext *device = DeviceContext::current();
    if (!device) return user.storeUid;
    try {
        return device->storeUid();
    } catch (...) {
        return user.storeUid;
    }
}

} // namespace

ProductInfoCubit::ProductInfoCubit(TeskalUser user, QString productUid, ProductInfoRepositories repositories,
                                   QObject *parent)
    : Cubit<ProductInfoState>(ProductInfoState{}, parent), user_(std::move(user)), productUid_(std::move(productUid)),
      repositories_(repositories) {}

QCoro::Task<> ProductInfoCubit::onFetchProductInfo() {
    QPointer<ProductInfoCubit> self(this);
    {
        ProductInfoState next = state();
        next.product = AsyncData<StoreProduct>::inProgress();
        emit(std::move(next));
    }
    const QString productUid = productUid_;
    const QString storeUid = user_.storeUid;
    const QString tenantUid = user_.tenantUid;
    ProductInfoRepositories repos = repositories_;
    std::exception_ptr failure;
    try {
        auto productRead = repos.products.getProductForStore(productUid, storeUid, tenantUid);
        StoreProduct product = co_await std::move(productRead);
        if (!self) co_return;
        {
            ProductInfoState next = state();
            next.visibleTabs = ProductInfoState::visibleTabsFor(product);
            emit(std::move(next));
        }
        const QList<ProductInfoTabENUM> tabs = state().visibleTabs;
        auto visible = [&tabs](ProductInfoTabENUM t) { return tabs.contains(t); };

        std::optional<SupplierProductListResponse> suppliers;
        if (!hasBrenmarkDirect()) {
            // Supplier rows are extra: a failure here leaves them out.
            try {
                auto read = repos.suppliers.listSupplierProductsForProduct(productUid, tenantUid);
                suppliers = co_await std::move(read);
            } catch (...) {
                suppliers.reset();
            }
            if (!self) co_return;
        }

        ProductInfoState loaded = state();
        if (suppliers) loaded.supplierProducts = AsyncData<SupplierProductListResponse>::complete(*suppliers);
        if (visible(ProductInfoTabENUM::media)) {
            auto read = repos.products.listProductMedia(productUid, tenantUid);
            ProductMediaListResponse media = co_await std::move(read);
            if (!self) co_return;
            loaded.media = AsyncData<ProductMediaListResponse>::complete(std::move(media));
        }
        if (visible(ProductInfoTabENUM::packageComponents)) {
            auto read = repos.packages.listProductPackageSlots(productUid, tenantUid);
            ProductPackageSlotListResponse slots = co_await std::move(read);
            if (!self) co_return;
            loaded.packageSlots = AsyncData<ProductPackageSlotListResponse>::complete(std::move(slots));
        }
        const ProductInfoTabENUM addonTabs[] = {ProductInfoTabENUM::insurance, ProductInfoTabENUM::accessories,
                                                ProductInfoTabENUM::spareParts, ProductInfoTabENUM::service,
                                                ProductInfoTabENUM::alternatives};
        for (ProductInfoTabENUM tab : addonTabs) {
            if (!visible(tab)) continue;
            const ProductLinkTypeENUM type = *linkTypeOf(tab);
            auto read = repos.products.listProductAddons(type, productUid, tenantUid);
            ProductAddonListResponse addons = co_await std::move(read);
            if (!self) co_return;
            *loaded.addonList(type) = AsyncData<ProductAddonListResponse>::complete(std::move(addons));
        }
        QList<StoreStockInfo> stock;
        if (visible(ProductInfoTabENUM::warehouse)) {
            auto read = fetchStoreStockInfo();
            stock = co_await std::move(read);
            if (!self) co_return;
        }
        if (visible(ProductInfoTabENUM::reservations)) {
            auto read = fetchReservations();
            OrderListResponse reservations = co_await std::move(read);
            if (!self) co_return;
            loaded.reservations = AsyncData<OrderListResponse>::complete(std::move(reservations));
        }
        loaded.visibleTabs = tabs;
        loaded.stockList = AsyncData<QList<StoreStockInfo>>::complete(std::move(stock));
        loaded.product = AsyncData<StoreProduct>::complete(std::move(product));
        emit(std::move(loaded));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    ProductInfoState next = state();
    next.product = AsyncData<StoreProduct>::failed(exceptionMessage(failure));
    emit(std::move(next));
}

QCoro::Task<> ProductInfoCubit::onRetryPackageSlots() {
    if (state().packageSlots.isInProgress()) co_return;
    QPointer<ProductInfoCubit> self(this);
    {
        ProductInfoState next = state();
        next.packageSlots = AsyncData<ProductPackageSlotListResponse>::inProgress();
        emit(std::move(next));
    }
    ProductPackageRepository &packages = repositories_.packages;
    const QString productUid = productUid_;
    const QString tenantUid = user_.tenantUid;
    auto read = AsyncData<ProductPackageSlotListResponse>::guard(
        [&packages, productUid, tenantUid]() { return packages.listProductPackageSlots(productUid, tenantUid); });
    AsyncData<ProductPackageSlotListResponse> slots = co_await std::move(read);
    if (!self) co_return;
    ProductInfoState next = state();
    next.packageSlots = std::move(slots);
    emit(std::move(next));
}

QCoro::Task<QList<StoreStockInfo>> ProductInfoCubit::fetchStoreStockInfo() {
    const QString ownStore = user_.storeUid;
    const QString productUid = productUid_;
    const QString tenantUid = user_.tenantUid;
    StockRepository &stock = repositories_.stock;
    auto read = stock.listAvailableStockForStore(productUid, ownStore, tenantUid);
    const StockListResponse answer = co_await std::move(read);
    QList<StoreStockInfo> stores;
    for (const Stock &record : answer.items) {
        auto it = std::find_if(stores.begin(), stores.end(),
                               [&](const StoreStockInfo &s) { return s.storeUid == record.storeUid; });
        if (it == stores.end()) {
            stores << StoreStockInfo{record.storeUid, record.storeName, {record}};
        } else {
            it->stocks << record;
        }
    }
    std::stable_sort(stores.begin(), stores.end(), [&ownStore](const StoreStockInfo &a, const StoreStockInfo &b) {
        const bool aOwn = a.storeUid == ownStore, bOwn = b.storeUid == ownStore;
        if (aOwn != bOwn) return aOwn;
        return a.storeName < b.storeName;
    });
    co_return stores;
}

QCoro::Task<OrderListResponse> ProductInfoCubit::fetchReservations() {
    {
        ProductInfoState next = state();
        next.reservations = AsyncData<OrderListResponse>::inProgress();
        emit(std::move(next));
    }
    OrderTenantSearch search;
    search.storeUids = QList<QString>{user_.storeUid};
    search.orderStates =
        QList<OrderOrderStateENUM>{OrderOrderStateENUM::parked, OrderOrderStateENUM::confirmed, OrderOrderStateENUM::complete};
    search.productUids = QList<QString>{productUid_};
    search.hasReservedLines = true;
    const QString tenantUid = user_.tenantUid;
    OrderRepository &orders = repositories_.orders;
    auto read = orders.orderSearchInAllStores(std::move(search), 1, tenantUid, 1);
    co_return co_await std::move(read);
}

QCoro::Task<> ProductInfoCubit::updateReservationData() {
    QPointer<ProductInfoCubit> self(this);
    auto read = AsyncData<OrderListResponse>::guard([self]() -> QCoro::Task<OrderListResponse> {
        auto search = self->fetchReservations();
        co_return co_await std::move(search);
    });
    AsyncData<OrderListResponse> result = co_await std::move(read);
    if (!self) co_return;
    ProductInfoState next = state();
    next.reservations = std::move(result);
    emit(std::move(next));
}

QCoro::Task<> ProductInfoCubit::onSerialNumbersTabSelected() {
    if (state().serialNumbers.isInProgress() || state().serialNumbers.data) co_return;
    QPointer<ProductInfoCubit> self(this);
    {
        ProductInfoState next = state();
        next.serialNumbers = AsyncData<QList<WarehouseSerialNumbers>>::inProgress();
        emit(std::move(next));
    }
    const QString storeUid = user_.storeUid;
    const QString tenantUid = user_.tenantUid;
    const QString productUid = productUid_;
    WarehouseRepository &warehouses = repositories_.warehouses;
    auto read = AsyncData<QList<WarehouseSerialNumbers>>::guard(
        [&warehouses, storeUid, tenantUid, productUid]() -> QCoro::Task<QList<WarehouseSerialNumbers>> {
            auto accessRead = warehouses.listWarehouseAccess(storeUid, tenantUid, WarehouseAccessRoleENUM::view);
            const WarehouseAccessListResponse access = co_await std::move(accessRead);
            QList<WarehouseAccess> own;
            for (const WarehouseAccess &a : access.items)
                if (a.storeUid == storeUid) own << a;
            const QString first = defaultWarehouseUid();
            std::stable_sort(own.begin(), own.end(), [&first](const WarehouseAccess &a, const WarehouseAccess &b) {
                const bool aFirst = !first.isEmpty() && a.warehouseUid == first;
                const bool bFirst = !first.isEmpty() && b.warehouseUid == first;
                if (aFirst != bFirst) return aFirst;
                return a.warehouseName < b.warehouseName;
            });
            QList<WarehouseSerialNumbers> sections;
            for (const WarehouseAccess &w : own) {
                const QString warehouseUid = w.warehouseUid;
                auto serialsRead =
                    warehouses.listAllSerialNumbersForProductInWarehouse(productUid, storeUid, tenantUid, warehouseUid);
                QList<StockDetail> serials = co_await std::move(serialsRead);
                sections << WarehouseSerialNumbers{w.warehouseName, std::move(serials)};
            }
            co_return sections;
        });
    AsyncData<QList<WarehouseSerialNumbers>> result = co_await std::move(read);
    if (!self) co_return;
    ProductInfoState next = state();
    next.serialNumbers = std::move(result);
    emit(std::move(next));
}

QCoro::Task<> ProductInfoCubit::onWarehouseTabSelected() {
    if (!hasBrenmarkDirect()) co_return;
    if (state().supplyForecastItem.isInProgress() || state().supplyForecastItem.data) co_return;
    QPointer<ProductInfoCubit> self(this);
    {
        ProductInfoState next = state();
        next.supplyForecastItem = AsyncData<SupplyForecastItem>::inProgress();
        emit(std::move(next));
    }
    QList<SupplyForecastProduct> asked{SupplyForecastProduct{productUid_}};
    const QString storeUid = deviceStoreUid(user_);
    const QString tenantUid = user_.tenantUid;
    const QString productUid = productUid_;
    ProductRepository &products = repositories_.products;
    std::optional<SupplyForecastItem> item;
    std::exception_ptr failure;
    try {
        auto read = products.getSupplyForecastForProducts(std::move(asked), storeUid, tenantUid);
        const SupplyForecastListResponse answer = co_await std::move(read);
        item = answer.itemForProduct(productUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    ProductInfoState next = state();
    if (failure) {
        next.supplyForecastItem = AsyncData<SupplyForecastItem>::failed(exceptionMessage(failure));
    } else if (item) {
        next.supplyForecastItem = AsyncData<SupplyForecastItem>::complete(*item);
    } else {
        next.supplyForecastItem = AsyncData<SupplyForecastItem>::idle();
    }
    emit(std::move(next));
}

} // namespace palvik
