// The receipt details dialog on the window: its header and sections, the invoice actions with
// the EHF status, the read-only mode, paying an invoice through the payment services, the
// margin hold, and the result that makes the order details read the order again.
#include "api/gen/customer_response_schema.h"
#include "core/ui/global_button_body.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/global_order_settlements_section_widget.h"
#include "core/ui/orders/global_receipt_tasks_section_widget.h"
#include "core/ui/orders/order_item_settlement_info.h"
#include "core/ui/kit_animations.h"
#include "features/orders/order_details_open/order_details_open_dialog.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_dialog.h"
#include "features/orders/receipt_details/receipt_details_cubit.h"
#include "features/orders/receipt_details/receipt_details_dialog.h"
#include "features/orders/widgets/ehf_invoice_section.h"
#include "features/orders/widgets/order_invoice_actions_widget.h"
#include "features/payment/payment_data.h"
#include "features/payment/payment_services.h"
#include "receipt_details_fixture.h"
#include "l10n/localization_scope.h"
#include "shortcuts.h"

#include <QLabel>

namespace palvik::test {
namespace {

class RecordingPaymentServices final : public PaymentServices {
public:
    QList<PaymentDialogOptions> opened;
    std::optional<bool> answer = true;
    QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *, PaymentDialogOptions options) override {
        opened << options;
        co_return answer;
    }
    QCoro::Task<std::optional<bool>> onFeaturedPaymentMethodSelected(QWidget *, OrderPaymentMethod,
                                                                     std::optional<QList<OrderItem>>) override {
        co_return std::nullopt;
    }
};

// The orders area's receipt details, and nothing else of it.
class ReceiptDetailsServices final : public OrderServices {
public:
    QCoro::Task<std::optional<ReceiptDetailsDialogResult>> openReceiptDetailsDialog(QWidget *from,
                                                                                    ReceiptDetailsDialogArgs args) override {
        return ReceiptDetailsDialog::open(from, std::move(args));
    }
};

class ReceiptDetailsDialogTest : public ReceiptDetailsFixture {
protected:
    void SetUp() override {
        ReceiptDetailsFixture::SetUp();
        PaymentServices::install(&payments);
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        PaymentServices::install(nullptr);
        ReceiptDetailsFixture::TearDown();
    }
    static QCoro::Task<> run(QCoro::Task<std::optional<ReceiptDetailsDialogResult>> task,
                             std::optional<std::optional<ReceiptDetailsDialogResult>> *out) {
        *out = co_await std::move(task);
    }
    ReceiptDetailsDialog *openDetails(bool readOnly = false, std::optional<Customer> customer = ehfCustomer()) {
        ReceiptDetailsDialogArgs args;
        args.order = order();
        args.customer = std::move(customer);
        args.receipt = receipt();
        args.readOnly = readOnly;
        keep(run(ReceiptDetailsDialog::open(host->page(), std::move(args)), &result));
        if (!waitForRoute(ReceiptDetailsDialog::routeName)) return nullptr;
        auto *dialog = qobject_cast<ReceiptDetailsDialog *>(topRoute()->content());
        if (dialog)
            (void)QTest::qWaitFor([&] {
                const ReceiptDetailsState &s = dialog->cubit().state();
                return !s.tasks.isInProgress() && !s.tasks.isIdle() && !s.ehfInvoice.isInProgress();
            }, 5000);
        settle();
        return dialog;
    }
    template <typename T>
    T *find(const QString &name = {}) const {
        for (T *w : window->findChildren<T *>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    OrderInvoiceActionsWidget *actions() const { return find<OrderInvoiceActionsWidget>(); }
    static QStringList labels(QWidget *in) {
        QStringList out;
        for (QLabel *l : in->findChildren<QLabel *>())
            if (l->isVisibleTo(in) && !l->text().isEmpty()) out << l->text();
        return out;
    }
    void addDueDate() {
        for (auto *list : {&backend.tenant().order("order-1001")->settlements, &backend.tenant().receipt(receiptUid)->settlements}) {
            api::SettlementParameterResponseSchema due;
            due.key = "DUE_DATE";
            due.value = "2026-01-15T00:00:00.000Z";
            due.name = "Due date";
            (*list)[0].parameters << due;
        }
    }

    RecordingPaymentServices payments;
    std::optional<std::optional<ReceiptDetailsDialogResult>> result;
};

TEST_F(ReceiptDetailsDialogTest, TheHeaderSectionsAndTheInvoiceWithItsEhfStatus) {
    setEhfExtension(true);
    api::EhfInvoiceResponseSchema sent;
    sent.statusOk = true;
    sent.statusAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 2), QTime(8, 0), Qt::UTC));
    sent.statusMessage = "Delivered";
    backend.tenant().ehfInvoices[receiptUid] = sent;
    setTasks({pending("task-a"), task("task-f", api::OrderReceiptTaskTypeENUM::warehouseStockUpdate,
                                       api::OrderReceiptTaskStatusENUM::failed)});
    ReceiptDetailsDialog *dialog = openDetails();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->header()->texts(), QStringList({"Receipt", "Paid", "Order 1001"}));
    ASSERT_TRUE(qobject_cast<GlobalButtonBody *>(dialog->header()->voucherButton()));
    EXPECT_EQ(qobject_cast<GlobalButtonBody *>(dialog->header()->voucherButton())->label(), "V-1001");
    ASSERT_TRUE(dialog->printButton());
    EXPECT_TRUE(dialog->printButton()->args().autofocus);
    EXPECT_FALSE(dialog->giftcardButton()) << "no gift card lines";
    OrderInvoiceActionsWidget *a = actions();
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->payButton());
    EXPECT_FALSE(a->payButton()->isButtonDisabled());
    ASSERT_TRUE(a->showPaymentsButton());
    EXPECT_EQ(a->showPaymentsButton()->label(), "Show payments (0)");
    EXPECT_TRUE(a->showPaymentsButton()->isButtonDisabled());
    ASSERT_TRUE(a->ehfSection());
    ASSERT_TRUE(a->ehfSection()->statusView());
    EXPECT_EQ(a->ehfSection()->statusView()->chipText(), "Sent");
    EXPECT_TRUE(a->ehfSection()->resendButton());
    auto *tasks = find<GlobalReceiptTasksSectionWidget>("receiptDetailsTasks");
    ASSERT_TRUE(tasks);
    EXPECT_TRUE(tasks->retryButton());
    saveScreenshot(window.get(), "ReceiptDetailsTasksPendingAndFailed");
    saveScreenshot(window.get(), "ReceiptDetailsInvoiceWithEhf");
}

