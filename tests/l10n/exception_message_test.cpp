// exceptionMessage: which text each kind of error gives, and which errors reach crash reporting.
#include "core/crash_reporter.h"
#include "core/fatal_error.h"
#include "core/network_exceptions.h"
#include "core/no_printer_available_exception.h"
#include "core/teskal_core_api_exception.h"
#include "l10n/exception_message.h"
#include "l10n/localization_scope.h"
#include "support/recording_crash_reporter.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace palvik;

namespace {

template <typename E> std::exception_ptr ptr(E e) { return std::make_exception_ptr(std::move(e)); }

std::exception_ptr backend(int status, const char *body) {
    return ptr(TeskalCoreApiException(ApiException(status, QByteArray(body))));
}

const QString networkText = QStringLiteral("The device is not connected to the internet");
const QString certificateText = QStringLiteral(
    "The server's security certificate could not be verified (TLS certificate error). Try again in a minute, "
    "and restart the app if the problem persists.");
const QString generalText = QStringLiteral("Something went wrong");

class ExceptionMessage : public ::testing::Test {
protected:
    LocalizationScope scope{Locale(QStringLiteral("en"))};
    test::RecordingCrashReporter reporter;
};

} // namespace

TEST_F(ExceptionMessage, GivesEachErrorItsText) {
    struct Case {
        const char *name;
        std::exception_ptr error;
        QString text;
    };
    const Case cases[] = {
        {"code and message", backend(400, R"({"code":"ErrStock","message":"Not in stock"})"),
         QStringLiteral("Not in stock")},
        {"empty message", backend(400, R"({"code":"ErrStock","message":""})"), QString()},
        {"code only: not an error body", backend(400, R"({"code":"ErrStock"})"),
         QStringLiteral("Got non-200 response code: 400")},
        {"not JSON, 409", backend(409, "<html>Conflict</html>"),
         QStringLiteral("Got non-200 response code: 409")},
        {"message not a text", backend(500, R"({"code":"E","message":5})"),
         QStringLiteral("Got non-200 response code: 500")},
        {"printer",
         ptr(NoPrinterAvailableException(QStringLiteral("Enheten har ingen skrivere som støtter X"))),
         QStringLiteral("Enheten har ingen skrivere som støtter X")},
        {"certificate by type", ptr(CertificateVerificationException()), certificateText},
        {"certificate by text",
         ptr(std::runtime_error("HandshakeException: certificate_verify_failed (x.c:393)")), certificateText},
        {"Qt certificate handshake",
         ptr(NetworkRequestException(QNetworkReply::SslHandshakeFailedError,
                                     QStringLiteral("SSL handshake failed: The certificate has expired"))),
         certificateText},
        {"offline", ptr(NoInternetConnectionException()), networkText},
        {"connection refused in text", ptr(std::runtime_error("SocketException: CONNECTION REFUSED")),
         networkText},
        {"Qt connection refused",
         ptr(NetworkRequestException(QNetworkReply::ConnectionRefusedError,
                                     QStringLiteral("Connection refused"))),
         networkText},
        {"Qt host not found",
         ptr(NetworkRequestException(QNetworkReply::HostNotFoundError,
                                     QStringLiteral("Host api.example not found"))),
         networkText},
        {"Qt time-out",
         ptr(NetworkRequestException(QNetworkReply::OperationCanceledError,
                                     QStringLiteral("Operation canceled"))),
         networkText},
    };
    for (const Case &c : cases)
        EXPECT_EQ(exceptionMessage(c.error), c.text) << c.name;
    EXPECT_TRUE(reporter.reports().isEmpty());
}

TEST_F(ExceptionMessage, ReportsAnUnknownErrorOnceForEachCall) {
    const auto error = ptr(std::logic_error("Bad state: no element"));
    EXPECT_EQ(exceptionMessage(error), generalText);
    EXPECT_EQ(exceptionMessage(error), generalText);
    ASSERT_EQ(reporter.reports().size(), 2);
    EXPECT_EQ(reporter.reports()[0].message, QStringLiteral("Bad state: no element"));
    EXPECT_FALSE(reporter.reports()[0].stackTrace.isEmpty());

    // Answers that are not connection failures are the code's to handle, not the network's.
    const auto protocol =
        ptr(NetworkRequestException(QNetworkReply::ContentNotFoundError, QStringLiteral("Not found")));
    EXPECT_EQ(exceptionMessage(protocol), generalText);
    EXPECT_EQ(exceptionMessage(ptr(42)), generalText);
    EXPECT_EQ(reporter.reports().size(), 4);
    EXPECT_EQ(reporter.reports()[2].errorType, QStringLiteral("NetworkRequestException"));
}

