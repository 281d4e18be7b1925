// PaymentMethodsCubit: the state holder of the method choice, following the payment's data; its
// state orders the backend's methods into the featured and listed blocks and says which entry
// takes the focus.
#pragma once

#include "features/payment/payment_session_repository.h"

namespace palvik {

struct PaymentMethodsState {
    PaymentData paymentData;

    QList<OrderPaymentMethod> paymentMethodsAll() const;
    QList<OrderItemMessage> messages() const;
    // Sorted by position, equal positions in the backend's order; never the pre-payment method.
    QList<OrderPaymentMethod> paymentMethodsFeatured() const;
    QList<OrderPaymentMethod> paymentMethodsListed() const;
    // Whatever the code.
    bool hasFeaturedPaymentMethods() const;
    MinimumPaymentAmountList minimumPaymentAmountList() const;
    bool hasPaymentMethodWithMinimumPaymentAmount() const { return !minimumPaymentAmountList().items.isEmpty(); }
    // The pre-payment to use, only for a payment that may use it and with some left.
    std::optional<OrderPaymentMethod> prePaymentMethod() const;
    bool hasCompletedSettlement(const OrderPaymentMethod &method) const;
    // True without featured methods.
    bool hasCompletedSettlementForFeaturedPaymentMethods() const;
    bool autofocusFeaturedPaymentMethod(const OrderPaymentMethod &method) const;

    bool operator==(const PaymentMethodsState &) const = default;
};

class PaymentMethodsCubit final : public PaymentSessionCubit<PaymentMethodsState> {
    Q_OBJECT
public:
    explicit PaymentMethodsCubit(PaymentSessionRepository &session, QObject *parent = nullptr);
};

} // namespace palvik
