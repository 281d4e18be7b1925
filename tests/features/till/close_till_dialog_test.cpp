// The close till dialog by keys against the stand-in: counted and deposit amounts, the question
// with the counted amount, what the close sends, the preset of a till expecting nothing, the
// form's focus keys, a lost or half-failed close that still closes once, and the till without
// drawer.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_text_field_widget.h"
#include "features/till/close_till/close_till_dialog.h"
#include "features/till/counting_help/counting_help_cubit.h"
#include "features/till/counting_help/counting_help_dialog.h"
#include "features/till/till_fixture.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class CloseTillDialogTest : public TillFixture {
protected:
    void startDialog() {
        keep([](QWidget *from, std::optional<std::optional<bool>> &answer) -> QCoro::Task<> {
            answer = co_await CloseTillDialog::open(from);
        }(host->page(), answer));
    }
    template <class T> T *waitForTop() {
        T *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            found = r && r->isPending() && r->content() ? r->content()->findChild<T *>() : nullptr;
            if (!found && r && r->isPending()) found = qobject_cast<T *>(r->content());
            return found != nullptr;
        }, 5000));
        return found;
    }
    static QStringList labelsOf(QWidget *w) {
        QStringList out;
        for (const QLabel *l : w->findChildren<QLabel *>()) out << l->text();
        return out;
    }
    std::optional<std::optional<bool>> answer;
};

TEST_F(CloseTillDialogTest, ACountAndADepositCloseOnceAfterTheQuestionAndTheReportIsRead) {
    fetch();
    startDialog();
    CloseTillDialog *d = waitForTop<CloseTillDialog>();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->confirmButton()->isEnabled());
    keyTap(input(), Qt::Key_H, Qt::ControlModifier);
    CountingHelpDialog *count = waitForTop<CountingHelpDialog>();
    ASSERT_TRUE(count);
    ASSERT_EQ(count->rows().size(), 9);
    typeInto(count->rows()[8], "1");  // 1 000 notes
    typeInto(count->rows()[3], "11"); // 20 coins
    typeInto(count->rows()[0], "14"); // 1 coins
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->countedField()->text() == "1 234"; }, 5000));
    EXPECT_FALSE(d->confirmButton()->isEnabled()) << "no deposit yet";
    d->depositField()->focusNode()->setFocus();
    settle();
    typeText(input(), "1000");
    EXPECT_TRUE(d->confirmButton()->isEnabled());
    saveScreenshot(window.get(), "close_till_form");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    GlobalConfirmDialog *question = waitForTop<GlobalConfirmDialog>();
    ASSERT_TRUE(question);
    const QStringList texts = labelsOf(question);
    EXPECT_TRUE(texts.contains("Confirm closing of checkout with amount")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("1 234,00")) << texts.join('|').toStdString();
    backend.server().clearRequests();
    ASSERT_TRUE(QTest::qWaitFor([&] { return question->isAncestorOf(QApplication::focusWidget()); }, 5000));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    ASSERT_EQ(lines().size(), 2) << lines().join('\n').toStdString();
    EXPECT_EQ(lines()[0], "POST " + base() + "/till/status");
    EXPECT_TRUE(lines()[1].startsWith("GET " + base() + "/tills/dev-till-1/cashreports/"));
    const nlohmann::json body = lastBody("POST");
    EXPECT_EQ(body["bankdepositAmount"], 100000);
    EXPECT_EQ(body["cashAmount"], 123400);
    EXPECT_EQ(body["status"], "CLOSED");
    EXPECT_EQ(body["cashDetails"].size(), 9u);
    EXPECT_FALSE(body.contains("bankdepositReference"));
    EXPECT_EQ(bannerText(), "The till was closed");
}

