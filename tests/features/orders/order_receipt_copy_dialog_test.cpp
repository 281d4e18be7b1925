// The receipt copy dialog and its two views by keys on the window: titles, the action list
// with its printer choice and hints, the e-mail form with the update question, the print view's
// retry, and the close 2 seconds after a copy went out.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_widget.h"
#include "data/models/order/order_item.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_cubit.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_dialog.h"
#include "features/orders/order_receipt_copy/order_receipt_print_order_view.h"
#include "features/orders/order_receipt_copy/order_receipt_send_receipt_to_email_view.h"
#include "features/printer/printer_selection_dialog.h"
#include "receipt_copy_fixture.h"

#include <QLabel>
#include <QLineEdit>

namespace palvik::test {
namespace {

class OrderReceiptCopyDialogTest : public ReceiptCopyFixture {
protected:
    void TearDown() override {
        // The dialogs still open complete first, so that no task is dropped while a route
        // still holds it as a waiter.
        for (Route *r : host->routes()) r->dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return std::all_of(running.begin(), running.end(), [](const QCoro::Task<> &t) { return t.isReady(); });
        }, 3000));
        running.clear();
        settle();
        ReceiptCopyFixture::TearDown();
    }
    QWidget *from() const { return host->page(); }
    static QString focusName() {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // The focused widget or the nearest of its parents with a name.
    static QString focusedOwner() {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty()) return w->objectName();
        return {};
    }
    OrderReceiptCopyDialog *openCopy(Order o, std::optional<QString> receipt = std::nullopt,
                                     OrderEmailTypeENUM type = OrderEmailTypeENUM::receipt) {
        running.push_back(OrderReceiptCopyDialog::open(from(), std::nullopt, std::move(o), type, std::move(receipt)));
        if (!QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == OrderReceiptCopyDialog::routeName(); }, 5000))
            return nullptr;
        settle();
        return qobject_cast<OrderReceiptCopyDialog *>(topRoute()->content());
    }
    template <typename T>
    T *shown(const QString &name) const {
        T *w = window->findChild<T *>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    bool routeOpen(const QString &name) const {
        for (Route *r : host->routes())
            if (r->name() == name) return true;
        return false;
    }
    int requestsEndingWith(const QString &tail) const {
        int n = 0;
        for (const auto &r : backend.requests())
            if (r.path.endsWith(tail)) ++n;
        return n;
    }
    // The receipt print entry's hint while the entry is there and disabled.
    std::optional<QString> disabledReceiptHint() const {
        auto *entry = window->findChild<GlobalButtonBody *>("receiptCopyPrintReceipt");
        auto *hint = shown<QLabel>("receiptCopyPrintReceiptHint");
        if (!entry || !entry->args().disabled || !hint) return std::nullopt;
        return hint->text();
    }
    QString successText() const {
        auto *label = shown<QLabel>("receiptCopySuccessText");
        return label ? label->text() : QString();
    }
    void typeAddress(const QString &text) {
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) {
            if (c == u'@') keyTap(input(), Qt::Key_At, Qt::ShiftModifier, "@");
            else if (c == u'.') keyTap(input(), Qt::Key_Period, {}, ".");
            else typeText(input(), QString(c));
        }
    }
    std::vector<QCoro::Task<>> running;
};

TEST_F(OrderReceiptCopyDialogTest, UnsettledOrderWithoutReceiptOffersTheA4Copies) {
    backend.tenant().order("order-1001")->settleState = api::OrderSettleStateENUM::inProgress;
    OrderReceiptCopyDialog *dialog = openCopy(order());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), QString("Print (A4)"));
    ASSERT_TRUE(QTest::qWaitFor([] { return focusName() == "receiptCopyPrintA4"; }, 3000)) << focusName().toStdString();
    EXPECT_FALSE(window->findChild<QWidget *>("receiptCopyPrintReceipt"));
    EXPECT_TRUE(shown<QWidget>("receiptCopyDownloadA4"));
    EXPECT_TRUE(shown<QWidget>("receiptCopySendReceipt"));
    saveScreenshot(window.get());
    // Arrow Down moves on to the save.
    keyTap(input(), Qt::Key_Down);
    EXPECT_EQ(focusName(), QString("receiptCopyDownloadA4"));
}

