// The till state holder against the stand-in: what opening, closing, the comment and the cash
// drawer send, the guards against a second write, lost answers re-read instead of resent, and
// numbered reads that never bring back an older report.
#include "features/till/till_cubit_listener.h"
#include "features/till/till_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

using TillCubitTest = TillFixture;

TEST_F(TillCubitTest, OpeningSendsTheAmountAsBothFieldsOnceAndTheNextReadSetsItsStatusBackToIdle) {
    backend.tenant().tillClosed = true;
    fetch();
    QCoro::Task<> first = till().onOpenTill(OpenTillParams{123450, {}});
    QCoro::Task<> second = till().onOpenTill(OpenTillParams{999, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return till().state().openTillState.isComplete(); }, 5000));
    EXPECT_EQ(lines(), QStringList({"POST " + base() + "/till/status"}));
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(
                                    R"({"bankdepositAmount":123450,"cashAmount":123450,"status":"OPEN","cashDetails":[]})"));
    EXPECT_EQ(status(), TillStatusENUM::open);
    EXPECT_EQ(till().state().tillData.value().cashReport.changeAmount, 123450);
    EXPECT_EQ(till().state().tillData.value().till.name, "Front desk") << "the device's till is kept";

    runTask(till().onFetchTill());
    EXPECT_TRUE(till().state().openTillState.isIdle());
}

TEST_F(TillCubitTest, ClosingSendsWhatIsGivenAndReadsTheReportAgain) {
    struct Case {
        const char *name;
        bool withoutCounting;
        const char *body;
        TillStatusENUM status;
    };
    const Case cases[] = {
        {"counted", false,
         R"({"bankdepositAmount":100000,"cashAmount":123400,"status":"CLOSED","cashDetails":[
             {"currencyCode":"NOK","denomination":10000,"material":"NOTE","quantityCounted":2,"amount":20000}]})",
         TillStatusENUM::closed},
        {"not counted", true, R"({"status":"CLOSED_NOT_COUNTED"})", TillStatusENUM::closedNotCounted},
    };
    for (const Case &c : cases) {
        backend.tenant().tillCashReport.reset();
        backend.tenant().tillClosed = false;
        fetch();
        const QString report = reportPath();
        runTask(c.withoutCounting ? till().onCloseTillWithoutCounting() : till().onCloseTill(counted()));
        EXPECT_TRUE(till().state().closeTillState.isComplete()) << c.name;
        EXPECT_EQ(lines(), QStringList({"POST " + base() + "/till/status", "GET " + report})) << c.name;
        EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(c.body)) << c.name;
        EXPECT_EQ(status(), c.status) << c.name;
    }
    EXPECT_EQ(backend.appliedWrites("setTillStatusByDeviceInToken"), 2);
}

TEST_F(TillCubitTest, ALostAnswerIsReReadNeverResent) {
    struct Case {
        const char *name;
        bool closeTill;
    };
    for (const Case c : {Case{"close", true}, Case{"open", false}}) {
        backend.tenant().tillCashReport.reset();
        backend.tenant().tillClosed = !c.closeTill;
        fetch();
        const int before = backend.appliedWrites("setTillStatusByDeviceInToken");
        backend.dropAnswerAfterApply("POST", tillStatusPath);
        if (c.closeTill) {
            runTask(till().onCloseTill(counted()));
            EXPECT_TRUE(till().state().closeTillState.isComplete()) << c.name;
            EXPECT_EQ(status(), TillStatusENUM::closed) << c.name;
        } else {
            runTask(till().onOpenTill(OpenTillParams{50000, {}}));
            EXPECT_TRUE(till().state().openTillState.isComplete()) << c.name;
            EXPECT_EQ(status(), TillStatusENUM::open) << c.name;
        }
        EXPECT_EQ(lines(), QStringList({"POST " + base() + "/till/status", "GET " + base() + "/till/status"})) << c.name;
        EXPECT_EQ(backend.appliedWrites("setTillStatusByDeviceInToken"), before + 1) << c.name;
    }
}