TEST_F(CloseTillDialogTest, ARefusedCloseKeepsEveryEntryAndTheNextConfirmSendsTheSameBody) {
    fetch();
    startDialog();
    CloseTillDialog *d = waitForTop<CloseTillDialog>();
    ASSERT_TRUE(d);
    keyTap(input(), Qt::Key_H, Qt::ControlModifier);
    CountingHelpDialog *count = waitForTop<CountingHelpDialog>();
    ASSERT_TRUE(count);
    ASSERT_EQ(count->rows().size(), 9);
    typeInto(count->rows()[8], "1");
    typeInto(count->rows()[3], "11");
    typeInto(count->rows()[0], "14");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->countedField()->text() == "1 234"; }, 5000));
    d->depositField()->focusNode()->setFocus();
    settle();
    typeText(input(), "1000");
    backend.failNext("POST", tillStatusPath, 500, "ErrInternal", "The till service is down");
    const auto confirmOnce = [&] {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        GlobalConfirmDialog *question = waitForTop<GlobalConfirmDialog>();
        ASSERT_TRUE(question);
        ASSERT_TRUE(QTest::qWaitFor([&] { return question->isAncestorOf(QApplication::focusWidget()); }, 5000));
        keyTap(input(), Qt::Key_Return);
    };
    confirmOnce();
    ASSERT_TRUE(QTest::qWaitFor([&] { return till().state().closeTillState.isError(); }, 5000));
    EXPECT_TRUE(bannerText().contains("The till service is down")) << bannerText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->content() == d; }, 5000));
    EXPECT_EQ(d->width(), GlobalDialog::defaultWidth) << "pushed as a dialog, at the dialogs' width";
    EXPECT_EQ(d->countedField()->text(), "1 234");
    EXPECT_EQ(d->depositField()->text(), "1 000");
    EXPECT_EQ(d->cashDetails().size(), 9);
    const nlohmann::json first = lastBody("POST");
    // Escape does not close it while the close runs under the overlay.
    devbackend::HeldAnswer held = backend.holdNext("POST", tillStatusPath);
    confirmOnce();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(topRoute()->content(), d);
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(lastBody("POST"), first);
    EXPECT_EQ(backend.appliedWrites("setTillStatusByDeviceInToken"), 1);
}

// The close of a till expecting nothing: both fields at "0", confirm focused.
class CloseTillDialogAtZeroTest : public CloseTillDialogTest {
protected:
    CloseTillDialog *openAtZero() {
        api::TillCashReportResponseSchema report;
        report.cashreportUid = "cr-0";
        report.status = api::TillStatusENUM::open;
        backend.tenant().tillCashReport = report;
        fetch();
        startDialog();
        CloseTillDialog *d = waitForTop<CloseTillDialog>();
        EXPECT_TRUE(d && QTest::qWaitFor([&] { return QApplication::focusWidget() == d->confirmButton(); }, 5000));
        return d;
    }
    // Ctrl+Enter, then Enter on the question's focused Yes.
    void confirmByKeys() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        GlobalConfirmDialog *question = waitForTop<GlobalConfirmDialog>();
        ASSERT_TRUE(question);
        ASSERT_TRUE(QTest::qWaitFor([&] { return question->isAncestorOf(QApplication::focusWidget()); }, 5000));
        keyTap(input(), Qt::Key_Return);
    }
};

TEST_F(CloseTillDialogAtZeroTest, ATillExpectingNothingStartsAtZeroWithConfirmFocused) {
    CloseTillDialog *d = openAtZero();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->countedField()->text(), "0");
    EXPECT_EQ(d->depositField()->text(), "0");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(*answer);
}

