// The invoice payments by keys on the window: the register dialog's request (amount read from
// the field, the paid day as UTC midnight, the external reference only once edited), its button,
// banner and field errors; the payments list with its columns and print buttons.
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/orders/order_details_open/invoice_payments/payments_list_cubit.h"
#include "features/orders/order_details_open/invoice_payments/payments_list_dialog.h"
#include "features/orders/order_details_open/invoice_payments/register_payment_cubit.h"
#include "features/orders/order_details_open/invoice_payments/register_payment_dialog.h"
#include "receipt_details_fixture.h"

#include <QLabel>
#include <deque>
#include <time.h>
#include <QLineEdit>

namespace palvik::test {
namespace {

class InvoicePaymentsDialogTest : public ReceiptDetailsFixture {
protected:
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        ReceiptDetailsFixture::TearDown();
    }
    Settlement invoice() {
        for (const Settlement &s : order().settlements)
            if (s.settlementUid == invoiceUid) return s;
        return {};
    }
    static QCoro::Task<> forward(QCoro::Task<std::optional<SettlementPayment>> task, std::optional<SettlementPayment> *kept,
                                 std::optional<SettlementPayment> *out) {
        *kept = co_await std::move(task);
        // A test that ended first has gone with its out.
        if (kept->has_value()) *out = *kept;
    }
    std::deque<std::optional<SettlementPayment>> answers_;
    // out is only read by the test: the dialog's answer lands in the fixture, which outlives it.
    RegisterPaymentDialog *openRegister(std::optional<SettlementPayment> *out, Settlement s = {}) {
        if (s.settlementUid.isEmpty()) s = invoice();
        answers_.emplace_back();
        std::optional<SettlementPayment> *kept = &answers_.back();
        keep(forward(RegisterPaymentDialog::open(host->page(), order(), s), kept, out));
        if (!waitForRoute(RegisterPaymentDialog::routeName)) return nullptr;
        return qobject_cast<RegisterPaymentDialog *>(topRoute()->content());
    }
    PaymentsListDialog *openList() {
        keep(PaymentsListDialog::open(host->page(), order(), invoice()));
        if (!waitForRoute(PaymentsListDialog::routeName)) return nullptr;
        return qobject_cast<PaymentsListDialog *>(topRoute()->content());
    }
    // Replaces the focused field's text by typing.
    void retype(const QString &text) {
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) keyTap(input(), Qt::Key_Backspace);
        else typeText(input(), text);
        settle();
    }
    void focus(QWidget *field) {
        clickOn(field);
        settle();
    }
    void submitByKeys() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    // The body of the one payment POST, once it came.
    std::optional<nlohmann::json> postedPayment() {
        const QString path = tenantPath() + "/stores/" + outlet + "/orders/order-1001/settlements/" + invoiceUid + "/payments";
        std::optional<nlohmann::json> body;
        (void)QTest::qWaitFor(
            [&] {
                for (const auto &r : backend.requests())
                    if (r.method == "POST" && r.path == path) body = bodyOf(r);
                return body.has_value();
            },
            5000);
        return body;
    }
    static QString day(int year, int month, int dayOfMonth) {
        return QDate(year, month, dayOfMonth).toString(GlobalDateFormFieldWidget::dateFormat());
    }
};

