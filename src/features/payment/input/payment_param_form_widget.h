// PaymentParamFormWidget: one field per parameter of the method (text, digits, checksums, date,
// mobile number) reporting each change to the input's state; the check-balance button of a gift
// card number. PaymentAgreementDropdownWidget: the choice of the method's payment agreement.
#pragma once

#include "core/ui/global_button_text.h"
#include "features/payment/payment_input_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace palvik {

class GlobalDropDownButtonCore;

class PaymentParamFormWidget : public QWidget {
    Q_OBJECT
public:
    PaymentParamFormWidget(PaymentInputCubit &cubit, bool firstFieldAutofocus, QWidget *parent = nullptr);

    // The field widget of each parameter, in order.
    QList<QWidget *> fields() const { return fields_; }
    // The check-balance button of the gift card number, or nullptr.
    GlobalButtonText *checkBalanceButton() const { return checkBalance_; }

private:
    void rebuild(bool autofocus);
    void onState(const PaymentInputState &previous, const PaymentInputState &current);
    QWidget *fieldFor(const PaymentMethodParameter &parameter, bool autofocus);
    void updateCheckBalance();

    PaymentInputCubit &cubit_;
    QVBoxLayout *column_;
    QList<QWidget *> fields_;
    QList<PaymentMethodParameter> built_;
    QPointer<GlobalButtonText> checkBalance_;
    // The mobile number the phone field last showed from the state.
    QString mobileShown_;
};

class PaymentAgreementDropdownWidget : public QWidget {
    Q_OBJECT
public:
    explicit PaymentAgreementDropdownWidget(PaymentInputCubit &cubit, QWidget *parent = nullptr);
    GlobalDropDownButtonCore *dropdown() const { return dropdown_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GlobalDropDownButtonCore *dropdown_;
    bool justChosen_ = false;
};

} // namespace palvik
