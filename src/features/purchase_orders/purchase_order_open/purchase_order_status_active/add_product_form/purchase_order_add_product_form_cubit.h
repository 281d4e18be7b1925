// PurchaseOrderAddProductFormCubit: the state holder of the add product form: prepares the form
// for a new line (the supplier's entry, else the product's purchase price, else the store's cost)
// or from the line being changed, reads the stock of the store the supplier represents, and
// takes the fields' changes.
#pragma once

#include "core/cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/add_product_form/purchase_order_add_product_form_state.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseRepository;
class StockRepository;
class SupplierRepository;
class WarehouseRepository;

struct PurchaseOrderAddProductFormArgs {
    std::optional<PurchaseOrderItem> purchaseOrderItem;
    StoreProduct storeProduct;
    QString storeUid;
    QString supplierUid;
    std::optional<QString> representedStoreUid;
    qint64 discountRate = 0;
    std::optional<DateTime> lastSetExpectedDeliveryDate;
};

class PurchaseOrderAddProductFormCubit final : public Cubit<PurchaseOrderAddProductFormState> {
    Q_OBJECT
public:
    // Starts onInit at once. The repositories outlive the holder.
    PurchaseOrderAddProductFormCubit(PurchaseOrderAddProductFormArgs args, SupplierRepository &suppliers,
                                     StockRepository &stock, WarehouseRepository &warehouses,
                                     PurchaseRepository &purchases, QObject *parent = nullptr);

    const StoreProduct &storeProduct() const { return args_.storeProduct; }

    // The preparation; run again by the error view's retry. Failures end in initFormDataState.
    QCoro::Task<> onInit();
    // Hundredths of a piece.
    void onQuantityChanged(qint64 hundredths);
    // Hundredths of D-packs; decimals of both the count and the trade unit are dropped.
    void onDpackChanged(qint64 hundredths);
    void onUnitPriceChanged(qint64 minorUnits);
    void onSupplierSkuChanged(const QString &text);
    void onNoteChanged(const QString &text);
    void onSelectedInterStorePurchaseChanged(PurchaseOrderItemWithOrderInfo line);
    void onSelectedInterStorePurchaseCleared();

    // Whole pieces that a D-pack count (hundredths) stands for with the product's trade unit.
    static qint64 piecesForDpack(qint64 dpackHundredths, qint64 tradeUnit);

private:
    QCoro::Task<> prepareNewLine();
    QCoro::Task<> prepareFromLine(PurchaseOrderItem line);
    QCoro::Task<> loadInterStoreStock(QString representedStoreUid);
    void setFormData(AddProductFormData data);
    void emitPreparationFailed(const QString &error);

    PurchaseOrderAddProductFormArgs args_;
    SupplierRepository &suppliers_;
    StockRepository &stock_;
    WarehouseRepository &warehouses_;
    PurchaseRepository &purchases_;
    // Each run of the preparation; an older one that is still running drops its outcome.
    qint64 run_ = 0;
    QCoro::Task<> init_;
};

} // namespace palvik
