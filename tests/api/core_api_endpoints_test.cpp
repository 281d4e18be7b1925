// The one test every declared CoreApi operation runs (its cases are listed per area in
// core_api_<area>_endpoints_test.cpp): request line with its query, header set and the answer
// read into its record; plus the paged organization loop.
#include "api/api_clients.h"
#include "api/core_api.h"
#include "endpoint_cases.h"
#include "core/api_exception.h"
#include "support/run_task.h"

#include <functional>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace palvik::test {

TEST_P(EveryEndpoint, SendsItsRequestAndReadsItsAnswer) {
    const EndpointCase &c = GetParam();
    ScriptedAnswer answer = ScriptedAnswer::json(c.answerStatus, c.answer);
    answer.headers = {{"Content-Type", c.answerContentType}};
    server.enqueue(answer);

    EXPECT_TRUE(runTask(c.call(*clients->coreApi)));

    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest &r = server.requests().first();
    EXPECT_EQ(r.requestLine(), QString::fromLatin1(c.verb) + " /v2" + c.requestLine);
    const auto contentType = r.header("Content-Type");
    switch (c.headers) {
    case Headers::None:
        EXPECT_FALSE(contentType.has_value());
        EXPECT_NE(r.header("Accept").value_or(""), "application/json");
        break;
    case Headers::Json:
        EXPECT_EQ(contentType.value_or(""), "application/json");
        EXPECT_EQ(r.header("Accept").value_or(""), "application/json");
        EXPECT_EQ(r.header("User-Agent").value_or(""), device.agent.toUtf8());
        break;
    case Headers::Binary:
        EXPECT_EQ(contentType.value_or(""), "application/octet-stream");
        EXPECT_EQ(r.header("Accept").value_or(""), "application/json");
        EXPECT_EQ(r.header("Content-Length").value_or(""), QByteArray::number(r.body.size()));
        break;
    case Headers::Pdf:
        EXPECT_EQ(contentType.value_or(""), "application/json");
        EXPECT_EQ(r.header("Accept").value_or(""), "application/pdf");
        break;
    }
    if (c.sentBody) {
        EXPECT_EQ(r.body, *c.sentBody);
    } else if (contentType.value_or("") == "application/json" && !r.body.isEmpty()) {
        // Written records go without their nulls.
        EXPECT_FALSE(r.body.contains("null")) << r.body.constData();
    }
}

} // namespace palvik::test

namespace {

TEST_F(CoreApiEndpointsTest, FailingStatusRaisesApiException) {
    server.enqueue(ScriptedAnswer::json(404, R"({"code":"NotFound","message":"no store"})"));
    EXPECT_THROW(runTask(clients->coreApi->getStore("t1", "s9")), ApiException);
}

QByteArray organizationPage(int count, qint64 totalCount, int first = 0) {
    return pageAnswerOf<api::OrganizationListResponse, api::OrganizationResponseSchema>(count, totalCount,
                                                                                         "organizationUid", "o", first);
}

struct PagingCase {
    const char *name;
    std::vector<std::pair<int, qint64>> pages; // items, reported total
    int expectedRequests;
    int expectedItems;
};

TEST_F(CoreApiEndpointsTest, ListAllOrganizationsReadsPagesUntilTheTotalOrAnEmptyPage) {
    const std::vector<PagingCase> table = {
        {"three pages", {{500, 1200}, {500, 1200}, {200, 1200}}, 3, 1200},
        {"exactly one page", {{500, 500}}, 1, 500},
        // Fewer than the total, then nothing: the total was wrong or items went meanwhile.
        {"one page then empty", {{500, 900}, {0, 900}}, 2, 500},
        {"a short page under a larger total", {{500, 1000}, {100, 1000}, {400, 1000}}, 3, 1000},
        {"none", {{0, 0}}, 1, 0},
    };
    for (const auto &t : table) {
        SCOPED_TRACE(t.name);
        StandInServer fresh;
        device.url = fresh.baseUrl();
        int first = 0;
        for (const auto &[n, total] : t.pages) {
            fresh.enqueue(ScriptedAnswer::json(200, organizationPage(n, total, first)));
            first += n;
        }
        const auto all = runTask(clients->coreApi->listAllOrganizations("t1"));
        ASSERT_EQ(all.size(), t.expectedItems);
        ASSERT_EQ(fresh.requests().size(), t.expectedRequests);
        for (int i = 0; i < t.expectedRequests; ++i)
            EXPECT_EQ(fresh.requests()[i].query, QStringLiteral("pageNumber=%1&pageSize=500").arg(i + 1));
        for (int i = 0; i < all.size(); ++i) ASSERT_EQ(all[i].organizationUid, QStringLiteral("o%1").arg(i));
    }
}

TEST_F(CoreApiEndpointsTest, ListAllOrganizationsGetsEveryOneFromABackendThatServesFewerAPage) {
    server.setResponder(
        cappedPages(1250, 100, [](int count, int first) { return organizationPage(count, 1250, first); }));
    const auto all = runTask(clients->coreApi->listAllOrganizations("t1"));
    ASSERT_EQ(all.size(), 1250);
    for (int i = 0; i < all.size(); ++i) ASSERT_EQ(all[i].organizationUid, QStringLiteral("o%1").arg(i));
    EXPECT_EQ(server.requests().size(), 13);
}

TEST_F(CoreApiEndpointsTest, ListAllOrganizationsFailsOnTheFirstFailingPage) {
    server.enqueue(ScriptedAnswer::json(200, organizationPage(500, 1200)));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"Boom","message":"down"})"));
    EXPECT_THROW(runTask(clients->coreApi->listAllOrganizations("t1")), ApiException);
    EXPECT_EQ(server.requests().size(), 2);
}

} // namespace