TEST_F(CloseTillDialogAtZeroTest, TheFormsKeysMoveTheFocusAsTheTableSays) {
    CloseTillDialog *d = openAtZero();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->drawerButton());
    QWidget *count = d->countButton();
    QWidget *deposit = d->depositField()->focusNode();
    QWidget *reference = d->referenceField()->focusNode();
    QWidget *drawer = d->drawerButton();
    QWidget *confirm = d->confirmButton();
    expectFocusMoves({
        {"count Right", count, Qt::Key_Right, {}, deposit},
        {"count Tab", count, Qt::Key_Tab, {}, deposit},
        {"deposit Down", deposit, Qt::Key_Down, {}, reference},
        {"deposit Up", deposit, Qt::Key_Up, {}, count},
        {"deposit Tab", deposit, Qt::Key_Tab, {}, reference},
        {"reference Down", reference, Qt::Key_Down, {}, drawer},
        {"reference Up", reference, Qt::Key_Up, {}, deposit},
        {"reference Shift+Tab", reference, Qt::Key_Backtab, Qt::ShiftModifier, deposit},
        {"drawer Down", drawer, Qt::Key_Down, {}, reference},
        {"confirm Up", confirm, Qt::Key_Up, {}, drawer},
    });
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(CloseTillDialogAtZeroTest, ALostAnswerOrAFailedReReadStillClosesOnceWithoutAnError) {
    struct Case {
        const char *name;
        bool dropClose;
        QStringList after; // the requests after the POST
    };
    for (const Case &c : {Case{"the close's answer lost", true, {"GET /till/status"}},
                          Case{"the re-read fails", false, {"GET /tills/dev-till-1/cashreports/cr-0"}}}) {
        backend.tenant().tillClosed = false;
        answer.reset();
        CloseTillDialog *d = openAtZero();
        ASSERT_TRUE(d) << c.name;
        const int before = backend.appliedWrites("setTillStatusByDeviceInToken");
        if (c.dropClose) backend.dropAnswerAfterApply("POST", tillStatusPath);
        else backend.failNext("GET", "/tenants/{t}/stores/{s}/tills/{till}/cashreports/{cr}", 500, "ErrInternal", "Busy");
        confirmByKeys();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000)) << c.name;
        EXPECT_EQ(*answer, std::optional<bool>(true)) << c.name;
        EXPECT_EQ(bannerText(), "The till was closed") << c.name;
        EXPECT_EQ(backend.appliedWrites("setTillStatusByDeviceInToken"), before + 1) << c.name;
        QStringList expected{"POST " + base() + "/till/status"};
        for (const QString &line : c.after) expected << line.section(' ', 0, 0) + " " + base() + line.section(' ', 1);
        EXPECT_EQ(lines(), expected) << c.name;
        EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(
                                        R"({"bankdepositAmount":0,"cashAmount":0,"status":"CLOSED","cashDetails":[]})"))
            << c.name;
    }
}

TEST_F(CloseTillDialogAtZeroTest, ASlowReadReleasedAfterTheCloseLeavesTheTillClosed) {
    CloseTillDialog *d = openAtZero();
    ASSERT_TRUE(d);
    devbackend::HeldAnswer held = backend.holdNext("GET", tillStatusPath);
    QCoro::Task<> reading = till().onFetchTill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    confirmByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    ASSERT_EQ(status(), TillStatusENUM::closed);
    const TillState closed = till().state();
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reading.isReady(); }, 5000));
    EXPECT_EQ(till().state(), closed) << "the read that started before the close brings nothing back";
}

TEST_F(CloseTillDialogTest, ATillWithoutDrawerAsksOnceAndSendsOnlyTheStatus) {
    DeviceInfo info = manager->deviceInfo();
    info.tillInfo.cashDrawer.clear();
    runTask(manager->setDeviceInfo(info));
    fetch();
    startDialog();
    GlobalConfirmDialog *question = waitForTop<GlobalConfirmDialog>();
    ASSERT_TRUE(question);
    EXPECT_TRUE(labelsOf(question).contains("Confirm closing till"));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(false));
    EXPECT_TRUE(lines().isEmpty());

    answer.reset();
    startDialog();
    question = waitForTop<GlobalConfirmDialog>();
    ASSERT_TRUE(question);
    question->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(R"({"status":"CLOSED"})"));
}

} // namespace