TEST_F(ReceiptDetailsDialogTest, AnEhfSendRefusedShowsTheGeneralErrorAndTheReturnedStatus) {
    setEhfExtension(true);
    backend.tenant().ehfSendRefusal = "Receiver not found";
    ReceiptDetailsDialog *dialog = openDetails();
    ASSERT_TRUE(dialog);
    // Not sent before: the status read answers 404, shown as the section's error.
    ASSERT_TRUE(actions() && actions()->ehfSection());
    EXPECT_TRUE(actions()->ehfSection()->errorLabel());
    runTask(dialog->cubit().onSendEhfInvoice());
    settle();
    EXPECT_EQ(bannerText(), "Something went wrong");
    ASSERT_TRUE(actions()->ehfSection()->statusView());
    EXPECT_EQ(actions()->ehfSection()->statusView()->chipText(), "Not sent");
    ASSERT_TRUE(actions()->ehfSection()->statusView()->messageLabel());
    EXPECT_EQ(actions()->ehfSection()->statusView()->messageLabel()->text(), "Receiver not found");
    EXPECT_TRUE(actions()->ehfSection()->statusView()->refreshButton()->isVisibleTo(window.get()));
    saveScreenshot(window.get(), "ReceiptDetailsEhfRefused");
}

TEST_F(ReceiptDetailsDialogTest, NoEhfStatusIsReadWithoutACustomerWithEhf) {
    setEhfExtension(true);
    ReceiptDetailsDialog *dialog = openDetails(false, ehfCustomer(false));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(count("GET", receiptPath() + "/ehf"), 0);
    ASSERT_TRUE(actions());
    EXPECT_FALSE(actions()->ehfSection());
}

