// CreatePurchaseOrderDialog: the creation of a purchase order: store, supplier, currency and
// rate, the automatic order proposal and the delivery and invoice addresses. It answers the
// created order. onOpenPurchaseOrderCreateDialog then opens that order in the purchase order
// dialog.
#pragma once

#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "features/create_purchase_order/create_purchase_order_state.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/purchase_orders/purchase_order_services.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CreatePurchaseOrderCubit;
class GlobalTextFieldWidget;
class Repositories;
struct CreatePurchaseOrderRepositories;

class CreatePurchaseOrderDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int maxFormHeight = 700;

    CreatePurchaseOrderDialog(CreatePurchaseOrderInputs inputs, Repositories &repositories, QWidget *parent = nullptr);
    ~CreatePurchaseOrderDialog() override;

    // The created order; none when dismissed before one was created. Throws AppException
    // without an application scope above from.
    static QCoro::Task<std::optional<PurchaseOrder>> open(QWidget *from, CreatePurchaseOrderInputs inputs = {});

    CreatePurchaseOrderCubit *cubit() const { return cubit_; }
    // Null until the form shows.
    QWidget *form() const { return form_; }
    FutureStoreDropdownWidget *storeDropDown() const { return store_; }
    QWidget *supplierDropDown() const;
    // Null while hidden.
    QWidget *currencyDropDown() const;
    GlobalTextFieldWidget *exchangeRateField() const;
    GlobalCheckboxWidget *proposalCheckbox() const { return proposal_; }
    GlobalCheckboxWidget *countReservedCheckbox() const;
    QWidget *warehouseDropDown() const;
    QWidget *addressSection() const;
    GlobalButtonBody *submitButton() const { return submit_; }
    void submit();

private:
    CreatePurchaseOrderDialog(std::shared_ptr<QPointer<CreatePurchaseOrderDialog>> self, CreatePurchaseOrderInputs inputs,
                              Repositories &repositories, QWidget *parent);
    static GlobalDialogArgs frame(std::shared_ptr<QPointer<CreatePurchaseOrderDialog>> self);
    void onClosing();
    void onState(const CreatePurchaseOrderState &previous, const CreatePurchaseOrderState &state);
    void showBody(const CreatePurchaseOrderState &state);
    void buildForm(const CreatePurchaseOrderState &state);
    void followForm(const CreatePurchaseOrderState &state);
    void buildSupplier(const CreatePurchaseOrderState &state);
    void buildCurrency(const CreatePurchaseOrderState &state);
    void buildRate(const CreatePurchaseOrderState &state);
    void buildProposalDetails(const CreatePurchaseOrderState &state);
    void buildAddresses(const CreatePurchaseOrderState &state);
    void relayout();

    Repositories &repositories_;
    CreatePurchaseOrderCubit *cubit_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    std::optional<int> bodyLook_;
    QPointer<QWidget> form_;
    QPointer<FutureStoreDropdownWidget> store_;
    // Parts rebuilt when what they show changes; each keyed by what it was built from.
    QPointer<QWidget> supplierSlot_, currencyRow_, currencySlot_, rateSlot_, proposalSlot_, proposalDetailsSlot_,
        addressSlot_;
    std::optional<QList<Supplier>> supplierKey_;
    std::optional<QString> currencyKey_;
    std::optional<QString> rateKey_;
    std::optional<QString> proposalKey_;
    std::optional<QString> addressKey_;
    QPointer<GlobalCheckboxWidget> proposal_;
    QPointer<GlobalButtonBody> submit_;
    // The manual company name field's node; the dialog owns it.
    QPointer<FocusNode> nameNode_;
};

// Opens the creation with the purchase request products; a created order is then opened in the
// purchase order dialog, whose answer this gives. None when the creation was dismissed.
QCoro::Task<std::optional<PurchaseOrderDialogResult>>
onOpenPurchaseOrderCreateDialog(QWidget *from, std::optional<QList<PurchaseRequestProduct>> purchaseRequestProducts = {});

} // namespace palvik