TEST_F(TillCubitTest, ARefusedCloseKeepsTheTillAndAFailedReReadAfterAGoodCloseStillCompletes) {
    fetch();
    const TillData shown = till().state().tillData.value();
    backend.failNext("POST", tillStatusPath, 500, "ErrInternal", "The till service is down");
    runTask(till().onCloseTill(counted()));
    ASSERT_TRUE(till().state().closeTillState.isError());
    EXPECT_TRUE(till().state().closeTillState.error->contains("The till service is down"))
        << till().state().closeTillState.error->toStdString();
    EXPECT_EQ(till().state().tillData.value(), shown);
    EXPECT_EQ(lines(), QStringList({"POST " + base() + "/till/status"})) << "a refusal is not re-read";

    backend.failNext("GET", "/tenants/{t}/stores/{s}/tills/{till}/cashreports/{cr}", 500, "ErrInternal", "Busy");
    runTask(till().onCloseTill(counted()));
    EXPECT_TRUE(till().state().closeTillState.isComplete());
    EXPECT_EQ(status(), TillStatusENUM::closed) << "the close's own answer";
    EXPECT_EQ(till().state().tillData.value().cashReport.countedAmount, 123400);
    EXPECT_EQ(backend.appliedWrites("setTillStatusByDeviceInToken"), 1);
}

TEST_F(TillCubitTest, ASlowReadReleasedAfterACloseChangesNothing) {
    fetch();
    devbackend::HeldAnswer held = backend.holdNext("GET", tillStatusPath);
    QCoro::Task<> reading = till().onFetchTill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    runTask(till().onCloseTill(counted()));
    ASSERT_EQ(status(), TillStatusENUM::closed);
    const TillState closed = till().state();
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reading.isReady(); }, 5000));
    EXPECT_EQ(till().state(), closed);
}

TEST_F(TillCubitTest, WithoutTillDataNothingIsSent) {
    backend.tenant().noTill = true;
    runTask(till().onFetchTill());
    EXPECT_EQ(till().state().tillData.error, TillState::tillNotFound);
    backend.server().clearRequests();
    runTask(till().onOpenTill(OpenTillParams{100, {}}));
    runTask(till().onCloseTill(counted()));
    runTask(till().onOpenCashdrawer());
    EXPECT_TRUE(till().state().openCashdrawerState.isError());
    EXPECT_TRUE(lines().isEmpty()) << lines().join('\n').toStdString();
    EXPECT_EQ(backend.appliedWrites("setTillStatusByDeviceInToken"), 0);
}

TEST_F(TillCubitTest, TheCommentKeepsItsLeadingBlanksAndTheDrawerAnswersPerTill) {
    fetch();
    const QString report = reportPath();
    runTask(till().onUpdateCashReport("  Bank  "));
    EXPECT_TRUE(till().state().updateCashReportState.isComplete());
    EXPECT_EQ(lines(), QStringList({"PUT " + report}));
    EXPECT_EQ(lastBody("PUT"), nlohmann::json::parse(R"({"comment":"  Bank"})"));
    EXPECT_EQ(till().state().tillData.value().cashReport.comment, std::optional<QString>("  Bank"));

    runTask(till().onOpenCashdrawer());
    EXPECT_TRUE(till().state().openCashdrawerState.isComplete());
    EXPECT_TRUE(till().state().updateCashReportState.isIdle());
    backend.tenant().tillWithoutDrawer = true;
    runTask(till().onOpenCashdrawer());
    EXPECT_TRUE(till().state().openCashdrawerState.isError());
}

TEST_F(TillCubitTest, TheListenerReportsTheDrawerAndClosesItsRouteAfterAClose) {
    fetch();
    auto *listener = new TillCubitListener(till(), new QLabel("status"));
    QCoro::Task<std::optional<bool>> shown = RouteHost::open<bool>(host->page(), listener);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->content() == listener; }, 5000));
    backend.failNext("POST", "/tenants/{t}/stores/{s}/tills/{till}/cashdrawer", 400, "ErrDrawer", "The drawer is stuck");
    runTask(till().onOpenCashdrawer());
    EXPECT_TRUE(bannerText().contains("The drawer is stuck")) << bannerText().toStdString();
    EXPECT_FALSE(shown.isReady());
    runTask(till().onCloseTillWithoutCounting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isReady(); }, 5000));
    EXPECT_EQ(bannerText(), "The till was closed");
}

TEST(TillCashReportTest, TheExpectedCloseAmountIsChangePlusCashRevenueMinusWithdrawal) {
    struct Case {
        qint64 change, revenue;
        std::optional<qint64> withdrawal;
        qint64 expected;
    };
    for (const Case &c : {Case{100000, 53000, 20000, 133000}, Case{100000, 53000, std::nullopt, 153000},
                          Case{0, 0, 500, -500}}) {
        TillCashReport report;
        report.changeAmount = c.change;
        report.cashRevenueAmount = c.revenue;
        report.withdrawalAmount = c.withdrawal;
        EXPECT_EQ(report.expectedCloseCashAmount(), c.expected) << c.change << " " << c.revenue;
    }
}

} // namespace
