// The stock adjustment state holder.
#include "features/product_stock_adjustment/product_stock_adjustment_cubit.h"

#include "core/teskal_core_api_exception.h"
#include "core/ui/items_action/items_action_services.h"
#include "data/repository/stock_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

QString label(StockAdjustmentType type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case StockAdjustmentType::adjustQuantity: return t.stockWithdrawal();
    case StockAdjustmentType::setNewQuantity: return t.stockSetNewQuantity();
    case StockAdjustmentType::setCostPrice: return t.stockSetNewCostPrice();
    case StockAdjustmentType::moveBetweenWarehouses: return t.stockMoveBetweenWarehouses();
    }
    return QString();
}

namespace {

ProductStockAdjustmentState initialState(Product product, const TeskalUser &user) {
    ProductStockAdjustmentState s;
    s.product = std::move(product);
    s.storeUid = user.storeUid;
    return s;
}

QString lookupError(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const TeskalCoreApiException &e) {
        if (e.errorCode() == QStringLiteral("ErrWarehouseProductNotFound"))
            return AppLocalizations::current().stockWithdrawalProductNotFoundErrorText();
    } catch (...) {
    }
    return exceptionMessage(failure);
}

} // namespace

ProductStockAdjustmentCubit::ProductStockAdjustmentCubit(Product product, StockRepository &stockRepository,
                                                         TeskalUser user, QObject *parent)
    : Cubit(initialState(std::move(product), user), parent), stock_(stockRepository), user_(std::move(user)) {}

void ProductStockAdjustmentCubit::onStoreChanged(const QString &storeUid) {
    if (storeUid == state().storeUid) return;
    ++lookup_;
    ProductStockAdjustmentState s = state().withParametersReset();
    s.storeUid = storeUid;
    s.productStock = AsyncData<Stock>::idle();
    s.warehouse.reset();
    s.targetWarehouse.reset();
    emit(std::move(s));
}

QCoro::Task<> ProductStockAdjustmentCubit::onWarehouseChanged(WarehouseAccess warehouse) {
    if (state().warehouse == warehouse) co_return;
    ProductStockAdjustmentState s = state().withParametersReset();
    s.warehouse = std::move(warehouse);
    s.targetWarehouse.reset();
    emit(std::move(s));
    co_await getStockForProduct();
}

QCoro::Task<> ProductStockAdjustmentCubit::getStockForProduct() {
    if (!state().warehouse) co_return;
    const quint64 lookup = ++lookup_;
    {
        ProductStockAdjustmentState s = state();
        s.productStock = AsyncData<Stock>::inProgress();
        emit(std::move(s));
    }
    const QString productUid = state().product.productUid;
    const QString storeUid = state().storeUid;
    const QString warehouseUid = state().warehouse->warehouseUid;
    const QString tenantUid = user_.tenantUid;
    QPointer self(this);
    AsyncData<Stock> result;
    try {
        Stock stock = co_await stock_.getStockForProductInWarehouse(productUid, storeUid, tenantUid, warehouseUid);
        result = AsyncData<Stock>::complete(std::move(stock));
    } catch (...) {
        result = AsyncData<Stock>::failed(lookupError(std::current_exception()));
    }
    // Only the newest lookup of the warehouse still chosen in the store still chosen counts.
    if (!self || lookup != lookup_ || state().storeUid != storeUid || !state().warehouse ||
        state().warehouse->warehouseUid != warehouseUid)
        co_return;
    ProductStockAdjustmentState s = state();
    s.productStock = std::move(result);
    emit(std::move(s));
}

void ProductStockAdjustmentCubit::onTargetWarehouseChanged(const WarehouseAccess &warehouse) {
    if (state().targetWarehouse == warehouse) return;
    ProductStockAdjustmentState s = state();
    s.targetWarehouse = warehouse;
    emit(std::move(s));
}

void ProductStockAdjustmentCubit::onAdjustmentTypeChanged(StockAdjustmentType type) {
    {
        ProductStockAdjustmentState s = state().withParametersReset();
        s.adjustmentType = type;
        emit(std::move(s));
    }
    const std::optional<Stock> stock = state().productStock.isComplete() ? state().productStock.data : std::nullopt;
    ProductStockAdjustmentState s = state();
    switch (type) {
    case StockAdjustmentType::adjustQuantity:
    case StockAdjustmentType::moveBetweenWarehouses: s.quantity = 100; break;
    case StockAdjustmentType::setNewQuantity:
        if (stock) {
            s.quantity = stock->quantityStock;
            s.newAverageCost = stock->averageCost;
        }
        break;
    case StockAdjustmentType::setCostPrice:
        if (stock) s.newAverageCost = stock->averageCost;
        break;
    }
    emit(std::move(s));
}

