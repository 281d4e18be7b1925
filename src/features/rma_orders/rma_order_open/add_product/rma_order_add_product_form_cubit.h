// RMAOrderAddProductFormCubit: the state holder of the RMA order's add-product form. A new line
// starts at one unit with the order's supplier's purchase price of the product (0 without one);
// an existing line starts with its own values. The fields report every change here.
#pragma once

#include "core/cubit.h"
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_form_state.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class SupplierRepository;

class RMAOrderAddProductFormCubit final : public Cubit<RMAOrderAddProductFormState> {
    Q_OBJECT
public:
    // Starts onInit at once. The repository outlives the holder.
    RMAOrderAddProductFormCubit(QString supplierUid, StoreProduct product, std::optional<RMAOrderItem> line,
                                SupplierRepository &supplierRepository, QObject *parent = nullptr);

    static RMAOrderAddProductFormState initialState(StoreProduct product, const std::optional<RMAOrderItem> &line);

    // An existing line is complete at once; a new line reads the supplier's purchase price.
    // Run again by the error view's retry.
    QCoro::Task<> onInit();
    // Hundredths of a unit.
    void onRequestedQuantityChanged(qint64 quantity);
    // Minor units.
    void onRequestedUnitPriceChanged(qint64 unitPrice);
    // Kept without leading and trailing white space.
    void onNoteChanged(const QString &note);
    void onWarehouseUidChanged(const QString &warehouseUid);

private:
    QString supplierUid_;
    SupplierRepository &suppliers_;
    QCoro::Task<> init_;
};

} // namespace palvik
