// AddProductFormDialog: writes one line of an active purchase order: a new line for a product or
// a change of an existing one. It shows the preparation, an error view with retry, or the form:
// the product, the stock and incoming goods of the store the supplier represents (with taking the
// goods from another store's line), D-pack, quantity, purchase price (a typed "N%" of the proposed
// price becomes an amount), the supplier's item code, note and totals; it hands the form to the
// purchase order's state holder and closes with true once the line is written.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/product/store_product.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonBody;
class GlobalButtonPrimary;
class GlobalTextFieldWidget;
class PurchaseOrderAddProductFormCubit;
class PurchaseOrderOpenCubit;
struct PurchaseOrderOpenState;
struct PurchaseOrderAddProductFormState;

class AddProductFormDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "AddProductFormDialog";

    // True when the line was written; none when closed otherwise. `from` is a widget below the
    // purchase order dialog, whose holder is passed explicitly; nothing opens without a loaded
    // purchase order.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, PurchaseOrderOpenCubit *cubit, StoreProduct product,
                                                 std::optional<PurchaseOrderItem> purchaseOrderItem = std::nullopt);

    // Takes the form's holder.
    AddProductFormDialog(PurchaseOrderOpenCubit *open, PurchaseOrderAddProductFormCubit *form,
                         QWidget *parent = nullptr);

    PurchaseOrderAddProductFormCubit *cubit() const { return form_; }
    // Null while the form is not shown, or when the product has no such field.
    GlobalAmountTextFieldWidget *dpackField() const { return dpack_; }
    GlobalAmountTextFieldWidget *quantityField() const { return quantity_; }
    GlobalAmountTextFieldWidget *unitPriceField() const { return unitPrice_; }
    GlobalTextFieldWidget *supplierSkuField() const { return supplierSku_; }
    GlobalTextFieldWidget *noteField() const { return note_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    // The inter-store block; null while there is no stock of the represented store.
    QWidget *interStoreBlock() const { return interStore_; }
    GlobalButtonBody *reserveButton() const { return reserve_; }
    QWidget *totalsView() const { return totals_; }
    QWidget *errorView() const { return error_; }

    // Converts a percentage, validates; when the fields hold, hands the form on.
    void submit();
    // Opens the incoming goods of other stores and takes the chosen line.
    QCoro::Task<> reserveAgainstPurchase();

private:
    enum class Look { loading, error, form };
    void showLook();
    QWidget *buildForm();
    void buildAmountFields(const QString &quantityText, const QString &unitPriceText);
    void rebuildInterStore();
    void rebuildTotals();
    void onFormState(const PurchaseOrderAddProductFormState &was, const PurchaseOrderAddProductFormState &now);
    void onOrderState(const PurchaseOrderOpenState &now);
    // True when the text ended with "%" (converted, or left when above 100 percent).
    bool resolveUnitPricePercentage();
    void clearSelectedInterStorePurchase();
    // Pieces available on the chosen line of another store, with what the changed line holds.
    qint64 selectedAvailableQuantity() const;
    bool isPackage() const;

    QPointer<PurchaseOrderOpenCubit> open_;
    PurchaseOrderAddProductFormCubit *form_;
    std::optional<Look> look_;
    QWidget *content_ = nullptr;
    GlobalAmountTextFieldWidget *dpack_ = nullptr;
    GlobalAmountTextFieldWidget *quantity_ = nullptr;
    GlobalAmountTextFieldWidget *unitPrice_ = nullptr;
    GlobalTextFieldWidget *supplierSku_ = nullptr;
    GlobalTextFieldWidget *note_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    QWidget *interStoreSlot_ = nullptr;
    QWidget *interStore_ = nullptr;
    GlobalButtonBody *reserve_ = nullptr;
    QWidget *totals_ = nullptr;
    QWidget *error_ = nullptr;
    QHBoxLayout *fieldRow_ = nullptr;
    // Of the form as it first showed: the proposed unit price is the base of a percentage.
    qint64 initialUnitPrice_ = 0;
    bool existingItemHasInterStorePurchaseReservation_ = false;
    bool submitted_ = false;
    DialogOverlayHold overlay_;
};

} // namespace palvik
