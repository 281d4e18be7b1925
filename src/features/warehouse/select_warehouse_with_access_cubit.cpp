// The warehouse choice's reads.
#include "features/warehouse/select_warehouse_with_access_cubit.h"

#include "api/device_context.h"
#include "app/device_tenant_extensions.h"
#include "core/app_exception.h"
#include "data/models/purchase_and_receivement/supply_forecast_product.h"
#include "data/repository/product_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

using WarehouseList = AsyncData<QList<WarehouseStockDetails>>;

[[noreturn]] void failEmptyStockAnswer() {
    throw AppException(QStringLiteral("StockAnswerEmpty"), AppLocalizations::current().somethingWentWrong());
}

} // namespace

SelectWarehouseWithAccessCubit::SelectWarehouseWithAccessCubit(SelectWarehouseWithAccessCubitArgs args,
                                                               ProductRepository &products, StockRepository &stock,
                                                               WarehouseRepository &warehouses, QObject *parent)
    : Cubit<SelectWarehouseWithAccessState>(SelectWarehouseWithAccessState(args.accessRole, args.isNow, args.isReturn),
                                            parent),
      args_(std::move(args)), products_(products), stock_(stock), warehouses_(warehouses) {
    onInit();
}

QCoro::Task<> SelectWarehouseWithAccessCubit::onInit() {
    QPointer<SelectWarehouseWithAccessCubit> self(this);
    const quint64 generation = ++readGeneration_;
    {
        SelectWarehouseWithAccessState s = state();
        s.warehouseStockListDeviceStore = WarehouseList::inProgress();
        emit(std::move(s));
    }
    const WarehouseAccessRoleENUM role = state().accessRole;
    const QString storeUid = args_.storeUid;
    const std::optional<QString> productUid = args_.productUid;
    std::optional<QList<WarehouseStockDetails>> list;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        const WarehouseAccessListResponse access = co_await warehouses_.listWarehouseAccess(storeUid, tenantUid, role);
        // No co_return inside this block: a stale read only skips ahead.
        const bool current = self && generation == readGeneration_;
        if (current && !productUid) {
            QList<WarehouseStockDetails> rows;
            for (const WarehouseAccess &a : access.items) rows << WarehouseStockDetails::fromWarehouseAccess(a);
            list = std::move(rows);
        } else if (current) {
            ProductSearchStockRequest request;
            request.productUids = QList<QString>{*productUid};
            QList<QString> warehouseUids;
            for (const WarehouseAccess &a : access.items) warehouseUids << a.warehouseUid;
            request.warehouseUids = warehouseUids;
            const ProductSearchStockListResponse stock =
                co_await stock_.getStockListForProductsAndLocations(request, tenantUid);
            if (stock.items.isEmpty()) failEmptyStockAnswer();
            list = stock.items.first().warehouseStockDetails;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer read replaced this one: its answer is the one to show.
    if (!self || generation != readGeneration_) co_return;
    SelectWarehouseWithAccessState s = state();
    if (!failure && !list) co_return;
    if (failure) {
        s.warehouseStockListDeviceStore = WarehouseList::failed(exceptionMessage(failure));
        emit(std::move(s));
        co_return;
    }
    if (productUid) loadSupplyForecast();
    QList<WarehouseStockDetails> own;
    QList<WarehouseStockDetails> others;
    for (const WarehouseStockDetails &w : std::as_const(*list)) (w.storeUid == storeUid ? own : others) << w;
    if (list->isEmpty()) {
        s.warehouseStockListDeviceStore = WarehouseList::failed(AppLocalizations::current().somethingWentWrong());
    } else {
        s.warehouseStockListDeviceStore =
            WarehouseList::complete(StockRepository::sortWarehouseStockDetails(own, storeUid, args_.isReturn));
        s.warehouseStockListOtherStores =
            WarehouseList::complete(StockRepository::sortWarehouseStockDetails(others, storeUid, args_.isReturn));
    }
    emit(std::move(s));
}

QCoro::Task<> SelectWarehouseWithAccessCubit::loadSupplyForecast() {
    if (!args_.enableSupplyForecast || !args_.productUid || !deviceTenantHasExtension(ExtensionCodeENUM::brenmarkDirect)) co_return;
    QPointer<SelectWarehouseWithAccessCubit> self(this);
    const quint64 generation = ++forecastGeneration_;
    {
        SelectWarehouseWithAccessState s = state();
        s.supplyForecastItem = AsyncData<SupplyForecastItem>::inProgress();
        emit(std::move(s));
    }
    const QString productUid = *args_.productUid;
    const QString storeUid = args_.storeUid;
    std::optional<SupplyForecastListResponse> answer;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        const QList<SupplyForecastProduct> products{SupplyForecastProduct{productUid}};
        answer = co_await products_.getSupplyForecastForProducts(products, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed() || generation != forecastGeneration_) co_return;
    SelectWarehouseWithAccessState s = state();
    if (failure) {
        s.supplyForecastItem = AsyncData<SupplyForecastItem>::failed(exceptionMessage(failure));
    } else if (const std::optional<SupplyForecastItem> item = answer->itemForProduct(productUid)) {
        s.supplyForecastItem = AsyncData<SupplyForecastItem>::complete(*item);
    } else {
        s.supplyForecastItem = AsyncData<SupplyForecastItem>::idle();
    }
    emit(std::move(s));
}

void SelectWarehouseWithAccessCubit::onDeliverNowChanged(bool value) {
    SelectWarehouseWithAccessState s = state();
    s.accessRole = args_.isReturn ? WarehouseAccessRoleENUM::return_
                   : value        ? WarehouseAccessRoleENUM::deliver
                                  : WarehouseAccessRoleENUM::reserve;
    s.isNow = value;
    emit(std::move(s));
    onInit();
}

} // namespace palvik
