// The invoice actions and the EHF status views on their own: which buttons show and when they
// are disabled, no EHF row without a status, and the failed status with a resend running.
#include "core/ui/global_button_body.h"
#include "core/ui/kit_animations.h"
#include "features/orders/widgets/ehf_invoice_section.h"
#include "features/orders/widgets/order_invoice_actions_widget.h"
#include "l10n/localization_scope.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace palvik::test {
namespace {

Settlement invoice(qint64 amount, qint64 paid, qint64 payments) {
    Settlement s;
    s.settlementCode = SettlementCodeENUM::invoice;
    s.state = SettlementStateENUM::complete;
    s.amount = amount;
    s.paymentAmount = paid;
    s.paymentCount = payments;
    return s;
}

TEST(OrderInvoiceActionsWidgetTest, ButtonsFollowTheBalanceThePaymentCountAndTheCallbacks) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    struct Case {
        const char *name;
        Settlement settlement;
        bool withCallbacks;
        bool manual;
        bool payDisabled;
        bool paymentsDisabled;
        QString paymentsLabel;
    };
    const QList<Case> cases = {
        {"open invoice", invoice(150000, 0, 0), true, true, false, true, "Show payments (0)"},
        {"paid in full", invoice(150000, 150000, 2), true, true, true, false, "Show payments (2)"},
        {"without the user's right", invoice(150000, 50000, 1), true, false, false, false, "Show payments (1)"},
        {"read-only", invoice(150000, 0, 0), false, true, false, true, "Show payments (0)"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        OrderInvoiceActionsArgs a;
        a.settlement = k.settlement;
        a.showManualPayment = k.manual;
        a.showPayments = true;
        a.onShowPayments = [] {};
        if (k.withCallbacks) {
            a.onPayInvoice = [] {};
            a.onRegisterManualPayment = [] {};
        }
        OrderInvoiceActionsWidget w(std::move(a));
        ASSERT_EQ(w.payButton() != nullptr, k.withCallbacks);
        ASSERT_EQ(w.manualPaymentButton() != nullptr, k.withCallbacks && k.manual);
        if (w.payButton()) {
            EXPECT_EQ(w.payButton()->isButtonDisabled(), k.payDisabled);
        }
        if (w.manualPaymentButton()) {
            EXPECT_EQ(w.manualPaymentButton()->isButtonDisabled(), k.payDisabled);
        }
        ASSERT_TRUE(w.showPaymentsButton());
        EXPECT_EQ(w.showPaymentsButton()->label(), k.paymentsLabel);
        EXPECT_EQ(w.showPaymentsButton()->isButtonDisabled(), k.paymentsDisabled);
        EXPECT_FALSE(w.ehfSection()) << "an idle status draws no EHF row";
    }
}

TEST(OrderInvoiceActionsWidgetTest, AFailedEhfStatusWhileResendingHidesTheRefresh) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    KitAnimations::setDurationScale(0);
    EhfInvoiceResponse failed;
    failed.statusOk = false;
    failed.statusAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 2), QTime(8, 0), Qt::UTC));
    failed.statusMessage = "Receiver not found";
    OrderInvoiceActionsArgs a;
    a.settlement = invoice(150000, 0, 0);
    a.ehfStatus = AsyncData<EhfInvoiceResponse>::complete(failed);
    a.ehfSending = true;
    a.onResendEhf = [] {};
    a.onRefreshEhf = [] {};
    OrderInvoiceActionsWidget w(std::move(a));
    w.show();
    ASSERT_TRUE(w.ehfSection());
    EhfStatusWidget *status = w.ehfSection()->statusView();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->chipText(), "Not sent");
    ASSERT_TRUE(status->messageLabel());
    EXPECT_EQ(status->messageLabel()->text(), "Receiver not found");
    EXPECT_FALSE(status->refreshButton()->isVisibleTo(&w));
    ASSERT_TRUE(w.ehfSection()->resendButton());
    EXPECT_TRUE(w.ehfSection()->resendButton()->isWorking());

    EhfInvoiceResponse sent = failed;
    sent.statusOk = true;
    w.ehfSection()->setArgs({AsyncData<EhfInvoiceResponse>::complete(sent), [] {}, {}, false});
    ASSERT_TRUE(w.ehfSection()->statusView());
    EXPECT_EQ(w.ehfSection()->statusView()->chipText(), "Sent");
    EXPECT_FALSE(w.ehfSection()->statusView()->messageLabel());
    EXPECT_TRUE(w.ehfSection()->statusView()->refreshButton()->isVisibleTo(&w));
    EXPECT_FALSE(w.ehfSection()->resendButton()) << "no resend without its callback";
}

} // namespace
} // namespace palvik::test
