// The method input's state over the stand-in: parameter defaults, the gift card lookups and
// their amounts, overlapping lookups, the fixed amount and the currency read.
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "features/sale/start_unawaited.h"
#include "payment_input_fixture.h"

#include <QTest>

using namespace palvik;
using namespace palvik::test;
using T = TenantPaymentMethodParameterTypeENUM;

namespace {

class PaymentInputCubitTest : public PaymentInputTest {
protected:
    void SetUp() override {
        PaymentInputTest::SetUp();
        order = orderTotalling(10000);
    }
    // A loaded session of the whole order and a holder for the method on it.
    PaymentInputCubit &holderFor(OrderPaymentMethod m, std::optional<qint64> fixed = std::nullopt,
                                 PaymentDialogOptions options = {}) {
        session = sessionFor(order, std::move(options));
        runTask(session->loadData());
        cubit = std::make_unique<PaymentInputCubit>(repositories->configRepository(), repositories->currencyRepository(),
                                                    repositories->giftcardRepository(), fixed, std::move(m), *session);
        return *cubit;
    }
    void change(const QString &key, const QString &text) {
        for (const auto &[p, value] : cubit->state().paramKeyInputs)
            if (p.key == key) {
                startUnawaited(cubit->onPaymentParameterChanged(p, text));
                return;
            }
        ADD_FAILURE() << "no parameter " << key.toStdString();
    }
    bool settled() const { return !cubit->state().giftcardDetails.isInProgress(); }

    Order order;
    std::unique_ptr<PaymentSessionRepository> session;
    std::unique_ptr<PaymentInputCubit> cubit;
};

TEST_F(PaymentInputCubitTest, ADateParameterLiesThePaymentTermsOrFourteenDaysAheadAtLocalMidnight) {
    struct Case {
        PaymentMethodCodeENUM code;
        qint64 terms;
        int days;
    };
    const QDate today = calendarDate(TimeSource::current().now());
    for (const Case &c : {Case{PaymentMethodCodeENUM::invoice, 30, 30}, Case{PaymentMethodCodeENUM::invoice, 0, 14},
                          Case{PaymentMethodCodeENUM::cash, 30, 14}}) {
        backend.tenant().customer(customerUid)->paymentTerms = c.terms;
        PaymentInputCubit &holder = holderFor(method(c.code, {param("DUE", T::date), param("NOTE", T::text)}));
        const PaymentParamInputs &inputs = holder.state().paramKeyInputs;
        ASSERT_EQ(inputs.size(), 2);
        EXPECT_EQ(inputs[0].second, today.addDays(c.days).toString(QStringLiteral("yyyy-MM-dd")) + "T00:00:00.000")
            << int(c.terms);
        EXPECT_EQ(inputs[1].first.key, "NOTE");
        EXPECT_EQ(inputs[1].second, "");
        EXPECT_EQ(holder.state().getInitialDateParamValue(), localMidnight(today.addDays(c.days)));
    }
}

TEST_F(PaymentInputCubitTest, SixteenLuhnDigitsLookTheCardUpAndAnyOtherNumberClearsItBackToTheRemainingAmount) {
    addGiftcard(cardA, 4000);
    PaymentInputCubit &holder = holderFor(giftcardMethod(PaymentMethodCodeENUM::teskalgiftcard));
    EXPECT_EQ(holder.state().amountToSettle, 10000);
    EXPECT_FALSE(holder.state().canSubmit());
    mark();
    change("REFERENCE", cardA);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().giftcardDetails.isComplete(); }, 5000));
    EXPECT_EQ(giftcardReads(), QStringList{giftcardPath(cardA) + "?extensionCode=TESKALGIFTCARD"});
    EXPECT_EQ(holder.state().amountToSettle, 4000);
    EXPECT_EQ(holder.state().maxRemainingAmountToSettle(), 4000);
    EXPECT_TRUE(holder.state().canSubmit());

    // 15 and 17 digits, and 16 that fail the check, ask nothing.
    for (const QString &number : {cardA.left(15), cardA + "0", QStringLiteral("4111111111111112")}) {
        mark();
        change("REFERENCE", number);
        QTest::qWait(30);
        EXPECT_TRUE(giftcardReads().isEmpty()) << number.toStdString();
        EXPECT_TRUE(holder.state().giftcardDetails.isIdle());
        EXPECT_EQ(holder.state().amountToSettle, 10000);
        EXPECT_FALSE(holder.state().canSubmit());
    }
}

