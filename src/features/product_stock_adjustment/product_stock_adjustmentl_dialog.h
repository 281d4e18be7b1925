// ProductStockAdjustmentlDialog: the stock correction of one product: store, warehouse with the
// product's stock there, the kind of adjustment with its fields, and Confirm; the close
// question, the serial number prompts over it and the banners.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/list/list_search_page_layout_widget.h"
#include "features/product_stock_adjustment/product_stock_adjustment_cubit.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class GlobalButtonBody;
class Repositories;

class ProductStockAdjustmentlDialog final : public GlobalDialog {
    Q_OBJECT
public:
    // The cubit is taken as a child.
    ProductStockAdjustmentlDialog(ProductStockAdjustmentCubit *cubit, Repositories &repositories,
                                  QWidget *parent = nullptr);

    // A true refreshList after a completed adjustment; none when closed otherwise.
    static QCoro::Task<std::optional<ListSearchPageLayoutModalResult>> open(QWidget *from, Product product);

    ProductStockAdjustmentCubit *cubit() const { return cubit_; }
    QWidget *storeDropDown() const { return store_; }
    QWidget *warehouseDropDown() const { return warehouse_; }
    QWidget *stockDetails() const { return stockDetails_; }
    GlobalDropDownButtonCore *typeDropDown() const { return type_; }
    QWidget *fields() const { return fields_; }
    GlobalButtonBody *confirmButton() const { return confirm_; }

    // Whether the user may set a new cost price: a store manager or a tenant admin.
    static bool maySetCostPrice(const TeskalUser &user);

private:
    void buildWarehouse();
    void buildStockDetails();
    void buildType();
    void buildFields();
    void submit();
    ProductStockAdjustmentlDialog(ProductStockAdjustmentCubit *cubit, Repositories &repositories,
                                  std::shared_ptr<std::function<void()>> onClose, QWidget *parent);
    QCoro::Task<> confirmClose();
    void onState(const ProductStockAdjustmentState &previous, const ProductStockAdjustmentState &state);
    void completed(const ProductStockAdjustmentState &state);

    ProductStockAdjustmentCubit *cubit_;
    Repositories &repositories_;
    QWidget *form_ = nullptr;
    QWidget *store_ = nullptr;
    QWidget *warehouseHost_ = nullptr;
    QPointer<QWidget> warehouse_;
    QWidget *stockDetails_ = nullptr;
    QWidget *typeHost_ = nullptr;
    QPointer<GlobalDropDownButtonCore> type_;
    FocusNode *typeNode_ = nullptr;
    QWidget *fieldsHost_ = nullptr;
    QPointer<QWidget> fields_;
    GlobalButtonBody *confirm_ = nullptr;
    bool closing_ = false;
};

} // namespace palvik