TEST_F(ReceiptDetailsDialogTest, ReadOnlyOffersOnlyThePaymentsListAndTheEhfRefresh) {
    setEhfExtension(true);
    addDueDate();
    backend.tenant().ehfInvoices[receiptUid].statusOk = true;
    setTasks({task("task-f", api::OrderReceiptTaskTypeENUM::warehouseStockUpdate, api::OrderReceiptTaskStatusENUM::failed)});
    backend.tenant().receipt(receiptUid)->settlements[0].paymentCount = 1;
    ReceiptDetailsDialog *dialog = openDetails(true);
    ASSERT_TRUE(dialog);
    OrderInvoiceActionsWidget *a = actions();
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->payButton());
    EXPECT_FALSE(a->manualPaymentButton());
    ASSERT_TRUE(a->showPaymentsButton());
    EXPECT_FALSE(a->showPaymentsButton()->isButtonDisabled());
    ASSERT_TRUE(a->ehfSection() && a->ehfSection()->statusView());
    EXPECT_FALSE(a->ehfSection()->resendButton());
    EXPECT_TRUE(a->ehfSection()->statusView()->refreshButton());
    EXPECT_FALSE(find<GlobalReceiptTasksSectionWidget>("receiptDetailsTasks")->retryButton());
    auto *settlements = find<GlobalOrderSettlementsSectionWidget>("receiptDetailsSettlements");
    ASSERT_TRUE(settlements && !settlements->rows().isEmpty());
    EXPECT_FALSE(settlements->rows()[0]->dueDate());

    clickOn(a->showPaymentsButton());
    EXPECT_TRUE(waitForRoute("PaymentsListDialog"));
}

TEST_F(ReceiptDetailsDialogTest, ABalanceOfZeroDisablesPayAndRegister) {
    for (auto *list : {&backend.tenant().order("order-1001")->settlements, &backend.tenant().receipt(receiptUid)->settlements})
        (*list)[0].paymentAmount = invoiceAmount;
    ReceiptDetailsDialog *dialog = openDetails();
    ASSERT_TRUE(dialog);
    OrderInvoiceActionsWidget *a = actions();
    ASSERT_TRUE(a && a->payButton());
    EXPECT_TRUE(a->payButton()->isButtonDisabled());
    if (dialog->cubit().state().showInvoiceRegisterManualPaymentButton()) {
        ASSERT_TRUE(a->manualPaymentButton());
        EXPECT_TRUE(a->manualPaymentButton()->isButtonDisabled());
    }
}

TEST_F(ReceiptDetailsDialogTest, AReceiptNotCompleteShowsTheOrdersCustomer) {
    struct Case {
        api::ReceiptStateENUM state;
        const char *expected;
    };
    for (const Case &k : {Case{api::ReceiptStateENUM::complete, "Receipt Person"},
                          Case{api::ReceiptStateENUM::inProgress, "Order Person"}}) {
        api::OrderResponseSchema *o = backend.tenant().order("order-1001");
        o->customerAddress.displayName = "Order Person";
        api::ReceiptResponseSchema *r = backend.tenant().receipt(receiptUid);
        r->settleState = k.state;
        r->address.displayName = "Receipt Person";
        r->address.email = "receipt@x.no";
        ReceiptDetailsDialog *dialog = openDetails();
        ASSERT_TRUE(dialog);
        auto *customer = find<GlobalOrderCustomerSectionWidget>("receiptDetailsCustomer");
        ASSERT_TRUE(customer);
        EXPECT_TRUE(labels(customer).join("|").contains(k.expected)) << labels(customer).join("|").toStdString();
        dialog->closeWithResult();
        settle();
    }
}

