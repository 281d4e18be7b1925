// The one test every declared CoreApi operation runs (its cases are listed per area in
// core_api_<area>_endpoints_test.cpp): request line with its query, header set and the answer
// read into its record; plus the paged organization loop.
#include "api/api_clients.h"
#include "api/core_api.h"
#include "api_fakes.h"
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

QByteArray organizationPage(int count) {
    return QByteArray::fromStdString(
        pageAnswer<api::OrganizationListResponse, api::OrganizationResponseSchema>(count, "organizationUid", "o")
            .dump());
}

struct PagingCase {
    std::vector<int> pages;
    int expectedRequests;
    int expectedItems;
};

TEST_F(CoreApiEndpointsTest, ListAllOrganizationsReadsPagesUntilAShortOne) {
    const std::vector<PagingCase> table = {
        {{500, 500, 200}, 3, 1200},
        {{500, 0}, 2, 500},
        {{0}, 1, 0},
    };
    for (const auto &t : table) {
        StandInServer fresh;
        device.url = fresh.baseUrl();
        for (int n : t.pages) fresh.enqueue(ScriptedAnswer::json(200, organizationPage(n)));
        const auto all = runTask(clients->coreApi->listAllOrganizations("t1"));
        EXPECT_EQ(all.size(), t.expectedItems);
        ASSERT_EQ(fresh.requests().size(), t.expectedRequests);
        for (int i = 0; i < t.expectedRequests; ++i)
            EXPECT_EQ(fresh.requests()[i].query, QStringLiteral("pageNumber=%1&pageSize=500").arg(i + 1));
        if (!all.isEmpty()) {
            EXPECT_EQ(all.first().organizationUid, "o0");
        }
    }
}

TEST_F(CoreApiEndpointsTest, ListAllOrganizationsFailsOnTheFirstFailingPage) {
    server.enqueue(ScriptedAnswer::json(200, organizationPage(500)));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"Boom","message":"down"})"));
    EXPECT_THROW(runTask(clients->coreApi->listAllOrganizations("t1")), ApiException);
    EXPECT_EQ(server.requests().size(), 2);
}

} // namespace
