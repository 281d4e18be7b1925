// The method choice's state: the blocks of methods and the focus rules.
#include "features/payment/payment_methods_cubit.h"

#include "data/models/enums/sale_enum_operations.h"

#include <algorithm>

namespace palvik {

namespace {

QList<OrderPaymentMethod> byVisibility(const QList<OrderPaymentMethod> &all, PaymentMethodVisibilityENUM visibility) {
    QList<OrderPaymentMethod> out;
    for (const OrderPaymentMethod &method : all)
        if (method.visibility == visibility && method.paymentCode != PaymentMethodCodeENUM::prePayment) out << method;
    std::stable_sort(out.begin(), out.end(),
                     [](const OrderPaymentMethod &a, const OrderPaymentMethod &b) { return a.position < b.position; });
    return out;
}

} // namespace

QList<OrderPaymentMethod> PaymentMethodsState::paymentMethodsAll() const {
    return paymentData.paymentMethods ? paymentData.paymentMethods->items : QList<OrderPaymentMethod>{};
}

QList<OrderItemMessage> PaymentMethodsState::messages() const {
    return paymentData.paymentMethods ? paymentData.paymentMethods->messages : QList<OrderItemMessage>{};
}

QList<OrderPaymentMethod> PaymentMethodsState::paymentMethodsFeatured() const {
    return byVisibility(paymentMethodsAll(), PaymentMethodVisibilityENUM::featured);
}

QList<OrderPaymentMethod> PaymentMethodsState::paymentMethodsListed() const {
    return byVisibility(paymentMethodsAll(), PaymentMethodVisibilityENUM::listed);
}

bool PaymentMethodsState::hasFeaturedPaymentMethods() const {
    const QList<OrderPaymentMethod> all = paymentMethodsAll();
    return std::any_of(all.begin(), all.end(), [](const OrderPaymentMethod &m) {
        return m.visibility == PaymentMethodVisibilityENUM::featured;
    });
}

MinimumPaymentAmountList PaymentMethodsState::minimumPaymentAmountList() const {
    MinimumPaymentAmountList list;
    for (const OrderPaymentMethod &method : paymentMethodsAll())
        if (method.minimumPaymentAmount > 0)
            list.items << MinimumPaymentAmount{method.name, method.paymentCode, method.minimumPaymentAmount};
    return list;
}

std::optional<OrderPaymentMethod> PaymentMethodsState::prePaymentMethod() const {
    const PaymentTypeENUM type = paymentData.options.type;
    if (type == PaymentTypeENUM::prePayment || type == PaymentTypeENUM::prePaymentRefund) return std::nullopt;
    if (paymentData.hasInvoiceSettlementToPay() || !paymentData.order) return std::nullopt;
    if (paymentData.order->settlementTotals.remainingPrePayment <= 0) return std::nullopt;
    for (const OrderPaymentMethod &method : paymentMethodsAll())
        if (method.paymentCode == PaymentMethodCodeENUM::prePayment) return method;
    return std::nullopt;
}

bool PaymentMethodsState::hasCompletedSettlement(const OrderPaymentMethod &method) const {
    if (!paymentData.order) return false;
    const QList<Settlement> &settlements = paymentData.order->settlements;
    return std::any_of(settlements.begin(), settlements.end(), [&](const Settlement &s) {
        return s.state == SettlementStateENUM::complete && toPaymentMethodCodeENUM(s.settlementCode) == method.paymentCode;
    });
}

bool PaymentMethodsState::hasCompletedSettlementForFeaturedPaymentMethods() const {
    const QList<OrderPaymentMethod> featured = paymentMethodsFeatured();
    return std::all_of(featured.begin(), featured.end(),
                       [this](const OrderPaymentMethod &m) { return hasCompletedSettlement(m); });
}

bool PaymentMethodsState::autofocusFeaturedPaymentMethod(const OrderPaymentMethod &method) const {
    if (hasCompletedSettlementForFeaturedPaymentMethods()) return false;
    if (method.paymentCode == PaymentMethodCodeENUM::cash && paymentData.order &&
        paymentData.order->orderTotals.grandTotal == 0)
        return true;
    for (const OrderPaymentMethod &featured : paymentMethodsFeatured())
        if (!hasCompletedSettlement(featured)) return featured.storePaymentMethodUid == method.storePaymentMethodUid;
    return false;
}

PaymentMethodsCubit::PaymentMethodsCubit(PaymentSessionRepository &session, QObject *parent)
    : PaymentSessionCubit<PaymentMethodsState>(PaymentMethodsState{session.data()}, session, parent) {
    subscribeToPaymentSession([this](const PaymentData &data) { emit(PaymentMethodsState{data}); });
}

} // namespace palvik
