// The SMS dialog by keys to the window against the stand-in: the counter line, the title, the
// first focus, the recipient rows, and the sending one by one that stops at a failure and then
// goes on with the recipients not yet reached.
#include "core/ui/global_button_text.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/notifications/create_sms/create_sms_notification_cubit.h"
#include "features/notifications/create_sms/create_sms_notification_dialog.h"
#include "features/notifications/create_sms/create_sms_recipient_fields_widget.h"
#include "features/notifications/create_sms/sms_counter_widget.h"
#include "features/notifications/notification_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class CreateSmsNotificationDialogTest : public NotificationScreensFixture {
protected:
    CreateSmsNotificationDialog *open(CreateSmsNotificationArgs args) {
        result.reset();
        keep([](CreateSmsNotificationDialogTest *self, CreateSmsNotificationArgs a) -> QCoro::Task<> {
            auto answer = co_await CreateSmsNotificationDialog::open(self->host->page(), std::move(a));
            self->result = answer;
        }(this, std::move(args)));
        auto *dialog = waitForInTopRoute<CreateSmsNotificationDialog>();
        settle();
        return dialog;
    }
    void typeInto(QWidget *input, const QString &text) {
        input->setFocus();
        QCoreApplication::processEvents();
        typeText(this->input(), text);
        settle();
    }

    // A customer's dialog with three typed numbers (number: a pattern of %1 for 1 to 3) and a message.
    CreateSmsNotificationDialog *openForThree(const QString &number, const QString &message) {
        CreateSmsNotificationArgs args;
        args.allowMultipleRecipients = true;
        args.customerUid = QStringLiteral("customer-1");
        args.orderUid = QString();
        CreateSmsNotificationDialog *dialog = open(args);
        if (!dialog) return nullptr;
        CreateSmsRecipientFieldsWidget *rows = dialog->recipientFields();
        rows->addRecipient();
        rows->addRecipient();
        settle();
        for (int i = 0; i < 3; ++i) typeInto(rows->fields().at(i)->lineEdit(), number.arg(i + 1));
        typeInto(dialog->messageField()->textEdit(), message);
        return dialog;
    }

    std::optional<std::optional<bool>> result;
};

TEST_F(CreateSmsNotificationDialogTest, CounterCountsCharactersLimitAndSegments) {
    struct Case {
        QString text;
        QString counter;
        int segments;
    };
    const QString cyrillic = QString(QChar(0x0416));
    const Case cases[] = {
        {QString(), "(0 / 160)", 1},
        {QString(160, u'a'), "(160 / 160)", 1},
        {QString(161, u'a'), "(161 / 306)", 2},
        {QString(159, u'a') + QString(QChar(0x20AC)), "(160 / 306)", 2},
        {QString(69, u'a') + cyrillic, "(70 / 70)", 1},
        {QString(70, u'a') + cyrillic, "(71 / 134)", 2},
    };
    for (const Case &c : cases) {
        SmsCounterWidget counter(c.text);
        EXPECT_EQ(counter.counterLabel()->text(), c.counter) << c.text.size();
        EXPECT_EQ(counter.segmentsLabel()->text(), " SMS count: " + QString::number(c.segments)) << c.text.size();
    }
}

TEST_F(CreateSmsNotificationDialogTest, TitleWithANameOrWithout) {
    EXPECT_EQ(CreateSmsNotificationDialog::title(std::nullopt), "Send SMS");
    EXPECT_EQ(CreateSmsNotificationDialog::title(QString()), "Send SMS");
    EXPECT_EQ(CreateSmsNotificationDialog::title(QStringLiteral("Demo Customer")), "Send SMS to Demo Customer");
}

TEST_F(CreateSmsNotificationDialogTest, AGivenNumberPutsTheFocusInTheMessage) {
    CreateSmsNotificationArgs args;
    args.recipientMobileNumber = QStringLiteral("  +4741000001 ");
    args.recipientName = QStringLiteral("Demo Customer");
    args.initialMessage = QStringLiteral("Hello");
    CreateSmsNotificationDialog *dialog = open(args);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->messageField()->textEdit()->hasFocus(); }, 3000));
    EXPECT_EQ(dialog->recipients(), QList<QString>{"+4741000001"});
    EXPECT_EQ(dialog->recipientFields()->fields().size(), 1);
    EXPECT_EQ(dialog->recipientFields()->addButton(), nullptr);
    EXPECT_EQ(dialog->counter()->counterLabel()->text(), "(5 / 160)");
    saveScreenshot(window.get(), QStringLiteral("CreateSmsNotificationDialogSingle"));
}

TEST_F(CreateSmsNotificationDialogTest, RowsAreNumberedRemovableFromTwoAndAddedWithTheFocus) {
    CreateSmsNotificationArgs args;
    args.allowMultipleRecipients = true;
    CreateSmsNotificationDialog *dialog = open(args);
    ASSERT_NE(dialog, nullptr);
    CreateSmsRecipientFieldsWidget *rows = dialog->recipientFields();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->fields().first()->lineEdit()->hasFocus(); }, 3000));
    ASSERT_EQ(rows->fields().size(), 1);
    EXPECT_EQ(rows->removeButtons().first(), nullptr);

    clickOn(rows->addButton());
    settle();
    ASSERT_EQ(rows->fields().size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->fields().at(1)->lineEdit()->hasFocus(); }, 3000));
    EXPECT_EQ(rows->fields().at(0)->field()->labelWidget()->text(), "Recipient #1");
    EXPECT_EQ(rows->fields().at(1)->field()->labelWidget()->text(), "Recipient #2");
    EXPECT_NE(rows->removeButtons().at(0), nullptr);
    EXPECT_NE(rows->removeButtons().at(1), nullptr);
    EXPECT_EQ(dialog->recipients().size(), 2);
    saveScreenshot(window.get(), QStringLiteral("CreateSmsNotificationDialogSeveral"));

    typeInto(rows->fields().at(1)->lineEdit(), QStringLiteral("41000002"));
    clickOn(rows->removeButtons().at(0));
    settle();
    ASSERT_EQ(rows->fields().size(), 1);
    EXPECT_EQ(rows->fields().first()->field()->labelWidget()->text(), "Recipient #1");
    EXPECT_EQ(rows->removeButtons().first(), nullptr);
    EXPECT_EQ(dialog->recipients(), QList<QString>{"+4741000002"});
    rows->removeRecipient(0);
    EXPECT_EQ(rows->fields().size(), 1);
}

