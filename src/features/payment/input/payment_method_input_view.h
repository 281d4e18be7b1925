// PaymentMethodInputView: the step of the payment dialog in which the cashier enters the amount
// and what else the chosen method needs, and hands it to the payment flow.
// PaymentAmountInputWidget: its amount field with the percentage on Enter and the hint line.
#pragma once

#include "data/models/currency/currency_details.h"
#include "features/payment/payment_flow.h"
#include "features/payment/payment_input_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonBody;
class GlobalDialogFooterWidget;
class PaymentAgreementDropdownWidget;
class PaymentCashDenominationsWidget;
class PaymentForeignCashInputWidget;
class PaymentParamFormWidget;
class PaymentRemainingAndGiftcardDetails;

class PaymentAmountInputWidget : public QWidget {
    Q_OBJECT
public:
    PaymentAmountInputWidget(PaymentInputCubit &cubit, bool autofocus, QWidget *parent = nullptr);

    GlobalAmountTextFieldWidget *field() const { return field_; }
    QLabel *helperLine() const { return helper_; }
    QLabel *loyaltyLine() const { return loyalty_; }
    PaymentCashDenominationsWidget *denominations() const { return denominations_; }
    bool canEditAmount() const { return enabled_; }
    // A new pre-filled text (after a card lookup).
    void setPrefilled(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onEnter(const QString &text);
    void onDenomination(qint64 denomination);
    std::optional<QString> validateLive(const QString &text) const;

    PaymentInputCubit &cubit_;
    bool enabled_;
    bool readOnly_;
    QString prefilled_;
    GlobalAmountTextFieldWidget *field_ = nullptr;
    QLabel *helper_ = nullptr;
    QLabel *loyalty_ = nullptr;
    PaymentCashDenominationsWidget *denominations_ = nullptr;
};

class PaymentMethodInputView : public QWidget {
    Q_OBJECT
public:
    PaymentMethodInputView(OrderPaymentMethod paymentMethod, std::optional<qint64> fixedAmountToSettle,
                           const PaymentFlowViewContext &context, QWidget *parent = nullptr);
    ~PaymentMethodInputView() override;

    // Where the cash tiles come from; the device's information when none is installed.
    static void setDenominationsReader(std::function<QList<CurrencyDenomination>()> reader);

    PaymentInputCubit &cubit() const { return *cubit_; }
    PaymentRemainingAndGiftcardDetails *header() const { return header_; }
    PaymentAmountInputWidget *amountInput() const { return amount_; }
    PaymentParamFormWidget *paramForm() const { return form_; }
    PaymentAgreementDropdownWidget *agreementDropdown() const { return agreement_; }
    PaymentForeignCashInputWidget *foreignCash() const { return foreignCash_; }
    QWidget *internalNote() const { return note_; }
    GlobalButtonBody *payButton() const;
    GlobalButtonBody *cancelButton() const;

    void submit();
    void cancel();

private:
    void onState(const PaymentInputState &previous, const PaymentInputState &current);

    PaymentFlowViewContext context_;
    PaymentInputCubit *cubit_ = nullptr;
    PaymentRemainingAndGiftcardDetails *header_ = nullptr;
    PaymentAmountInputWidget *amount_ = nullptr;
    PaymentParamFormWidget *form_ = nullptr;
    PaymentAgreementDropdownWidget *agreement_ = nullptr;
    PaymentForeignCashInputWidget *foreignCash_ = nullptr;
    QWidget *note_ = nullptr;
    GlobalDialogFooterWidget *footer_ = nullptr;
};

} // namespace palvik
