// The campaign, notification and reports repositories against the stand-in backend: requests
// as they go out, answers read, failures converted, and the store report's ten-minute cache.
#include "api/api_clients.h"
#include "api/gen/campaign_list_response.h"
#include "api/gen/campaign_response_schema.h"
#include "api/gen/notification_list_response.h"
#include "api/gen/notification_response_schema.h"
#include "core/teskal_core_api_exception.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/repositories.h"
#include "data/repository/campaign_repository.h"
#include "data/repository/notification_repository.h"
#include "data/repository/reports_repository.h"
#include "support/backend_fakes.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

DateTime at(const char16_t *iso) { return DateTime::parseIso8601(iso).value(); }

class CampaignReportsRepositoriesTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    const RecordedRequest &last() const { return server.requests().last(); }
    void signIn(const QString &tenantUserUid) {
        auto user = std::make_shared<TenantUser>();
        user->tenantUserUid = tenantUserUid;
        TeskalUser signedIn;
        signedIn.userName = QStringLiteral("1234");
        signedIn.tenantUser = user;
        UserManager::instance().setUser(signedIn);
    }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

TEST_F(CampaignReportsRepositoriesTest, CampaignCallsSendTheirPathsAndBodies) {
    CampaignRepository &campaigns = repositories->campaignRepository();
    api::CampaignResponseSchema stored;
    stored.campaignUid = "c1";
    stored.name = "Spring";
    stored.validFrom = at(u"2024-03-01T07:00:00Z");
    const QByteArray answer = answerOf(stored);

    CampaignSearch search;
    search.query = QString("spr");
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CampaignListResponse>()));
    runTask(campaigns.searchForCampaigns(search, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/campaigns/search");
    EXPECT_EQ(last().body, R"({"query":"spr","statuses":[]})");

    server.enqueue(ScriptedAnswer::json(200, answer));
    const Campaign read = runTask(campaigns.getCampaign("c1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/campaigns/c1");
    EXPECT_EQ(read.campaignUid, "c1");
    EXPECT_EQ(read.validFrom, at(u"2024-03-01T07:00:00Z").toLocal());

    CampaignCreate create;
    create.name = "Spring";
    create.validFrom = at(u"2024-03-01T00:00:00Z");
    create.validTo = at(u"2024-03-31T00:00:00Z");
    create.type = CampaignTypeENUM::campaign;
    create.discountType = CampaignDiscountTypeENUM::orderDiscount;
    server.enqueue(ScriptedAnswer::json(200, answer));
    EXPECT_EQ(runTask(campaigns.createCampaign(create, "t1")).name, "Spring");
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/campaigns");
    EXPECT_EQ(last().body,
              R"({"name":"Spring","displayName":"","validFrom":"2024-03-01T00:00:00.000Z",)"
              R"("validTo":"2024-03-31T00:00:00.000Z","type":"CAMPAIGN","discountType":"ORDER_DISCOUNT",)"
              R"("storeUids":[]})");

    CampaignUpdate activate;
    activate.status = CampaignStatusENUM::active;
    server.enqueue(ScriptedAnswer::json(200, answer));
    runTask(campaigns.updateCampaign("c1", "t1", activate));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/campaigns/c1");
    EXPECT_EQ(last().body, R"({"status":"ACTIVE"})");

    CampaignSetSelectionRequest removeBrand;
    removeBrand.delete_ =
        CampaignSelectionRequest{CampaignProductSelectionRequest{std::nullopt, QList<QString>{"b1"}}};
    server.enqueue(ScriptedAnswer::json(200, answer));
    runTask(campaigns.setSelectionsOnCampaign("c1", removeBrand, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/campaigns/c1/selections");
    EXPECT_EQ(last().body, R"({"delete":{"include":{"brandUids":["b1"]}}})");

    server.enqueue(ScriptedAnswer::json(204, ""));
    runTask(campaigns.deleteCampaign("c1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/campaigns/c1");

    server.enqueue(
        ScriptedAnswer::json(404, R"({"code":"ErrCampaignNotFound","message":"No such campaign"})"));
    try {
        runTask(campaigns.getCampaign("c9", "t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrCampaignNotFound"));
    }
}

TEST_F(CampaignReportsRepositoriesTest, NotificationSearchIsThirtyAPageDescendingAndSendIsPerStore) {
    NotificationRepository &notifications = repositories->notificationRepository();
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::NotificationListResponse>()));
    runTask(notifications.searchNotifications({}, 2, std::nullopt, "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/notifications/search?pageNumber=2&pageSize=30&sortDirection=DESC");
    EXPECT_EQ(last().body, "{}");

    NotificationSearchSchema byOrder;
    byOrder.orderUid = QString("o1");
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::NotificationListResponse>()));
    runTask(notifications.searchNotifications(byOrder, 1, QString("createdAt"), "t1"));
    EXPECT_EQ(
        last().requestLine(),
        "POST "
        "/v2/tenants/t1/notifications/search?pageNumber=1&pageSize=30&sortBy=createdAt&sortDirection=DESC");
    EXPECT_EQ(last().body, R"({"orderUid":"o1"})");

    api::NotificationResponseSchema record;
    record.notificationUid = "n1";
    record.state = api::NotificationStateENUM::inProgress;
    server.enqueue(ScriptedAnswer::json(200, answerOf(record)));
    NotificationCreateRequest request;
    request.messageType = MessageTypeENUM::sms;
    request.recipient = "+4791234567";
    request.templateType = QString("SMS_DELIVERY_CONFIRMATION");
    request.orderUid = QString("");
    const Notification sent = runTask(notifications.sendNotification(request, "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/notifications");
    EXPECT_EQ(
        last().body,
        R"({"messageType":"SMS","recipient":"+4791234567","templateType":"SMS_DELIVERY_CONFIRMATION"})");
    EXPECT_EQ(sent.notificationUid, "n1");
    EXPECT_EQ(sent.state, NotificationStateENUM::inProgress);
}

// The store report of days first to last, as the backend answers it.
QByteArray storeAnswer(std::initializer_list<const char *> days, qint64 turnover = 10) {
    nlohmann::json answer = {{"dates", nlohmann::json::array()},
                             {"stores", nlohmann::json::array()},
                             {"total",
                              {{"costAmount", 0},
                               {"count", 0},
                               {"discountAmount", 0},
                               {"revenueAmount", 0},
                               {"revenuePercent", 0},
                               {"turnoverAmount", turnover},
                               {"orderCount", 0}}}};
    for (const char *day : days)
        answer["dates"].push_back({{"costAmount", 0},
                                   {"count", 1},
                                   {"date", day},
                                   {"discountAmount", 0},
                                   {"revenueAmount", 0},
                                   {"revenuePercent", 0},
                                   {"turnoverAmount", turnover}});
    return QByteArray::fromStdString(answer.dump());
}

class StoreReportCacheTest : public CampaignReportsRepositoriesTest {
protected:
    StoreTurnoverResponse read(TurnoverReportBasisENUM basis = TurnoverReportBasisENUM::settled,
                               const QString &tenant = "t1") {
        return runTask(repositories->reportsRepository().getTurnoverReportForStores(from, basis, tenant, to));
    }
    qsizetype calls() const { return server.requests().size(); }

    FakeTimeSource clock;
    const DateTime from = at(u"2024-03-01T00:00:00");
    const DateTime to = at(u"2024-03-05T00:00:00");
};

TEST_F(StoreReportCacheTest, TheSameReportWithinTenMinutesIsServedFromTheCache) {
    server.setFallback(ScriptedAnswer::json(200, storeAnswer({"2024-03-01", "2024-03-05"})));
    const StoreTurnoverResponse first = read();
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/reports/turnover/stores");
    EXPECT_EQ(last().body,
              R"({"fromDateTime":"2024-03-01T00:00:00.000Z","toDateTime":"2024-03-05T00:00:00.000Z",)"
              R"("reportBasis":"settled"})");
    EXPECT_EQ(first.total.fromDate, from);
    EXPECT_EQ(first.total.toDate, to);
    ASSERT_EQ(calls(), 1);

    clock.advance(600 * 1000); // exactly 600 s still counts
    EXPECT_EQ(read(), first);
    EXPECT_EQ(calls(), 1);

    clock.advanceMicroseconds(1);
    read();
    EXPECT_EQ(calls(), 2);
    EXPECT_EQ(read(), first);
    EXPECT_EQ(calls(), 2);
}

TEST_F(StoreReportCacheTest, AnotherBasisTenantOrSignedInUserReadsAgain) {
    server.setFallback(ScriptedAnswer::json(200, storeAnswer({"2024-03-01", "2024-03-05"})));
    signIn("u1");
    read();
    read(TurnoverReportBasisENUM::ordered);
    EXPECT_EQ(last().body,
              R"({"fromDateTime":"2024-03-01T00:00:00.000Z","toDateTime":"2024-03-05T00:00:00.000Z",)"
              R"("reportBasis":"ordered"})");
    ASSERT_EQ(calls(), 2);
    read(TurnoverReportBasisENUM::ordered);
    EXPECT_EQ(calls(), 2);
    // One entry: the first basis was replaced.
    read();
    EXPECT_EQ(calls(), 3);
    read(TurnoverReportBasisENUM::settled, "t2");
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t2/reports/turnover/stores");
    EXPECT_EQ(calls(), 4);

    // Another user of the same tenant does not see what the first one read.
    read();
    EXPECT_EQ(calls(), 5);
    signIn("u2");
    read();
    EXPECT_EQ(calls(), 6);
    read();
    EXPECT_EQ(calls(), 6);
    UserManager::instance().clearUser();
    read();
    EXPECT_EQ(calls(), 7);
}

TEST_F(StoreReportCacheTest, ADifferentPeriodOrNoDayRowsAreNeverServedFromTheCache) {
    // The day rows end a day before the requested end.
    server.setFallback(ScriptedAnswer::json(200, storeAnswer({"2024-03-01", "2024-03-04"})));
    read();
    read();
    EXPECT_EQ(calls(), 2);
    server.setFallback(ScriptedAnswer::json(200, storeAnswer({})));
    read();
    read();
    EXPECT_EQ(calls(), 4);
}

TEST_F(StoreReportCacheTest, AFailedReadKeepsTheEntry) {
    server.enqueue(ScriptedAnswer::json(200, storeAnswer({"2024-03-01", "2024-03-05"}, 77)));
    const StoreTurnoverResponse kept = read();
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrReportFailed","message":"Try later"})"));
    try {
        read(TurnoverReportBasisENUM::ordered);
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrReportFailed"));
    }
    EXPECT_EQ(read(), kept);
    EXPECT_EQ(kept.total.turnoverAmount, 77);
    EXPECT_EQ(calls(), 2);
}

TEST(ReportsRepositoryScope, KeyJoinsTenantStoreSellerAndBasis) {
    EXPECT_EQ(ReportsRepository::scopeKey("t", std::nullopt, std::nullopt, TurnoverReportBasisENUM::settled),
              "t|-|-|-|settled");
    EXPECT_EQ(
        ReportsRepository::scopeKey("t", QString("s1"), QString("u1"), TurnoverReportBasisENUM::ordered),
        "t|s1|u1|-|ordered");
}

TEST_F(CampaignReportsRepositoriesTest, DrillDownReportsAlwaysGoToTheBackendWithThePeriodAsGiven) {
    ReportsRepository &reports = repositories->reportsRepository();
    const DateTime from = at(u"2024-03-01T00:00:00");
    const DateTime to = at(u"2024-03-02T00:00:00");
    const QByteArray groups = R"({"items":[],"total":{"costAmount":0,"count":0,"discountAmount":0,)"
                              R"("revenueAmount":0,"revenuePercent":0,"turnoverAmount":0,"orderCount":0}})";
    server.setFallback(ScriptedAnswer::json(200, groups));
    for (int i = 0; i < 2; ++i) {
        const ProductGroupTurnoverResponse root = runTask(reports.getTurnoverReportForRootProductGroups(
            from, TurnoverReportBasisENUM::settled, "s1", "t1", to, QString("u1")));
        EXPECT_EQ(root.fromDate, from);
        EXPECT_EQ(root.toDate, to);
    }
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/reports/turnover/stores/s1/product-groups");
    // The root groups take the wall-clock time marked as UTC.
    EXPECT_EQ(last().body,
              R"({"fromDateTime":"2024-03-01T00:00:00.000Z","toDateTime":"2024-03-02T00:00:00.000Z",)"
              R"("reportBasis":"settled","tenantUserUid":"u1"})");
    for (int i = 0; i < 2; ++i)
        runTask(reports.getTurnoverReportForProductGroups(from, "g1", TurnoverReportBasisENUM::ordered, "s1",
                                                          "t1", std::nullopt, to));
    EXPECT_EQ(server.requests().size(), 4);
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/reports/turnover/stores/s1/product-groups/g1");
    // The child groups take true UTC instants.
    EXPECT_EQ(last().body,
              R"({"fromDateTime":"2024-02-29T23:00:00.000Z","toDateTime":"2024-03-01T23:00:00.000Z",)"
              R"("reportBasis":"ordered"})");

    server.enqueue(ScriptedAnswer::json(200, groups));
    runTask(reports.getTurnoverReportForOrders(from, "g1", "p1", TurnoverReportBasisENUM::settled, "s1", "t1",
                                               QString("u1"), to));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/reports/turnover/stores/s1/product-groups/g1/products/p1/orders");
    server.enqueue(ScriptedAnswer::json(200, R"({"items":[]})"));
    runTask(reports.getTurnoverReportForUsers(from, TurnoverReportBasisENUM::settled, "s1", "t1", to));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/reports/turnover/stores/s1/users");
}

TEST_F(CampaignReportsRepositoriesTest, TillDayDocumentsAskForTheDay) {
    ReportsRepository &reports = repositories->reportsRepository();
    const QByteArray file = R"({"content":"QUJD","contentType":"application/pdf","filename":"z.pdf"})";
    server.enqueue(ScriptedAnswer::json(200, file));
    const Base64EncodedFile z = runTask(reports.getZReport(at(u"2024-03-05T18:30:00"), "s1", "t1", "till1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/tills/till1/xzreport/download");
    EXPECT_EQ(last().body, R"({"date":"2024-03-05"})");
    EXPECT_EQ(z, (Base64EncodedFile{"QUJD", "application/pdf", "z.pdf"}));

    server.enqueue(ScriptedAnswer::json(200, file));
    runTask(reports.getCashControlPerTillAndPaymentmethodAsFile(at(u"2024-03-05T00:00:00"), "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/reports/cashcontrolreport/stores/s1");
    EXPECT_EQ(last().body, R"({"date":"2024-03-05"})");
}

} // namespace
