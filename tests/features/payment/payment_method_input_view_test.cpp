// The method input step in the payment dialog over the stand-in, by keys to the window: the gift
// card lookup and its log, the amount field's percentages, limits and cash tiles, foreign cash,
// the parameter form and the head.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/form_validator.h"
#include "core/time_source.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_denomination_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/payment/input/payment_foreign_cash_input_widget.h"
#include "features/payment/input/payment_method_input_view.h"
#include "features/payment/input/payment_param_form_widget.h"
#include "features/payment/input/payment_remaining_and_giftcard_details.h"
#include "payment_input_fixture.h"
#include "support/event_loop.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace palvik;
using namespace palvik::test;
using T = TenantPaymentMethodParameterTypeENUM;

namespace {

class PaymentMethodInputViewTest : public PaymentInputTest {
protected:
    void TearDown() override {
        PaymentMethodInputView::setDenominationsReader({});
        setNorwegianTenantReader({});
        GlobalBanner::clearBanner();
        PaymentInputTest::TearDown();
    }
    PaymentMethodInputView *view() const {
        return dialog() ? dialog()->findChild<PaymentMethodInputView *>() : nullptr;
    }
    // Opens the dialog on the order, starting on the method's input.
    void openOn(const Order &order, OrderPaymentMethod m, PaymentDialogOptions options = {}) {
        options.paymentMethod = std::move(m);
        out = open(order, std::move(options));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && view() && view()->isVisible(); }, 5000));
        runQueuedEvents();
    }
    GlobalAmountTextFieldWidget *amountField() const { return view()->amountInput()->field(); }
    QLineEdit *paramEdit(const QString &key) const {
        auto *field = view()->findChild<GlobalTextFieldWidget *>(QStringLiteral("PaymentParam_") + key);
        return field ? field->lineEdit() : nullptr;
    }
    // Focuses the edit and replaces its text by typing.
    void typeInto(QLineEdit *edit, const QString &text) {
        edit->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
        edit->selectAll();
        if (text.isEmpty()) keyTap(input(), Qt::Key_Backspace);
        else typeText(input(), text);
    }
    QString bannerText() const {
        BannerWidget *banner = GlobalBanner::instance().currentBanner();
        return banner ? banner->text() : QString();
    }
    const PaymentFlowProcessPaymentState *handedOver() const {
        const PaymentFlowStack &steps = dialog()->flow()->state();
        return steps.isEmpty() ? nullptr : std::get_if<PaymentFlowProcessPaymentState>(&steps.last());
    }
    void submitByKeys() { keyTap(input(), Qt::Key_Return, Qt::ControlModifier); }

    std::shared_ptr<Outcome> out;
};

TEST_F(PaymentMethodInputViewTest, TypedGiftcardNumberIsLookedUpOnceValidAndHandedOverWithTheCardsAmount) {
    addGiftcard(cardA, 20000);
    OrderPaymentMethod m = giftcardMethod(PaymentMethodCodeENUM::teskalgiftcard);
    openOn(orderTotalling(10000), m);
    EXPECT_TRUE(view()->payButton()->isButtonDisabled());
    mark();
    typeInto(paramEdit("REFERENCE"), cardA.left(15));
    QTest::qWait(50);
    EXPECT_TRUE(giftcardReads().isEmpty());
    typeText(input(), cardA.right(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().giftcardDetails.isComplete(); }, 5000));
    EXPECT_EQ(giftcardReads(), QStringList{giftcardPath(cardA) + "?extensionCode=TESKALGIFTCARD"});
    EXPECT_FALSE(view()->payButton()->isButtonDisabled());
    EXPECT_EQ(amountField()->text(), "100");
    ASSERT_TRUE(view()->header()->giftcardDetails());
    saveScreenshot(window.get(), "payment_input_giftcard");

    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handedOver(); }, 2000));
    const PaymentInputArgs &args = *handedOver()->inputArgs;
    EXPECT_EQ(args.amountToSettle, 10000);
    QStringList params;
    for (auto it = args.params.cbegin(); it != args.params.cend(); ++it)
        params << it.key().key + "=" + it.value();
    params.sort();
    EXPECT_EQ(params, (QStringList{"CVC=", "REFERENCE=" + cardA}));
}