void ProductStockAdjustmentCubit::onRemoveAdjustmentType() { emit(state().withParametersReset()); }

void ProductStockAdjustmentCubit::onQuantityChanged(std::optional<qint64> quantity) {
    ProductStockAdjustmentState s = state();
    s.quantity = quantity;
    emit(std::move(s));
}

void ProductStockAdjustmentCubit::onCostChanged(std::optional<qint64> cost) {
    ProductStockAdjustmentState s = state();
    s.newAverageCost = cost;
    emit(std::move(s));
}

void ProductStockAdjustmentCubit::onReasonChanged(const QString &reason) {
    ProductStockAdjustmentState s = state();
    s.reason = reason;
    emit(std::move(s));
}

QCoro::Task<bool> ProductStockAdjustmentCubit::wasApplied() {
    const Unsure unsure = *unsure_;
    const QString productUid = state().product.productUid;
    const QString tenantUid = user_.tenantUid;
    const Stock now = co_await stock_.getStockForProductInWarehouse(productUid, unsure.storeUid, tenantUid,
                                                                    unsure.warehouseUid);
    co_return now.quantityStock == unsure.stockBefore - unsure.quantity;
}

QCoro::Task<> ProductStockAdjustmentCubit::onSubmitted() {
    const ProductStockAdjustmentState start = state();
    if (submitting_ || start.stockAdjustingState.isInProgress()) co_return;
    if (start.productStock.isError() || !start.adjustmentType) co_return;
    const StockAdjustmentType type = *start.adjustmentType;
    if (!start.warehouse) co_return;
    const bool move = type == StockAdjustmentType::moveBetweenWarehouses;
    if (move && (!start.quantity || !start.targetWarehouse)) co_return;

    submitting_ = true;
    QPointer self(this);
    QStringList serialnumbers;
    if (start.product.serialNoRequired == SerialNoRequiredENUM::onReceive) {
        SerialnumberItem item;
        item.itemUid = start.product.productUid;
        item.productUid = start.product.productUid;
        item.productName = start.product.name;
        item.storeUid = start.storeUid;
        item.warehouseUid = start.warehouse->warehouseUid;
        item.availabilityType = AvailabilityTypeENUM::deliver;
        item.expectedQuantity = type == StockAdjustmentType::setCostPrice ? std::nullopt : start.quantity;
        item.skipAvailabilityCheck = type == StockAdjustmentType::setNewQuantity;
        SerialnumberInputService *service = ItemsActionServices::serialnumberInput();
        std::optional<SerialnumberInputResult> result;
        if (service) result = co_await service->requestInput(item);
        if (!self) co_return;
        if (!result || !result->isValid()) {
            submitting_ = false;
            co_return;
        }
        serialnumbers = result->item.serialnumbers;
    }
    {
        ProductStockAdjustmentState s = state();
        s.stockAdjustingState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const QString productUid = start.product.productUid;
    const QString storeUid = start.storeUid;
    const QString tenantUid = user_.tenantUid;
    const QString warehouseUid = start.warehouse->warehouseUid;
    const bool relative = move || type == StockAdjustmentType::adjustQuantity;
    std::exception_ptr failure;
    bool done = false;
    try {
        // A removal or move whose answer was lost is looked up first, never sent again blind.
        if (unsure_ && relative && unsure_->type == type && unsure_->storeUid == storeUid &&
            unsure_->warehouseUid == warehouseUid && start.quantity == unsure_->quantity) {
            done = co_await wasApplied();
            if (!self) co_return;
        }
        unsure_.reset();
        if (!done) {
            if (relative && start.productStock.isComplete())
                unsure_ = Unsure{type, storeUid, warehouseUid, start.quantity.value_or(0),
                                 start.productStock.data->quantityStock};
            if (move) {
                MoveStockRequest request;
                request.quantity = *start.quantity;
                request.serialnumbers = serialnumbers;
                request.warehouseUid = start.targetWarehouse->warehouseUid;
                co_await stock_.moveProductWarehouseStock(request, productUid, storeUid, tenantUid, warehouseUid);
            } else {
                AdjustStockRequest request;
                if (type == StockAdjustmentType::adjustQuantity && start.quantity) request.changeQuantity = -*start.quantity;
                if (type == StockAdjustmentType::setNewQuantity) request.quantity = start.quantity;
                if (type != StockAdjustmentType::adjustQuantity) request.averageCost = start.newAverageCost;
                request.reason = start.reason;
                request.serialnumbers = serialnumbers;
                co_await stock_.setStockForProductOnWarehouse(request, productUid, storeUid, tenantUid, warehouseUid);
            }
            if (!self) co_return;
            unsure_.reset();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    submitting_ = false;
    ProductStockAdjustmentState s = state();
    s.stockAdjustingState = failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(s));
}

} // namespace palvik
