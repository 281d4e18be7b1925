// The repositories' error conversion around real backend calls on the stand-in server, and
// the lazily made repositories.
#include "api/api_clients.h"
#include "support/backend_fakes.h"
#include "api/gen/customer_response_schema.h"
#include "core/invalid_device_token_exception.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/exceptions.h"
#include "data/repository/repositories.h"
#include "data/repository/hourly_rate_repository.h"
#include "data/repository/service_repository.h"
#include "data/repository/stock_repository.h"
#include "support/developer_log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

// The repositories' lines of the developer log captured so far.
QStringList repositoryLines() {
    QStringList out;
    for (const QString &line : DeveloperLogCapture::lines())
        if (line.startsWith(QStringLiteral("[Repository]"))) out.append(line);
    return out;
}

class RepositoryErrorsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
    }

    // The customer read as a repository operation would make it.
    QCoro::Task<QString> guardedRead() {
        CoreApi *api = clients->coreApi.get();
        return guarded([api]() -> QCoro::Task<QString> {
            const api::CustomerResponseSchema customer = co_await api->getCustomer("t1", "c1");
            co_return customer.customerUid;
        });
    }

    std::exception_ptr failureOf(QCoro::Task<QString> task) {
        try {
            runTask(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        ADD_FAILURE() << "the call did not fail";
        return nullptr;
    }

    std::unique_ptr<ApiClients> clients;
    DeveloperLogCapture log;
};

TEST_F(RepositoryErrorsTest, InvalidTokenCodeAtAnyStatusIsReportedAndNotLogged) {
    for (const int status : {400, 500}) {
        server.enqueue(ScriptedAnswer::json(status, R"({"code":"ErrInvalidToken","message":"x"})"));
        const auto error = failureOf(guardedRead());
        try {
            std::rethrow_exception(error);
        } catch (const InvalidDeviceTokenException &e) {
            EXPECT_EQ(e.message(), "Invalid device token");
        } catch (...) {
            ADD_FAILURE() << "status " << status << ": not InvalidDeviceTokenException";
        }
    }
    ASSERT_EQ(crashes.reports().size(), 2);
    EXPECT_EQ(crashes.reports().at(0).errorType, "ApiException")
        << crashes.reports().at(0).errorType.toStdString();
    EXPECT_TRUE(repositoryLines().isEmpty()) << repositoryLines().join('\n').toStdString();
}

TEST_F(RepositoryErrorsTest, OtherBackendErrorsAreWrappedAndLogged) {
    server.enqueue(ScriptedAnswer::json(400, R"({"code":"errinvalidtoken","message":"x"})"));
    try {
        std::rethrow_exception(failureOf(guardedRead()));
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("errinvalidtoken"));
        EXPECT_EQ(e.toString(), "TeskalCoreApiException:\n  errorCode: errinvalidtoken\n  errorMessage: x\n");
    } catch (...) {
        ADD_FAILURE() << "not TeskalCoreApiException";
    }

    server.enqueue(ScriptedAnswer::json(409, "oops"));
    try {
        std::rethrow_exception(failureOf(guardedRead()));
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.toString(), "TeskalCoreApiException:\n  errorCode: null\n  errorMessage: null\n");
        EXPECT_EQ(e.apiException().statusCode(), 409);
        EXPECT_FALSE(e.errorCode().has_value() || e.errorMessage().has_value());
    } catch (...) {
        ADD_FAILURE() << "not TeskalCoreApiException";
    }
    EXPECT_TRUE(crashes.reports().isEmpty());
    ASSERT_EQ(repositoryLines().size(), 2);
    // One line each, without a stack: a refusal is no fault.
    EXPECT_EQ(repositoryLines().at(0),
              "[Repository] TeskalCoreApiException: errorCode: errinvalidtoken errorMessage: x");
    EXPECT_EQ(repositoryLines().at(1), "[Repository] TeskalCoreApiException: errorCode: null errorMessage: null");
    for (const QString &line : repositoryLines())
        EXPECT_FALSE(line.contains("oops"));
}

TEST_F(RepositoryErrorsTest, TransportAndConversionFailuresArriveUnchangedAndUnlogged) {
    // The facade's own failure, then the same through the guard.
    device.url = QStringLiteral("http://127.0.0.1:1");
    const auto direct = [this]() -> QCoro::Task<QString> {
        const auto customer = co_await clients->coreApi->getCustomer("t1", "c1");
        co_return customer.customerUid;
    };
    const auto raw = failureOf(direct());
    const auto viaGuard = failureOf(guardedRead());
    const auto typeOf = [](const std::exception_ptr &e) -> QString {
        try {
            std::rethrow_exception(e);
        } catch (const AppException &app) {
            return app.typeName() + u':' + app.message();
        } catch (...) {
            return "other";
        }
    };
    EXPECT_EQ(typeOf(viaGuard), typeOf(raw));
    EXPECT_NE(typeOf(viaGuard), "other");

    // An answer that does not read is the reader's error, unwrapped.
    device.url = server.baseUrl();
    server.enqueue(ScriptedAnswer::json(200, R"({"customerUid":"c1"})"));
    try {
        std::rethrow_exception(failureOf(guardedRead()));
    } catch (const api::SchemaReadError &) {
    } catch (...) {
        ADD_FAILURE() << "not the reader's error";
    }
    EXPECT_TRUE(crashes.reports().isEmpty());
    EXPECT_TRUE(repositoryLines().isEmpty());
}

TEST(RepositoriesTest, EachIsMadeOnFirstRequestAndKeptAfter) {
    int made = 0;
    RepositorySlot<HourlyRateRepository> slot([&made] {
        ++made;
        return std::make_unique<HourlyRateRepository>();
    });
    EXPECT_FALSE(slot.isMade());
    EXPECT_EQ(made, 0);
    HourlyRateRepository *first = &slot.get();
    EXPECT_EQ(&slot.get(), first);
    EXPECT_EQ(made, 1);

    ApiClients clients;
    Repositories repositories(clients);
    EXPECT_EQ(&repositories.hourlyRateRepository(), &repositories.hourlyRateRepository());
}

} // namespace
