// The receipt copy state holder against the stand-in: which endpoint and store each copy goes
// to, the derived values, the one-shot action states, lost answers and the PDF file names.
#include "data/models/order/order_item.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_cubit.h"
#include "features/orders/order_services_impl.h"
#include "l10n/app_localizations.h"
#include "receipt_copy_fixture.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QBuffer>

namespace palvik::test {
namespace {

class OrderReceiptCopyCubitTest : public ReceiptCopyFixture {
protected:
    std::unique_ptr<OrderReceiptCopyCubit> copy(std::optional<QString> receipt = std::nullopt, Order o = {},
                                                std::optional<QString> email = std::nullopt) {
        if (o.orderUid.isEmpty()) o = order();
        return std::make_unique<OrderReceiptCopyCubit>(scope->repositories().customerRepository(), std::move(o),
                                                       scope->repositories().orderRepository(),
                                                       scope->repositories().receiptRepository(), std::move(receipt),
                                                       std::move(email), *manager);
    }
};

// One copy, the request it makes, and the body it must carry.
struct MatrixCase {
    const char *name;
    std::optional<QString> receiptUid;
    std::function<QCoro::Task<>(OrderReceiptCopyCubit &)> run;
    QString path; // after the tenant; <order> and <device> stand for the stores
    nlohmann::json body;
};

TEST_F(OrderReceiptCopyCubitTest, EachCopyGoesToItsEndpointAndStore) {
    const QList<MatrixCase> cases = {
        {"print", std::nullopt, [](OrderReceiptCopyCubit &c) { return c.onPrintOrder(OrderPrintTypeENUM::receipt, "P"); },
         "/stores/<order>/orders/order-1001/print", {{"type", "RECEIPT"}, {"printerUid", "P"}}},
        {"print scoped", QString(receiptUid),
         [](OrderReceiptCopyCubit &c) { return c.onPrintOrder(OrderPrintTypeENUM::giftcard, "P"); },
         "/stores/<order>/receipts/receipt-1001/print", {{"type", "GIFTCARD"}, {"printerUid", "P"}}},
        {"print blank receipt uid", QString("   "),
         [](OrderReceiptCopyCubit &c) { return c.onPrintOrder(OrderPrintTypeENUM::receipt, "P"); },
         "/stores/<order>/orders/order-1001/print", {{"type", "RECEIPT"}, {"printerUid", "P"}}},
        {"order PDF", std::nullopt, [](OrderReceiptCopyCubit &c) { return c.onPrintOrderAsPdf(nullptr); },
         "/stores/<device>/orders/order-1001/pdf", nullptr},
        {"order PDF ignoring the receipt", QString(receiptUid),
         [](OrderReceiptCopyCubit &c) { return c.onPrintOrderAsPdf(nullptr, true); },
         "/stores/<device>/orders/order-1001/pdf", nullptr},
        {"receipt PDF", QString(receiptUid), [](OrderReceiptCopyCubit &c) { return c.onPrintOrderAsPdf(nullptr); },
         "/stores/<order>/receipts/receipt-1001/pdf", nullptr},
        {"receipt PDF saved", QString(receiptUid), [](OrderReceiptCopyCubit &c) { return c.onDownloadOrderAsPdf(nullptr); },
         "/stores/<order>/receipts/receipt-1001/pdf", nullptr},
        {"order e-mail", std::nullopt,
         [](OrderReceiptCopyCubit &c) { return c.onSendReceipt(OrderEmailTypeENUM::receipt, std::nullopt); },
         "/stores/<device>/orders/order-1001/email", {{"type", "RECEIPT"}, {"email", "anna@x.no"}}},
        {"receipt e-mail", QString(receiptUid),
         [](OrderReceiptCopyCubit &c) { return c.onSendReceipt(OrderEmailTypeENUM::receipt, std::nullopt); },
         "/stores/<device>/receipts/receipt-1001/email", {{"type", "RECEIPT"}, {"email", "anna@x.no"}}},
        {"gift card e-mail with a receipt", QString(receiptUid),
         [](OrderReceiptCopyCubit &c) { return c.onSendReceipt(OrderEmailTypeENUM::giftcard, std::nullopt); },
         "/stores/<device>/orders/order-1001/email", {{"type", "GIFTCARD"}, {"email", "anna@x.no"}}},
    };
    for (const MatrixCase &c : cases) {
        SCOPED_TRACE(c.name);
        backend.server().clearRequests();
        auto cubit = copy(c.receiptUid, {}, QStringLiteral("anna@x.no"));
        runTask(c.run(*cubit));
        QString path = c.path;
        path.replace("<order>", outlet).replace("<device>", backend.script().storeUid);
        ASSERT_EQ(lines(), QStringList{"POST " + tenantPath() + path});
        if (!c.body.is_null()) {
            EXPECT_EQ(lastBody(), c.body);
        }
        const OrderReceiptCopyState &s = cubit->state();
        EXPECT_FALSE(s.printState.isError() || s.sendState.isError() || s.printAsPdfState.isError() ||
                     s.downloadPdfState.isError());
    }
}

TEST_F(OrderReceiptCopyCubitTest, ReceiptPrintIsHiddenForInvoicesUnsettledOrdersAndWithoutPrinter) {
    struct Case {
        const char *name;
        QList<Settlement> settlements;
        OrderSettleStateENUM settleState;
        std::optional<QString> receipt;
        bool printer;
        bool shown;
    };
    const QList<Case> cases = {
        {"settled, no invoice", {settlement(SettlementCodeENUM::cash, SettlementStateENUM::complete)},
         OrderSettleStateENUM::complete, std::nullopt, true, true},
        {"invoice in progress", {settlement(SettlementCodeENUM::invoice, SettlementStateENUM::inProgress)},
         OrderSettleStateENUM::complete, std::nullopt, true, false},
        {"two-invoice terminated", {settlement(SettlementCodeENUM::twoInvoice, SettlementStateENUM::terminated)},
         OrderSettleStateENUM::complete, std::nullopt, true, false},
        {"invoice complete, blank receipt", {settlement(SettlementCodeENUM::invoice, SettlementStateENUM::complete)},
         OrderSettleStateENUM::complete, QString("  "), true, false},
        {"unsettled", {}, OrderSettleStateENUM::inProgress, std::nullopt, true, false},
        {"unsettled, scoped", {}, OrderSettleStateENUM::inProgress, QString(receiptUid), true, true},
        {"invoice, scoped", {settlement(SettlementCodeENUM::invoice, SettlementStateENUM::complete)},
         OrderSettleStateENUM::complete, QString(receiptUid), true, true},
        {"no receipt printer", {}, OrderSettleStateENUM::complete, QString(receiptUid), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setPrinters(c.printer ? QList{printer_("P", "Receipt", {api::AvailablePrintActionENUM::receipt})}
                              : QList{printer_("L", "Label", {api::AvailablePrintActionENUM::pickupLabel})});
        Order o = order();
        o.settlements = c.settlements;
        o.settleState = c.settleState;
        EXPECT_EQ(copy(c.receipt, o)->state().showPrintReceiptButton(), c.shown);
    }
}

TEST_F(OrderReceiptCopyCubitTest, InvoiceDocumentAndGiftcardValues) {
    Order o = order();
    o.settlements = {settlement(SettlementCodeENUM::invoice, SettlementStateENUM::complete)};
    EXPECT_TRUE(copy(std::nullopt, o)->state().isInvoiceDocument());
    EXPECT_TRUE(copy(QString(" "), o)->state().isInvoiceDocument());
    EXPECT_FALSE(copy(QString(receiptUid), o)->state().isInvoiceDocument());

    OrderItem card;
    card.productType = ProductTypeENUM::teskalgiftcard;
    card.quantityOrdered = 100;
    card.quantityDelivered = 100;
    o.items = {card};
    EXPECT_TRUE(copy(std::nullopt, o)->state().showSendGiftcardButton());
    EXPECT_TRUE(copy(std::nullopt, o)->state().showPrintGiftcardButton());
    card.quantityOrdered = -100;
    card.quantityDelivered = -100;
    o.items = {card};
    EXPECT_FALSE(copy(std::nullopt, o)->state().showSendGiftcardButton());
    EXPECT_FALSE(copy(std::nullopt, o)->state().showPrintGiftcardButton());
}

TEST_F(OrderReceiptCopyCubitTest, UpdateQuestionOnlyForACustomerAndARealChange) {
    auto cubit = copy(std::nullopt, {}, QStringLiteral("anna@x.no"));
    cubit->onEmailChanged("Anna@X.no ");
    EXPECT_FALSE(cubit->state().shouldPromptUpdateCustomerEmail());
    cubit->onEmailChanged("anne@x.no");
    EXPECT_TRUE(cubit->state().shouldPromptUpdateCustomerEmail());
    Order guest = order();
    guest.customerUid.clear();
    auto withoutCustomer = copy(std::nullopt, guest, QStringLiteral("anna@x.no"));
    withoutCustomer->onEmailChanged("anne@x.no");
    EXPECT_FALSE(withoutCustomer->state().shouldPromptUpdateCustomerEmail());
    auto withoutAddress = copy(std::nullopt, {}, std::nullopt);
    EXPECT_EQ(withoutAddress->state().email, QString());
    EXPECT_FALSE(withoutAddress->state().shouldPromptUpdateCustomerEmail());
    withoutAddress->onEmailChanged(" ");
    EXPECT_FALSE(withoutAddress->state().shouldPromptUpdateCustomerEmail());
}

TEST_F(OrderReceiptCopyCubitTest, TypingAfterAFailedSendReturnsItToIdle) {
    auto cubit = copy(std::nullopt, {}, QStringLiteral("anna@x.no"));
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/email", 400, "ErrInvalidEmail", "The address is refused");
    runTask(cubit->onSendReceipt(OrderEmailTypeENUM::receipt, true));
    ASSERT_TRUE(cubit->state().sendState.isError());
    EXPECT_EQ(cubit->state().sendState.error, QString("The address is refused"));
    EXPECT_TRUE(cubit->state().updateCustomerAfterSend);
    cubit->onEmailChanged("anna@x.n");
    EXPECT_TRUE(cubit->state().sendState.isIdle());
    // The answer stays until it is given again.
    EXPECT_TRUE(cubit->state().updateCustomerAfterSend);
}

TEST_F(OrderReceiptCopyCubitTest, CustomerGetsOnlyTheTrimmedAddress) {
    auto cubit = copy(std::nullopt, {}, QStringLiteral("anna@x.no"));
    cubit->onEmailChanged("  new@x.no ");
    runTask(cubit->onSendReceipt(OrderEmailTypeENUM::receipt, true));
    runTask(cubit->onUpdateCustomerEmail());
    ASSERT_EQ(lines().last(), "PUT " + tenantPath() + "/customers/" + customerUid);
    EXPECT_EQ(lastBody(), (nlohmann::json{{"email", "new@x.no"}}));
    const OrderReceiptCopyState &s = cubit->state();
    ASSERT_TRUE(s.updateCustomerState.isComplete());
    EXPECT_EQ(s.updateCustomerState.value().email, QString("new@x.no"));
    EXPECT_TRUE(s.sendState.isComplete()); // the sent confirmation stays
    EXPECT_FALSE(s.updateCustomerAfterSend);
    // Nothing else of the customer changed.
    EXPECT_EQ(backend.tenant().customer(customerUid)->firstname, QString("Kari"));
}

TEST_F(OrderReceiptCopyCubitTest, LostAnswersAreNeverSentAgainBlind) {
    auto cubit = copy(std::nullopt, {}, QStringLiteral("anna@x.no"));
    // The customer update: the stored customer tells that it was made.
    cubit->onEmailChanged("new@x.no");
    backend.dropAnswerAfterApply("PUT", "/tenants/{t}/customers/{c}");
    runTask(cubit->onUpdateCustomerEmail());
    EXPECT_EQ(backend.appliedWrites("updateCustomer"), 1);
    EXPECT_EQ(lines(), (QStringList{"PUT " + tenantPath() + "/customers/" + customerUid,
                                    "GET " + tenantPath() + "/customers/" + customerUid}));
    ASSERT_TRUE(cubit->state().updateCustomerState.isComplete());

    // A print has nothing to read back: the user is told it may have gone, and nothing is sent.
    backend.server().clearRequests();
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/print");
    runTask(cubit->onPrintOrder(OrderPrintTypeENUM::receipt, "P"));
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(cubit->state().printState.error, AppLocalizations::current().receiptCopyPrintOutcomeUnknown());
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/email");
    runTask(cubit->onSendReceipt(OrderEmailTypeENUM::receipt, std::nullopt));
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(cubit->state().sendState.error, AppLocalizations::current().receiptCopySendOutcomeUnknown());
}

TEST_F(OrderReceiptCopyCubitTest, EveryEmitThatNamesNoActionStateResetsIt) {
    auto cubit = copy();
    runTask(cubit->onPrintOrder(OrderPrintTypeENUM::receipt, "P"));
    ASSERT_TRUE(cubit->state().printState.isComplete());
    runTask(cubit->onPrintOrderAsPdf(nullptr));
    EXPECT_TRUE(cubit->state().printAsPdfState.isComplete());
    EXPECT_TRUE(cubit->state().printState.isIdle());
    cubit->onEmailChanged("x@y.no");
    EXPECT_TRUE(cubit->state().printAsPdfState.isIdle());
}

TEST_F(OrderReceiptCopyCubitTest, CancelledPrintOrSaveIsIdleAndFailuresKeepTheirText) {
    auto cubit = copy();
    printer.answer = false;
    runTask(cubit->onPrintOrderAsPdf(nullptr));
    EXPECT_EQ(printer.calls, 1);
    EXPECT_EQ(printer.lastJobName, QString("Order 1001"));
    EXPECT_TRUE(cubit->state().printAsPdfState.isIdle());
    runTask(cubit->onDownloadOrderAsPdf(nullptr));
    EXPECT_EQ(saver.calls, 1);
    EXPECT_TRUE(cubit->state().downloadPdfState.isIdle());

    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/pdf", 500, "ErrInternal", "PDF engine down");
    runTask(cubit->onPrintOrderAsPdf(nullptr));
    ASSERT_TRUE(cubit->state().printAsPdfState.isError());
    EXPECT_TRUE(cubit->state().printAsPdfState.error->contains("PDF engine down"));
}

TEST_F(OrderReceiptCopyCubitTest, SavedNamesTakeOnlyAPlainExtension) {
    QTemporaryDir folder;
    saver.folder = &folder;
    struct Case {
        std::optional<QString> backendName;
        QString saved;
    };
    const QList<Case> cases = {{QString("order.p:df"), "Order 1001.pdf"},
                               {QString("order-1001.PDF"), "Order 1001.PDF"},
                               {QString("order"), "Order 1001.pdf"},
                               {QString("order.pdf."), "Order 1001.pdf"},
                               {QString("order.verylongext"), "Order 1001.pdf"},
                               {QString("order.tar.gz"), "Order 1001.gz"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.backendName.value_or("none").toStdString());
        backend.tenant().orderPdfFileName = c.backendName;
        auto cubit = copy();
        runTask(cubit->onDownloadOrderAsPdf(nullptr));
        EXPECT_EQ(saver.lastName, c.saved);
        ASSERT_TRUE(cubit->state().downloadPdfState.isComplete());
        EXPECT_EQ(cubit->state().downloadPdfState.data, QString("Order 1001"));
        EXPECT_TRUE(QFile::exists(folder.filePath(c.saved)));
    }
    auto receipt = copy(QString(receiptUid));
    runTask(receipt->onDownloadOrderAsPdf(nullptr));
    EXPECT_EQ(saver.lastName, QString("Order 1001.pdf"));
    QFile saved(folder.filePath("Order 1001.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("%PDF"));
}

// Prints what it gets on a PDF printer, page by page, as the system dialog's printer would.
class FilePrinter final : public PdfPrintService {
public:
    explicit FilePrinter(QString path) : path_(std::move(path)) {}
    QCoro::Task<bool> printPdf(QWidget *, QByteArray bytes, QString jobName) override {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        if (document.status() != QPdfDocument::Status::Ready) co_return false;
        QPrinter out(QPrinter::HighResolution);
        out.setOutputFormat(QPrinter::PdfFormat);
        out.setOutputFileName(path_);
        out.setDocName(jobName);
        QPainter painter(&out);
        for (int i = 0; i < document.pageCount(); ++i) {
            if (i) out.newPage();
            painter.drawImage(QPoint(0, 0), document.render(i, (document.pagePointSize(i) * 2).toSize()));
        }
        pages = document.pageCount();
        co_return painter.end();
    }
    int pages = 0;

private:
    QString path_;
};

TEST_F(OrderReceiptCopyCubitTest, AReceivedPdfPrintsToAFile) {
    QTemporaryDir folder;
    FilePrinter file(folder.filePath("printed.pdf"));
    PdfPrintService::install(&file);
    auto cubit = copy(QString(receiptUid));
    runTask(cubit->onPrintOrderAsPdf(nullptr));
    ASSERT_TRUE(cubit->state().printAsPdfState.isComplete());
    EXPECT_GE(file.pages, 1);
    QFile printed(folder.filePath("printed.pdf"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
    PdfPrintService::install(&printer);
}

TEST_F(OrderReceiptCopyCubitTest, TheOrdersServicesAnswerThePaymentViewsWithACopy) {
    OrderServicesImpl impl;
    QWidget *from = host->page();
    EXPECT_TRUE(impl.showPrintReceiptButton(from, order(), std::nullopt));
    Order open = order();
    open.settleState = OrderSettleStateENUM::inProgress;
    EXPECT_FALSE(impl.showPrintReceiptButton(from, open, std::nullopt));
    EXPECT_TRUE(impl.showPrintReceiptButton(from, open, QString(receiptUid)));
    EXPECT_FALSE(impl.showPrintGiftcardButton(from, order()));

    EXPECT_TRUE(runTask(impl.printOrderAsPdf(from, order(), QString(receiptUid), true)));
    EXPECT_EQ(lines(), QStringList{"POST " + tenantPath() + "/stores/dev-store-1/orders/order-1001/pdf"});
    backend.failNext("POST", "/tenants/{t}/stores/{s}/receipts/{r}/pdf", 500, "ErrInternal", "PDF engine down");
    EXPECT_FALSE(runTask(impl.printOrderAsPdf(from, order(), QString(receiptUid), false)));
    EXPECT_TRUE(bannerText().contains("PDF engine down")) << bannerText().toStdString();
    EXPECT_EQ(printer.calls, 1);
}

TEST_F(OrderReceiptCopyCubitTest, ResultsAfterCloseAreDropped) {
    auto cubit = copy();
    QCoro::Task<> running = cubit->onPrintOrder(OrderPrintTypeENUM::receipt, "P");
    cubit->close();
    runTask(std::move(running));
    EXPECT_EQ(cubit->state().printState, AsyncState<>::inProgress());
}

} // namespace
} // namespace palvik::test
