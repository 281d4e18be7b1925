// The campaign, notification, report and gift card operations of CoreApi against the
// stand-in backend. The tests run in Europe/Oslo, one hour ahead of UTC in March.
#include "core/api_exception.h"
#include "endpoint_cases.h"
#include "http/developer_log.h"
#include "support/run_task.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString reports = QStringLiteral("/tenants/t1/reports/turnover/stores");
const QString pg = QStringLiteral("/tenants/t1/reports/turnover/stores/s1/product-groups/g1");

DateTime localTime(int day, int hour, int minute) {
    return *DateTime::fromFields({2024, 3, day, hour, minute, 0, 0}, false);
}
DateTime from() { return localTime(5, 0, 0); }
DateTime to() { return localTime(5, 23, 59); }
constexpr auto settled = api::TurnoverReportBasisENUM::settled;

// Local 00:00 to 23:59 read off the clock and marked "Z".
const QByteArray wallClockDay =
    R"({"fromDateTime":"2024-03-05T00:00:00.000Z","toDateTime":"2024-03-05T23:59:00.000Z","reportBasis":"settled")";

QByteArray wallClockBody(const char *user = nullptr) {
    return wallClockDay + (user ? QByteArray(R"(,"tenantUserUid":")") + user + "\"}" : QByteArray("}"));
}

