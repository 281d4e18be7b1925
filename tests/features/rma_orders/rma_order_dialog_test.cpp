// The RMA order dialog by keys on the window over the stand-in: loading and retry, the header,
// the declined box, the continue choice per status, a status step with its banner and closing,
// the note, printing, deleting and the save-and-close question.
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/rma_orders/rma_order_open/info_row/rma_order_dialog_info_row_widget.h"
#include "features/rma_orders/rma_order_open/info_row/rma_order_progress_stepper_widget.h"
#include "features/rma_orders/rma_order_open/rma_order_continue_dialog.h"
#include "features/rma_orders/rma_order_open/rma_status_updated_options/rma_order_change_reason_dialog.h"
#include "support/drop_down_rows.h"
#include "features/rma_orders/rma_order_open/rma_order_open_dialog.h"
#include "features/rma_orders/rma_order_open/rma_order_open_dialog_body_widget.h"
#include "features/rma_orders/rma_order_screens_fixture.h"
#include "support/screenshot.h"
#include "support/chosen_files.h"
#include "core/ui/global_file_picker_widget.h"
#include "features/notifications/create_email/create_email_notification_form.h"
#include "features/rma_orders/rma_order_open/rma_status_updated_options/rma_status_updated_options_dialog.h"
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_cubit.h"
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_dialog.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/global_button_body.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class RecordingPrintService final : public PdfPrintService {
public:
    QStringList jobs;
    bool answer = true;
    QCoro::Task<bool> printPdf(QWidget *, QByteArray bytes, QString jobName) override {
        jobs << jobName + QStringLiteral(":") + QString::number(bytes.startsWith("%PDF"));
        co_return answer;
    }
};

class RMAOrderDialogTest : public RMAOrderScreensFixture {
protected:
    void SetUp() override {
        RMAOrderScreensFixture::SetUp();
        PdfPrintService::install(&printer);
    }
    void TearDown() override {
        PdfPrintService::install(nullptr);
        RMAOrderScreensFixture::TearDown();
    }

    static QCoro::Task<> run(QWidget *from, QString uid, std::shared_ptr<bool> done) {
        co_await RmaOrderOpenDialog::open(from, std::move(uid));
        *done = true;
    }
    // Opens the dialog; waits for that view.
    RmaOrderOpenDialog *openDialog(const QString &uid, RmaOrderOpenDialog::View view = RmaOrderOpenDialog::View::body) {
        backend.server().clearRequests();
        closed = std::make_shared<bool>(false);
        keep(run(host->page(), uid, closed));
        if (!waitForRoute(RmaOrderOpenDialog::routeName)) return nullptr;
        dialog = qobject_cast<RmaOrderOpenDialog *>(topRoute()->content());
        EXPECT_TRUE(dialog && QTest::qWaitFor([&] { return dialog->view() == view; }, 5000));
        settle();
        return dialog;
    }
    RMAOrderOpenDialogBodyWidget *body() const {
        return dialog ? qobject_cast<RMAOrderOpenDialogBodyWidget *>(dialog->content()) : nullptr;
    }
    GeneralRMAOrderActionsWidget *actions() const { return body() ? body()->generalActions() : nullptr; }
    bool waitClosed() { return QTest::qWaitFor([&] { return *closed; }, 5000); }
    QStringList choiceTitles() const {
        QStringList titles;
        for (auto *tile : window->findChildren<RMAOrderContinueActionButtonWidget *>())
            titles << tile->titleLabel()->text();
        return titles;
    }
    void ctrlEnter() { tap(Qt::Key_Return, Qt::ControlModifier); }

    RecordingPrintService printer;
    QPointer<RmaOrderOpenDialog> dialog;
    std::shared_ptr<bool> closed;
};

