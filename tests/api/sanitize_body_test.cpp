// The HTTP log's masking: headers, JSON members, key-value secrets, addresses and body limits.
#include "api/api_frame_json.h"
#include "core/app_exception.h"
#include "http/sanitize_body.h"
#include "support/own_process.h"
#include "support/recording_crash_reporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using palvik::test::expectInOwnProcess;
using palvik::test::RecordingCrashReporter;

namespace {

const QUrl kUrl(QStringLiteral("https://api.example.test/v1/tenants/t/orders"));

QString logged(const QString &body, const QUrl &url = kUrl) {
    const auto out = processBody(body, url);
    return out ? out->text : QStringLiteral("<absent>");
}

} // namespace

TEST(SanitizeBodyTest, HeadersMaskedByNameAnyCase) {
    const HttpHeaders out = redactHeaders({{QStringLiteral("Authorization"), QStringLiteral("Bearer abc")},
                                           {QStringLiteral("X-Api-Key"), QStringLiteral("k")},
                                           {QStringLiteral("Accept"), QStringLiteral("application/json")}});
    ASSERT_EQ(out.entries().size(), 3);
    EXPECT_EQ(out.entries()[0], qMakePair(QStringLiteral("Authorization"), QStringLiteral("******")));
    EXPECT_EQ(out.entries()[1].second, QStringLiteral("******"));
    EXPECT_EQ(out.entries()[2].second, QStringLiteral("application/json"));
}

TEST(SanitizeBodyTest, SecretMembersMaskedAtAnyDepthSiblingsKept) {
    const QString cases[][2] = {
        {R"({"user":{"Password":"p","name":"n"},"items":[{"pin":"1234","qty":1}],"secrets":[1,2]})",
         R"({"user":{"Password":"******","name":"n"},"items":[{"pin":"******","qty":1}],"secrets":"******"})"},
        // Card data of a terminal callback, as the schemas mark it.
        {R"({"data":{"pan":"4111111111111111","track_2":";4111=25","card_token":"t","amount":5}})",
         R"({"data":{"pan":"******","track_2":"******","card_token":"******","amount":5}})"},
        // A gift card's check code as a member and as a key-value parameter, and its number.
        {R"({"cvc":"123","parameters":[{"key":"CVC","value":"456"},{"key":"REFERENCE","value":"9001"}]})",
         R"({"cvc":"******","parameters":[{"key":"CVC","value":"******"},{"key":"REFERENCE","value":"******"}]})"},
        {R"([{"key":"cvc","value":"123"},{"type":"PASSWORD","value":"x"},{"key":"ADYEN_API_KEY","value":"k"}])",
         R"([{"key":"cvc","value":"******"},{"type":"PASSWORD","value":"******"},{"key":"ADYEN_API_KEY","value":"******"}])"},
        // The broker address of the till settings keeps everything but its password.
        {R"({"settings":[{"key":"PAYEX_COMMAND_QUEUE","value":"amqps://till:s3cret@broker.test/vhost"}]})",
         R"({"settings":[{"key":"PAYEX_COMMAND_QUEUE","value":"amqps://till:******@broker.test/vhost"}]})"},
        {R"({"accessToken":"a","refresh_token":"r","deviceToken":"d","other":null})",
         R"({"accessToken":"******","refresh_token":"******","deviceToken":"******","other":null})"},
    };
    for (const auto &c : cases) {
        const auto out = processBody(c[0], kUrl);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->kind, HTTPLogBody::Kind::Json);
        EXPECT_EQ(out->text, c[1]);
    }
}

TEST(SanitizeBodyTest, SecretsPathMasksBodiesAbsentStaysAbsent) {
    const QUrl secrets(QStringLiteral("https://api.example.test/v1/tenants/t/serviceOrders/o/SeCrEtS/s1"));
    EXPECT_TRUE(urlCarriesSecretValues(secrets));
    EXPECT_FALSE(urlCarriesSecretValues(QUrl(QStringLiteral("https://h/v1/secretsx/a"))));
    EXPECT_EQ(logged(QStringLiteral("<html>not json</html>"), secrets), QStringLiteral("******"));
    EXPECT_EQ(logged(QString(), secrets), QStringLiteral("<absent>"));
    EXPECT_EQ(logged(QStringLiteral("<html>not json</html>")), QStringLiteral("<html>not json</html>"));
    EXPECT_EQ(processBody(RequestBody{QByteArray(1000, 'x')}, kUrl)->text,
              QStringLiteral("<binary: 1000 bytes>"));
    EXPECT_FALSE(processBody(RequestBody{}, kUrl).has_value());
}

