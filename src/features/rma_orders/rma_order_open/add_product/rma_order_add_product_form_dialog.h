// RMAOrderAddProductFormDialog: the form that adds one product to an open RMA order as a new line,
// or edits the order's line of that product: its warehouse (with the product's stock), note,
// quantity and cost price, and the total on whole units. It shows the read of the supplier's
// purchase price while it runs, an error view with retry when it failed, and closes with true
// once the order's holder has added or updated the line.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/product/store_product.h"
#include "data/models/rma/rma_order.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class FutureWarehouseAccessDropdownWidget;
class GlobalAmountTextFieldWidget;
class GlobalButtonPrimary;
class GlobalErrorWidget;
class GlobalTextFieldWidget;
class RMAOrderAddProductFormCubit;
class RMAOrderOpenCubit;
struct RMAOrderOpenState;
class StockRepository;
class WarehouseRepository;

class RMAOrderAddProductFormDialog final : public GlobalDialog {
    Q_OBJECT
public:
    // Takes the form's holder.
    RMAOrderAddProductFormDialog(RMAOrderOpenCubit *open, RMAOrderAddProductFormCubit *form,
                                 WarehouseRepository &warehouses, StockRepository &stock, QString currencyCode,
                                 QWidget *parent = nullptr);

    // True once the line was added or updated; none when the form was closed otherwise. The holder
    // handed on, else the one found above from; nothing opens without one.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, std::optional<RMAOrderItem> line, StoreProduct product,
                                                 RMAOrderOpenCubit *open = nullptr);

    RMAOrderAddProductFormCubit *cubit() const { return form_; }
    // Null while the form is not shown.
    FutureWarehouseAccessDropdownWidget *warehouseDropdown() const { return warehouse_; }
    GlobalTextFieldWidget *noteField() const { return note_; }
    GlobalAmountTextFieldWidget *quantityField() const { return quantity_; }
    GlobalAmountTextFieldWidget *costPriceField() const { return costPrice_; }
    QLabel *totalLabel() const { return total_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    GlobalErrorWidget *errorView() const { return error_; }

    // Validates the fields; when they hold, adds or updates the line.
    void submit();

private:
    enum class Look { loading, error, form };
    void showLook();
    QWidget *buildForm();
    void onOrderState(const RMAOrderOpenState &now);

    QPointer<RMAOrderOpenCubit> open_;
    RMAOrderAddProductFormCubit *form_;
    WarehouseRepository &warehouses_;
    StockRepository &stock_;
    QString currencyCode_;
    std::optional<Look> look_;
    QWidget *content_ = nullptr;
    FutureWarehouseAccessDropdownWidget *warehouse_ = nullptr;
    GlobalTextFieldWidget *note_ = nullptr;
    GlobalAmountTextFieldWidget *quantity_ = nullptr;
    GlobalAmountTextFieldWidget *costPrice_ = nullptr;
    QLabel *total_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    GlobalErrorWidget *error_ = nullptr;
    // Set from a submission until its outcome arrives.
    bool submitted_ = false;
    DialogOverlayHold overlay_;
};

} // namespace palvik
