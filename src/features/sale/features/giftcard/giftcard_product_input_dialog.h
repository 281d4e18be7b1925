// GiftcardProductInputDialog: what a new gift card line needs: the amount to load, or the number
// (and for a card of the payment terminal's provider the CVC) of an existing card, or the number
// of a returned card. A named card is looked up first; the dialog answers only when the backend
// knows it, with the values that were looked up.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class GiftcardCreateCubit;
class GlobalAmountTextFieldWidget;
class GlobalButtonPrimary;
class GlobalTextFieldWidget;
class GlobalTouchSwitchWidget;
struct GiftcardCreateState;
struct StoreProduct;

struct GiftcardProductInputResult {
    // Hundredths; 0 for an empty field.
    qint64 amount = 0;
    bool isReturn = false;
    // Empty when the field was not shown.
    QString cardNumber;
    std::optional<QString> cvc;
    bool operator==(const GiftcardProductInputResult &) const = default;
};

class GiftcardProductInputDialog : public GlobalDialog {
    Q_OBJECT
public:
    GiftcardProductInputDialog(GiftcardCreateCubit *cubit, bool openedAsReturn, bool allowCredit,
                               QWidget *parent = nullptr);
    ~GiftcardProductInputDialog() override;

    static QCoro::Task<std::optional<GiftcardProductInputResult>> open(QWidget *from, bool isReturn,
                                                                       StoreProduct product);

    GiftcardCreateCubit &cubit() const { return *cubit_; }
    GlobalAmountTextFieldWidget *amountField() const { return amount_; }
    GlobalTextFieldWidget *cardNumberField() const { return cardNumber_; }
    GlobalTextFieldWidget *cvcField() const { return cvc_; }
    GlobalTouchSwitchWidget *existingCardSwitch() const { return existingSwitch_; }
    GlobalTouchSwitchWidget *returnSwitch() const { return returnSwitch_; }
    QWidget *errorView() const { return errorView_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }

    void submit();

private:
    void onState(const GiftcardCreateState &state);
    void rebuildSwitches(const GiftcardCreateState &state);
    void setExistingCard(bool value);
    void setReturn(bool value);
    // The visible controls from top to bottom.
    QList<QWidget *> controls() const;
    void moveFocus(int step);
    void focusLater(QWidget *target);
    GiftcardProductInputResult currentInput() const;

    GiftcardCreateCubit *cubit_;
    bool openedAsReturn_;
    bool allowCredit_;
    GlobalAmountTextFieldWidget *amount_ = nullptr;
    QWidget *switches_ = nullptr;
    GlobalTouchSwitchWidget *existingSwitch_ = nullptr;
    GlobalTouchSwitchWidget *returnSwitch_ = nullptr;
    GlobalTextFieldWidget *cardNumber_ = nullptr;
    GlobalTextFieldWidget *cvc_ = nullptr;
    QWidget *errorView_ = nullptr;
    QLabel *errorText_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
    // What the running look-up was asked with; the answer closes the dialog with it.
    std::optional<GiftcardProductInputResult> checked_;
};

} // namespace palvik