TEST_F(PaymentMethodInputViewTest, AFailedLookupShowsItsBannerAndNeitherPayNorCtrlEnterHandsOver) {
    openOn(orderTotalling(10000), giftcardMethod(PaymentMethodCodeENUM::teskalgiftcard));
    typeInto(paramEdit("REFERENCE"), unknownCard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().giftcardDetails.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "No gift cards found with the specified gift card number");
    EXPECT_TRUE(view()->payButton()->isButtonDisabled());
    submitByKeys();
    view()->submit();
    QTest::qWait(50);
    EXPECT_FALSE(handedOver());
}

TEST_F(PaymentMethodInputViewTest, EnterTurnsAPercentageOfTheRemainingAmountIntoAnAmount) {
    struct Case {
        qint64 total;
        bool rounding;
        QString typed;
        QString left;
        QString error; // shown before Enter
    };
    const QList<Case> cases{
        {10000, false, "50%", "50", "Press Enter to convert the percentage to an amount"},
        {12345, true, "50%", "62", "Press Enter to convert the percentage to an amount"},
        {10000, false, "-10%", "90", "Press Enter to convert the percentage to an amount"},
        {10000, false, "150%", "150%", "Maximum value is 100"},
    };
    for (const Case &c : cases) {
        OrderPaymentMethod m = method(PaymentMethodCodeENUM::cash, {}, QStringLiteral("Cash"));
        m.useRounding = c.rounding;
        openOn(orderTotalling(c.total), m);
        ASSERT_TRUE(QTest::qWaitFor([&] { return amountField()->lineEdit()->hasFocus(); }, 2000));
        amountField()->lineEdit()->selectAll();
        typeText(input(), c.typed);
        EXPECT_EQ(amountField()->shownError(), c.error) << c.typed.toStdString();
        keyTap(input(), Qt::Key_Return);
        EXPECT_EQ(amountField()->text(), c.left) << c.typed.toStdString();
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 5000));
    }
}

TEST_F(PaymentMethodInputViewTest, TheAmountFieldReadsDecimalsWithACommaAndHandsThemOverInHundredths) {
    openOn(orderTotalling(10000), method(PaymentMethodCodeENUM::invoice, {}, QStringLiteral("Invoice")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return amountField()->lineEdit()->hasFocus(); }, 2000));
    amountField()->lineEdit()->selectAll();
    typeText(input(), "12.5");
    EXPECT_EQ(amountField()->text(), "12,5");
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handedOver(); }, 2000));
    EXPECT_EQ(handedOver()->inputArgs->amountToSettle, 1250);
}

TEST_F(PaymentMethodInputViewTest, ANorwegianTenantTakesNoMoreThan39999InCash) {
    setNorwegianTenantReader([] { return true; });
    OrderPaymentMethod cash = method(PaymentMethodCodeENUM::cash, {}, QStringLiteral("Cash"));
    cash.allowCashback = true;
    openOn(orderTotalling(5000000), cash);
    ASSERT_TRUE(QTest::qWaitFor([&] { return amountField()->lineEdit()->hasFocus(); }, 2000));
    for (const auto &[typed, error] : {std::pair{"40000", std::optional<QString>("Maximum allowed amount: 39.999")},
                                      std::pair{"39999", std::optional<QString>()}}) {
        amountField()->lineEdit()->selectAll();
        typeText(input(), QString::fromLatin1(typed));
        EXPECT_EQ(amountField()->shownError(), error) << typed;
    }
}

TEST_F(PaymentMethodInputViewTest, CashTilesReplaceAnUntouchedAmountAndThenAddToIt) {
    const auto tile = [](qint64 value, CurrencyDenominationMaterialENUM material) {
        return CurrencyDenomination{QStringLiteral("NOK"), value, material};
    };
    PaymentMethodInputView::setDenominationsReader([tile] {
        return QList<CurrencyDenomination>{tile(20000, CurrencyDenominationMaterialENUM::note),
                                           tile(50000, CurrencyDenominationMaterialENUM::note),
                                           tile(1000, CurrencyDenominationMaterialENUM::coin)};
    });
    OrderPaymentMethod cash = method(PaymentMethodCodeENUM::cash, {}, QStringLiteral("Cash"));
    cash.allowCashback = true;
    openOn(orderTotalling(34550), cash);
    EXPECT_EQ(amountField()->text(), "345,50");
    const QList<GlobalDenominationWidget *> tiles = view()->amountInput()->denominations()->tiles();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[1]->label(), "500");
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    QTest::mouseClick(tiles[0], Qt::LeftButton);
    EXPECT_EQ(amountField()->text(), "700");
    EXPECT_EQ(view()->cubit().state().amountToSettle, 70000);
    EXPECT_FALSE(tiles[0]->hasFocus());
    saveScreenshot(window.get(), "payment_input_cash");
}

