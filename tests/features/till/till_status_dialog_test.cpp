// The till status dialog by keys against the stand-in: the closed, unknown and open views with
// their buttons and shortcuts, the close through the close till dialog after a re-read (and
// nothing after a failed one), the store that reconciles per store, and the withdrawal.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "features/till/cash_withdrawal/till_cash_withdrawal_dialog.h"
#include "features/till/till_fixture.h"
#include "features/till/till_status_dialog.h"
#include "dev_backend/routes/routes.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class TillStatusDialogTest : public TillFixture {
protected:
    TillStatusDialog *openDialog() {
        keep([](QWidget *from, bool &ended) -> QCoro::Task<> {
            co_await TillStatusDialog::open(from);
            ended = true;
        }(host->page(), ended));
        Route *r = waitForRoute("TillStatusDialog");
        TillStatusDialog *d = r ? r->content()->findChild<TillStatusDialog *>() : nullptr;
        EXPECT_TRUE(d);
        if (d) EXPECT_TRUE(QTest::qWaitFor([&] { return d->primaryButton() != nullptr; }, 5000));
        settle();
        return d;
    }
    void setReport(api::TillStatusENUM status, qint64 change = 100000) {
        api::TillCashReportResponseSchema report = devbackend::deviceCashReport(backend);
        report.status = status;
        report.changeAmount = change;
        if (status != api::TillStatusENUM::open) report.closedByDisplayName = "";
        backend.tenant().tillCashReport = report;
        backend.tenant().tillClosed = status != api::TillStatusENUM::open;
    }
    void reconcilePerStore() {
        backend.tenant().enableStoreCashReconciliation = true;
        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.enableStoreCashReconciliation = true;
        runTask(manager->setDeviceInfo(info));
    }
    static QStringList textsOf(QWidget *w) {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>()) out << l->text();
        return out;
    }
    bool topIs(const QString &name) {
        return QTest::qWaitFor([&] { return topRoute() && topRoute()->isPending() && topRoute()->name() == name; }, 5000);
    }
    bool ended = false;
};

TEST_F(TillStatusDialogTest, AClosedTillOffersOpenTillAndCtrlOOpensTheOpenTillDialog) {
    setReport(api::TillStatusENUM::closed);
    fetch();
    TillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->primaryButton()->objectName(), "tillStatusOpenButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->primaryButton(); }, 2000));
    EXPECT_FALSE(d->withdrawalButton());
    const QStringList texts = textsOf(d);
    EXPECT_TRUE(texts.contains("Closed")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("-")) << "no closed-by name";
    saveScreenshot(window.get(), "till_status_closed");
    keyTap(input(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_TRUE(topIs("OpenTillDialog"));
}

TEST_F(TillStatusDialogTest, AnUnknownStatusOffersOpenTillWithoutAShortcut) {
    setReport(api::TillStatusENUM::swaggerGeneratedUnknown);
    fetch();
    TillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->primaryButton()->objectName(), "tillStatusOpenButton");
    keyTap(input(), Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(topIs("TillStatusDialog"));
}

TEST_F(TillStatusDialogTest, AnOpenTillClosesThroughTheCloseTillDialogAfterAReRead) {
    setReport(api::TillStatusENUM::open, 0);
    fetch();
    TillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->primaryButton()->objectName(), "tillStatusCloseButton");
    ASSERT_TRUE(d->withdrawalButton());
    ASSERT_TRUE(d->drawerButton());
    EXPECT_FALSE(d->storeTillsButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->primaryButton(); }, 2000));
    saveScreenshot(window.get(), "till_status_open");
    clickOn(d->drawerButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines().contains("POST " + base() + "/tills/" + backend.script().tillUid + "/cashdrawer"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !GlobalLoadingOverlayWidget::isBlocking(d); }, 5000));
    settle();
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(topIs("CloseTillDialog"));
    EXPECT_EQ(lines(), QStringList({"GET " + base() + "/till/status"}));
    // Nothing is expected in the drawer: both amounts are 0 and the confirm has the focus.
    settle();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() != "CloseTillDialog"; }, 5000));
    settle();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_TRUE(topIs("CloseTillReportDialog"));
    EXPECT_EQ(status(), TillStatusENUM::closed);
}

TEST_F(TillStatusDialogTest, AFailedReReadShowsTheErrorViewAndOpensNothing) {
    fetch();
    TillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    backend.failNext("GET", tillStatusPath, 500, "ErrInternal", "The till service is down");
    keyTap(input(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->findChild<GlobalErrorWidget *>() != nullptr; }, 5000));
    settle();
    const QStringList texts = textsOf(d);
    EXPECT_TRUE(texts.contains("Unable to get till status")) << texts.join('|').toStdString();
    EXPECT_TRUE(topIs("TillStatusDialog"));
    EXPECT_FALSE(ended);
}

TEST_F(TillStatusDialogTest, AStoreThatReconcilesClosesWithoutCountingAndShowsItsTills) {
    reconcilePerStore();
    fetch();
    TillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines().contains("GET " + base() + "/till/status"); }, 5000));
    settle();
    EXPECT_FALSE(d->withdrawalButton());
    ASSERT_TRUE(d->storeTillsButton());
    saveScreenshot(window.get(), "till_status_reconciling");
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    // The close is the one write; the cash report is read again after it.
    ASSERT_FALSE(lines().isEmpty());
    EXPECT_EQ(lines().first(), "POST " + base() + "/till/status");
    EXPECT_EQ(lines().filter("POST ").size(), 1);
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(R"({"status":"CLOSED_NOT_COUNTED"})"));
    EXPECT_EQ(bannerText(), "The till was closed");
}

TEST_F(TillStatusDialogTest, ARegisteredWithdrawalClosesTheStatusDialogAndEscapeKeepsIt) {
    fetch();
    TillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->withdrawalButton());
    clickOn(d->withdrawalButton());
    ASSERT_TRUE(topIs("TillCashWithdrawalDialog"));
    settle();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(topIs("TillStatusDialog"));
    EXPECT_FALSE(ended);
    clickOn(d->withdrawalButton());
    ASSERT_TRUE(topIs("TillCashWithdrawalDialog"));
    settle();
    typeText(input(), "100");
    keyTap(input(), Qt::Key_Tab);
    settle();
    typeText(input(), "Bank");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_EQ(backend.appliedWrites("createTillCashWithdrawal"), 1);
}

} // namespace
