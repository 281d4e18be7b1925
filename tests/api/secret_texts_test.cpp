// Secrets stay out of error texts, the HTTP log and crash reports: a cut-short answer is
// described by where it breaks, the device identifier (the device's refresh token) is masked.
#include "api/api_frame_json.h"
#include "api/gen/account_login_response.h"
#include "api/gen/device_info_response_schema.h"
#include "api/gen/order_create_request_schema.h"
#include "http/sanitize_body.h"
#include "support/recording_crash_reporter.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

constexpr const char *kToken = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJkZXYifQ.Zm9vYmFy";

HttpResponse answer(const QByteArray &body) {
    HttpResponse response;
    response.statusCode = 200;
    response.body = body;
    response.requestMethod = QStringLiteral("POST");
    response.requestUrl = QUrl(QStringLiteral("https://core.example/v2/account?tenant=t1"));
    return response;
}

// The parts of the token that would show if any of it leaked.
void expectNoTokenPart(const QString &text) {
    for (const char *part : {"eyJ", "hbGci", "Zm9v", "accessToken"})
        EXPECT_FALSE(text.contains(QLatin1String(part))) << text.toStdString();
}

} // namespace

TEST(SecretTexts, CutShortAccountAnswerSaysWhereItBreaksNotWhatItHeld) {
    const QByteArray whole = QByteArray(R"({"accessToken":")") + kToken + R"(","tenantUser":{})";
    for (const qsizetype cut : {qsizetype(20), qsizetype(whole.indexOf("Zm9v") + 2), whole.size() - 1}) {
        try {
            readRecord<api::AccountLoginResponse>(answer(whole.left(cut)));
            ADD_FAILURE() << "read a cut-short answer";
        } catch (const FormatException &e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_EQ(text, QStringLiteral("FormatException: The answer to POST /v2/account is not valid JSON: "
                                           "it ends early, after %1 bytes")
                                .arg(cut));
            expectNoTokenPart(text);

            // And so the crash report carries nothing of it either.
            test::RecordingCrashReporter reporter;
            reporter.report(std::current_exception(), {});
            ASSERT_EQ(reporter.reports().size(), 1);
            EXPECT_EQ(reporter.reports()[0].errorType, QStringLiteral("FormatException"));
            expectNoTokenPart(reporter.reports()[0].message);
        }
    }
}

TEST(SecretTexts, SchemaReadErrorsAreCaughtByTheirGeneralKind) {
    // A token where a record belongs: the error names the key, not the value.
    const QByteArray wrongType = QByteArray(R"({"accessToken":")") + kToken + R"(","tenantUser":")" + kToken + "\"}";
    try {
        readRecord<api::AccountLoginResponse>(answer(wrongType));
        ADD_FAILURE() << "read a wrong answer";
    } catch (const TypeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("AccountLoginResponse.tenantUser: expected a JSON object, got a string"));
        EXPECT_NE(dynamic_cast<const api::SchemaReadError *>(&e), nullptr);
    }
    // A date text that is no date is a FormatException, and the text is not quoted.
    api::Json user = api::Json::parse(R"({"accountType":"FULL","createdAt":"2024-03-05T10:00:00Z","displayName":"A",
        "email":"","externalId":"","firstname":"","lastAccessed":"at eyJhbGci","lastModifiedAt":"2024-03-05T10:00:00Z",
        "lastname":"","mobile":"","pinLocked":false,"status":"ACTIVE"})");
    api::Json login = api::Json::object();
    login["accessToken"] = kToken;
    login["tenantUser"] = user;
    try {
        api::AccountLoginResponse::fromJson(login);
        ADD_FAILURE() << "read a wrong date";
    } catch (const FormatException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("AccountLoginResponse.tenantUser.lastAccessed: ")))
            << e.what();
        expectNoTokenPart(e.message());
        const auto *schemaError = dynamic_cast<const api::SchemaReadError *>(&e);
        ASSERT_NE(schemaError, nullptr);
        EXPECT_EQ(schemaError->kind(), api::SchemaReadError::Kind::format);
        EXPECT_EQ(schemaError->keyPath(), QStringLiteral("tenantUser.lastAccessed"));
    }
}

TEST(SecretTexts, DeviceIdentifierIsMaskedInTheHttpLogAndInRecords) {
    // The device information answer, as the log keeps it.
    const QString body = QStringLiteral(R"({"deviceIdentifier":"%1","deviceUid":"d1","name":"Till 1"})")
                             .arg(QLatin1String(kToken));
    const auto logged = processBody(body, QUrl(QStringLiteral("https://core.example/v2/device")));
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->text, QStringLiteral(R"({"deviceIdentifier":"******","deviceUid":"d1","name":"Till 1"})"));

    api::OrderCreateRequestSchema order;
    order.deviceIdentifier = QString::fromLatin1(kToken);
    EXPECT_EQ(order.toLogJson()["deviceIdentifier"], "***");
    EXPECT_EQ(order.toJson()["deviceIdentifier"], kToken); // still sent as it is
    api::Json info = api::Json::object();
    info["deviceIdentifier"] = kToken;
    api::DeviceInfoResponseSchema::maskSecrets(info);
    EXPECT_EQ(info["deviceIdentifier"], "***");
}

TEST(SecretTexts, CrashReportsFilterTheDeviceIdentifier) {
    test::RecordingCrashReporter reporter;
    reporter.setTag(QStringLiteral("deviceIdentifier"), QString::fromLatin1(kToken));
    reporter.setTag(QStringLiteral("device_identifier"), QString::fromLatin1(kToken));
    reporter.setTag(QStringLiteral("deviceUid"), QStringLiteral("d1"));
    // JSON written into a JSON text, as the device storage keeps its record: the quotes are escaped.
    const QString message =
        QStringLiteral(R"(stored {\"deviceIdentifier\":\"%1\",\"refreshToken\":\"%1\",\"name\":\"Till\"} and deviceIdentifier=%1)")
            .arg(QLatin1String(kToken));
    reporter.report(std::make_exception_ptr(AppException(QStringLiteral("StateError"), message)), {});
    ASSERT_EQ(reporter.reports().size(), 1);
    const CrashReport &r = reporter.reports()[0];
    EXPECT_EQ(r.tags.value(QStringLiteral("deviceIdentifier")), QStringLiteral("[Filtered]"));
    EXPECT_EQ(r.tags.value(QStringLiteral("device_identifier")), QStringLiteral("[Filtered]"));
    EXPECT_EQ(r.tags.value(QStringLiteral("deviceUid")), QStringLiteral("d1"));
    EXPECT_EQ(r.message, QStringLiteral(R"(stored {\"deviceIdentifier\":\"[Filtered]\",\"refreshToken\":\"[Filtered]\",)"
                                        R"(\"name\":\"Till\"} and deviceIdentifier=[Filtered])"));
}