TEST_F(RMAOrderDialogTest, UnknownOrderShowsTheRetryViewAndRetryReadsAgain) {
    openDialog(QStringLiteral("no-such-rma"), RmaOrderOpenDialog::View::error);
    auto *error = dialog->findChild<GlobalErrorWidget *>();
    ASSERT_TRUE(error);
    bool shown = false;
    for (QLabel *l : error->findChildren<QLabel *>()) shown = shown || l->text() == QStringLiteral("Something went wrong");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(body());
    const qsizetype reads = requestsTo("GET", "/rma-orders/no-such-rma").size();
    ASSERT_FALSE(error->buttons().isEmpty());
    error->buttons().first()->setFocus();
    tap(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("GET", "/rma-orders/no-such-rma").size() > reads; }, 5000));
    // Escape without an order closes at once.
    tap(Qt::Key_Escape);
    EXPECT_TRUE(waitClosed());
}

TEST_F(RMAOrderDialogTest, SentOrderShowsHeaderChipsAndOffersItsThreeSteps) {
    openDialog(rmaSent);
    auto *header = dialog->findChild<RMAOrderDialogHeaderWidget *>();
    ASSERT_TRUE(header);
    EXPECT_EQ(labelPlainText(header->titleLabel()), QStringLiteral("RMA order 1234"));
    ASSERT_TRUE(header->statusChip() && header->reasonChip());
    EXPECT_EQ(header->statusChip()->findChild<QLabel *>()->text(), QStringLiteral("Sent to supplier"));
    EXPECT_EQ(header->reasonChip()->findChild<QLabel *>()->text(), QStringLiteral("Defective product"));
    ASSERT_TRUE(body());
    EXPECT_FALSE(body()->declinedBox());
    EXPECT_FALSE(body()->addProductButton());
    // Not new: the first general button holds the main action.
    EXPECT_EQ(QApplication::focusWidget(), actions()->noteButton());
    EXPECT_FALSE(actions()->continueButton()->isButtonDisabled());
    saveScreenshot(window.get(), "rma_dialog_sent_to_supplier");

    ctrlEnter();
    ASSERT_TRUE(waitForRoute(RMAOrderConinueDialog::routeName));
    EXPECT_EQ(choiceTitles(), (QStringList{"Save and close", "Take product(s) out from stock", "Set as complete"}));
    saveScreenshot(window.get(), "rma_dialog_continue_choice");
    // Save and close: the dialog goes without a question or a write.
    tap(Qt::Key_Return);
    EXPECT_TRUE(waitClosed());
    EXPECT_EQ(rmaWrites(), 0);
}

TEST_F(RMAOrderDialogTest, DeclinedOrderShowsTheRedBoxWithContinueAndDeleteDisabled) {
    openDialog(QStringLiteral("dev-rma-4"));
    ASSERT_TRUE(body() && body()->declinedBox());
    EXPECT_EQ(body()->declinedBox()->findChild<QLabel *>()->text(), QStringLiteral("Declined by supplier"));
    EXPECT_TRUE(actions()->continueButton()->isButtonDisabled());
    const QList<GlobalButtonOptionsItem> &more = actions()->moreButton()->items();
    ASSERT_EQ(more.size(), 3);
    EXPECT_TRUE(more.at(2).disabled);
    EXPECT_FALSE(more.at(0).disabled);
    saveScreenshot(window.get(), "rma_dialog_declined");
    ctrlEnter();
    EXPECT_EQ(topRoute()->name(), RmaOrderOpenDialog::routeName);
}

TEST_F(RMAOrderDialogTest, NewOrderWithoutLinesKeepsContinueOff) {
    demo(rmaNew).items.clear();
    openDialog(rmaNew);
    ASSERT_TRUE(body() && body()->addProductButton());
    EXPECT_TRUE(actions()->continueButton()->isButtonDisabled());
    ctrlEnter();
    EXPECT_EQ(topRoute()->name(), RmaOrderOpenDialog::routeName);
    EXPECT_FALSE(window->findChild<RMAOrderContinueActionButtonWidget *>());
    // Arrow Down with no lines leaves the focus where it is.
    actions()->editReasonButton()->setFocus();
    tap(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), actions()->editReasonButton());
}

