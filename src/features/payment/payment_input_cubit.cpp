// The method input's state: defaults of the parameters, the derived amounts, the gift card
// lookups (numbered, newest answer wins) and the currency read.
#include "features/payment/payment_input_cubit.h"

#include "api/device_context.h"
#include "core/api_number_helpers.h"
#include "core/day_boundaries.h"
#include "core/form_validator.h"
#include "core/time_source.h"
#include "data/repository/currency_repository.h"
#include "data/repository/giftcard_repository.h"
#include "l10n/app_localizations.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>

namespace palvik {

namespace {

using ParamType = TenantPaymentMethodParameterTypeENUM;

const std::pair<PaymentMethodParameter, QString> *firstWhere(
    const PaymentParamInputs &inputs, const std::function<bool(const PaymentMethodParameter &)> &test) {
    for (const auto &entry : inputs)
        if (test(entry.first)) return &entry;
    return nullptr;
}

QString orderMobile(const PaymentData &data) { return data.order ? data.order->customerAddress.mobile : QString(); }

std::optional<ExtendedGiftcardExtensionCodeENUM> extensionCodeFor(PaymentMethodCodeENUM code) {
    switch (code) {
    case PaymentMethodCodeENUM::teskalgiftcard: return ExtendedGiftcardExtensionCodeENUM::teskalgiftcard;
    case PaymentMethodCodeENUM::payexGiftcard: return ExtendedGiftcardExtensionCodeENUM::payexGiftcard;
    case PaymentMethodCodeENUM::hollin: return ExtendedGiftcardExtensionCodeENUM::hollin;
    default: return std::nullopt;
    }
}

bool isLookupNumber(const QString &text) {
    return text.size() == 16 && !FormValidator::ensureValidModulus10(text).has_value();
}

} // namespace

QString paymentDateParamDefault(int daysAhead) {
    const QDate today = calendarDate(TimeSource::current().now());
    return localMidnight(today.addDays(daysAhead)).toIso8601();
}

qint64 PaymentInputState::remainingAmountToSettle() const {
    return fixedAmountToSettle ? *fixedAmountToSettle : paymentData.getTotalRemainingAmount(paymentMethod);
}

qint64 PaymentInputState::initialAmountToSettleValue() const {
    if (fixedAmountToSettle) return *fixedAmountToSettle;
    std::optional<qint64> max;
    if (giftcardDetails.data) max = giftcardDetails.data->balance;
    return paymentData.initialAmountToSettleValue(paymentMethod, max);
}

bool PaymentInputState::hasMaxAmountToSettle() const {
    return isLoyaltyPointsPayment() || hasGiftcard() || paymentData.hasMaxAmountToSettle(paymentMethod);
}

qint64 PaymentInputState::maxRemainingAmountToSettle() const {
    if (fixedAmountToSettle) return *fixedAmountToSettle;
    const qint64 remaining = remainingAmountToSettle();
    if (isLoyaltyPointsPayment()) return std::min(remaining, paymentData.loyaltyPointsBalanceOnOrder);
    if (!giftcardDetails.data) return remaining;
    const qint64 balance = giftcardDetails.data->balance;
    if (paymentMethod.allowCashback)
        return paymentData.options.settlement ? paymentData.options.settlement->balanceAmount() : balance;
    return std::min(balance, remaining);
}

bool PaymentInputState::showPaymentMethodParametersInput() const {
    if (paymentMethod.isForeignCash()) return false;
    if (paymentMethod.isStoreCredit() && remainingAmountToSettle() < 0) return false;
    return paymentMethod.hasParameters();
}

std::optional<QString> PaymentInputState::giftcardNumberInputValue() const {
    if (!paymentMethod.isGiftcardOrStoreCredit()) return std::nullopt;
    const auto *entry = firstWhere(paramKeyInputs, [](const PaymentMethodParameter &p) { return p.isGiftcardNumberParameter(); });
    return entry ? std::optional(entry->second) : std::nullopt;
}

std::optional<QString> PaymentInputState::giftcardCvcInputValue() const {
    if (!paymentMethod.isGiftcardOrStoreCredit()) return std::nullopt;
    const auto *entry = firstWhere(paramKeyInputs, [](const PaymentMethodParameter &p) { return p.isCvcParameter(); });
    return entry ? std::optional(entry->second) : std::nullopt;
}

bool PaymentInputState::showCheckGiftcardBalanceButton() const {
    return paymentMethod.isGiftcardOrStoreCredit() && !hasGiftcard() && !paymentMethod.isPayexGiftcard() &&
           !giftcardNumberInputValue().value_or(QString()).isEmpty();
}

bool PaymentInputState::canSubmit() const {
    if (!paymentMethod.isGiftcardOrStoreCredit() || hasGiftcard()) return true;
    return paymentMethod.isStoreCredit() && remainingAmountToSettle() < 0;
}

QString PaymentInputState::getInitialParamValue(const PaymentMethodParameter &parameter) const {
    for (const auto &[p, text] : paramKeyInputs)
        if (p.key == parameter.key && p.name == parameter.name && p.type == parameter.type) return text;
    return {};
}

std::optional<DateTime> PaymentInputState::getInitialDateParamValue() const {
    const auto *entry = firstWhere(paramKeyInputs, [](const PaymentMethodParameter &p) { return p.type == ParamType::date; });
    if (!entry) return std::nullopt;
    return DateTime::parseIso8601(entry->second);
}

QHash<PaymentMethodParameter, QString> PaymentInputState::params() const {
    QHash<PaymentMethodParameter, QString> out;
    for (const auto &[p, text] : paramKeyInputs)
        out.insert(p, text);
    return out;
}

PaymentInputCubit::PaymentInputCubit(ConfigRepository &config, CurrencyRepository &currencies,
                                     GiftcardRepository &giftcards, std::optional<qint64> fixedAmountToSettle,
                                     OrderPaymentMethod paymentMethod, PaymentSessionRepository &session,
                                     QObject *parent)
    : PaymentSessionCubit<PaymentInputState>(PaymentInputState{}, session, parent), config_(config),
      currencies_(currencies), giftcards_(giftcards) {
    PaymentInputState first;
    first.paymentData = session.data();
    first.paymentMethod = std::move(paymentMethod);
    first.fixedAmountToSettle = fixedAmountToSettle;
    if (first.paymentData.customer) first.customerInternalNote = first.paymentData.customer->internalNote;

    int days = 14;
    const std::optional<Customer> &customer = first.paymentData.customer;
    if (first.paymentMethod.paymentCode == PaymentMethodCodeENUM::invoice && customer && customer->paymentTerms != 0)
        days = int(customer->paymentTerms);
    for (const PaymentMethodParameter &p : first.paymentMethod.parameters) {
        QString text;
        if (p.type == ParamType::date) text = paymentDateParamDefault(days);
        // Without an order there is no address to take a number from: the field starts empty.
        else if (p.type == ParamType::mobile) text = orderMobile(first.paymentData);
        first.paramKeyInputs << std::pair{p, text};
    }
    first.amountToSettle = first.initialAmountToSettleValue();
    emit(std::move(first));

    if (state().paymentMethod.isForeignCash()) startUnawaited(onGetCurrencies());
    subscribeToPaymentSession([this](const PaymentData &data) { onPaymentData(data); });
}

void PaymentInputCubit::onPaymentData(const PaymentData &data) {
    PaymentInputState next = state();
    next.paymentData = data;
    next.customerInternalNote = data.customer ? data.customer->internalNote : QString();
    qsizetype mobiles = 0;
    qsizetype at = -1;
    for (qsizetype i = 0; i < next.paramKeyInputs.size(); ++i)
        if (next.paramKeyInputs[i].first.type == ParamType::mobile) {
            ++mobiles;
            at = i;
        }
    if (mobiles == 1 && next.paramKeyInputs[at].second.trimmed().isEmpty())
        next.paramKeyInputs[at].second = orderMobile(data);
    emit(std::move(next));
}

void PaymentInputCubit::onAmountInputChanged(const QString &text) {
    const std::optional<qint64> amount = parseStringToApiDecimalValueOrNull(text);
    if (!amount) return;
    PaymentInputState next = state();
    next.amountToSettle = *amount;
    emit(std::move(next));
}

void PaymentInputCubit::onAgreementSelected(const std::optional<OrderPaymentMethodAgreement> &agreement) {
    if (!agreement) return;
    PaymentInputState next = state();
    next.selectedAgreement = agreement;
    emit(std::move(next));
}

QCoro::Task<> PaymentInputCubit::onPaymentParameterChanged(PaymentMethodParameter parameter, QString text) {
    if (parameter.type == ParamType::date) {
        if (const std::optional<DateTime> date = DateTime::parseIso8601(text)) text = date->toLocal().toIso8601();
    }
    PaymentInputState next = state();
    for (auto &entry : next.paramKeyInputs)
        if (entry.first.key == parameter.key && entry.first.name == parameter.name && entry.first.type == parameter.type) {
            entry.second = text;
            break;
        }
    emit(std::move(next));

    const OrderPaymentMethod &method = state().paymentMethod;
    if (method.isTeskalGiftcardOrStoreCredit()) {
        if (isLookupNumber(text)) {
            co_await lookUpGiftcard(text);
            co_return;
        }
        clearGiftcardDetails();
        co_return;
    }
    if (method.isPayexGiftcard()) {
        if (parameter.type == ParamType::modulus10) {
            const QString cvc = state().giftcardCvcInputValue().value_or(QString());
            if (!FormValidator::ensureValidModulus10(text) && cvc.size() == 3) {
                co_await lookUpGiftcard(text);
                co_return;
            }
            clearGiftcardDetails();
        } else if (parameter.isCvcParameter()) {
            const QString number = state().giftcardNumberInputValue().value_or(QString());
            if (text.size() == 3 && !number.isEmpty() && !FormValidator::ensureValidModulus10(number)) {
                co_await lookUpGiftcard(number);
                co_return;
            }
            clearGiftcardDetails();
        }
    }
}

QCoro::Task<> PaymentInputCubit::onCheckGiftcardBalance() {
    const std::optional<QString> number = state().giftcardNumberInputValue();
    if (!number || number->isEmpty()) co_return;
    co_await lookUpGiftcard(*number);
}

void PaymentInputCubit::clearGiftcardDetails() {
    // An answer still on its way belongs to a number that no longer stands.
    ++lookup_;
    PaymentInputState next = state();
    next.giftcardDetails = AsyncData<GiftcardDetails>::idle();
    next.amountToSettle = next.remainingAmountToSettle();
    emit(std::move(next));
}

QCoro::Task<> PaymentInputCubit::lookUpGiftcard(QString number) {
    QPointer<PaymentInputCubit> self(this);
    const quint64 ticket = ++lookup_;
    PaymentInputState busy = state();
    busy.giftcardDetails = AsyncData<GiftcardDetails>::inProgress();
    emit(std::move(busy));

    const PaymentMethodCodeENUM code = state().paymentMethod.paymentCode;
    const std::optional<ExtendedGiftcardExtensionCodeENUM> extension = extensionCodeFor(code);
    std::optional<QString> cvc = state().giftcardCvcInputValue();
    if (cvc && cvc->isEmpty()) cvc.reset();
    QString tenantUid;
    QString storeUid;
    std::optional<GiftcardDetails> details;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        storeUid = requireDeviceContext().storeUid();
        details = co_await giftcards_.getGiftcardDetails(cvc, extension, number, storeUid, tenantUid);
    } catch (...) {
    }
    if (!self || self->isClosed() || ticket != self->lookup_) co_return;

