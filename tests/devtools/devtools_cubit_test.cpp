// The developer tools state holder over real exchanges: newest first, the outcome and verb
// filters, the text search, grouping of identical requests, pausing, clearing and closing.
#include "devtools/cubit/devtools_cubit.h"
#include "log_fixture.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class DevtoolsCubitTest : public ::testing::Test {
protected:
    QStringList lineUrls() const {
        QStringList out;
        for (const HTTPLogEntry &e : cubit.state().logs)
            out << methodName(e.method) + u' ' + e.url.path() +
                       (e.url.hasQuery() ? u'?' + e.url.query() : QString());
        return out;
    }

    LoggedBackend backend;
    DevtoolsCubit cubit;
};

} // namespace

TEST_F(DevtoolsCubitTest, FullLogCountsFiveHundredNewestFirst) {
    LoggedBackend::addDirectly(500, backend.base() + QStringLiteral("/device"));
    ASSERT_TRUE(backend.call(Method::GET, QStringLiteral("/health")));
    cubit.onInit();
    EXPECT_EQ(cubit.state().totalLogsCount(), 500);
    ASSERT_EQ(cubit.state().logs.size(), 500);
    EXPECT_EQ(cubit.state().logs.first().id, LoggedBackend::newest().id);
    EXPECT_EQ(cubit.state().logs.first().url.path(), QStringLiteral("/v2/health"));
    EXPECT_EQ(cubit.state().logs.last().id, QStringLiteral("direct-1")); // direct-0 was pushed out
    EXPECT_TRUE(std::is_sorted(cubit.state().logs.begin(), cubit.state().logs.end(), [](auto &a, auto &b) {
        return a.timestamp.microsecondsSinceEpoch() > b.timestamp.microsecondsSinceEpoch();
    }));
}

TEST_F(DevtoolsCubitTest, OutcomeAndVerbFiltersCombineAndDeselectingListsAll) {
    backend.call(Method::GET, QStringLiteral("/device"));
    backend.call(Method::GET, QStringLiteral("/missing"), 404);
    backend.call(Method::POST, QStringLiteral("/account"), 201);
    backend.call(Method::POST, QStringLiteral("/account"), 500);
    backend.failedCall(Method::POST, QStringLiteral("/account?try=2"));
    cubit.onInit();
    ASSERT_EQ(cubit.state().logs.size(), 5);

    cubit.onStatusCodeFilterToggled(HTTPStatusCode::error);
    cubit.onMethodFilterToggled(Method::POST);
    EXPECT_EQ(cubit.state().filter.statusCodes, QList<HTTPStatusCode>{HTTPStatusCode::error});
    EXPECT_EQ(cubit.state().filter.methods, QList<Method>{Method::POST});
    EXPECT_EQ(lineUrls(), (QStringList{"POST /v2/account?try=2", "POST /v2/account"}));
    EXPECT_TRUE(cubit.state().logs.first().error.has_value());
    EXPECT_EQ(cubit.state().logs.last().statusCode, 500);

    cubit.onStatusCodeFilterToggled(HTTPStatusCode::error);
    cubit.onMethodFilterToggled(Method::POST);
    EXPECT_TRUE(cubit.state().filter.statusCodes.isEmpty());
    EXPECT_TRUE(cubit.state().filter.methods.isEmpty());
    EXPECT_EQ(cubit.state().logs.size(), 5);
}

TEST_F(DevtoolsCubitTest, SearchIsTrimmedAndCaseBlindOverSummaryAndUrl) {
    backend.call(Method::GET, QStringLiteral("/tenants/t1/orders?page=1")); // summary and URL
    backend.call(Method::GET, QStringLiteral("/tenants/t1/sales"));         // summary only
    backend.call(Method::GET, QStringLiteral("/device/OrdersHistory"));     // URL only
    backend.call(Method::POST, QStringLiteral("/tenants/t1/receipts"));     // neither
    cubit.onInit();
    cubit.onSearchChanged(QStringLiteral(" Orders "));
    EXPECT_EQ(cubit.state().query, QStringLiteral(" Orders "));
    EXPECT_EQ(lineUrls(), (QStringList{"GET /v2/device/OrdersHistory", "GET /v2/tenants/t1/sales",
                                       "GET /v2/tenants/t1/orders?page=1"}));
    // A new exchange re-runs the current search.
    backend.call(Method::GET, QStringLiteral("/tenants/t2/orders"));
    EXPECT_EQ(cubit.state().logs.size(), 4);
    EXPECT_EQ(cubit.state().logs.first().url.path(), QStringLiteral("/v2/tenants/t2/orders"));
}