TEST_F(RMAOrderDialogTest, SendForApprovalSendsOnlyTheStatusThenBannersAndCloses) {
    openDialog(rmaNew);
    saveScreenshot(window.get(), "rma_dialog_new");
    ctrlEnter();
    ASSERT_TRUE(waitForRoute(RMAOrderConinueDialog::routeName));
    EXPECT_EQ(choiceTitles(), (QStringList{"Save and close", "Send for approval"}));
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRequest("PUT", QStringLiteral("/rma-orders/") + rmaNew));
    const auto puts = requestsTo("PUT", QStringLiteral("/rma-orders/") + rmaNew);
    ASSERT_EQ(puts.size(), 1);
    EXPECT_TRUE(puts.first().path.endsWith(QStringLiteral("/rma-orders/") + rmaNew));
    EXPECT_EQ(bodyOf(puts.first()), nlohmann::json::parse(R"({"status":"WAITING_FOR_APPROVAL"})"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bannerText() == QStringLiteral("Status updated to \"Waiting for approval\""); }, 5000));
    // The options follow: the PDF to the printer, then save and close ends both dialogs.
    ASSERT_TRUE(waitForRoute("RMAStatusUpdatedToWaitingForApprovalDialog"));
    saveScreenshot(window.get(), "rma_dialog_waiting_for_approval_options");
    EXPECT_FALSE(*closed);
    tap(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !printer.jobs.isEmpty(); }, 5000));
    EXPECT_EQ(printer.jobs, QStringList{"RMA order 1231:1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { settle(); return bannerText() == QStringLiteral("RMA-order 1231 sent to print"); }, 5000));
    ASSERT_TRUE(waitForRoute("RMAStatusUpdatedToWaitingForApprovalDialog"));
    ctrlEnter();
    EXPECT_TRUE(waitClosed());
}

TEST_F(RMAOrderDialogTest, SentToSupplierOptionsCloseWithoutACallUnlessTheBoxIsTicked) {
    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        demo(QStringLiteral("dev-rma-2")).status = api::RMAOrderStatusResponseENUM::waitingForApproval;
        openDialog(QStringLiteral("dev-rma-2"));
        ctrlEnter();
        ASSERT_TRUE(waitForRoute(RMAOrderConinueDialog::routeName));
        EXPECT_EQ(choiceTitles(), (QStringList{"Save and close", "Send to supplier", "Set RMA as declined"}));
        tap(Qt::Key_Down);
        tap(Qt::Key_Return);
        ASSERT_TRUE(waitForRoute("RMAStatusUpdatedToSentToSupplierDialog"));
        EXPECT_EQ(bannerText(), QStringLiteral("Status updated to \"Sent to supplier\""));
        const qsizetype writes = rmaWrites();
        if (tick) {
            saveScreenshot(window.get(), "rma_dialog_sent_to_supplier_options");
            auto *box = window->findChild<GlobalCheckboxListTileWidget *>(QStringLiteral("rmaOptionsAdjustStock"));
            ASSERT_TRUE(box);
            clickOn(box);
            settle();
        }
        ctrlEnter();
        EXPECT_TRUE(waitClosed());
        settle();
        EXPECT_EQ(requestsTo("POST", "/complete").size(), tick ? 1 : 0);
        EXPECT_EQ(rmaWrites(), writes + (tick ? 1 : 0));
    }
}

TEST_F(RMAOrderDialogTest, SetAsDeclinedBannersAndClosesWithoutOptions) {
    openDialog(QStringLiteral("dev-rma-2"));
    ctrlEnter();
    ASSERT_TRUE(waitForRoute(RMAOrderConinueDialog::routeName));
    tap(Qt::Key_Down);
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    EXPECT_TRUE(waitClosed());
    EXPECT_EQ(bannerText(), QStringLiteral("Status updated to \"Declined by supplier\""));
    EXPECT_EQ(bodyOf(requestsTo("PUT", "/rma-orders/dev-rma-2").first()),
              nlohmann::json::parse(R"({"status":"DECLINED_BY_SUPPLIER"})"));
}

