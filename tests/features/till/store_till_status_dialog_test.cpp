// The store's tills against the stand-in: one report read per till, the rows by till number,
// the cash in each drawer, one failing till failing the table with its retry, and a close while
// it loads.
#include "core/price.h"
#include "core/ui/global_amount_text_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/list/global_list_item.h"
#include "features/till/store_till_status/store_till_status_cubit.h"
#include "features/till/store_till_status/store_till_status_dialog.h"
#include "features/till/till_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class StoreTillStatusDialogTest : public TillFixture {
protected:
    void SetUp() override {
        TillFixture::SetUp();
        devbackend::DemoTenant &t = backend.tenant();
        t.otherTills.clear();
        t.otherTills.insert("till-3", {"Back", 3});
        t.otherTills.insert("till-2", {"Side", 2});
        api::TillCashReportResponseSchema full;
        full.cashreportUid = "till-3-report";
        full.status = api::TillStatusENUM::closed;
        full.changeAmount = 100000;
        full.cashRevenueAmount = 250000;
        full.withdrawalAmount = 30000;
        full.bankdepositAmount = 300000;
        full.openByDisplayName = "Kari";
        full.closedByDisplayName = "Ola";
        t.otherTillCashReports.insert("till-3", full);
        api::TillCashReportResponseSchema bare = full;
        bare.cashreportUid = "till-2-report";
        bare.status = api::TillStatusENUM::closedNotCounted;
        bare.withdrawalAmount.reset();
        bare.bankdepositAmount.reset();
        t.otherTillCashReports.insert("till-2", bare);
    }
    StoreTillStatusDialog *openDialog() {
        keep([](QWidget *from, bool &ended) -> QCoro::Task<> {
            co_await StoreTillStatusDialog::open(from);
            ended = true;
        }(host->page(), ended));
        Route *r = waitForRoute("StoreTillStatusDialog");
        return r ? qobject_cast<StoreTillStatusDialog *>(r->content()) : nullptr;
    }
    QString statusPath(const QString &till) const { return base() + "/tills/" + till + "/status"; }
    static QString cell(QWidget *row, const char *name) {
        if (auto *amount = row->findChild<GlobalAmountTextWidget *>(name)) return amount->text();
        auto *label = row->findChild<QLabel *>(name);
        return label ? label->text() : QString();
    }
    bool ended = false;
};

TEST_F(StoreTillStatusDialogTest, EveryTillIsReadOnceAndShownByNumberWithTheCashInItsDrawer) {
    StoreTillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->rows().size() == 3; }, 5000));
    settle();
    EXPECT_EQ(d->width(), StoreTillStatusDialog::dialogWidth);
    QStringList numbers, drawers, statuses;
    for (GlobalListItem *row : d->rows()) {
        numbers << cell(row, "tillNumber");
        drawers << cell(row, "totalInCashDrawer");
        statuses << cell(row, "tillStatusText");
    }
    EXPECT_EQ(numbers, QStringList({"1", "2", "3"}));
    EXPECT_EQ(drawers[1], Price::fromInt(350000).displayable());
    EXPECT_EQ(drawers[2], Price::fromInt(20000).displayable());
    EXPECT_EQ(drawers[2], QString("200,00"));
    EXPECT_EQ(statuses, QStringList({"Open", "Closed, not counted", "Closed"}));
    EXPECT_EQ(cell(d->rows()[2], "openedBy"), "Kari");
    EXPECT_EQ(cell(d->rows()[2], "closedBy"), "Ola");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d->rows().first(); }, 2000));
    QStringList sent = lines();
    sent.sort();
    EXPECT_EQ(sent, QStringList({"GET " + base() + "/tills", "GET " + statusPath("dev-till-1"),
                                 "GET " + statusPath("till-2"), "GET " + statusPath("till-3")}));
    saveScreenshot(window.get(), "store_till_status");
    keyTap(input(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
}

TEST_F(StoreTillStatusDialogTest, OneFailingTillFailsTheTableAndRetryReadsItAgain) {
    backend.failNext("GET", statusPath("till-2"), 500, "ErrInternal", "The till service is down");
    StoreTillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->cubit().state().items.isError(); }, 5000));
    settle();
    EXPECT_TRUE(d->rows().isEmpty());
    auto *error = d->findChild<GlobalErrorWidget *>();
    ASSERT_TRUE(error);
    QStringList texts;
    for (QLabel *l : error->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Something went wrong")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("The till service is down")) << texts.join('|').toStdString();
    saveScreenshot(window.get(), "store_till_status_error");
    backend.server().clearRequests();
    runTask(d->cubit().onInit());
    EXPECT_EQ(d->cubit().state().items.value().size(), 3);
}

TEST_F(StoreTillStatusDialogTest, ClosingWhileItLoadsLeavesNoError) {
    devbackend::HeldAnswer held = backend.holdNext("GET", statusPath("till-3"));
    StoreTillStatusDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    QPointer<StoreTillStatusCubit> cubit(&d->cubit());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.isNull(); }, 5000));
    settle();
    EXPECT_EQ(bannerText(), QString());
}

} // namespace