TEST_F(PaymentInputCubitTest, TheCardsBalanceCapsTheAmountAndTheMaximumFollowsCashback) {
    addGiftcard(cardA, 20000);
    for (const bool cashback : {false, true}) {
        OrderPaymentMethod m = giftcardMethod(PaymentMethodCodeENUM::teskalgiftcard);
        m.allowCashback = cashback;
        PaymentInputCubit &holder = holderFor(m);
        change("REFERENCE", cardA);
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().giftcardDetails.isComplete(); }, 5000));
        EXPECT_EQ(holder.state().amountToSettle, 10000);
        EXPECT_TRUE(holder.state().hasMaxAmountToSettle());
        EXPECT_EQ(holder.state().maxRemainingAmountToSettle(), cashback ? 20000 : 10000);
        EXPECT_EQ(holder.state().initialAmountToSettleValue(), 10000);
    }
}

TEST_F(PaymentInputCubitTest, TerminalGiftcardsLookUpOnceNumberAndThreeCharacterCvcStandInEitherOrder) {
    addGiftcard(cardB, 3000, QStringLiteral("PAYEX_GIFTCARD"), QStringLiteral("321"));
    for (const bool numberFirst : {true, false}) {
        PaymentInputCubit &holder = holderFor(giftcardMethod(PaymentMethodCodeENUM::payexGiftcard));
        mark();
        change(numberFirst ? "REFERENCE" : "CVC", numberFirst ? cardB : QStringLiteral("32"));
        if (!numberFirst) change("CVC", "321");
        QTest::qWait(30);
        EXPECT_TRUE(giftcardReads().isEmpty());
        change(numberFirst ? "CVC" : "REFERENCE", numberFirst ? QStringLiteral("321") : cardB);
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().giftcardDetails.isComplete(); }, 5000));
        EXPECT_EQ(giftcardReads(), QStringList{giftcardPath(cardB) + "?extensionCode=PAYEX_GIFTCARD&cvc=321"});
        EXPECT_EQ(holder.state().amountToSettle, 3000);
        // The card asks for its CVC from now on.
        EXPECT_TRUE(holder.state().paramKeyInputs[1].first.required);
        EXPECT_EQ(holder.state().paramKeyInputs[1].second, "321");
    }
}

TEST_F(PaymentInputCubitTest, OnlyTheNewestOfTwoOverlappingLookupsIsApplied) {
    addGiftcard(cardA, 2000);
    addGiftcard(cardB, 7000);
    PaymentInputCubit &holder = holderFor(giftcardMethod(PaymentMethodCodeENUM::teskalgiftcard));
    const QString pattern = QStringLiteral("/tenants/{t}/stores/{s}/giftcards/{n}");
    devbackend::HeldAnswer first = backend.holdNext("GET", pattern);
    change("REFERENCE", cardA);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught(); }, 5000));
    devbackend::HeldAnswer second = backend.holdNext("GET", pattern);
    change("REFERENCE", cardB);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.caught(); }, 5000));
    second.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().giftcardDetails.isComplete(); }, 5000));
    first.release();
    QTest::qWait(100);
    ASSERT_TRUE(holder.state().giftcardDetails.data);
    EXPECT_EQ(holder.state().giftcardDetails.data->cardNumber, cardB);
    EXPECT_EQ(holder.state().amountToSettle, 7000);
}

TEST_F(PaymentInputCubitTest, AFailedLookupShowsTheMethodsOwnTextAndKeepsTheInputFromBeingSubmitted) {
    for (const auto &[code, text] :
         {std::pair{PaymentMethodCodeENUM::teskalgiftcard, "No gift cards found with the specified gift card number"},
          std::pair{PaymentMethodCodeENUM::storeCredit, "No store credit found with given number"}}) {
        PaymentInputCubit &holder = holderFor(giftcardMethod(code));
        mark();
        change("REFERENCE", unknownCard);
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().giftcardDetails.isError(); }, 5000));
        EXPECT_EQ(holder.state().giftcardDetails.error, QString::fromLatin1(text));
        EXPECT_FALSE(holder.state().canSubmit());
        // Store credit sends no extension code.
        EXPECT_EQ(giftcardReads().size(), 1);
        EXPECT_EQ(giftcardReads().first().contains("extensionCode"), code != PaymentMethodCodeENUM::storeCredit);
    }
}

