// The e-mail form by keys on the window: every change hands the whole data to the caller,
// picked files go under their bare names, removing the last one hands on an empty list, the
// recipient's checks show only when the caller validates; and its state holder's encoding.
#include "core/app_exception.h"
#include "core/file_utils.h"
#include "core/ui/global_file_picker_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "features/notifications/create_email/create_email_notification_form.h"
#include "features/notifications/create_email/create_email_notification_form_cubit.h"
#include "features/notifications/notification_fixture.h"
#include "support/chosen_files.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

class CreateEmailNotificationFormTest : public NotificationScreensFixture {
protected:
    CreateEmailNotificationForm *showForm(EmailCreateFormData initial) {
        auto *page = new QWidget;
        host->setPage(page);
        auto *column = new QVBoxLayout(page);
        form = new CreateEmailNotificationForm(std::move(initial), [this](const EmailCreateFormData &data) {
            received << data;
        });
        column->addWidget(form);
        column->addStretch(1);
        settle();
        return form;
    }
    // The recipient and subject start with the caret at their end, the empty content at its start.
    void typeAtEnd(QWidget *input, const QString &text) {
        input->setFocus();
        settle();
        typeText(this->input(), text);
        settle();
    }
    void replaceRecipient(const QString &text) {
        QLineEdit *line = form->recipientField()->lineEdit();
        line->setFocus();
        settle();
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        keyTap(input(), Qt::Key_Backspace);
        typeText(input(), text);
        settle();
    }
    void press(QWidget *w) {
        w->setFocus();
        settle();
        keyTap(input(), Qt::Key_Return);
        settle();
    }

    QPointer<CreateEmailNotificationForm> form;
    QList<EmailCreateFormData> received;
};

TEST_F(CreateEmailNotificationFormTest, TypingInAFieldHandsOnTheWholeDataWithTheOthersKept) {
    const EmailCreateFormData start{"a@b.no", "Defective product", "", {{"QUJD", "application/pdf", "x.pdf"}}};
    struct Case {
        GlobalTextFieldWidget *(CreateEmailNotificationForm::*field)() const;
        QString typed;
        EmailCreateFormData expected;
    };
    const QList<Case> cases{
        {&CreateEmailNotificationForm::recipientField, "1", {"a@b.no1", "Defective product", "", start.attachments}},
        {&CreateEmailNotificationForm::subjectField, "!", {"a@b.no", "Defective product!", "", start.attachments}},
        {&CreateEmailNotificationForm::contentField, "Hi", {"a@b.no", "Defective product", "Hi", start.attachments}},
    };
    for (const Case &c : cases) {
        received.clear();
        showForm(start);
        EXPECT_EQ(QApplication::focusWidget(), form->recipientField()->focusNode());
        GlobalTextFieldWidget *field = (form->*c.field)();
        typeAtEnd(field->focusNode(), c.typed);
        ASSERT_FALSE(received.isEmpty()) << field->objectName().toStdString();
        EXPECT_EQ(received.last(), c.expected) << field->objectName().toStdString();
    }
    // Enter in the content makes a new line; the arrows leave its first and last line by direction.
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(received.last().body, QStringLiteral("Hi\n"));
    keyTap(input(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form->contentField()->focusNode());
    keyTap(input(), Qt::Key_Up);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), form->subjectField()->focusNode());
}

TEST_F(CreateEmailNotificationFormTest, APickedFileGoesUnderItsBareNameAndRemovingTheLastHandsOnNone) {
    QTemporaryDir dir;
    ChosenFilesDialog chooser;
    chooser.paths = {writeFolderFile(dir, "claims/2024", "invoice 7.pdf", "%PDF-1.4 claim")};
    showForm({"a@b.no", "", "", {}});
    press(form->filePicker()->openItem());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    const Base64EncodedFile expected{QString::fromLatin1(QByteArray("%PDF-1.4 claim").toBase64()), "application/pdf",
                                     "invoice 7.pdf"};
    EXPECT_EQ(received.last().attachments, QList<Base64EncodedFile>{expected});
    EXPECT_EQ(received.last().recipientEmail, QStringLiteral("a@b.no"));
    settle();
    const QList<QAbstractButton *> removes = form->filePicker()->removeButtons();
    ASSERT_EQ(removes.size(), 1);
    const qsizetype before = received.size();
    clickOn(removes.first());
    settle();
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_TRUE(received.last().attachments.isEmpty());
}

TEST_F(CreateEmailNotificationFormTest, TheRecipientIsCheckedOnlyWhenTheCallerValidates) {
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {QString(), QStringLiteral("The field is required.")},
        {QStringLiteral("not-an-address"), QStringLiteral("Invalid E-mail address.")},
        {QStringLiteral("a@b.no"), std::nullopt},
    };
    for (const auto &[text, error] : cases) {
        showForm({"x@y.no", "", "", {}});
        replaceRecipient(text);
        EXPECT_EQ(form->recipientField()->shownError(), std::nullopt) << text.toStdString();
        EXPECT_EQ(GlobalForm::validate(form), !error.has_value()) << text.toStdString();
        EXPECT_EQ(form->recipientField()->shownError(), error) << text.toStdString();
        EXPECT_EQ(form->recipientField()->labelWidget()->text(), QStringLiteral("Recipient *"));
    }
}

// The newest list replaces the earlier one; a file that cannot be read leaves it as it was.
TEST(CreateEmailNotificationFormCubit, EncodesTheWholeNewListOrKeepsTheEarlierOne) {
    QTemporaryDir dir;
    const QString first = writeFolderFile(dir, "a", "one.txt", "1");
    const QString second = writeFolderFile(dir, "b", "two.pdf", "22");
    CreateEmailNotificationFormCubit cubit({"a@b.no", "S", "B", {}});
    cubit.onAttachmentsChanged({PickedFile{first, "text/plain"}});
    cubit.onAttachmentsChanged({PickedFile{second, ""}});
    // A type the picker does not know stays empty.
    const QList<Base64EncodedFile> kept{{QString::fromLatin1(QByteArray("22").toBase64()), "", "two.pdf"}};
    EXPECT_EQ(cubit.state().formData.attachments, kept);
    EXPECT_THROW(cubit.onAttachmentsChanged({PickedFile{first, ""}, PickedFile{dir.path() + "/gone.pdf", ""}}),
                 AppException);
    EXPECT_EQ(cubit.state().formData, (EmailCreateFormData{"a@b.no", "S", "B", kept}));
}

} // namespace