TEST(SanitizeBodyTest, LargeBodiesSummarisedByUtf8Bytes) {
    // A JSON text of exactly the limit: still read and masked.
    const QString head = QStringLiteral(R"({"password":"p","pad":")");
    const QString tail = QStringLiteral("\"}");
    const QString atLimit = head + QString(kMaxLoggedBodyBytes - head.size() - tail.size(), u'a') + tail;
    ASSERT_EQ(atLimit.toUtf8().size(), 262144);
    const auto out = processBody(atLimit, kUrl);
    ASSERT_EQ(out->kind, HTTPLogBody::Kind::Json);
    EXPECT_TRUE(out->text.startsWith(QStringLiteral(R"({"password":"******","pad":"aaa)")));
    EXPECT_EQ(logged(atLimit + u' '), QStringLiteral("<body too large to log: 262145 bytes>"));
    // Characters outside ASCII count their UTF-8 bytes.
    EXPECT_EQ(logged(QString(kMaxLoggedBodyBytes, QChar(0xE4))),
              QStringLiteral("<body too large to log: 524288 bytes>"));
    // Counted as the encoder counts them: three-byte characters, pairs of four, lone halves.
    const struct {
        QString text;
        qsizetype repeat;
    } counted[] = {
        {QString(QChar(0x20AC)), kMaxLoggedBodyBytes / 3 + 1},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), kMaxLoggedBodyBytes / 4 + 1},
        {QString(QChar(0xD83D)) + u'a', kMaxLoggedBodyBytes / 2 + 1},
    };
    for (const auto &c : counted) {
        const QString text = c.text.repeated(c.repeat);
        EXPECT_EQ(logged(text), QStringLiteral("<body too large to log: %1 bytes>").arg(text.toUtf8().size()));
    }
}

TEST(SanitizeBodyTest, AddressSecretsMasked) {
    const QUrl giftcard(QStringLiteral(
        "https://api.example.test/v1/tenants/t/stores/s/giftcards/9001?extensionCode=X&cvc=123"));
    EXPECT_EQ(
        sanitizeUrl(giftcard).toString(),
        QStringLiteral(
            "https://api.example.test/v1/tenants/t/stores/s/giftcards/9001?extensionCode=X&cvc=******"));
    EXPECT_EQ(sanitizeUrl(QUrl(QStringLiteral("https://h/a?Token=t&page=1"))).query(),
              QStringLiteral("Token=******&page=1"));
    EXPECT_EQ(maskSecretPathSegments(QUrl(QStringLiteral("https://h/v1/giftcards/9001/check/123")),
                                     QStringLiteral("/giftcards/{giftcardNumber}/check/{cvc}"))
                  .toString(),
              QStringLiteral("https://h/v1/giftcards/******/check/******"));
    EXPECT_EQ(maskUrlPasswords(QStringLiteral("see amqp://u:p@h/v")),
              QStringLiteral("see amqp://u:******@h/v"));
}

// JSON from outside nested past the depth every walk goes (256): 50,000 arrays, about 100 KB.
// In a process of its own, so a walk that still recursed per level fails this test alone.
TEST(SanitizeBodyTest, DeepJsonIsNeverWalkedThroughTheLogTheReadersOrCrashReports) {
    const auto nested = [](int depth, const QString &inner = {}) {
        return QString(depth, u'[') + inner + QString(depth, u']');
    };
    expectInOwnProcess([&]() -> std::string {
        // The log: the body replaced by the short text, one level within the limit kept.
        const auto deep = processBody(nested(50000), kUrl);
        if (!deep) return "no deep body logged";
        if (*deep != HTTPLogBody::plain(nestedTooDeeplyText())) return "deep body: " + deep->text.left(80).toStdString();
        if (logged(nested(257)) != nestedTooDeeplyText()) return "257 levels logged";
        if (logged(nested(256, QStringLiteral("1"))) != nested(256, QStringLiteral("1"))) return "256 levels not logged";
        // The readers of answers: a format error, not a crash.
        HttpResponse answer;
        answer.statusCode = 200;
        answer.body = nested(50000).toUtf8();
        answer.requestMethod = QStringLiteral("GET");
        answer.requestUrl = QUrl(QStringLiteral("https://api.example.test/v2/health"));
        try {
            decodeJsonBody(answer);
            return "a deep answer was read";
        } catch (const FormatException &e) {
            if (e.message() != "The answer to GET /v2/health is nested too deeply") return e.message().toStdString();
        }
        // Crash reports filter secrets out of JSON written into a JSON text, however deep.
        RecordingCrashReporter reporter;
        const QString message = nested(50000, QStringLiteral(R"({\"token\":\"abc123\"})"));
        reporter.report(std::make_exception_ptr(AppException(QStringLiteral("StateError"), message)), {});
        if (reporter.reports().size() != 1 || reporter.reports()[0].message.contains("abc123"))
            return "the token stayed in the report";
        return {};
    });
}