TEST_F(InvoicePaymentsDialogTest, TheProposedAmountIsTheOutstandingOneAndGoesOutWithTodayAsUtcMidnight) {
    std::optional<SettlementPayment> made;
    RegisterPaymentDialog *dialog = openRegister(&made);
    ASSERT_TRUE(dialog);
    QLineEdit *amount = dialog->amountField()->lineEdit();
    EXPECT_EQ(QApplication::focusWidget(), amount);
    EXPECT_EQ(amount->text(), "1 500");
    EXPECT_EQ(amount->selectedText(), amount->text());
    EXPECT_FALSE(dialog->registerButton()->isButtonDisabled());
    saveScreenshot(window.get(), "RegisterPaymentDialog");

    submitByKeys();
    const std::optional<nlohmann::json> body = postedPayment();
    ASSERT_TRUE(body);
    // The fake clock's day in Oslo, at midnight written as UTC.
    EXPECT_EQ(*body, nlohmann::json::parse(R"({"amount":150000,"paidAt":"2025-12-15T00:00:00.000Z"})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return made.has_value(); }, 5000));
    EXPECT_EQ(made->amount, 150000);
    EXPECT_EQ(bannerText(), "Payment of invoice 1 500,00 NOK was registered");
    EXPECT_EQ(backend.appliedWrites("addPaymentForSettlement"), 1);
}

TEST_F(InvoicePaymentsDialogTest, TypedValuesGoOutAsTheFieldsShowThem) {
    struct Case {
        const char *name;
        QString amount;          // typed over the proposed one; empty keeps it
        std::optional<QString> paidAt; // typed over the date; "" clears it
        std::optional<QString> reference; // typed; "" types and clears again
        nlohmann::json body;
    };
    const QList<Case> cases = {
        {"a dot typed is the decimal comma", "12.5", std::nullopt, std::nullopt,
         {{"amount", 1250}, {"paidAt", "2025-12-15T00:00:00.000Z"}}},
        {"5 March is that day at UTC midnight", "", day(2026, 3, 5), std::nullopt,
         {{"amount", 150000}, {"paidAt", "2026-03-05T00:00:00.000Z"}}},
        {"a cleared date sends no paid date", "", QString(), std::nullopt, {{"amount", 150000}}},
        {"a reference goes out once typed", "", std::nullopt, QString("KID 123"),
         {{"amount", 150000}, {"paidAt", "2025-12-15T00:00:00.000Z"}, {"externalReference", "KID 123"}}},
        {"a cleared reference goes out empty", "", std::nullopt, QString(),
         {{"amount", 150000}, {"paidAt", "2025-12-15T00:00:00.000Z"}, {"externalReference", ""}}},
        {"more than the outstanding amount is sent", "2000", std::nullopt, std::nullopt,
         {{"amount", 200000}, {"paidAt", "2025-12-15T00:00:00.000Z"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        backend.server().clearRequests();
        // Each case registers on the invoice as it was.
        backend.tenant().order("order-1001")->settlements[0].paymentAmount = 0;
        backend.tenant().order("order-1001")->settlements[0].paymentCount = 0;
        backend.tenant().payments.remove(invoiceUid);
        std::optional<SettlementPayment> made;
        RegisterPaymentDialog *dialog = openRegister(&made);
        ASSERT_TRUE(dialog);
        if (!k.amount.isEmpty()) typeText(input(), k.amount);
        if (k.paidAt) {
            focus(dialog->paidAtField()->lineEdit());
            retype(*k.paidAt);
        }
        if (k.reference) {
            focus(dialog->referenceField()->lineEdit());
            if (k.reference->isEmpty()) {
                typeText(input(), "x");
                retype(QString());
            } else {
                typeText(input(), *k.reference);
            }
        }
        settle();
        if (k.paidAt && k.paidAt->isEmpty()) EXPECT_FALSE(dialog->cubit().state().paidAt);
        submitByKeys();
        EXPECT_FALSE(dialog->paidAtField()->field()->shownError());
        const std::optional<nlohmann::json> body = postedPayment();
        ASSERT_TRUE(body);
        EXPECT_EQ(*body, k.body);
        ASSERT_TRUE(QTest::qWaitFor([&] { return made.has_value(); }, 5000));
        settle();
    }
}

TEST_F(InvoicePaymentsDialogTest, ZeroDisablesRegisterAndFieldErrorsStopTheRequest) {
    std::optional<SettlementPayment> made;
    RegisterPaymentDialog *dialog = openRegister(&made);
    ASSERT_TRUE(dialog);
    typeText(input(), "0");
    settle();
    EXPECT_EQ(dialog->cubit().state().amount, 0);
    EXPECT_TRUE(dialog->registerButton()->isButtonDisabled());
    submitByKeys();
    EXPECT_EQ(dialog->amountField()->shownError().value_or(""), "Must be greater than 0");

    focus(dialog->amountField()->lineEdit());
    retype("100");
    EXPECT_FALSE(dialog->registerButton()->isButtonDisabled());
    focus(dialog->paidAtField()->lineEdit());
    retype(day(2025, 11, 30));
    submitByKeys();
    EXPECT_EQ(dialog->paidAtField()->field()->shownError().value_or(""),
              "The earliest the date can be is 12/1/2025")
        << "the day in the field's own (English) format, as typed";
    saveScreenshot(window.get(), "RegisterPaymentFieldError");
    settle();
    EXPECT_EQ(backend.appliedWrites("addPaymentForSettlement"), 0);
    EXPECT_FALSE(made);
}

TEST_F(InvoicePaymentsDialogTest, NothingOutstandingStartsAtZeroWithRegisterDisabled) {
    Settlement paid = invoice();
    paid.paymentAmount = paid.amount;
    std::optional<SettlementPayment> made;
    RegisterPaymentDialog *dialog = openRegister(&made, paid);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->cubit().state().amount, 0);
    EXPECT_TRUE(dialog->registerButton()->isButtonDisabled());
}

TEST_F(InvoicePaymentsDialogTest, AFailedRegistrationKeepsTheDialogAndTheNextEditClearsTheError) {
    backend.failNext("POST", tenantPath() + "/stores/{s}/orders/{o}/settlements/{x}/payments", 409, "ErrLocked",
                     "The invoice is locked");
    std::optional<SettlementPayment> made;
    RegisterPaymentDialog *dialog = openRegister(&made);
    ASSERT_TRUE(dialog);
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().registerPaymentState.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "The invoice is locked");
    EXPECT_EQ(topRoute()->content(), dialog);
    typeText(input(), "5");
    EXPECT_TRUE(dialog->cubit().state().registerPaymentState.isIdle());
}

TEST_F(InvoicePaymentsDialogTest, ALostAnswerIsFoundAgainAndNeverSentTwice) {
    backend.dropAnswerAfterApply("POST", tenantPath() + "/stores/{s}/orders/{o}/settlements/{x}/payments");
    std::optional<SettlementPayment> made;
    RegisterPaymentDialog *dialog = openRegister(&made);
    ASSERT_TRUE(dialog);
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return made.has_value(); }, 5000));
    EXPECT_EQ(made->amount, 150000);
    EXPECT_EQ(backend.appliedWrites("addPaymentForSettlement"), 1);
}