std::vector<EndpointCase> campaignCases() {
    using namespace api;
    return {
        // No paging or sort keys at all.
        {"searchForCampaigns", "POST",
         [](CoreApi &a) { return readsBack(a.searchForCampaigns("t1", CampaignSearchRequestSchema{})); },
         "/tenants/t1/campaigns/search", Headers::Json, answerOf<CampaignListResponse>()},
        {"getCampaign", "GET", [](CoreApi &a) { return readsBack(a.getCampaign("t1", "c1")); },
         "/tenants/t1/campaigns/c1", Headers::None, answerOf<CampaignResponseSchema>()},
        {"createCampaign", "POST",
         [](CoreApi &a) { return readsBack(a.createCampaign("t1", CampaignCreateRequestSchema{})); },
         "/tenants/t1/campaigns", Headers::Json, answerOf<CampaignResponseSchema>()},
        {"updateCampaign", "PUT",
         [](CoreApi &a) { return readsBack(a.updateCampaign("t1", "c1", CampaignUpdateRequestSchema{})); },
         "/tenants/t1/campaigns/c1", Headers::Json, answerOf<CampaignResponseSchema>()},
        // Any success status will do, whatever the body holds.
        {"deleteCampaign",
         "DELETE",
         [](CoreApi &a) { return completes(a.deleteCampaign("t1", "c1")); },
         "/tenants/t1/campaigns/c1",
         Headers::Json,
         "",
         {},
         "application/json",
         204},
        {"deleteCampaignWithABody", "DELETE",
         [](CoreApi &a) { return completes(a.deleteCampaign("t1", "c1")); }, "/tenants/t1/campaigns/c1",
         Headers::Json, "not json"},
        {"setSelectionsOnCampaign", "POST",
         [](CoreApi &a) {
             return readsBack(a.setSelectionsOnCampaign("t1", "c1", CampaignSelectionRequestSchema{}));
         },
         "/tenants/t1/campaigns/c1/selections", Headers::Json, answerOf<CampaignResponseSchema>()},
        {"searchNotifications", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.searchNotifications("t1", NotificationSearchSchema{}, 2, QString("createdAt")));
         },
         "/tenants/t1/notifications/search?pageNumber=2&pageSize=30&sortBy=createdAt&sortDirection=DESC",
         Headers::Json, answerOf<NotificationListResponse>()},
        {"searchNotificationsUnsorted", "POST",
         [](CoreApi &a) { return readsBack(a.searchNotifications("t1", NotificationSearchSchema{}, 1, {})); },
         "/tenants/t1/notifications/search?pageNumber=1&pageSize=30&sortDirection=DESC", Headers::Json,
         answerOf<NotificationListResponse>()},
        {"sendNotification", "POST",
         [](CoreApi &a) {
             return readsBack(a.sendNotification("t1", "s1", GeneralNotificationRequestSchema{}));
         },
         "/tenants/t1/stores/s1/notifications", Headers::Json, answerOf<NotificationResponseSchema>()},
        {"getTurnoverReportForStores", "POST",
         [](CoreApi &a) { return readsBack(a.getTurnoverReportForStores("t1", from(), to(), settled)); },
         reports, Headers::Json, answerOf<StoreTurnoverResponse>(), wallClockBody()},
        {"getTurnoverReportForUsers", "POST",
         [](CoreApi &a) { return readsBack(a.getTurnoverReportForUsers("t1", "s1", from(), to(), settled)); },
         reports + "/s1/users", Headers::Json, answerOf<TenantUserReportTurnoverResponse>(), wallClockBody()},
        {"getTurnoverReportForRootProductGroups", "POST",
         [](CoreApi &a) {
             return readsBack(a.getTurnoverReportForRootProductGroups("t1", "s1", from(), to(), settled, {}));
         },
         reports + "/s1/product-groups", Headers::Json, answerOf<TurnoverResponseProductGroup>(),
         wallClockBody()},
        {"getTurnoverReportForRootProductGroupsOfAUser", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.getTurnoverReportForRootProductGroups("t1", "s1", from(), to(), settled, QString("u1")));
         },
         reports + "/s1/product-groups", Headers::Json, answerOf<TurnoverResponseProductGroup>(),
         wallClockBody("u1")},
        // The one report of true UTC instants: local midnight is 23:00Z of the day before.
        {"getTurnoverReportForProductGroup", "POST",
         [](CoreApi &a) {
             return readsBack(a.getTurnoverReportForProductGroup(
                 "t1", "s1", "g1", from(), to(), api::TurnoverReportBasisENUM::ordered, QString("u1")));
         },
         pg, Headers::Json, answerOf<TurnoverResponseProductGroup>(),
         QByteArray(R"({"fromDateTime":"2024-03-04T23:00:00.000Z","toDateTime":"2024-03-05T22:59:00.000Z",)"
                    R"("tenantUserUid":"u1","reportBasis":"ordered"})")},
        {"getTurnoverReportForProductGroupOfAll", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.getTurnoverReportForProductGroup("t1", "s1", "g1", from(), to(), settled, {}));
         },
         pg, Headers::Json, answerOf<TurnoverResponseProductGroup>(),
         QByteArray(R"({"fromDateTime":"2024-03-04T23:00:00.000Z","toDateTime":"2024-03-05T22:59:00.000Z",)"
                    R"("reportBasis":"settled"})")},
        {"getTurnoverReportForProducts", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.getTurnoverReportForProducts("t1", "s1", "g1", from(), to(), settled, QString("u1")));
         },
         pg + "/products", Headers::Json, answerOf<TurnoverResponse>(), wallClockBody("u1")},
        {"getTurnoverReportForOrders", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.getTurnoverReportForOrders("t1", "s1", "g1", "p1", from(), to(), settled, {}));
         },
         pg + "/products/p1/orders", Headers::Json, answerOf<TurnoverResponse>(), wallClockBody()},
        // Written whole: the day in date-only form.
        {"getCashControlPerTillAndPaymentmethodAsFile", "POST",
         [](CoreApi &a) {
             CashControlReportPDFRequestSchema body;
             body.date = *DateTime::fromFields({2024, 3, 5, 0, 0, 0, 0}, false);
             return readsBack(a.getCashControlPerTillAndPaymentmethodAsFile("t1", "s1", body));
         },
         "/tenants/t1/reports/cashcontrolreport/stores/s1", Headers::Json,
         answerOf<Base64EncodedFileContentSchema>(), QByteArray(R"({"date":"2024-03-05"})")},
        {"getGiftcardDetails", "GET",
         [](CoreApi &a) {
             return readsBack(a.getGiftcardDetails(
                 "t1", "s1", "GC1", ExtendedGiftcardExtensionCodeENUM::payexGiftcard, QString("123")));
         },
         "/tenants/t1/stores/s1/giftcards/GC1?extensionCode=PAYEX_GIFTCARD&cvc=123", Headers::None,
         answerOf<GiftcardDetailsResponseSchema>()},
        // A typed number stays one path segment; no code, no query.
        {"getGiftcardDetailsBare", "GET",
         [](CoreApi &a) { return readsBack(a.getGiftcardDetails("t1", "s1", "A 1/2", {}, {})); },
         "/tenants/t1/stores/s1/giftcards/A%201%2F2", Headers::None,
         answerOf<GiftcardDetailsResponseSchema>()},
        {"getGiftcardDetailsUnknownKind", "GET",
         [](CoreApi &a) {
             return readsBack(a.getGiftcardDetails(
                 "t1", "s1", "GC1", ExtendedGiftcardExtensionCodeENUM::swaggerGeneratedUnknown, {}));
         },
         "/tenants/t1/stores/s1/giftcards/GC1", Headers::None, answerOf<GiftcardDetailsResponseSchema>()},
        {"updateGiftcardDetails", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateGiftcardDetails("t1", "s1", "9 8/7", GiftcardUpdateRequest{}));
         },
         "/tenants/t1/stores/s1/giftcards/9%208%2F7", Headers::Json,
         answerOf<GiftcardDetailsResponseSchema>()},
    };
}