TEST_F(DevtoolsCubitTest, GroupingFoldsIdenticalRequestsIntoTheirNewest) {
    backend.call(Method::GET, QStringLiteral("/tenants/t1/orders?page=1"));
    backend.call(Method::GET, QStringLiteral("/tenants/t1/orders?page=1"), 200, R"({"second":true})");
    backend.failedCall(Method::GET, QStringLiteral("/tenants/t1/orders?page=1"));
    const QString newestId = LoggedBackend::newest().id;
    cubit.onInit();
    cubit.onToggleGroupIdenticalRequests();
    ASSERT_TRUE(cubit.state().groupIdenticalRequests);
    ASSERT_EQ(cubit.state().logs.size(), 1);
    const HTTPLogEntry &line = cubit.state().logs.first();
    EXPECT_EQ(line.groupCount, 3);
    EXPECT_EQ(line.id, newestId);
    EXPECT_TRUE(line.error.has_value());
    EXPECT_EQ(cubit.state().totalLogsCount(), 3);

    // Another query of the same path is another request; a single entry carries no count.
    backend.call(Method::GET, QStringLiteral("/tenants/t1/orders?page=2"));
    ASSERT_EQ(lineUrls(),
              (QStringList{"GET /v2/tenants/t1/orders?page=2", "GET /v2/tenants/t1/orders?page=1"}));
    EXPECT_EQ(cubit.state().logs.first().groupCount, std::nullopt);
    EXPECT_EQ(cubit.state().totalLogsCount(), 4);

    cubit.onToggleGroupIdenticalRequests();
    EXPECT_EQ(cubit.state().logs.size(), 4);
    EXPECT_EQ(cubit.state().totalLogsCount(), 4);
}

TEST_F(DevtoolsCubitTest, PauseStopsRecordingAndOutlivesTheHolder) {
    backend.call(Method::GET, QStringLiteral("/device"));
    cubit.onInit();
    cubit.onLoggingPaused();
    EXPECT_FALSE(cubit.state().isLoggingEnabled);
    EXPECT_FALSE(HTTPLogRepository::instance().enabled());
    backend.call(Method::GET, QStringLiteral("/health"));
    EXPECT_EQ(cubit.state().logs.size(), 1);
    EXPECT_EQ(HTTPLogRepository::instance().entries().size(), 1);

    DevtoolsCubit later;
    later.onInit();
    EXPECT_FALSE(later.state().isLoggingEnabled);
    later.onLoggingResumed();
    backend.call(Method::GET, QStringLiteral("/health"));
    EXPECT_EQ(later.state().logs.size(), 2);
}

TEST_F(DevtoolsCubitTest, ClearEmptiesThroughTheChangeEventWhateverTheFilters) {
    backend.call(Method::GET, QStringLiteral("/device"));
    backend.call(Method::POST, QStringLiteral("/account"));
    cubit.onInit();
    cubit.onMethodFilterToggled(Method::GET);
    ASSERT_EQ(cubit.state().logs.size(), 1);
    cubit.onClearLogs();
    EXPECT_EQ(cubit.state().logs.size(), 1); // the event comes after the call
    LoggedBackend::flush();
    EXPECT_TRUE(cubit.state().logs.isEmpty());
    EXPECT_TRUE(HTTPLogRepository::instance().enabled());
}

TEST_F(DevtoolsCubitTest, ClosedHolderNoLongerFollowsTheLog) {
    cubit.onInit();
    cubit.close();
    backend.call(Method::GET, QStringLiteral("/device"));
    EXPECT_TRUE(cubit.state().logs.isEmpty());
    EXPECT_EQ(HTTPLogRepository::instance().entries().size(), 1);
}
