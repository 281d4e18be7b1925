// RegisterPaymentDialog: registers one payment by hand on an invoice settlement: the invoice's
// amounts, then the amount (the outstanding one proposed), the day it was paid and an external
// reference. Completes with the created payment, or none when closed without one.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order.h"
#include "data/models/payment/settlement.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class GlobalAmountTextFieldWidget;
class GlobalButtonPrimary;
class GlobalDateFormFieldWidget;
class GlobalTextFieldWidget;
class OrderRepository;
class RegisterPaymentCubit;
struct RegisterPaymentState;

class RegisterPaymentDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "RegisterPaymentDialog";

    RegisterPaymentDialog(OrderRepository &orderRepository, DeviceManager &device, Order order, Settlement settlement,
                          QWidget *parent = nullptr);
    ~RegisterPaymentDialog() override;

    static QCoro::Task<std::optional<SettlementPayment>> open(QWidget *from, Order order, Settlement settlement);

    RegisterPaymentCubit &cubit() const { return *cubit_; }
    GlobalAmountTextFieldWidget *amountField() const { return amount_; }
    GlobalDateFormFieldWidget *paidAtField() const { return paidAt_; }
    GlobalTextFieldWidget *referenceField() const { return reference_; }
    GlobalButtonPrimary *registerButton() const { return submit_; }

    // Validates the form and registers when it holds.
    void submit();

private:
    void onState(const RegisterPaymentState &previous, const RegisterPaymentState &current);

    RegisterPaymentCubit *cubit_ = nullptr;
    QString currencyCode_;
    GlobalAmountTextFieldWidget *amount_ = nullptr;
    GlobalDateFormFieldWidget *paidAt_ = nullptr;
    GlobalTextFieldWidget *reference_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
};

} // namespace palvik