TEST_F(RMAOrderDialogTest, StepperMarksTheStatusStep) {
    const QList<std::pair<QString, int>> cases{
        {rmaNew, 0}, {QStringLiteral("dev-rma-2"), 1}, {rmaSent, 2}, {QStringLiteral("dev-rma-order-1"), 3}};
    for (const auto &[uid, step] : cases) {
        SCOPED_TRACE(uid.toStdString());
        openDialog(uid);
        auto *stepper = qobject_cast<RMAOrderProgressStepperWidget *>(body()->stepper());
        ASSERT_TRUE(stepper);
        EXPECT_EQ(stepper->activeStep(), step);
        if (step == 3) saveScreenshot(window.get(), "rma_dialog_complete");
        dialog->closeDialog();
        ASSERT_TRUE(waitClosed());
    }
    EXPECT_EQ(RMAOrderProgressStepperWidget::currentStep(RMAOrderStatusResponseENUM::unknown), -1);
    EXPECT_EQ(RMAOrderProgressStepperWidget::currentStep(RMAOrderStatusResponseENUM::declinedBySupplier), -1);
}

TEST_F(RMAOrderDialogTest, InfoRowShowsMissingAddressAndTheSupplierLinesAndReferenceTooltips) {
    api::RMAOrderResponseSchema &order = demo(rmaSent);
    order.ourReference = QString(26, QLatin1Char('a'));
    openDialog(rmaSent);
    auto *info = qobject_cast<RMAOrderDialogInfoRowWidget *>(body()->infoRow());
    ASSERT_TRUE(info);
    ASSERT_GE(info->fromLines().size(), 3);
    EXPECT_EQ(info->fromLines().at(1), QStringLiteral("Missing address"));
    EXPECT_EQ(info->ourReferenceLabel()->toolTip(), QString(20, QLatin1Char('a')) + "\n" + QString(6, QLatin1Char('a')));
    EXPECT_EQ(info->supplierReferenceLabel()->toolTip(), QStringLiteral("SUP-RMA-77"));
    const qsizetype toLines = info->toLines().size();
    EXPECT_EQ(toLines, 4);
}

TEST(RMAOrderInfoRowLines, SplitsAtBlanksAndCutsLongWords) {
    const QList<std::pair<QString, QString>> cases{
        {QString(), QString()},
        {QStringLiteral("short"), QStringLiteral("short")},
        {QString(26, QLatin1Char('x')), QString(20, QLatin1Char('x')) + "\n" + QString(6, QLatin1Char('x'))},
        {QString(22, QLatin1Char('y')) + " abc", QString(22, QLatin1Char('y')) + "\nabc"},
        {QStringLiteral("one two three four five six seven"), QStringLiteral("one two three four five\nsix seven")},
    };
    for (const auto &[in, out] : cases) EXPECT_EQ(splitStringIntoLines(in), out) << in.toStdString();
}

TEST_F(RMAOrderDialogTest, ChangeReasonAsksForTheReferenceAndSendsIt) {
    api::ReasonResponseSchema second = backend.tenant().reasons.last();
    second.code = QStringLiteral("WARRANTY_TWO");
    second.description = QStringLiteral("Second warranty");
    backend.tenant().reasons << second;
    openDialog(rmaSent);
    actions()->editReasonButton()->setFocus();
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(RMAOrderChangeReasonDialog::routeName));
    auto *reason = window->findChild<RMAOrderChangeReasonDialog *>();
    ASSERT_TRUE(reason && reason->selectedReason());
    EXPECT_EQ(reason->selectedReason()->code, QStringLiteral("DEFECT"));
    EXPECT_FALSE(reason->referenceField());
    auto *drop = reason->findChild<GlobalDropDownButtonCore *>();
    ASSERT_TRUE(chooseDropDownRow(drop, QStringLiteral("Warranty claim at supplier")));
    settle();
    ASSERT_TRUE(reason->referenceField());
    EXPECT_EQ(reason->referenceField()->text(), QString());
    reason->referenceField()->lineEdit()->setFocus();
    ctrlEnter();
    EXPECT_EQ(reason->referenceField()->shownError(), QStringLiteral("The field is required."));
    type(QStringLiteral("W-1"));
    ASSERT_TRUE(chooseDropDownRow(reason->findChild<GlobalDropDownButtonCore *>(), QStringLiteral("Second warranty")));
    settle();
    ASSERT_TRUE(reason->referenceField());
    EXPECT_EQ(reason->referenceField()->text(), QString());
    saveScreenshot(window.get(), "rma_dialog_change_reason");
    reason->referenceField()->lineEdit()->setFocus();
    type(QStringLiteral("X"));
    const qsizetype writes = rmaWrites();
    ctrlEnter();
    ASSERT_TRUE(waitForRequest("PUT", QStringLiteral("/rma-orders/") + rmaSent));
    EXPECT_EQ(rmaWrites(), writes + 1);
    EXPECT_EQ(bodyOf(requestsTo("PUT", QStringLiteral("/rma-orders/") + rmaSent).last()),
              nlohmann::json::parse(R"({"reason":"Second warranty","reference":"X"})"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bannerText() == QStringLiteral("RMA-reason updated"); }, 5000));
    ASSERT_TRUE(waitForRoute(RmaOrderOpenDialog::routeName));
}

