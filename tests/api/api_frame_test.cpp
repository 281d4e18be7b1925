// The API configuration and the request frame: base address, shortcut words, user agent, the
// status check, the backend's error body, null removal and the date-time query forms.
#include "api/api_clients.h"
#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "api/api_settings.h"
#include "core/api_exception.h"
#include "support/backend_fakes.h"
#include "support/raw_http_server.h"
#include "support/run_task.h"

using namespace palvik;
using namespace palvik::test;

TEST(ApiConfig, BaseAddressShortcutWordsAndUserAgent) {
    FakeDeviceContext device;
    DeviceContext::install(&device);
    const std::pair<const char *, const char *> bases[] = {
        {"https://core.example", "https://core.example/v2"},
        {"http://localhost:3010/VX", "http://localhost:3010"},
        {"http://localhost:3010/vX", "http://localhost:3010"},
        {"https://core.example/vxy", "https://core.example/vxy/v2"},
        {"https://core.example/", "https://core.example/v2"},
        {"https://core.example//", "https://core.example/v2"},
        {"http://localhost:3010/vx/", "http://localhost:3010"},
    };
    for (const auto &[environment, base] : bases) {
        device.url = environment;
        EXPECT_EQ(ApiConfig::instance().getBaseUrl(), base) << environment;
    }
    DeviceContext::install(nullptr);

    const ApiSettings &settings = ApiSettings::current();
    EXPECT_EQ(ApiConfig::instance().getUrlForShortcut("Stage"), settings.stagingUrl);
    EXPECT_EQ(ApiConfig::instance().getUrlForShortcut("STAGE"), settings.stagingUrl);
    EXPECT_EQ(ApiConfig::instance().getUrlForShortcut("BrenmarkNO"), settings.brenmarkNoUrl);
    EXPECT_EQ(ApiConfig::instance().getUrlForShortcut("production"), std::nullopt);
    EXPECT_TRUE(settings.localUrl.endsWith("/vx"));
    EXPECT_EQ(settings.applicationId.size(), 36);

    EXPECT_EQ(userAgentFor("production", "1.4.0", "812"), "Palvik-Client/1.4.0 b812");
    EXPECT_EQ(userAgentFor("STAGING", "1.4.0", "812"), "Palvik-Client-Staging/1.4.0 b812");
    EXPECT_EQ(userAgentFor("development", "1.4.0", "7"), "Palvik-Client-Development/1.4.0 b7");
}

// Typed with a trailing slash, the address still gives paths with one slash on the wire.
class EnvironmentAddressTest : public BackendTest {};

TEST_F(EnvironmentAddressTest, ATrailingSlashSendsTheSamePath) {
    RawHttpServer raw;
    raw.enqueue(RawAction::answer(200, R"({"status":"OK","message":"","environment":"STAGE","version":"1",)"
                                       R"("buildNumber":"1","buildDate":"today"})",
                                  {"Content-Type: application/json"}));
    device.url = raw.url("/").toString();
    auto clients = ApiClients::create();
    runTask(clients->deviceApi->getHealth());
    ASSERT_EQ(raw.requests().size(), 1);
    EXPECT_EQ(raw.requests()[0].requestLine, "GET /v2/health HTTP/1.1");
}

TEST(ApiFrame, StatusCheckAndTheBackendsErrorBody) {
    for (const int status : {200, 204, 299}) {
        HttpResponse ok;
        ok.statusCode = status;
        EXPECT_NO_THROW(checkResponse(ok)) << status;
    }
    for (const int status : {199, 300, 401}) {
        HttpResponse failed;
        failed.statusCode = status;
        failed.body = R"({"code":"ErrX","message":"Went wrong","extra":1})";
        failed.requestMethod = "POST";
        failed.requestUrl = QUrl("https://core.example/v2/account");
        try {
            checkResponse(failed);
            ADD_FAILURE() << status;
        } catch (const ApiException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Got non-200 response code: %1").arg(status));
            EXPECT_EQ(e.statusCode(), status);
            EXPECT_EQ(e.requestMethod(), "POST");
            EXPECT_EQ(e.requestUrl(), "https://core.example/v2/account");
            EXPECT_EQ(e.apiError(), (ApiError{"ErrX", "Went wrong"}));
        }
    }
    EXPECT_EQ(ApiException(400, R"({"code":"ErrX"})").apiError(), std::nullopt);
    EXPECT_EQ(ApiException(400, "").apiError(), std::nullopt);
}

