// The close till report dialog by keys against the stand-in: the report's rows, the difference
// that makes the comment required and the dialog unleavable, blanks refused, what the comment
// sends, and a comment whose answer was lost read back instead of sent again.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/till/close_till/close_till_report_dialog.h"
#include "features/till/till_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

const char *reportRoute = "/tenants/{t}/stores/{s}/tills/{till}/cashreports/{cr}";

class CloseTillReportDialogTest : public TillFixture {
protected:
    // Closes the till with that count against the 1 000,00 the drawer should hold.
    void closeWith(qint64 counted) {
        fetch();
        runTask(till().onCloseTill(CloseTillParams{counted, counted, std::nullopt, QList<CashDetail>{}}));
        ASSERT_TRUE(till().state().closeTillState.isComplete());
        backend.server().clearRequests();
    }
    CloseTillReportDialog *startDialog() {
        keep([](QWidget *from, bool &closed) -> QCoro::Task<> {
            co_await CloseTillReportDialog::open(from);
            closed = true;
        }(host->page(), closed));
        CloseTillReportDialog *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            found = r && r->isPending() ? qobject_cast<CloseTillReportDialog *>(r->content()) : nullptr;
            return found != nullptr;
        }, 5000));
        return found;
    }
    static QString valueOf(CloseTillReportDialog *d, const QString &label) {
        for (const GlobalKeyValueWidget *row : d->findChildren<GlobalKeyValueWidget *>())
            if (row->labelLabel()->text() == label) return row->valueLabel()->text();
        return "(no row " + label + ")";
    }
    bool focused(QWidget *w) const { return QTest::qWaitFor([&] { return QApplication::focusWidget() == w; }, 5000); }
    bool closed = false;
};

TEST_F(CloseTillReportDialogTest, ADifferenceMakesTheCommentRequiredRefusesBlanksAndKeepsTheDialogUntilItIsWritten) {
    closeWith(99950);
    CloseTillReportDialog *d = startDialog();
    ASSERT_TRUE(d);
    QLabel *difference = d->differenceRow()->valueLabel();
    EXPECT_EQ(difference->text(), "-0,50");
    EXPECT_EQ(difference->palette().color(QPalette::WindowText), QColor(0xFFD5110F));
    EXPECT_EQ(d->differenceRow()->labelLabel()->palette().color(QPalette::WindowText), QColor(0xFFD5110F));
    EXPECT_EQ(valueOf(d, "Cash counted"), "999,50");
    EXPECT_EQ(valueOf(d, "Cash when opened"), "1 000,00");
    EXPECT_EQ(valueOf(d, "Cash deposit"), "") << "no withdrawal: empty, not 0,00";
    EXPECT_EQ(valueOf(d, "Cash register"), "1 - Front desk");
    EXPECT_EQ(d->commentField()->labelWidget()->text(), "Comment *");
    ASSERT_TRUE(focused(d->commentField()->focusNode()));
    saveScreenshot(window.get(), "close_till_report_with_difference");

    keyTap(input(), Qt::Key_Escape);
    keyTap(input(), Qt::Key_F1);
    QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(topRoute()->content(), d) << "a difference cannot be left unexplained";

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(d->commentField()->shownError(), std::optional<QString>("The field is required."));
    typeText(input(), "   ");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(d->commentField()->shownError(), std::optional<QString>("The field is required."));
    EXPECT_TRUE(lines().isEmpty()) << lines().join('\n').toStdString();
    EXPECT_EQ(topRoute()->content(), d);

    d->commentField()->textEdit()->clear();
    typeText(input(), "  Bank  ");
    keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(focused(d->completeButton())) << "Arrow Down leaves the comment for the button";
    keyTap(input(), Qt::Key_Up);
    ASSERT_TRUE(focused(d->commentField()->focusNode()));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
    EXPECT_EQ(lines(), QStringList({"PUT " + reportPath()}));
    EXPECT_EQ(lastBody("PUT"), nlohmann::json::parse(R"({"comment":"  Bank"})"));
    EXPECT_EQ(bannerText(), "The till was closed");
}

TEST_F(CloseTillReportDialogTest, WithoutDifferenceCompleteAndEscapeCloseAtOnceAndSendNothing) {
    struct Case {
        const char *name;
        const char *typed;
        Qt::Key key;
    };
    for (const Case &c : {Case{"Enter on Complete", "", Qt::Key_Return}, Case{"Escape with a comment typed", "Later", Qt::Key_Escape}}) {
        closed = false;
        backend.tenant().tillCashReport.reset();
        backend.tenant().tillClosed = false;
        closeWith(100000);
        CloseTillReportDialog *d = startDialog();
        ASSERT_TRUE(d) << c.name;
        ASSERT_TRUE(focused(d->completeButton())) << c.name;
        EXPECT_EQ(d->differenceRow()->valueLabel()->text(), "0,00");
        EXPECT_EQ(d->differenceRow()->valueLabel()->palette().color(QPalette::WindowText), QColor(0xFF089F3F));
        EXPECT_EQ(d->commentField()->labelWidget()->text(), "Comment");
        if (*c.typed) {
            d->commentField()->focusNode()->setFocus();
            settle();
            typeText(input(), c.typed);
        } else {
            saveScreenshot(window.get(), "close_till_report_without_difference");
        }
        keyTap(input(), c.key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000)) << c.name;
        EXPECT_EQ(bannerText(), "The till was closed") << c.name;
        EXPECT_TRUE(lines().isEmpty()) << c.name << lines().join('\n').toStdString();
    }
}

TEST_F(CloseTillReportDialogTest, AFailedCommentKeepsItAndALostAnswerIsReadBackNotSentAgain) {
    closeWith(99950);
    CloseTillReportDialog *d = startDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(focused(d->commentField()->focusNode()));
    typeText(input(), "Short");
    backend.failNext("PUT", reportRoute, 500, "ErrInternal", "The report service is down");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return till().state().updateCashReportState.isError(); }, 5000));
    EXPECT_TRUE(bannerText().contains("The report service is down")) << bannerText().toStdString();
    EXPECT_EQ(d->commentField()->text(), "Short");
    EXPECT_FALSE(closed);

    backend.server().clearRequests();
    backend.dropAnswerAfterApply("PUT", reportRoute);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
    EXPECT_EQ(lines(), QStringList({"PUT " + reportPath(), "GET " + reportPath()}));
    EXPECT_EQ(backend.appliedWrites("updateTillCashreport"), 1);
    EXPECT_EQ(bannerText(), "The till was closed");
}

} // namespace