TEST_F(ReceiptDetailsDialogTest, PayingTheInvoiceGoesThroughThePaymentServicesOnceAndReadsTheReceiptAgain) {
    setTasks({complete()});
    ReceiptDetailsDialog *dialog = openDetails();
    ASSERT_TRUE(dialog && actions() && actions()->payButton());
    backend.server().clearRequests();
    clickOn(actions()->payButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("GET", receiptPath() + "/tasks") == 1; }, 5000));
    ASSERT_EQ(payments.opened.size(), 1);
    EXPECT_EQ(payments.opened[0].type, PaymentTypeENUM::invoicePayment);
    ASSERT_TRUE(payments.opened[0].settlement);
    EXPECT_EQ(payments.opened[0].settlement->settlementUid, invoiceUid);
    ASSERT_TRUE(payments.opened[0].order);
    EXPECT_EQ(payments.opened[0].order->orderUid, "order-1001");
    EXPECT_EQ(bannerText(), "Payment completed");
    EXPECT_EQ(lines(), QStringList({"GET " + receiptPath(), "GET " + receiptPath() + "/tasks"}));
    EXPECT_TRUE(dialog->cubit().state().wasUpdated);

    dialog->closeWithResult();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    ASSERT_TRUE(result->has_value());
    EXPECT_TRUE((*result)->wasUpdated);
}

TEST_F(ReceiptDetailsDialogTest, RegisteringAPaymentReadsTheReceiptAgain) {
    ReceiptDetailsDialog *dialog = openDetails();
    ASSERT_TRUE(dialog && actions());
    if (!actions()->manualPaymentButton()) GTEST_SKIP() << "the signed-in user may not take payments";
    clickOn(actions()->manualPaymentButton());
    ASSERT_TRUE(waitForRoute("RegisterPaymentDialog"));
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("GET", receiptPath() + "/tasks") == 1; }, 5000));
    settle();
    EXPECT_EQ(topRoute()->content(), dialog);
    EXPECT_EQ(dialog->cubit().state().invoiceSettlement()->paymentAmount, invoiceAmount);
    ASSERT_TRUE(actions() && actions()->payButton());
    EXPECT_TRUE(actions()->payButton()->isButtonDisabled());
    EXPECT_EQ(actions()->showPaymentsButton()->label(), "Show payments (1)");
}

TEST_F(ReceiptDetailsDialogTest, HoldingCtrlShiftMShowsTheMargin) {
    ReceiptDetailsDialog *dialog = openDetails();
    ASSERT_TRUE(dialog);
    keyDown(input(), Qt::Key_Control, Qt::ControlModifier);
    keyDown(input(), Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    keyDown(input(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, "M");
    EXPECT_TRUE(dialog->cubit().state().showGrossProfit);
    keyUp(input(), Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_FALSE(dialog->cubit().state().showGrossProfit);
    keyUp(input(), Qt::Key_M, Qt::ControlModifier);
    keyUp(input(), Qt::Key_Control);
}

TEST_F(ReceiptDetailsDialogTest, PrintOrDownloadKeepsTheFirstFocusThroughTheFirstLoad) {
    // A window shown besides the main one takes the activation, and the focus goes with it.
    struct WindowWatch final : QObject {
        QStringList shown;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Show)
                if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow())
                    shown << QString::fromLatin1(w->metaObject()->className()) + "/" + w->objectName();
            return false;
        }
    };
    setEhfExtension(true);
    api::EhfInvoiceResponseSchema sent;
    sent.statusOk = true;
    sent.statusAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 2), QTime(8, 0), Qt::UTC));
    backend.tenant().ehfInvoices[receiptUid] = sent;
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        setTasks({pending("task-a"), complete("task-b")});
        WindowWatch watch;
        qApp->installEventFilter(&watch);
        ReceiptDetailsDialog *dialog = openDetails(readOnly);
        qApp->removeEventFilter(&watch);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->cubit().state().ehfInvoice.isComplete());
        EXPECT_EQ(watch.shown, QStringList());
        EXPECT_EQ(QApplication::activeWindow(), window.get());
        EXPECT_EQ(QApplication::focusWidget(), dialog->printButton());
        // The focus is real: Enter on the window opens the copy of this receipt.
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(waitForRoute(OrderReceiptCopyDialog::routeName()));
        for (Route *r : host->routes()) r->dismiss();
        settle();
    }
}

