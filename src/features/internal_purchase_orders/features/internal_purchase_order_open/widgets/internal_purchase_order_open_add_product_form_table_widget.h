// The add product row of an open internal purchase order: InternalPurchaseOrderOpenAddProductFormCubit
// holds the product chosen and the quantity in whole pieces; AddProductFormTable shows the header
// and the input row (search field or product cell, item code, quantity, Add);
// InternalPurchaseOrderOpenAddProductFormTableWidget creates the holder and hands each line to
// the order's holder.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/models/internal_purchase_add_product_form_data.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace palvik {

class GlobalButtonPrimary;
class GlobalTypeAheadSearchFieldStoreProductWidget;
class InternalPurchaseOrderOpenFormCubit;
class ProductRepository;
class StoreProductSearchFilter;

struct InternalPurchaseOrderOpenAddProductFormState {
    InternalPurchaseAddProductFormData formData;
    AsyncState<> addProductState;
    bool operator==(const InternalPurchaseOrderOpenAddProductFormState &) const = default;
};

class InternalPurchaseOrderOpenAddProductFormCubit final : public Cubit<InternalPurchaseOrderOpenAddProductFormState> {
    Q_OBJECT
public:
    explicit InternalPurchaseOrderOpenAddProductFormCubit(QObject *parent = nullptr);
    // None: back to no product and quantity 1; a product keeps the quantity.
    void onProductChanged(std::optional<StoreProduct> product);
    // Whole pieces.
    void onQuantityChanged(qint64 quantity);
    void onResetState();
};

class AddProductFormTable final : public QWidget {
    Q_OBJECT
public:
    AddProductFormTable(InternalPurchaseOrderOpenFormCubit &order, InternalPurchaseOrderOpenAddProductFormCubit &form,
                        ProductRepository &products, QWidget *parent = nullptr);

    QLineEdit *searchLineEdit() const;
    QWidget *productCell() const { return productCell_; }
    QLabel *skuLabel() const { return sku_; }
    GlobalEditableTableCellWidget *quantityCell() const { return quantity_; }
    GlobalButtonPrimary *addButton() const { return add_; }
    // Validates the quantity, starts the line and clears the row for the next product.
    void submit();

private:
    void showProduct();
    void chooseProduct(const StoreProduct &product, std::shared_ptr<const StoreProductSearchFilter> filter);
    void clearProduct();
    void rebuildQuantity();

    InternalPurchaseOrderOpenFormCubit &order_;
    InternalPurchaseOrderOpenAddProductFormCubit &form_;
    GlobalTypeAheadSearchFieldStoreProductWidget *search_ = nullptr;
    QWidget *productCell_ = nullptr;
    QLabel *productName_ = nullptr;
    QLabel *sku_ = nullptr;
    QWidget *quantitySlot_ = nullptr;
    QPointer<GlobalEditableTableCellWidget> quantity_;
    GlobalButtonPrimary *add_ = nullptr;
};

class InternalPurchaseOrderOpenAddProductFormTableWidget final : public QWidget {
    Q_OBJECT
public:
    InternalPurchaseOrderOpenAddProductFormTableWidget(InternalPurchaseOrderOpenFormCubit &order,
                                                       ProductRepository &products, QWidget *parent = nullptr);
    InternalPurchaseOrderOpenAddProductFormCubit *cubit() const { return cubit_; }
    AddProductFormTable *table() const { return table_; }

private:
    InternalPurchaseOrderOpenAddProductFormCubit *cubit_;
    AddProductFormTable *table_;
};

} // namespace palvik