TEST(ApiFrame, NullRemoval) {
    const auto json = [](const char *text) { return api::Json::parse(text); };
    EXPECT_EQ(
        omitNullValues(
            json(R"({"a":null,"b":{"c":null,"d":1},"e":[null,{"f":null},2],"g":"","h":0,"i":false,"j":[]})")),
        json(R"({"b":{"d":1},"e":[{},2],"g":"","h":0,"i":false,"j":[]})"));
    EXPECT_EQ(omitNullValuesButKeepSome(json(R"({"checked":null,"note":null})"), {"checked"}),
              json(R"({"checked":null})"));
    EXPECT_EQ(
        omitNullValuesButKeepSome(json(R"({"x":{"checked":null},"l":[{"checked":null}]})"), {"checked"}),
        json(R"({"x":{"checked":null},"l":[{}]})"));
    EXPECT_EQ(jsonText(omitNullValuesButKeepSome(json(R"({"readyAtEstimate":null})"), {"readyAtEstimate"})),
              R"({"readyAtEstimate":null})");
    // A kept tree is copied and left as it was; a temporary one is taken over: same result.
    const api::Json kept = json(R"({"z":"t","a":null,"m":[{"q":null,"p":"s"},null,[null,"u"]]})");
    const std::string before = kept.dump();
    EXPECT_EQ(jsonText(omitNullValues(kept)), R"({"z":"t","m":[{"p":"s"},["u"]]})");
    EXPECT_EQ(kept.dump(), before);
    EXPECT_EQ(jsonText(omitNullValues(api::Json(kept))), R"({"z":"t","m":[{"p":"s"},["u"]]})");
}

TEST(ApiFrame, AnswerBodiesDecodeByTheirCharset) {
    const auto decoded = [](QByteArray body, const char *contentType) {
        HttpResponse r;
        r.statusCode = 200;
        r.headers.set(QStringLiteral("Content-Type"), QString::fromLatin1(contentType));
        r.body = std::move(body);
        return decodeJsonBody(r);
    };
    EXPECT_EQ(decoded("{\"a\":\"\xC3\xA5\"}", "application/json")["a"], "\xC3\xA5");
    // A byte order mark is dropped; bytes that are no UTF-8 read as replacement characters.
    EXPECT_EQ(decoded("\xEF\xBB\xBF{\"a\":1}", "application/json")["a"], 1);
    EXPECT_EQ(decoded("{\"a\":\"x\xFFy\"}", "application/json")["a"], "x\xEF\xBF\xBDy");
    // Latin-1 by its charset.
    EXPECT_EQ(decoded("{\"a\":\"\xE5\"}", "application/json; charset=iso-8859-1")["a"], "\xC3\xA5");
    EXPECT_THROW(decoded("{\"a\":", "application/json"), FormatException);
}

TEST(ApiFrame, DateTimeQueryForms) {
    const DateTime instant = DateTime::fromMicrosecondsSinceEpoch(1709649000000000LL, false); // 14:30 UTC
    QueryBuilder q;
    q.addUtcDateTime("from", instant)
        .addLocalDateTime("day", instant)
        .addUtcDateTime("to", instant.addMicroseconds(250));
    q.addUtcDateTime("none", std::optional<DateTime>());
    // TZ=Europe/Oslo: the local wall clock is 15:30, written with "Z" all the same.
    EXPECT_EQ(q.toString(), "from=2024-03-05T14%3A30%3A00.000Z&day=2024-03-05T15%3A30%3A00.000Z"
                            "&to=2024-03-05T14%3A30%3A00.000250Z");
}