TEST_F(PaymentInputCubitTest, AFixedRefundAmountStandsForEveryAmountAndStoreCreditNeedsNoCard) {
    PaymentInputCubit &holder = holderFor(giftcardMethod(PaymentMethodCodeENUM::storeCredit), -30000);
    const PaymentInputState &s = holder.state();
    EXPECT_EQ(s.remainingAmountToSettle(), -30000);
    EXPECT_EQ(s.initialAmountToSettleValue(), -30000);
    EXPECT_EQ(s.maxRemainingAmountToSettle(), -30000);
    EXPECT_EQ(s.amountToSettle, -30000);
    EXPECT_TRUE(s.canSubmit());
    EXPECT_FALSE(s.showPaymentMethodParametersInput());
}

TEST_F(PaymentInputCubitTest, ForeignCashReadsTheCurrenciesInOrderAndReportsAFailedRead) {
    PaymentInputCubit &holder = holderFor(method(PaymentMethodCodeENUM::foreignCash, {param("CURRENCY", T::text)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().currenciesWithName.isComplete(); }, 5000));
    QStringList names;
    for (const CurrencyWithName &c : *holder.state().currenciesWithName.data)
        names << c.name + ":" + QString::number(c.currency.exchangeRate);
    EXPECT_EQ(names, (QStringList{"EUR:1150", "SEK:1085"}));
    EXPECT_FALSE(holder.state().showPaymentMethodParametersInput());

    backend.failNext("GET", "/tenants/{t}/currencies", 500, "ErrInternal", "Currencies are down");
    startUnawaited(holder.onGetCurrencies());
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().currenciesWithName.isError(); }, 5000));
    EXPECT_EQ(holder.state().currenciesWithName.error, "Currencies are down");

    backend.tenant().currencies.clear();
    startUnawaited(holder.onGetCurrencies());
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().currenciesWithName.isComplete(); }, 5000));
    EXPECT_TRUE(holder.state().currenciesWithName.data->isEmpty());
}

TEST_F(PaymentInputCubitTest, HollinLooksUpOnlyByTheCheckBalanceButtonWhichShowsUntilACardIsFound) {
    addGiftcard(cardA, 2500, QStringLiteral("HOLLIN"));
    PaymentInputCubit &holder = holderFor(giftcardMethod(PaymentMethodCodeENUM::hollin));
    EXPECT_FALSE(holder.state().showCheckGiftcardBalanceButton());
    mark();
    change("REFERENCE", cardA);
    QTest::qWait(30);
    EXPECT_TRUE(giftcardReads().isEmpty());
    EXPECT_TRUE(holder.state().showCheckGiftcardBalanceButton());
    startUnawaited(holder.onCheckGiftcardBalance());
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().giftcardDetails.isComplete(); }, 5000));
    EXPECT_EQ(giftcardReads(), QStringList{giftcardPath(cardA) + "?extensionCode=HOLLIN"});
    EXPECT_FALSE(holder.state().showCheckGiftcardBalanceButton());

    // The terminal's cards never offer the button.
    PaymentInputCubit &terminal = holderFor(giftcardMethod(PaymentMethodCodeENUM::payexGiftcard));
    change("REFERENCE", "123");
    EXPECT_FALSE(terminal.state().showCheckGiftcardBalanceButton());
}

TEST_F(PaymentInputCubitTest, AMobileParameterStartsWithTheOrdersCustomerAddressNumber) {
    PaymentInputCubit &holder = holderFor(method(PaymentMethodCodeENUM::vipps, {param("PHONE", T::mobile)}));
    const QString mobile = session->data().order->customerAddress.mobile;
    ASSERT_FALSE(mobile.isEmpty());
    EXPECT_EQ(holder.state().paramKeyInputs.first().second, mobile);
}

} // namespace