TEST_F(OrderReceiptCopyDialogTest, SeveralReceiptPrintersAreChosenFromAndEscapeLeavesTheList) {
    setPrinters({printer_("P1", "Counter", {api::AvailablePrintActionENUM::receipt}),
                 printer_("P2", "Back office", {api::AvailablePrintActionENUM::receipt})});
    OrderReceiptCopyDialog *dialog = openCopy(order());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), QString("Print / download"));
    ASSERT_TRUE(QTest::qWaitFor([] { return focusName() == "receiptCopyPrintReceipt"; }, 3000)) << focusName().toStdString();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == PrinterSelectionDialog::routeName(); }, 3000));
    // Listed by name: "Back office" comes first and has the focus.
    ASSERT_TRUE(QTest::qWaitFor([] { return focusName() == "printerTile_P2"; }, 3000)) << focusName().toStdString();
    saveScreenshot(window.get(), "PrinterSelectionDialog");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == OrderReceiptCopyDialog::routeName(); }, 3000));
    settle();
    EXPECT_TRUE(shown<QWidget>("receiptCopyActions"));
    EXPECT_EQ(dialog->title(), QString("Print / download"));
    EXPECT_EQ(lines(), QStringList());

    // A printer chosen by keys gets the print; the dialog closes 2 seconds later.
    ASSERT_TRUE(QTest::qWaitFor([] { return focusName() == "receiptCopyPrintReceipt"; }, 3000)) << focusName().toStdString();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return focusName() == "printerTile_P2"; }, 3000));
    keyTap(input(), Qt::Key_Down);
    ASSERT_EQ(focusName(), QString("printerTile_P1"));
    keyTap(input(), Qt::Key_Up);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !successText().isEmpty(); }, 5000));
    EXPECT_EQ(successText(), QString("The receipt was sent to printer"));
    EXPECT_EQ(dialog->title(), QString("Print receipt"));
    EXPECT_EQ(lastBody(), (nlohmann::json{{"type", "RECEIPT"}, {"printerUid", "P2"}}));
    clock.advance(1999);
    settle();
    EXPECT_TRUE(routeOpen(OrderReceiptCopyDialog::routeName()));
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routeOpen(OrderReceiptCopyDialog::routeName()); }, 3000));
}

TEST_F(OrderReceiptCopyDialogTest, WithoutReceiptPrinterTheEntryIsDisabledWithItsHint) {
    setPrinters({printer_("L", "Labels", {api::AvailablePrintActionENUM::pickupLabel})});
    OrderReceiptCopyDialog *dialog = openCopy(order());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(disabledReceiptHint(), QString("The device does not have any printers supporting Receipt"));
    saveScreenshot(window.get());
    window->findChild<GlobalButtonBody *>("receiptCopyPrintReceipt")->click();
    settle();
    EXPECT_EQ(topRoute()->name(), OrderReceiptCopyDialog::routeName());
    EXPECT_TRUE(shown<QWidget>("receiptCopyActions"));
}

TEST_F(OrderReceiptCopyDialogTest, AnInvoiceIsPrintedAsA4) {
    api::SettlementResponseSchema invoice;
    invoice.settlementUid = "settlement-invoice";
    invoice.settlementCode = "INVOICE";
    invoice.state = api::SettlementStateENUM::complete;
    backend.tenant().order("order-1001")->settlements << invoice;
    backend.tenant().order("order-1001")->invoiceAddress.email = "billing@x.no";
    OrderReceiptCopyDialog *dialog = openCopy(order());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(disabledReceiptHint(), QString("Invoice is printed as A4"));
    EXPECT_EQ(dialog->cubit().state().email, QString("billing@x.no"));
    saveScreenshot(window.get());
    // The e-mail view sends the invoice.
    window->findChild<GlobalButtonBody *>("receiptCopySendReceipt")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown<QWidget>("receiptCopyEmailField"); }, 3000));
    EXPECT_EQ(dialog->title(), QString("Send invoice"));
}

