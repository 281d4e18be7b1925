// The cash withdrawal dialog by keys against the stand-in: what a registration sends and answers,
// the comment's blanks, the refused amounts and comments, a failure's single banner, a lost answer
// that is found registered without a second write, and Escape.
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/till/cash_withdrawal/till_cash_withdrawal_cubit.h"
#include "features/till/cash_withdrawal/till_cash_withdrawal_dialog.h"
#include "features/till/till_fixture.h"

#include <QPlainTextEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class TillCashWithdrawalDialogTest : public TillFixture {
protected:
    TillCashWithdrawalDialog *openDialog() {
        fetch();
        const QString report = till().state().tillData.value().cashReport.cashreportUid;
        keep([](QWidget *from, QString uid, std::optional<std::optional<bool>> &answer) -> QCoro::Task<> {
            answer = co_await TillCashWithdrawalDialog::open(from, uid);
        }(host->page(), report, answer));
        TillCashWithdrawalDialog *d = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            d = r && r->isPending() ? qobject_cast<TillCashWithdrawalDialog *>(r->content()) : nullptr;
            return d && QApplication::focusWidget() == d->amountField()->focusNode();
        }, 5000));
        return d;
    }
    // Types the amount, moves on with Tab and types the comment.
    void fill(const QString &amount, const QString &comment) {
        typeText(input(), amount);
        keyTap(input(), Qt::Key_Tab);
        settle();
        typeText(input(), comment);
    }
    QString withdrawalPath() const { return reportPath() + "/withdrawals"; }
    int writes() const { return backend.appliedWrites("createTillCashWithdrawal"); }
    std::optional<std::optional<bool>> answer;
};

TEST_F(TillCashWithdrawalDialogTest, AnAmountAndCommentRegisterOnceAndAnswerTrueWithTheBanner) {
    TillCashWithdrawalDialog *d = openDialog();
    ASSERT_TRUE(d);
    settle();
    EXPECT_EQ(d->width(), TillCashWithdrawalDialog::dialogWidth);
    fill("250,50", "Bank  ");
    EXPECT_TRUE(d->commentField()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == d->commentField()->focusNode());
    saveScreenshot(window.get(), "till_cash_withdrawal");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(lines(), QStringList({"GET " + reportPath(), "POST " + withdrawalPath()}));
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(R"({"amount":25050,"comment":"Bank"})"));
    EXPECT_EQ(bannerText(), "Cash withdrawal / deposit on 250,50 was registered");
}

TEST_F(TillCashWithdrawalDialogTest, LeadingBlanksOfTheCommentAreSent) {
    TillCashWithdrawalDialog *d = openDialog();
    ASSERT_TRUE(d);
    fill("10", "  Bank");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(R"({"amount":1000,"comment":"  Bank"})"));
}

TEST_F(TillCashWithdrawalDialogTest, RefusedAmountsAndCommentsSendNothing) {
    struct Case {
        const char *amount;
        const char *comment;
        const char *amountShown;
        std::optional<QString> amountError;
        std::optional<QString> commentError;
    };
    const Case cases[] = {
        {"0", "Bank", "0", QString("Must be greater than 0"), std::nullopt},
        {"-", "Bank", "", QString("The field is required."), std::nullopt},
        {"5", "   ", "5", std::nullopt, QString("The field is required.")},
    };
    TillCashWithdrawalDialog *d = openDialog();
    ASSERT_TRUE(d);
    for (const Case &c : cases) {
        d->amountField()->setText({});
        d->commentField()->setText({});
        d->amountField()->focusNode()->setFocus();
        settle();
        typeText(input(), c.amount);
        d->commentField()->focusNode()->setFocus();
        settle();
        typeText(input(), c.comment);
        EXPECT_EQ(d->amountField()->text(), c.amountShown) << c.amount;
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
        EXPECT_EQ(d->amountField()->shownError(), c.amountError) << c.amount;
        EXPECT_EQ(d->commentField()->shownError(), c.commentError) << c.comment;
    }
    EXPECT_EQ(writes(), 0);
    EXPECT_FALSE(answer.has_value());
}

TEST_F(TillCashWithdrawalDialogTest, AFailureShowsOneBannerAndKeepsTheValues) {
    TillCashWithdrawalDialog *d = openDialog();
    ASSERT_TRUE(d);
    backend.failNext("POST", withdrawalPath(), 500, "ErrInternal", "The till service is down");
    fill("250,50", "Bank");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->cubit().state().witdrawalState.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "The till service is down");
    GlobalBanner::clearBanner();
    typeText(input(), "s");
    settle();
    EXPECT_EQ(bannerText(), QString()) << "typing repeats no banner";
    EXPECT_EQ(d->amountField()->text(), "250,50");
    EXPECT_EQ(d->commentField()->text(), "Banks");
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(writes(), 0);
}

TEST_F(TillCashWithdrawalDialogTest, ALostAnswerIsFoundRegisteredWithOneWrite) {
    TillCashWithdrawalDialog *d = openDialog();
    ASSERT_TRUE(d);
    backend.dropAnswerAfterApply("POST", withdrawalPath());
    fill("250,50", "Bank");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(lines(), QStringList({"GET " + reportPath(), "POST " + withdrawalPath(), "GET " + reportPath()}));
}

TEST_F(TillCashWithdrawalDialogTest, EscapeAnswersNone) {
    TillCashWithdrawalDialog *d = openDialog();
    ASSERT_TRUE(d);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_EQ(writes(), 0);
}

} // namespace
