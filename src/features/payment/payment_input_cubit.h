// PaymentInputState and PaymentInputCubit: what the cashier enters for one settlement by one
// method (amount, parameters, agreement, the looked-up gift card or store credit, the currencies
// of foreign cash) and the amounts and rules derived from it. CurrencyWithName: a currency with
// the name it is offered under.
#pragma once

#include "core/async_data.h"
#include "data/models/currency/currency_details.h"
#include "data/models/giftcard/giftcard_details.h"
#include "features/payment/payment_session_repository.h"

#include <QList>
#include <optional>
#include <utility>

namespace palvik {

class ConfigRepository;
class CurrencyRepository;
class GiftcardRepository;

struct CurrencyWithName {
    CurrencyDetails currency;
    QString name;

    bool operator==(const CurrencyWithName &) const = default;
};

// The parameters in the method's order with their texts.
using PaymentParamInputs = QList<std::pair<PaymentMethodParameter, QString>>;

struct PaymentInputState {
    PaymentData paymentData;
    OrderPaymentMethod paymentMethod;
    PaymentParamInputs paramKeyInputs;
    AsyncData<GiftcardDetails> giftcardDetails;
    AsyncData<QList<CurrencyWithName>> currenciesWithName;
    qint64 amountToSettle = 0;
    QString customerInternalNote;
    std::optional<OrderPaymentMethodAgreement> selectedAgreement;
    std::optional<qint64> fixedAmountToSettle;

    bool hasGiftcard() const { return giftcardDetails.data.has_value(); }
    qint64 remainingAmountToSettle() const;
    qint64 initialAmountToSettleValue() const;
    qint64 grandTotal() const { return paymentData.grandTotal(); }
    bool isLoyaltyPointsPayment() const { return paymentMethod.paymentCode == PaymentMethodCodeENUM::loyaltyPoints; }
    bool hasMaxAmountToSettle() const;
    qint64 maxRemainingAmountToSettle() const;
    bool showAgreementInput() const { return paymentData.canChooseAgreement(paymentMethod); }
    bool showPaymentMethodParametersInput() const;
    std::optional<QString> giftcardNumberInputValue() const;
    std::optional<QString> giftcardCvcInputValue() const;
    bool showCheckGiftcardBalanceButton() const;
    bool canSubmit() const;
    QString getInitialParamValue(const PaymentMethodParameter &parameter) const;
    std::optional<DateTime> getInitialDateParamValue() const;
    // The map handed over with the settlement.
    QHash<PaymentMethodParameter, QString> params() const;

    bool operator==(const PaymentInputState &) const = default;
};

// The date default of a method's date parameter: days ahead at local midnight, as local ISO text.
QString paymentDateParamDefault(int daysAhead);

class PaymentInputCubit final : public PaymentSessionCubit<PaymentInputState> {
    Q_OBJECT
public:
    PaymentInputCubit(ConfigRepository &config, CurrencyRepository &currencies, GiftcardRepository &giftcards,
                      std::optional<qint64> fixedAmountToSettle, OrderPaymentMethod paymentMethod,
                      PaymentSessionRepository &session, QObject *parent = nullptr);

    void onAmountInputChanged(const QString &text);
    QCoro::Task<> onPaymentParameterChanged(PaymentMethodParameter parameter, QString text);
    QCoro::Task<> onCheckGiftcardBalance();
    QCoro::Task<> onGetCurrencies();
    void onAgreementSelected(const std::optional<OrderPaymentMethodAgreement> &agreement);

private:
    QCoro::Task<> lookUpGiftcard(QString number);
    void clearGiftcardDetails();
    void onPaymentData(const PaymentData &data);

    ConfigRepository &config_;
    CurrencyRepository &currencies_;
    GiftcardRepository &giftcards_;
    // Numbers the lookups: only the newest one's answer is applied.
    quint64 lookup_ = 0;
    quint64 currencyRead_ = 0;
};

} // namespace palvik
