// The pre-payment completed view on its own over a payment's session: the details, and "Continue
// with order" only after a pre-payment, which leaves the payment keeping the order open.
#include "core/ui/global_button_body.h"
#include "features/payment/order_payment_cubit.h"
#include "features/payment/payment_flow_cubit.h"
#include "features/payment/payment_flow_settlement_completed_view.h"
#include "l10n/localization_scope.h"
#include "payment_session_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class PaymentSuccessViewsTest : public PaymentSessionTest {
protected:
    LocalizationScope english{Locale(QStringLiteral("en"))};
};

TEST_F(PaymentSuccessViewsTest, OnlyAPrePaymentOffersToContinueWithTheOrderWhichKeepsItOpen) {
    struct Case {
        PaymentTypeENUM type;
        QString title;
        bool offersContinue;
    };
    const Order order = seedOrder();
    for (const Case &c : {Case{PaymentTypeENUM::prePayment, QStringLiteral("Pre-payment was completed"), true},
                          Case{PaymentTypeENUM::prePaymentRefund, QStringLiteral("Payment completed"), false}}) {
        SCOPED_TRACE(int(c.type));
        PaymentDialogOptions options;
        options.type = c.type;
        std::unique_ptr<PaymentSessionRepository> session = sessionFor(order, options);
        runTask(session->loadData());
        OrderPaymentCubit payment(*deliveries, *stock, *session);
        PaymentFlowCubit flow(options, *session);
        PaymentPanelFooterFocus focus;
        Settlement settlement;
        settlement.amount = c.type == PaymentTypeENUM::prePayment ? 20000 : -20000;
        settlement.state = SettlementStateENUM::complete;
        PaymentFlowPrePaymentSettlementCompletedView view({order, settlement}, {flow, payment, focus, nullptr});
        QStringList texts;
        for (QLabel *l : view.findChildren<QLabel *>())
            texts << l->text();
        EXPECT_TRUE(texts.contains(c.title)) << texts.join('|').toStdString();
        ASSERT_EQ(view.continueButton() != nullptr, c.offersContinue);
        if (!c.offersContinue) continue;
        view.continueButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !flow.state().isEmpty() && std::holds_alternative<PaymentFlowExitedState>(flow.state().first());
        }, 3000));
        EXPECT_TRUE(std::get<PaymentFlowExitedState>(flow.state().first()).keepOrderOpen);
    }
}

} // namespace