TEST_F(OrderReceiptCopyDialogTest, GiftCardCopiesNeedADeliveredCardThatIsNoReturn) {
    Order o = order();
    OrderItem card;
    card.orderItemUid = "line-card";
    card.productType = ProductTypeENUM::teskalgiftcard;
    card.quantityOrdered = 100;
    card.quantityDelivered = 100;
    o.items = {card};
    OrderReceiptCopyDialog *dialog = openCopy(o, std::nullopt, OrderEmailTypeENUM::giftcard);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([] { return focusName() == "receiptCopySendGiftcards"; }, 3000)) << focusName().toStdString();
    EXPECT_TRUE(shown<QWidget>("receiptCopyPrintGiftcard"));
    EXPECT_FALSE(window->findChild<QWidget *>("receiptCopyPrintA4"));
    topRoute()->dismiss();
    settle();

    card.quantityOrdered = -100;
    card.quantityDelivered = -100;
    o.items = {card};
    dialog = openCopy(o, std::nullopt, OrderEmailTypeENUM::giftcard);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(window->findChild<QWidget *>("receiptCopySendGiftcards"));
    EXPECT_FALSE(window->findChild<QWidget *>("receiptCopyPrintGiftcard"));
}

TEST_F(OrderReceiptCopyDialogTest, TheSameAddressInOtherLettersAsksNothing) {
    running.push_back(OrderReceiptSendReceiptToEmailView::openAsDialog(from(), order(), OrderEmailTypeENUM::receipt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return routeOpen(OrderReceiptSendReceiptToEmailView::routeName()); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([] { return focusedOwner() == "receiptCopyEmailField"; }, 3000)) << focusedOwner().toStdString();
    auto *field = window->findChild<GlobalTextFieldWidget *>("receiptCopyEmailField");
    EXPECT_EQ(field->text(), QString("anna@x.no"));
    saveScreenshot(window.get(), "EmailViewForm");
    typeAddress("Anna@X.no ");
    EXPECT_EQ(field->text(), QString("Anna@X.no "));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !successText().isEmpty(); }, 5000));
    EXPECT_EQ(topRoute()->name(), OrderReceiptSendReceiptToEmailView::routeName());
    EXPECT_EQ(lines(), QStringList{"POST " + tenantPath() + "/stores/dev-store-1/orders/order-1001/email"});
    EXPECT_EQ(lastBody(), (nlohmann::json{{"type", "RECEIPT"}, {"email", "Anna@X.no "}}));
    EXPECT_EQ(successText(), QString("The receipt was sent to Anna@X.no "));
    saveScreenshot(window.get(), "EmailViewSent");
    clock.advance(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routeOpen(OrderReceiptSendReceiptToEmailView::routeName()); }, 3000));
}

TEST_F(OrderReceiptCopyDialogTest, AChangedAddressAsksAndUpdatesTheCustomerAfterTheSend) {
    running.push_back(OrderReceiptSendReceiptToEmailView::openAsDialog(from(), order(), OrderEmailTypeENUM::receipt));
    ASSERT_TRUE(QTest::qWaitFor([] { return focusedOwner() == "receiptCopyEmailField"; }, 3000));
    typeAddress("new@x.no");
    backend.delayNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/email", 1000);
    backend.delayNext("PUT", "/tenants/{t}/customers/{c}", 1000);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<GlobalConfirmDialog *>(topRoute()->content()); }, 3000));
    bool asked = false;
    for (QLabel *l : topRoute()->content()->findChildren<QLabel *>())
        asked = asked || l->text().startsWith("The email address is not the same as on the order");
    EXPECT_TRUE(asked);
    EXPECT_EQ(lines(), QStringList());
    saveScreenshot(window.get(), "EmailViewUpdateQuestion");
    keyTap(input(), Qt::Key_Return); // yes
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<GlobalWorkingWidget *>() != nullptr && lines().size() == 1; }, 3000));
    saveScreenshot(window.get(), "EmailViewSending");
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines().size() == 2; }, 5000));
    settle();
    saveScreenshot(window.get(), "EmailViewUpdatingCustomer");
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Customer Kari Nordmann was updated"; }, 5000)) << bannerText().toStdString();
    EXPECT_EQ(lines(), (QStringList{"POST " + tenantPath() + "/stores/dev-store-1/orders/order-1001/email",
                                    "PUT " + tenantPath() + "/customers/" + customerUid}));
    EXPECT_EQ(lastBody(), (nlohmann::json{{"email", "new@x.no"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return successText() == "The receipt was sent to new@x.no"; }, 3000))
        << successText().toStdString();

    // A dialog opened over the view stays when the view closes itself.
    GlobalConfirmDialogOpenArgs over;
    over.bodyText = QStringLiteral("Over the e-mail view");
    auto question = GlobalConfirmDialog::open(from(), GlobalConfirmDialogType::yesNo, over);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<GlobalConfirmDialog *>(topRoute()->content()); }, 3000));
    Route *overRoute = topRoute();
    clock.advance(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routeOpen(OrderReceiptSendReceiptToEmailView::routeName()); }, 3000));
    EXPECT_EQ(topRoute(), overRoute);
    topRoute()->dismiss();
    settle();
}