// The same local period in both date forms differs by the offset, here one hour.
TEST_F(CoreApiEndpointsTest, WallClockAndUtcReportsDifferByTheDeviceOffset) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::TurnoverResponse>()));
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::TurnoverResponseProductGroup>()));
    const DateTime noon = localTime(20, 12, 30);
    runTask(clients->coreApi->getTurnoverReportForProducts("t1", "s1", "g1", noon, noon, settled, {}));
    runTask(clients->coreApi->getTurnoverReportForProductGroup("t1", "s1", "g1", noon, noon, settled, {}));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests()[0].body.contains(R"("fromDateTime":"2024-03-20T12:30:00.000Z")"));
    EXPECT_TRUE(server.requests()[1].body.contains(R"("fromDateTime":"2024-03-20T11:30:00.000Z")"));
}

// A UTC value has no offset of its own: both forms send its own reading.
TEST_F(CoreApiEndpointsTest, UtcValuesGoOutUnshiftedInBothReportForms) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::TurnoverResponse>()));
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::TurnoverResponseProductGroup>()));
    const DateTime at = *DateTime::fromFields({2024, 7, 1, 8, 0, 0, 250000}, true);
    runTask(clients->coreApi->getTurnoverReportForProducts("t1", "s1", "g1", at, at, settled, {}));
    runTask(clients->coreApi->getTurnoverReportForProductGroup("t1", "s1", "g1", at, at, settled, {}));
    ASSERT_EQ(server.requests().size(), 2);
    for (const auto &r : server.requests())
        EXPECT_TRUE(r.body.contains(R"("fromDateTime":"2024-07-01T08:00:00.250Z")")) << r.body.constData();
}

// The hand-built reports raise the status error like the declared operations.
TEST_F(CoreApiEndpointsTest, TurnoverReportsRaiseTheStatusError) {
    server.enqueue(ScriptedAnswer::json(400, R"({"code":"BadPeriod","message":"to before from"})"));
    EXPECT_THROW(runTask(clients->coreApi->getTurnoverReportForStores("t1", to(), from(), settled)),
                 ApiException);
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"Boom","message":"down"})"));
    EXPECT_THROW(runTask(clients->coreApi->getTurnoverReportForProductGroup("t1", "s1", "g1", from(), to(),
                                                                            settled, {})),
                 ApiException);
    EXPECT_EQ(server.requests().size(), 2);
}

// Nothing this area does writes the check code to the developer log.
QStringList *capturedLines = nullptr;
void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &message) {
    // Only our own lines: the stand-in server prints the requests it gets.
    if (capturedLines && context.category && QByteArray(context.category).startsWith("palvik"))
        capturedLines->append(message);
}

TEST_F(CoreApiEndpointsTest, GiftcardCheckCodeNeverReachesTheDeveloperLog) {
    QStringList lines;
    capturedLines = &lines;
    QLoggingCategory::setFilterRules(QStringLiteral("palvik.*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::GiftcardDetailsResponseSchema>()));
    server.enqueue(ScriptedAnswer::json(404, R"({"code":"NotFound","message":"no card"})"));
    runTask(clients->coreApi->getGiftcardDetails("t1", "s1", "GC1", {}, QString("739251")));
    EXPECT_ANY_THROW(runTask(clients->coreApi->getGiftcardDetails("t1", "s1", "GC1", {}, QString("739251"))));
    developerLog(QStringLiteral("probe"), QStringLiteral("test")); // the capture does see the log
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    capturedLines = nullptr;
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("probe")));
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("739251"))) << line.toStdString();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Campaigns, EveryEndpoint, ::testing::ValuesIn(campaignCases()), endpointCaseName);
