// SaleDiscountDialog: the discounts of the open sale's lines and its campaign codes. Every order
// the state holder reads back is handed to the sale at once, so the sale follows while it is open.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order_item.h"

#include <QPointer>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace palvik {

class DiscountCubit;
struct DiscountState;
class GlobalButtonBody;
class GlobalTextFieldWidget;
class PriceReductionReasonWidget;
class SaleCubit;

// The two fields other parts of the dialog hand the focus to.
class DiscountDialogFocusManager {
public:
    void init() {}
    void dispose() {
        campaignCodeInputFocusNode.clear();
        discountInputFocusNode.clear();
    }
    void focusCampaignCodeInput() const;
    void focusDiscountInput() const;

    QPointer<QWidget> campaignCodeInputFocusNode;
    QPointer<QWidget> discountInputFocusNode;
};

class SaleDiscountDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "SaleDiscountDialog";

    SaleDiscountDialog(DiscountCubit *cubit, SaleCubit &sale, QSize size, QWidget *parent = nullptr);
    ~SaleDiscountDialog() override;

    // Completes when the dialog closes. A line that allows discounts is selected at the start.
    static QCoro::Task<> open(QWidget *from, std::optional<OrderItem> orderItem = std::nullopt);
    static void registerView();

    DiscountCubit *cubit() const { return cubit_; }
    QList<QWidget *> rows() const;
    QWidget *actionsRow() const { return actions_; }
    GlobalTextFieldWidget *valueField() const { return value_; }
    GlobalTextFieldWidget *campaignCodeField() const { return code_; }
    GlobalButtonBody *confirmButton() const { return confirm_; }
    GlobalButtonBody *removeButton() const { return remove_; }
    GlobalButtonBody *activateButton() const { return activate_; }
    QWidget *typeDropdown() const { return type_; }

private:
    void onStateChanged(const DiscountState &previous, const DiscountState &current);
    void rebuildRows();
    void rebuildValueField();
    void rebuildCampaignCodes();
    void syncActions();
    void toggleRow(int index);
    void confirm();
    void activateCode();

    DiscountCubit *cubit_;
    QPointer<SaleCubit> sale_;
    DiscountDialogFocusManager focus_;
    QWidget *tableFocusScope_ = nullptr;
    QVBoxLayout *rowsLayout_ = nullptr;
    QList<QWidget *> rows_;
    QLabel *markAllHint_ = nullptr;
    QWidget *selectAll_ = nullptr;
    QWidget *actions_ = nullptr;
    QWidget *type_ = nullptr;
    QWidget *valueHost_ = nullptr;
    GlobalTextFieldWidget *value_ = nullptr;
    PriceReductionReasonWidget *reason_ = nullptr;
    GlobalButtonBody *confirm_ = nullptr;
    GlobalButtonBody *remove_ = nullptr;
    GlobalTextFieldWidget *code_ = nullptr;
    GlobalButtonBody *activate_ = nullptr;
    QLabel *activeCodesHeading_ = nullptr;
    QVBoxLayout *codesLayout_ = nullptr;
};

} // namespace palvik