TEST_F(ReceiptDetailsDialogTest, TheEhfStatusStaysAcrossChangesSoItsSwitchFadesIn) {
    setEhfExtension(true);
    api::EhfInvoiceResponseSchema sent;
    sent.statusOk = true;
    sent.statusAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 2), QTime(8, 0), Qt::UTC));
    backend.tenant().ehfInvoices[receiptUid] = sent;
    setTasks({complete("task-b")});
    ReceiptDetailsDialog *dialog = openDetails();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(actions() && actions()->ehfSection());
    QPointer<EhfInvoiceSection> section = actions()->ehfSection();
    KitAnimations::setDurationScale(1);
    // Working, then the status read again: the same section shows both, the second fading in.
    clickOn(section->statusView()->refreshButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().ehfInvoice.isComplete(); }, 5000));
    settle();
    ASSERT_TRUE(section);
    EXPECT_EQ(actions()->ehfSection(), section.data());
    EXPECT_TRUE(section->isVisible());
    EXPECT_TRUE(section->isFading());
    clock.advance(EhfInvoiceSection::fadeMs);
    EXPECT_FALSE(section->isFading());
    ASSERT_TRUE(section->statusView());
    EXPECT_EQ(section->statusView()->chipText(), "Sent");
    KitAnimations::setDurationScale(0);
}

TEST_F(ReceiptDetailsDialogTest, ClosingAfterAChangeMakesTheOrderDetailsReadTheOrderAgain) {
    ReceiptDetailsServices services;
    OrderServices::install(&services);
    addDueDate();
    struct Answer {
        bool done = false;
    };
    // The order details stay open past the test's end and answer in TearDown: the answer outlives this body.
    auto answer = std::make_shared<Answer>();
    auto openOrder = [](QWidget *from, Order o, std::shared_ptr<Answer> out) -> QCoro::Task<> {
        co_await OrderDetailsOpenDialog::open(from, o, {});
        out->done = true;
    };
    keep(openOrder(host->page(), order(), answer));
    OrderDetailsOpenDialog *details = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        details = window->findChild<OrderDetailsOpenDialog *>();
        return details && details->cubit().state().orderData.isComplete() &&
               details->cubit().state().orderReceipts.isComplete();
    }, 5000));
    settle();
    keep(details->onOpenReceipt(receipt()));
    ASSERT_TRUE(waitForRoute(ReceiptDetailsDialog::routeName));
    auto *dialog = qobject_cast<ReceiptDetailsDialog *>(topRoute()->content());
    ASSERT_TRUE(dialog);
    const DateTime due = DateTime::fromQDateTime(QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::UTC));
    runTask(dialog->cubit().onSettlementDueDateUpdated(due, invoiceUid));
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Escape);
    const QString orderPath = tenantPath() + "/stores/" + outlet + "/orders/order-1001";
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("GET", orderPath) >= 1; }, 5000)) << lines().join("\n").toStdString();
    OrderServices::install(&this->services);
}

TEST(OrderItemSettlementInfoTest, TheLineNoteReadsHowTheLineWasPaid) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    struct Case {
        SettlementCodeENUM code;
        qint64 amount;
        const char *text;
    };
    for (const Case &k : {Case{SettlementCodeENUM::invoice, 150000, "Invoice created"},
                          Case{SettlementCodeENUM::invoice, -150000, "Invoice created"},
                          Case{SettlementCodeENUM::cash, -5000, "Refunded"}, Case{SettlementCodeENUM::cash, 5000, "Paid"}}) {
        Settlement s;
        s.settlementCode = k.code;
        s.amount = k.amount;
        EXPECT_EQ(OrderItemSettlementInfo::textOf(s), k.text);
    }
}

} // namespace
} // namespace palvik::test