TEST_F(CreateSmsNotificationDialogTest, SendsOneByOneStopsAtAFailureAndThenReachesOnlyTheRest) {
    CreateSmsNotificationDialog *dialog = openForThree(QStringLiteral("4100000%1"), QStringLiteral("Ready"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->counter()->counterLabel()->text(), "(5 / 160)");

    const QString pattern = QStringLiteral("/tenants/{t}/stores/{s}/notifications");
    backend.server().clearRequests();
    // The first answer waits until the second is set to fail.
    devbackend::HeldAnswer first = backend.holdNext("POST", pattern);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught(); }, 5000));
    backend.failNext("POST", pattern, 500, QStringLiteral("ErrInternal"), QStringLiteral("Provider down"));
    first.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().state.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Provider down");
    EXPECT_FALSE(result.has_value());
    const auto recipientOf = [](const devbackend::BackendRequest &r) {
        return QString::fromStdString(nlohmann::json::parse(r.body.toStdString()).value("recipient", std::string()));
    };
    QList<devbackend::BackendRequest> sent = requestsTo("POST", "/notifications");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(recipientOf(sent[0]), "+4741000001");
    EXPECT_EQ(recipientOf(sent[1]), "+4741000002");
    const nlohmann::json firstBody = nlohmann::json::parse(sent[0].body.toStdString());
    EXPECT_EQ(firstBody.value("messageType", std::string()), "SMS");
    EXPECT_EQ(firstBody.value("message", std::string()), "Ready");
    EXPECT_EQ(firstBody.value("customerUid", std::string()), "customer-1");
    EXPECT_TRUE(!firstBody.contains("orderUid") || firstBody["orderUid"].is_null());
    EXPECT_TRUE(sent[0].path.endsWith("/tenants/" + backend.script().tenantUid + "/stores/" +
                                      backend.script().storeUid + "/notifications"))
        << sent[0].path.toStdString();

    // Again: only those not reached yet.
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, std::optional<bool>(true));
    EXPECT_EQ(bannerText(), "SMS sent successfully");
    sent = requestsTo("POST", "/notifications");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(recipientOf(sent[0]), "+4741000002");
    EXPECT_EQ(recipientOf(sent[1]), "+4741000003");
}

// The second send is applied but its answer lost: the next send finds it among the notifications
// and texts only the third number; each number is texted once.
TEST_F(CreateSmsNotificationDialogTest, ASendWhoseAnswerWasLostIsLookedForAndNotSentAgain) {
    CreateSmsNotificationDialog *dialog = openForThree(QStringLiteral("4150000%1"), QStringLiteral("Your parcel"));
    ASSERT_NE(dialog, nullptr);

    const QString pattern = QStringLiteral("/tenants/{t}/stores/{s}/notifications");
    const int before = backend.appliedWrites("sendNotification");
    backend.server().clearRequests();
    devbackend::HeldAnswer first = backend.holdNext("POST", pattern);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught(); }, 5000));
    backend.dropAnswerAfterApply("POST", pattern);
    first.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().state.isError(); }, 5000));
    EXPECT_EQ(backend.appliedWrites("sendNotification") - before, 2);
    EXPECT_FALSE(result.has_value());

    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, std::optional<bool>(true));
    const auto recipientOf = [](const devbackend::BackendRequest &r) {
        return QString::fromStdString(nlohmann::json::parse(r.body.toStdString()).value("recipient", std::string()));
    };
    const QList<devbackend::BackendRequest> searched = requestsTo("POST", "/notifications/search");
    ASSERT_EQ(searched.size(), 1);
    const nlohmann::json search = nlohmann::json::parse(searched[0].body.toStdString());
    EXPECT_EQ(search.value("query", std::string()), "+4741500002");
    EXPECT_EQ(search.value("messageType", std::string()), "SMS");
    const QList<devbackend::BackendRequest> sent = requestsTo("POST", "/notifications");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(recipientOf(sent[0]), "+4741500003");
    EXPECT_EQ(backend.appliedWrites("sendNotification") - before, 3);
}

TEST_F(CreateSmsNotificationDialogTest, InvalidInputNeverReachesTheBackend) {
    CreateSmsNotificationArgs args;
    CreateSmsNotificationDialog *dialog = open(args);
    ASSERT_NE(dialog, nullptr);
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(dialog->messageField()->shownError(), std::optional<QString>("The field is required."));
    typeInto(dialog->recipientFields()->fields().first()->lineEdit(), QStringLiteral("123"));
    typeInto(dialog->messageField()->textEdit(), QStringLiteral("Hi"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(requestsTo("POST", "/notifications").isEmpty());
    EXPECT_TRUE(dialog->cubit()->state().state.isIdle());
}

} // namespace
