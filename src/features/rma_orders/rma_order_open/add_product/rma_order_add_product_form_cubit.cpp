// The add-product form's state holder.
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_form_cubit.h"

#include "api/device_context.h"
#include "data/repository/supplier_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

RMAOrderAddProductFormCubit::RMAOrderAddProductFormCubit(QString supplierUid, StoreProduct product,
                                                         std::optional<RMAOrderItem> line,
                                                         SupplierRepository &supplierRepository, QObject *parent)
    : Cubit<RMAOrderAddProductFormState>(initialState(std::move(product), line), parent),
      supplierUid_(std::move(supplierUid)), suppliers_(supplierRepository) {
    init_ = onInit();
}

RMAOrderAddProductFormState RMAOrderAddProductFormCubit::initialState(StoreProduct product,
                                                                      const std::optional<RMAOrderItem> &line) {
    RMAOrderAddProductFormState s;
    s.product = std::move(product);
    if (line) {
        s.rmaOrderItemFormData = RMAOrderItemFormData::fromRMAOrderItem(*line);
    } else {
        // One unit; no price until the supplier's is read.
        s.rmaOrderItemFormData.requestedQuantity = 100;
    }
    return s;
}

QCoro::Task<> RMAOrderAddProductFormCubit::onInit() {
    QPointer self(this);
    if (!state().isNewLine()) {
        RMAOrderAddProductFormState done = state();
        done.initState = AsyncState<>::complete();
        emit(std::move(done));
        co_return;
    }
    if (state().initState.isInProgress()) co_return;
    RMAOrderAddProductFormState working = state();
    working.initState = AsyncState<>::inProgress();
    emit(std::move(working));
    const QString productUid = state().product.productUid;
    std::optional<qint64> price;
    std::optional<QString> failure;
    try {
        const SupplierProductListResponse entries =
            co_await suppliers_.listSupplierProductsForProduct(productUid, requireDeviceContext().tenantUid());
        for (const SupplierProduct &entry : entries.items)
            if (entry.supplierUid == supplierUid_) {
                price = entry.purchasePrice;
                break;
            }
    } catch (...) {
        failure = exceptionMessage(std::current_exception());
    }
    if (!self) co_return;
    RMAOrderAddProductFormState done = state();
    if (failure) {
        done.initState = AsyncState<>::failed(*failure);
    } else {
        if (price) done.rmaOrderItemFormData.requestedUnitPrice = *price;
        done.initState = AsyncState<>::complete();
    }
    emit(std::move(done));
}

void RMAOrderAddProductFormCubit::onRequestedQuantityChanged(qint64 quantity) {
    RMAOrderAddProductFormState s = state();
    s.rmaOrderItemFormData.requestedQuantity = quantity;
    emit(std::move(s));
}

void RMAOrderAddProductFormCubit::onRequestedUnitPriceChanged(qint64 unitPrice) {
    RMAOrderAddProductFormState s = state();
    s.rmaOrderItemFormData.requestedUnitPrice = unitPrice;
    emit(std::move(s));
}

void RMAOrderAddProductFormCubit::onNoteChanged(const QString &note) {
    RMAOrderAddProductFormState s = state();
    s.rmaOrderItemFormData.note = note.trimmed();
    emit(std::move(s));
}

void RMAOrderAddProductFormCubit::onWarehouseUidChanged(const QString &warehouseUid) {
    RMAOrderAddProductFormState s = state();
    s.rmaOrderItemFormData.warehouseUid = warehouseUid;
    emit(std::move(s));
}

} // namespace palvik