TEST_F(InvoicePaymentsDialogTest, ThePaymentsListShowsSixColumnsAndPrintsOnlyPaymentsWithAReceipt) {
    api::PaymentResponseSchema a;
    a.paymentUid = "payment-a";
    a.amount = 50000;
    a.paidAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 10), QTime(0, 0), Qt::UTC));
    a.createdAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 11), QTime(9, 15), Qt::UTC));
    a.createdBy = "Kari Nordmann";
    a.externalReference = "KID 1";
    a.orderReceiptUid = "receipt-2002";
    api::PaymentResponseSchema b = a;
    b.paymentUid = "payment-b";
    b.amount = 25050;
    b.externalReference = "";
    b.orderReceiptUid = "";
    backend.tenant().payments[invoiceUid] = {a, b};
    PaymentsListDialog *dialog = openList();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->rows().size() == 2; }, 5000));
    settle();
    const auto text = [](QWidget *row, const char *name) {
        auto *l = row->findChild<QLabel *>(name);
        return l ? l->text() : QString();
    };
    QWidget *first = dialog->rows()[0];
    EXPECT_EQ(text(first, "paymentAmount"), "500,00");
    EXPECT_EQ(text(first, "paymentPaidAt"), "10.12.2025");
    EXPECT_EQ(text(first, "paymentCreatedAt"), "11.12.2025, 10:15");
    EXPECT_EQ(text(first, "paymentCreatedBy"), "Kari Nordmann");
    EXPECT_EQ(text(first, "paymentExternalReference"), "KID 1");
    EXPECT_TRUE(first->findChild<GlobalButtonBody *>("paymentPrint"));
    EXPECT_EQ(text(dialog->rows()[1], "paymentAmount"), "250,50");
    EXPECT_FALSE(dialog->rows()[1]->findChild<GlobalButtonBody *>("paymentPrint"));
    EXPECT_EQ(dialog->width(), PaymentsListDialog::dialogWidth);
    saveScreenshot(window.get(), "PaymentsList");

    clickOn(first->findChild<GlobalButtonBody *>("paymentPrint"));
    ASSERT_TRUE(waitForRoute("OrderReceiptCopyDialog"));
}

TEST_F(InvoicePaymentsDialogTest, ThePaidColumnShowsTheDayWrittenWhateverTheMachinesZone) {
    // West of UTC the stored midnight is the evening before in local time.
    struct Zone {
        QByteArray old = qgetenv("TZ");
        Zone() {
            qputenv("TZ", "America/New_York");
            tzset();
        }
        ~Zone() {
            qputenv("TZ", old);
            tzset();
        }
    } zone;
    api::PaymentResponseSchema a;
    a.paymentUid = "payment-a";
    a.amount = 50000;
    a.paidAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 10), QTime(0, 0), Qt::UTC));
    a.createdAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 11), QTime(9, 15), Qt::UTC));
    backend.tenant().payments[invoiceUid] = {a};
    PaymentsListDialog *dialog = openList();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->rows().size() == 1; }, 5000));
    auto *paidAt = dialog->rows()[0]->findChild<QLabel *>("paymentPaidAt");
    ASSERT_TRUE(paidAt);
    EXPECT_EQ(paidAt->text(), "10.12.2025");
    // The registration time is a moment, and is shown in local time.
    EXPECT_EQ(dialog->rows()[0]->findChild<QLabel *>("paymentCreatedAt")->text(), "11.12.2025, 04:15");
}

TEST_F(InvoicePaymentsDialogTest, AFailedListReadOffersARetry) {
    backend.failNext("GET", tenantPath() + "/stores/{s}/orders/{o}/settlements/{x}/payments", 500, "ErrInternal",
                     "Payments unavailable");
    PaymentsListDialog *dialog = openList();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().payments.isError(); }, 5000));
    settle();
    auto *error = window->findChild<GlobalErrorWidget *>("paymentsListError");
    ASSERT_TRUE(error);
    ASSERT_FALSE(error->buttons().isEmpty());
    clickOn(error->buttons().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().payments.isComplete(); }, 5000));
    EXPECT_TRUE(dialog->rows().isEmpty());
}

} // namespace
} // namespace palvik::test