TEST_F(OrderReceiptCopyDialogTest, AFailedSendRenamesTheDialogAndRetriesOnEnter) {
    OrderReceiptCopyDialog *dialog = openCopy(order());
    ASSERT_TRUE(dialog);
    window->findChild<GlobalButtonBody *>("receiptCopySendReceipt")->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return focusedOwner() == "receiptCopyEmailField"; }, 3000)) << focusedOwner().toStdString();
    EXPECT_EQ(dialog->title(), QString("Send receipt"));
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/email", 400, "ErrInvalidEmail", "Mailbox unknown");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->title() == "Sending failed"; }, 5000)) << dialog->title().toStdString();
    auto *error = window->findChild<GlobalErrorWidget *>();
    ASSERT_TRUE(error);
    QStringList texts;
    for (QLabel *l : error->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Couldn’t send the receipt via email. Check the email address and try again. "
                                                 "Reach out to support if the issue persists.")))
        << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Mailbox unknown"));
    EXPECT_FALSE(shown<QWidget>("receiptCopyEmailForm"));
    settle();
    saveScreenshot(window.get(), "EmailViewError");
    keyTap(input(), Qt::Key_Return); // the retry has the focus
    ASSERT_TRUE(QTest::qWaitFor([&] { return !successText().isEmpty(); }, 5000));
    EXPECT_EQ(requestsEndingWith("/email"), 2);
    EXPECT_EQ(dialog->title(), QString("Send receipt"));
}

TEST_F(OrderReceiptCopyDialogTest, AFailedPrintOffersARetryAndTheRunningPrintCannotBeClosed) {
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/print", 500, "ErrInternal", "Printer queue down");
    running.push_back(OrderReceiptPrintOrderView::openAsDialog(from(), order(), "P", OrderPrintTypeENUM::receipt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<GlobalErrorWidget *>() != nullptr; }, 5000));
    settle();
    bool titled = false;
    for (QLabel *l : window->findChild<GlobalErrorWidget *>()->findChildren<QLabel *>())
        titled = titled || l->text() == "Something went wrong";
    EXPECT_TRUE(titled);
    saveScreenshot(window.get(), "PrintViewError");
    backend.delayNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/print", 1000);
    keyTap(input(), Qt::Key_Return); // the retry has the focus
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsEndingWith("/print") == 2; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<GlobalWorkingWidget *>() != nullptr; }, 3000));
    saveScreenshot(window.get(), "PrintViewInProgress");
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(routeOpen(OrderReceiptPrintOrderView::routeName()));
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return successText() == "The receipt was sent to printer"; }, 5000));
    saveScreenshot(window.get(), "PrintViewSent");
    EXPECT_EQ(requestsEndingWith("/print"), 2);
    clock.advance(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routeOpen(OrderReceiptPrintOrderView::routeName()); }, 3000));
}

TEST_F(OrderReceiptCopyDialogTest, PdfCopiesShowTheirOutcomeAsBanners) {
    OrderReceiptCopyDialog *dialog = openCopy(order(), QString(receiptUid));
    ASSERT_TRUE(dialog);
    printer.answer = false;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog);
    ASSERT_TRUE(overlay);
    backend.delayNext("POST", "/tenants/{t}/stores/{s}/receipts/{r}/pdf", 1000);
    window->findChild<GlobalButtonBody *>("receiptCopyPrintA4")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->isLoading() && requestsEndingWith("/pdf") == 1; }, 3000));
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.calls == 1; }, 3000));
    settle();
    EXPECT_FALSE(overlay->isLoading());
    EXPECT_EQ(bannerText(), QString());
    window->findChild<GlobalButtonBody *>("receiptCopyDownloadA4")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.calls == 1; }, 3000));
    settle();
    EXPECT_EQ(bannerText(), QString());
    QTemporaryDir folder;
    saver.folder = &folder;
    window->findChild<GlobalButtonBody *>("receiptCopyDownloadA4")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Order 1001 was downloaded"; }, 5000)) << bannerText().toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("Order 1001.pdf")));
}

} // namespace
} // namespace palvik::test