TEST_F(RMAOrderDialogTest, ReasonMatchingNoneOpensWithNothingSelected) {
    demo(rmaSent).reason = QStringLiteral("Something else");
    openDialog(rmaSent);
    actions()->editReasonButton()->setFocus();
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(RMAOrderChangeReasonDialog::routeName));
    auto *reason = window->findChild<RMAOrderChangeReasonDialog *>();
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->selectedReason());
    EXPECT_TRUE(reason->submitButton()->isButtonDisabled());
    const qsizetype writes = rmaWrites();
    ctrlEnter();
    settle();
    EXPECT_EQ(rmaWrites(), writes);
}

TEST_F(RMAOrderDialogTest, AddNoteSendsTheNoteAndTheBoxReplacesTheButton) {
    openDialog(rmaSent);
    ASSERT_TRUE(actions()->noteButton());
    EXPECT_FALSE(body()->noteBox());
    actions()->noteButton()->setFocus();
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("GlobalTextareaDialog"));
    type(QStringLiteral("Sent with courier"));
    ctrlEnter();
    ASSERT_TRUE(waitForRequest("PUT", QStringLiteral("/rma-orders/") + rmaSent));
    EXPECT_EQ(bodyOf(requestsTo("PUT", QStringLiteral("/rma-orders/") + rmaSent).first()),
              nlohmann::json::parse(R"({"note":"Sent with courier"})"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bannerText() == QStringLiteral("Note updated"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return body()->noteBox() != nullptr; }, 5000));
    EXPECT_EQ(body()->noteBox()->noteLabel()->text(), QStringLiteral("Sent with courier"));
    EXPECT_FALSE(actions()->noteButton());
}

TEST_F(RMAOrderDialogTest, PrintHandsThePdfOverAndBannersOnlyWhenPrinted) {
    openDialog(rmaSent);
    for (const bool printed : {false, true}) {
        GlobalBanner::clearBanner();
        printer.answer = printed;
        printer.jobs.clear();
        actions()->printButton()->setFocus();
        tap(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !printer.jobs.isEmpty(); }, 5000));
        EXPECT_EQ(printer.jobs, QStringList{"RMA order 1234:1"});
        settle();
        EXPECT_EQ(bannerText(), printed ? QStringLiteral("RMA-order 1234 sent to print") : QString());
    }
}

TEST_F(RMAOrderDialogTest, EscapeAsksSaveAndCloseAndDeleteAsksWithTheNumber) {
    openDialog(rmaNew);
    // No keeps the dialog; yes closes it with the saved banner.
    tap(Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute("GlobalConfirmDialog"));
    tap(Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(RmaOrderOpenDialog::routeName));
    EXPECT_FALSE(*closed);

    actions()->moreButton()->setFocus();
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("GlobalPopover"));
    tap(Qt::Key_Down);
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("GlobalConfirmDialog"));
    auto *text = window->findChild<QLabel *>(QStringLiteral("rmaOrderDeleteText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(labelPlainText(text), QStringLiteral("Delete RMA-order 1231"));
    ctrlEnter();
    ASSERT_TRUE(waitForRequest("DELETE", QStringLiteral("/rma-orders/") + rmaNew));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bannerText() == QStringLiteral("RMA-order deleted"); }, 5000));
    EXPECT_TRUE(waitClosed());
}

