// CreateRMAOrderDialog: the creation of an RMA order: by hand (store, supplier, reason and the
// references), from a purchase order's received goods (a warehouse instead of store and
// supplier) or for a service case (supplier, warehouse and serial number, prefilled). It answers
// the created order. Once an order exists the fields lock and a new submit only repeats what is
// still missing. openCreateRMAOrderDialog is the one way in.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/rma_orders/create_rma_order/create_rma_order_cubit.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class GlobalTextFieldWidget;
class Repositories;

struct CreateRmaOrderDialogArgs {
    LinkToServiceOrder linkToServiceOrder;
    std::optional<QList<ProductQuantityDetails>> products;
    std::optional<PurchaseOrder> purchaseOrder;
    std::optional<CreateRmaOrderServiceCase> serviceCase;
};

class CreateRMAOrderDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "CreateRMAOrderDialog";
    static constexpr double lockedOpacity = 0.8;

    CreateRMAOrderDialog(CreateRmaOrderDialogArgs args, Repositories &repositories, QWidget *parent = nullptr);
    ~CreateRMAOrderDialog() override;

    // The created order; none when closed without one. Throws AppException without an
    // application scope above from.
    static QCoro::Task<std::optional<RMAOrder>> open(QWidget *from, CreateRmaOrderDialogArgs args);

    CreateRmaOrderCubit *cubit() const { return cubit_; }
    // Null while preparing.
    QWidget *form() const { return form_; }
    QWidget *reasonDropDown() const;
    // Null while the reason asks for none.
    GlobalTextFieldWidget *referenceField() const;
    // Each null when the way of creating has none.
    QWidget *storeDropDown() const;
    QWidget *supplierDropDown() const;
    QWidget *warehouseDropDown() const;
    GlobalTextFieldWidget *serialNumberField() const { return serial_; }
    GlobalTextFieldWidget *ourReferenceField() const { return ourReference_; }
    GlobalTextFieldWidget *suppliersReferenceField() const { return suppliersReference_; }
    // Null unless it shows.
    QWidget *warningBox() const { return warning_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    // The form's parts that lock once an order exists.
    QList<QWidget *> lockableParts() const;
    bool isLocked() const { return locked_; }

    // The button, Ctrl+Enter: the form's checks, then the submission.
    void submit();

private:
    CreateRMAOrderDialog(std::shared_ptr<QPointer<CreateRMAOrderDialog>> self, CreateRmaOrderDialogArgs args,
                         Repositories &repositories, QWidget *parent);
    static GlobalDialogArgs frame(std::shared_ptr<QPointer<CreateRMAOrderDialog>> self, bool fromPurchaseOrder);
    QCoro::Task<> onClosing();
    void onState(const CreateRmaOrderState &previous, const CreateRmaOrderState &state);
    void showBody(const CreateRmaOrderState &state);
    QWidget *buildForm(const CreateRmaOrderState &state);
    void buildReference(const CreateRmaOrderState &state);
    void followForm(const CreateRmaOrderState &state);
    void lock();
    void relayout();

    Repositories &repositories_;
    CreateRmaOrderCubit *cubit_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    std::optional<bool> preparingShown_;
    QPointer<QWidget> form_, top_, references_, reasonSlot_, referenceSlot_, warningSlot_, warning_;
    QPointer<QWidget> store_, supplier_, warehouse_;
    QPointer<GlobalTextFieldWidget> serial_, ourReference_, suppliersReference_;
    QPointer<GlobalButtonBody> submit_;
    // The reason the reference field was made for.
    std::optional<std::optional<QString>> referenceKey_;
    bool locked_ = false;
    bool asking_ = false;
};

// Opens CreateRMAOrderDialog with these; the created order, or none.
QCoro::Task<std::optional<RMAOrder>> openCreateRMAOrderDialog(QWidget *from, CreateRmaOrderDialogArgs args = {});

} // namespace palvik