TEST_F(ExceptionMessage, FailingReporterDoesNotDisturbTheCaller) {
    reporter.setFailing(true);
    EXPECT_EQ(exceptionMessage(ptr(std::runtime_error("x"))), generalText);
    reporter.setFailing(false);
    reporter.setBeforeSend(
        [](CrashReport) -> std::optional<CrashReport> { throw std::runtime_error("hook"); });
    EXPECT_EQ(exceptionMessage(ptr(std::runtime_error("x"))), generalText);
    EXPECT_TRUE(reporter.reports().isEmpty());
}

TEST_F(ExceptionMessage, TextsFollowTheLanguage) {
    LocalizationScope nb(Locale(QStringLiteral("nb")));
    EXPECT_EQ(exceptionMessage(ptr(NoInternetConnectionException())),
              QStringLiteral("Enheten er ikke koblet til internett"));
    EXPECT_EQ(exceptionMessage(ptr(std::runtime_error("x"))), QStringLiteral("Noe gikk galt"));
}

TEST(ExceptionMessageWithoutCatalogue, StopsWithoutReporting) {
    test::RecordingCrashReporter reporter;
    EXPECT_THROW(exceptionMessage(std::make_exception_ptr(std::runtime_error("x"))), FatalError);
    EXPECT_TRUE(reporter.reports().isEmpty());
    // The backend's own text needs no catalogue.
    EXPECT_EQ(exceptionMessage(backend(409, "")), QStringLiteral("Got non-200 response code: 409"));
}

TEST(CrashReporting, CarriesTagsBreadcrumbsAndNoSecrets) {
    test::RecordingCrashReporter reporter;
    reporter.setTag(QStringLiteral("store"), QStringLiteral("42"));
    reporter.setTag(QStringLiteral("deviceToken"), QStringLiteral("abc.def"));
    reporter.addBreadcrumb({DateTime(),
                            QStringLiteral("http"),
                            QStringLiteral("GET /x?token=s3cr3t&a=1"),
                            {{QStringLiteral("pin"), QStringLiteral("1234")},
                             {QStringLiteral("shipping"), QStringLiteral("yes")}}});
    reporter.setBeforeSend([](CrashReport r) -> std::optional<CrashReport> {
        r.tags.insert(QStringLiteral("hooked"), QStringLiteral("Authorization: Bearer eyJhbGci"));
        return r;
    });
    reporter.report(std::make_exception_ptr(AppException(QStringLiteral("StateError"),
                                                         QStringLiteral("login failed, password=hunter2"))),
                    QStringLiteral("#0 here"));
    ASSERT_EQ(reporter.reports().size(), 1);
    const CrashReport &r = reporter.reports()[0];
    EXPECT_EQ(r.errorType, QStringLiteral("StateError"));
    EXPECT_EQ(r.message, QStringLiteral("login failed, password=[Filtered]"));
    EXPECT_EQ(r.stackTrace, QStringLiteral("#0 here"));
    EXPECT_EQ(r.tags.value(QStringLiteral("store")), QStringLiteral("42"));
    EXPECT_EQ(r.tags.value(QStringLiteral("deviceToken")), QStringLiteral("[Filtered]"));
    EXPECT_EQ(r.tags.value(QStringLiteral("hooked")), QStringLiteral("Authorization: [Filtered]"));
    ASSERT_EQ(r.breadcrumbs.size(), 1);
    EXPECT_EQ(r.breadcrumbs[0].message, QStringLiteral("GET /x?token=[Filtered]&a=1"));
    EXPECT_EQ(r.breadcrumbs[0].data.value(QStringLiteral("pin")), QStringLiteral("[Filtered]"));
    EXPECT_EQ(r.breadcrumbs[0].data.value(QStringLiteral("shipping")), QStringLiteral("yes"));

    reporter.setBeforeSend([](CrashReport) { return std::optional<CrashReport>(); });
    reporter.report(std::make_exception_ptr(std::runtime_error("dropped")), {});
    EXPECT_EQ(reporter.reports().size(), 1);
}
