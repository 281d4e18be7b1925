// The pre-payment completed view on its own over a payment's session: the details, the A4 prints
// of the receipt (when there is one) and of the order, and "Continue with order" only after a
// pre-payment, which leaves the payment keeping the order open.
#include "core/ui/global_button_body.h"
#include "features/payment/order_payment_cubit.h"
#include "features/payment/payment_flow_cubit.h"
#include "features/orders/order_services.h"
#include "features/payment/payment_flow_settlement_completed_view.h"
#include "l10n/localization_scope.h"
#include "payment_session_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class RecordingPdfServices final : public OrderServices {
public:
    QStringList printed;
    QCoro::Task<bool> printOrderAsPdf(QWidget *, Order, std::optional<QString> receiptUid, bool ignoreScope) override {
        printed << QStringLiteral("%1 %2").arg(receiptUid.value_or("-")).arg(ignoreScope);
        co_return true;
    }
};

class PaymentSuccessViewsTest : public PaymentSessionTest {
protected:
    void SetUp() override {
        PaymentSessionTest::SetUp();
        OrderServices::install(&pdf);
    }
    void TearDown() override {
        OrderServices::install(nullptr);
        PaymentSessionTest::TearDown();
    }
    LocalizationScope english{Locale(QStringLiteral("en"))};
    RecordingPdfServices pdf;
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
        // Only the pre-payment has its receipt yet.
        if (c.offersContinue) settlement.orderReceiptUid = QStringLiteral("receipt-1");
        PaymentFlowPrePaymentSettlementCompletedView view({order, settlement}, {flow, payment, focus, nullptr});
        QStringList prints;
        for (PrintOrderAsPdfButton *b : view.findChildren<PrintOrderAsPdfButton *>()) {
            prints << b->button()->label();
            pdf.printed.clear();
            b->button()->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return pdf.printed.size() == 1; }, 2000));
            prints << pdf.printed.first();
        }
        EXPECT_EQ(prints, c.offersContinue ? QStringList({QStringLiteral("Print receipt (A4)"), QStringLiteral("receipt-1 0"),
                                                          QStringLiteral("Print order (A4)"), QStringLiteral("- 1")})
                                           : QStringList({QStringLiteral("Print order (A4)"), QStringLiteral("- 1")}));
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