TEST_F(RMAOrderDialogTest, EscapeConfirmedShowsTheSavedBannerAndCloses) {
    openDialog(rmaSent);
    tap(Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute("GlobalConfirmDialog"));
    ctrlEnter();
    EXPECT_TRUE(waitClosed());
    EXPECT_EQ(bannerText(), QStringLiteral("RMA-order 1234 saved"));
    EXPECT_EQ(rmaWrites(), 0);
}


// --- the e-mail to the supplier

class RMAOrderEmailTest : public RMAOrderDialogTest {
protected:
    // The e-mail dialog opened from the RMA dialog's action row.
    SendRMAToEmailDialog *openEmail(const QString &uid) {
        if (!openDialog(uid)) return nullptr;
        actions()->sendToEmailButton()->setFocus();
        tap(Qt::Key_Return);
        if (!waitForRoute(SendRMAToEmailDialog::routeName)) return nullptr;
        return topRoute()->content()->findChild<SendRMAToEmailDialog *>();
    }
    void replaceText(QWidget *input, const QString &text) {
        input->setFocus();
        settle();
        tap(Qt::Key_A, Qt::ControlModifier);
        tap(Qt::Key_Backspace);
        type(text);
    }
    // The file picked from a folder, once the form has it.
    bool pickFile(SendRMAToEmailDialog *email) {
        email->form()->filePicker()->openItem()->setFocus();
        tap(Qt::Key_Return);
        return QTest::qWaitFor([&] { return email->cubit()->state().formData.attachments.size() == 1; }, 5000);
    }
    QList<devbackend::BackendRequest> emails() const { return requestsTo("POST", "/email"); }

    QTemporaryDir dir;
    ChosenFilesDialog chooser;
};

TEST_F(RMAOrderEmailTest, TheTypedAddressGetsTheMailWithTheBareFileNameAndWithoutThePdfWhenUnticked) {
    chooser.paths = {writeFolderFile(dir, "returns/2024", "photo of damage.pdf", "%PDF-1.4 damage")};
    SendRMAToEmailDialog *email = openEmail(rmaSent);
    ASSERT_TRUE(email);
    CreateEmailNotificationForm *form = email->form();
    // The supplier's address, the reason as the subject (not the number).
    EXPECT_EQ(form->recipientField()->text(), backend.tenant().suppliers.first().email);
    EXPECT_EQ(form->subjectField()->text(), QStringLiteral("Defective product"));
    EXPECT_EQ(QApplication::focusWidget(), form->recipientField()->focusNode());
    EXPECT_EQ(email->includePdfBox()->value(), std::optional<bool>(true));

    // An empty, then a malformed recipient is refused without a call.
    const QList<std::pair<QString, QString>> refused{{QString(), QStringLiteral("The field is required.")},
                                                     {QStringLiteral("a@"), QStringLiteral("Invalid E-mail address.")}};
    for (const auto &[text, error] : refused) {
        replaceText(form->recipientField()->lineEdit(), text);
        ctrlEnter();
        EXPECT_EQ(form->recipientField()->shownError(), std::optional<QString>(error));
    }
    EXPECT_TRUE(emails().isEmpty());

    replaceText(form->recipientField()->lineEdit(), QStringLiteral("a@b.no"));
    clickOn(email->includePdfBox());
    settle();
    EXPECT_EQ(email->includePdfBox()->value(), std::optional<bool>(false));
    ASSERT_TRUE(pickFile(email));
    saveScreenshot(window.get(), "rma_email_dialog_with_attachment");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return emails().size() == 1; }, 5000));
    const nlohmann::json sent = bodyOf(emails().first());
    EXPECT_TRUE(emails().first().path.endsWith(QStringLiteral("/rma-orders/") + rmaSent + "/email"));
    EXPECT_EQ(sent["recepients"], nlohmann::json::parse(R"(["a@b.no"])"));
    EXPECT_FALSE(sent.contains("recipients"));
    EXPECT_EQ(sent["subject"], "Defective product");
    EXPECT_EQ(sent["includePDF"], false);
    ASSERT_EQ(sent["attachments"].size(), 1u);
    EXPECT_EQ(sent["attachments"][0]["filename"], "photo of damage.pdf");
    EXPECT_EQ(sent["attachments"][0]["contentType"], "application/pdf");
    EXPECT_EQ(sent["attachments"][0]["content"], QByteArray("%PDF-1.4 damage").toBase64().toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { settle(); return bannerText() == QStringLiteral("RMA-order 1234 sent to a@b.no"); }, 5000));
    ASSERT_TRUE(waitForRoute(RmaOrderOpenDialog::routeName));
    EXPECT_FALSE(*closed);
}

