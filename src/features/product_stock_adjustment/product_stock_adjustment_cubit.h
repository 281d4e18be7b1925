// ProductStockAdjustmentCubit with StockAdjustmentType and its state: the store, warehouse and
// kind of a stock correction of one product, the product's stock in the chosen warehouse, the
// inputs, the serial numbers where the product needs them, and the one backend write.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "data/models/product/product.h"
#include "data/models/stock/stock.h"
#include "data/models/warehouse/warehouse.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class StockRepository;

enum class StockAdjustmentType { adjustQuantity, setNewQuantity, setCostPrice, moveBetweenWarehouses };

QString label(StockAdjustmentType type);
inline constexpr StockAdjustmentType stockAdjustmentTypes[] = {
    StockAdjustmentType::adjustQuantity, StockAdjustmentType::setNewQuantity, StockAdjustmentType::setCostPrice,
    StockAdjustmentType::moveBetweenWarehouses};

struct ProductStockAdjustmentState {
    Product product;
    // Hundredths.
    std::optional<qint64> quantity;
    // Hundredths of the currency.
    std::optional<qint64> newAverageCost;
    QString reason;
    QString storeUid;
    std::optional<WarehouseAccess> warehouse;
    std::optional<WarehouseAccess> targetWarehouse;
    AsyncData<Stock> productStock;
    AsyncState<> stockAdjustingState;
    std::optional<StockAdjustmentType> adjustmentType;

    // The kind and its inputs emptied.
    ProductStockAdjustmentState withParametersReset() const {
        ProductStockAdjustmentState copy = *this;
        copy.quantity.reset();
        copy.newAverageCost.reset();
        copy.adjustmentType.reset();
        return copy;
    }
    bool operator==(const ProductStockAdjustmentState &) const = default;
};

class ProductStockAdjustmentCubit final : public Cubit<ProductStockAdjustmentState> {
public:
    // No start operation: it waits for the dialog's choices.
    ProductStockAdjustmentCubit(Product product, StockRepository &stockRepository, TeskalUser user,
                                QObject *parent = nullptr);

    void onStoreChanged(const QString &storeUid);
    QCoro::Task<> onWarehouseChanged(WarehouseAccess warehouse);
    void onTargetWarehouseChanged(const WarehouseAccess &warehouse);
    void onAdjustmentTypeChanged(StockAdjustmentType type);
    void onRemoveAdjustmentType();
    void onQuantityChanged(std::optional<qint64> quantity);
    void onCostChanged(std::optional<qint64> cost);
    void onReasonChanged(const QString &reason);
    QCoro::Task<> onSubmitted();

    const TeskalUser &user() const { return user_; }

private:
    QCoro::Task<> getStockForProduct();
    // After a write whose outcome is unknown: whether the re-read stock shows it applied.
    QCoro::Task<bool> wasApplied();

    StockRepository &stock_;
    TeskalUser user_;
    // The newest lookup; an older one's answer is dropped.
    quint64 lookup_ = 0;
    // Between the press and the write's end (serial numbers included): a second press is ignored.
    bool submitting_ = false;

    // A relative write (removal or move) that failed: it may have been applied all the same.
    struct Unsure {
        StockAdjustmentType type = StockAdjustmentType::adjustQuantity;
        QString storeUid;
        QString warehouseUid;
        qint64 quantity = 0;
        qint64 stockBefore = 0;
    };
    std::optional<Unsure> unsure_;
};

} // namespace palvik
