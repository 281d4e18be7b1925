// Payment methods with parameters, orders of a chosen total over the stand-in, and the gift cards
// and currencies the method input tests look up.
#pragma once

#include "data/repository/repositories.h"
#include "features/payment/payment_input_cubit.h"
#include "payment_dialog_fixture.h"

namespace palvik::test {

class PaymentInputTest : public PaymentDialogTest {
protected:
    static PaymentMethodParameter param(const QString &key, TenantPaymentMethodParameterTypeENUM type,
                                        bool required = false, const QString &name = {}) {
        PaymentMethodParameter p;
        p.key = key;
        p.name = name.isEmpty() ? key : name;
        p.type = type;
        p.required = required;
        return p;
    }
    static OrderPaymentMethod method(PaymentMethodCodeENUM code, QList<PaymentMethodParameter> parameters = {},
                                     const QString &name = QStringLiteral("Method")) {
        OrderPaymentMethod m;
        m.name = name;
        m.paymentCode = code;
        m.storePaymentMethodUid = QStringLiteral("method-") + name;
        m.parameters = std::move(parameters);
        m.visibility = PaymentMethodVisibilityENUM::listed;
        return m;
    }
    static OrderPaymentMethod giftcardMethod(PaymentMethodCodeENUM code) {
        using T = TenantPaymentMethodParameterTypeENUM;
        return method(code, {param("REFERENCE", T::modulus10, true, "Card number"), param("CVC", T::text, false, "CVC")},
                      QStringLiteral("Gift card"));
    }

    // One line at the given price, for the seed's company customer.
    Order orderTotalling(qint64 total) {
        Order order = runTask(orders->createOrder(OrderCreate{}, store(), tenant()));
        for (const auto &p : backend.tenant().products) {
            if (p.record.storeProductDetails.price <= 0) continue;
            OrderItemCreate line;
            line.productUid = p.record.productUid;
            line.quantityOrdered = 100;
            line.itemPrice = total;
            order = runTask(orders->createOrderItem(line, order.orderUid, store(), tenant()));
            break;
        }
        api::CustomerResponseSchema *customer = backend.tenant().customer(customerUid);
        OrderCreate head;
        head.customerUid = customerUid;
        head.customerContactUid = customer->contacts.first().customerContactUid;
        order = runTask(orders->updateOrder(head, order.orderUid, store(), tenant()));
        return runTask(orders->getOrder(order.orderUid, store(), tenant()));
    }

    void addGiftcard(const QString &number, qint64 balance, const QString &extension = QStringLiteral("TESKALGIFTCARD"),
                     const QString &cvc = {}) {
        devbackend::DemoGiftcard card;
        card.record.cardNumber = number;
        card.record.balance = balance;
        card.record.status = api::GiftcardStatusENUM::active;
        card.record.cvcRequired = !cvc.isEmpty();
        card.extensionCode = extension;
        card.cvc = cvc;
        backend.tenant().giftcards << card;
    }

    QString giftcardPath(const QString &number) const {
        return QStringLiteral("GET ") + t(QStringLiteral("/stores/") + deviceStore + QStringLiteral("/giftcards/") + number);
    }
    // The gift card reads since the mark, with their queries.
    QStringList giftcardReads() const {
        QStringList out;
        for (const QString &line : linesSinceMark())
            if (line.contains(QStringLiteral("/giftcards/"))) out << line;
        return out;
    }
};

// Luhn-valid numbers of 16 digits that the seed does not know; tests add the first two.
inline const QString cardA = QStringLiteral("4111111111111111");
inline const QString cardB = QStringLiteral("5555555555554444");
inline const QString unknownCard = QStringLiteral("4012888888881881");

} // namespace palvik::test