TEST_F(RMAOrderEmailTest, AFailedSendKeepsTheInputAndRemovingTheLastFileSendsNone) {
    chooser.paths = {writeFolderFile(dir, "returns", "list.pdf", "%PDF-1.4 list")};
    SendRMAToEmailDialog *email = openEmail(rmaSent);
    ASSERT_TRUE(email);
    CreateEmailNotificationForm *form = email->form();
    ASSERT_TRUE(pickFile(email));
    form->contentField()->focusNode()->setFocus();
    type(QStringLiteral("Please credit"));
    backend.failNext("POST", "/tenants/{t}/rma-orders/{r}/email", 500, "ErrInternal", "Mail is down");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return bannerText() == QStringLiteral("Mail is down"); }, 5000));
    ASSERT_TRUE(waitForRoute(SendRMAToEmailDialog::routeName));
    EXPECT_EQ(form->contentField()->text(), QStringLiteral("Please credit"));
    EXPECT_EQ(form->filePicker()->files().size(), 1);
    EXPECT_EQ(email->cubit()->state().formData.attachments.size(), 1);

    ASSERT_EQ(form->filePicker()->removeButtons().size(), 1);
    clickOn(form->filePicker()->removeButtons().first());
    settle();
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return emails().size() == 2; }, 5000));
    const nlohmann::json sent = bodyOf(emails().last());
    EXPECT_EQ(sent["attachments"], nlohmann::json::array());
    EXPECT_EQ(sent["body"], "Please credit");
    EXPECT_EQ(sent["includePDF"], true);
    EXPECT_TRUE(QTest::qWaitFor([&] { settle(); return bannerText().startsWith(QStringLiteral("RMA-order 1234 sent to ")); }, 5000));
}

// The waiting-for-approval options write to the supplier on Ctrl+E; a supplier without an address
// leaves the recipient empty, and sending waits for one.
TEST_F(RMAOrderEmailTest, CtrlEInTheApprovalOptionsAndASupplierWithoutAnAddress) {
    RMAOrderOpenCubit &waiting = openOrder(QStringLiteral("dev-rma-2"));
    keep(openRMAStatusUpdatedToWaitingForApprovalDialog(host->page(), &waiting));
    ASSERT_TRUE(waitForRoute("RMAStatusUpdatedToWaitingForApprovalDialog"));
    auto *button = window->findChild<GlobalButtonBody *>(QStringLiteral("rmaOptionsEmail"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label(), QStringLiteral("Send email to supplier"));
    tap(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(SendRMAToEmailDialog::routeName));
    auto *email = topRoute()->content()->findChild<SendRMAToEmailDialog *>();
    ASSERT_TRUE(email);
    EXPECT_EQ(email->form()->recipientField()->text(), QStringLiteral("orders@supplier.example"));
    tap(Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute("RMAStatusUpdatedToWaitingForApprovalDialog"));
    tap(Qt::Key_Escape);
    settle();

    email = openEmail(QStringLiteral("dev-rma-4"));
    ASSERT_TRUE(email);
    // The supplier block has no e-mail line.
    auto *info = qobject_cast<RMAOrderDialogInfoRowWidget *>(body()->infoRow());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->toLines().size(), 3);
    EXPECT_EQ(email->form()->recipientField()->text(), QString());
    ctrlEnter();
    EXPECT_EQ(email->form()->recipientField()->shownError(), std::optional<QString>("The field is required."));
    EXPECT_TRUE(emails().isEmpty());
}

} // namespace