    PaymentInputState next = self->state();
    if (!details) {
        const AppLocalizations &t = AppLocalizations::current();
        next.giftcardDetails = AsyncData<GiftcardDetails>::failed(
            code == PaymentMethodCodeENUM::storeCredit ? t.paymentParamInputStoreCreditNotFoundValidationErrorText()
                                                       : t.noGiftcardFoundErrorText());
        self->emit(std::move(next));
        co_return;
    }
    for (auto &entry : next.paramKeyInputs)
        if (entry.first.name.toUpper() == QLatin1String("CVC")) {
            entry.first = entry.first.copyWithRequired(details->cvcRequired);
            break;
        }
    next.amountToSettle = std::min(next.remainingAmountToSettle(), details->balance);
    next.giftcardDetails = AsyncData<GiftcardDetails>::complete(*details);
    self->emit(std::move(next));
}

QCoro::Task<> PaymentInputCubit::onGetCurrencies() {
    QPointer<PaymentInputCubit> self(this);
    const quint64 ticket = ++currencyRead_;
    PaymentInputState busy = state();
    busy.currenciesWithName = AsyncData<QList<CurrencyWithName>>::inProgress();
    emit(std::move(busy));

    std::optional<CurrencyListResponse> answer;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        answer = co_await currencies_.listCurrencies(tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->isClosed() || ticket != self->currencyRead_) co_return;
    PaymentInputState next = self->state();
    if (!answer) {
        next.currenciesWithName = AsyncData<QList<CurrencyWithName>>::failed(exceptionMessage(failure));
    } else {
        QList<CurrencyWithName> list;
        for (const CurrencyDetails &c : answer->items)
            list << CurrencyWithName{c, c.currencyCode};
        next.currenciesWithName = AsyncData<QList<CurrencyWithName>>::complete(std::move(list));
    }
    self->emit(std::move(next));
}

} // namespace palvik