TEST_F(PaymentMethodInputViewTest, ForeignCashOffersTheConvertedAmountAndTheChosenRowsCodeGoesWithIt) {
    backend.tenant().currencies[1].exchangeRate = 0;
    openOn(orderTotalling(100000),
           method(PaymentMethodCodeENUM::foreignCash, {param("CURRENCY", T::text)}, QStringLiteral("Foreign cash")));
    PaymentForeignCashInputWidget *cash = view()->foreignCash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cash->rows().size() == 2; }, 5000));
    ForeignCashCurrencyRow *eur = cash->rows()[0];
    ForeignCashCurrencyRow *sek = cash->rows()[1];
    EXPECT_EQ(eur->field()->text(), "86,96");
    EXPECT_EQ(eur->maxInCurrency(), 87.0);
    EXPECT_EQ(sek->field()->text(), "");
    EXPECT_FALSE(eur->field()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return eur->hasFocus(); }, 2000));

    // The row without a rate cannot be chosen.
    keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sek->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Space);
    EXPECT_FALSE(sek->isSelectedRow());
    submitByKeys();
    QTest::qWait(30);
    EXPECT_FALSE(handedOver());

    keyTap(input(), Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eur->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eur->isSelectedRow(); }, 2000));
    EXPECT_TRUE(eur->field()->isEnabled());
    EXPECT_EQ(view()->cubit().state().paramKeyInputs.first().second, "EUR");
    EXPECT_EQ(view()->cubit().state().amountToSettle, 8696);
    saveScreenshot(window.get(), "payment_input_foreign_cash");
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handedOver(); }, 2000));
    EXPECT_EQ(handedOver()->inputArgs->amountToSettle, 8696);
}

TEST_F(PaymentMethodInputViewTest, ReturnOnTheCurrencyErrorGoesBackToTheMethodChoice) {
    backend.failNext("GET", "/tenants/{t}/currencies", 500, "ErrInternal", "Currencies are down");
    const Order order = orderTotalling(10000);
    out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && dialog()->flow()->state().size() == 1; }, 5000));
    dialog()->flow()->onValidPaymentMethodSelected(
        method(PaymentMethodCodeENUM::foreignCash, {param("CURRENCY", T::text)}, QStringLiteral("Foreign cash")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view() && view()->foreignCash()->errorView(); }, 5000));
    EXPECT_EQ(bannerText(), "Currencies are down");
    auto *error = qobject_cast<GlobalErrorWidget *>(view()->foreignCash()->errorView());
    ASSERT_TRUE(error);
    ASSERT_EQ(error->buttons().size(), 2);
    EXPECT_EQ(error->buttons()[1]->label(), "Return");
    QTest::mouseClick(error->buttons()[1], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog()->flow()->state().size() == 1; }, 2000));
    EXPECT_TRUE(std::holds_alternative<PaymentFlowSelectPaymentMethodState>(dialog()->flow()->state().last()));
}

TEST_F(PaymentMethodInputViewTest, TheFormChecksEachTypeAndTheDateStaysWithinAYearFromTomorrow) {
    backend.tenant().customer(customerUid)->ehf.enabled = true;
    OrderPaymentMethod invoice =
        method(PaymentMethodCodeENUM::invoice,
               {param("DUE", T::date, true, "Due date"), param("COUNT", T::integer, true, "Count"),
                param("KID", T::modulus11, false, "Customer number"), param("REF", T::modulus10, false, "Reference")},
               QStringLiteral("Invoice"));
    OrderPaymentMethodAgreement agreement;
    agreement.tenantPaymentMethodAgreementUid = QStringLiteral("agreement-1");
    agreement.name = QStringLiteral("12 months");
    invoice.agreements = {agreement};
    openOn(orderTotalling(150000), invoice);
    EXPECT_EQ(view()->header()->remainingAmountLabel()->text(), "1 500,00");
    ASSERT_TRUE(view()->header()->ehfChipLabel());
    EXPECT_EQ(view()->header()->ehfChipLabel()->text(), "EHF Active");
    const QList<QWidget *> fields = view()->paramForm()->fields();
    ASSERT_EQ(fields.size(), 4);
    auto *count = qobject_cast<GlobalTextFieldWidget *>(fields[1]);
    EXPECT_EQ(count->labelWidget()->text(), "Count *");
    typeInto(count->lineEdit(), "ab");
    EXPECT_EQ(count->text(), "");
    submitByKeys();
    QTest::qWait(30);
    EXPECT_FALSE(handedOver());
    EXPECT_EQ(count->shownError(), "The field is required.");

    auto *kid = qobject_cast<GlobalTextFieldWidget *>(fields[2]);
    auto *ref = qobject_cast<GlobalTextFieldWidget *>(fields[3]);
    for (const auto &[text, error] : {std::pair{"12345678903", std::optional<QString>()},
                                      std::pair{"12345678904", std::optional<QString>("Incorrect format, checksum does not match.")},
                                      std::pair{"1234567890", std::optional<QString>("Incorrect format, checksum does not match.")}}) {
        kid->setText(QString::fromLatin1(text));
        kid->validate();
        EXPECT_EQ(kid->shownError(), error) << text;
    }
    ref->setText(QStringLiteral("79927398713"));
    EXPECT_TRUE(ref->validate());
    ref->setText(QStringLiteral("79927398710"));
    EXPECT_FALSE(ref->validate());

    auto *due = qobject_cast<GlobalDateFormFieldWidget *>(fields[0]);
    const QDate today = calendarDate(TimeSource::current().now());
    const QString format = GlobalDateFormFieldWidget::dateFormat();
    for (const auto &[day, valid] : {std::pair{today, false}, std::pair{today.addDays(366), false},
                                     std::pair{today.addDays(1), true}, std::pair{today.addDays(365), true}}) {
        due->field()->setText(QLocale(QStringLiteral("en")).toString(day, format));
        EXPECT_EQ(due->field()->validate(), valid) << day.toString().toStdString();
    }
    saveScreenshot(window.get(), "payment_input_invoice");
}

TEST_F(PaymentMethodInputViewTest, ARefundProposesTheNegativeAmountKeepsItsSignAndTheButtonRefunds) {
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::prePaymentRefund;
    options.refundAmount = 5000;
    openOn(orderTotalling(10000), method(PaymentMethodCodeENUM::invoice, {}, QStringLiteral("Invoice")), options);
    EXPECT_EQ(amountField()->text(), "-50");
    EXPECT_EQ(view()->payButton()->label(), "Refund");
    ASSERT_TRUE(QTest::qWaitFor([&] { return amountField()->lineEdit()->hasFocus(); }, 2000));
    amountField()->lineEdit()->selectAll();
    // The sign cannot be typed away.
    typeText(input(), "20");
    EXPECT_EQ(amountField()->text(), "-20");
    EXPECT_EQ(amountField()->shownError(), std::nullopt);
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handedOver(); }, 2000));
    EXPECT_EQ(handedOver()->inputArgs->amountToSettle, -2000);
}

TEST_F(PaymentMethodInputViewTest, AForcedRemainingAmountStandsInADisabledFieldThatTakesNoFocus) {
    OrderPaymentMethod m = method(PaymentMethodCodeENUM::invoice, {}, QStringLiteral("Invoice"));
    m.amountInput = TenantPaymentMethodAmountInputENUM::forceRemaining;
    openOn(orderTotalling(10000), m);
    EXPECT_EQ(amountField()->text(), "100");
    EXPECT_FALSE(amountField()->lineEdit()->isEnabled());
    EXPECT_EQ(amountField()->lineEdit()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(amountField()->lineEdit()->hasFocus());
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handedOver(); }, 2000));
    EXPECT_EQ(handedOver()->inputArgs->amountToSettle, 10000);
}

} // namespace
