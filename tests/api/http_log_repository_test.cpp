// The HTTP log's store: the bound of 500, pausing, labels, asynchronous change events and search.
#include "http/http_log_repository.h"
#include "support/run_task.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace palvik;

namespace {

const QString kBase = QStringLiteral("https://api.example.test/v1");

class HTTPLogRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        repo().setEnabled(true);
        repo().clear();
        ApiSpecDetails spec;
        spec.baseAddress = kBase;
        spec.operations = {
            {QStringLiteral("/tenants/{tenantUid}/stores/{storeUid}"), QStringLiteral("GET"),
             QStringLiteral("getStore"), std::nullopt, QStringLiteral("Get store"), std::nullopt},
            {QStringLiteral("/giftcards/{giftcardNumber}/check/{cvc}"), QStringLiteral("POST"),
             QStringLiteral("checkGiftcard"), std::nullopt, QStringLiteral("Check giftcard"), std::nullopt}};
        repo().setApiSpecDetails(spec);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        repo().setEnabled(true);
        repo().clear();
        repo().setApiSpecDetails(std::nullopt);
        QCoreApplication::processEvents();
    }
    static HTTPLogRepository &repo() { return HTTPLogRepository::instance(); }

    static HTTPLogEntry entry(int n, Method method = Method::GET, const QString &path = QStringLiteral("/x"),
                              std::optional<int> status = 200) {
        HTTPLogEntry e;
        e.id = QString::number(n);
        e.method = method;
        e.url = QUrl(kBase + path);
        e.statusCode = status;
        return e;
    }
};

} // namespace

TEST_F(HTTPLogRepositoryTest, KeepsNewest500AndAnnouncesAfterReturning) {
    QSignalSpy spy(&repo(), &HTTPLogRepository::changes);
    for (int i = 1; i <= 501; ++i)
        repo().add(entry(i));
    EXPECT_EQ(spy.count(), 0); // not inside the add
    ASSERT_EQ(repo().entries().size(), 500);
    EXPECT_EQ(repo().entries().first().id, QStringLiteral("2"));
    EXPECT_EQ(repo().entries().last().id, QStringLiteral("501"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == 501; }));
}

TEST_F(HTTPLogRepositoryTest, PausedDropsEntriesAndEvents) {
    QSignalSpy spy(&repo(), &HTTPLogRepository::changes);
    repo().setEnabled(false);
    repo().add(entry(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(repo().entries().isEmpty());
    EXPECT_EQ(spy.count(), 0);
    repo().setEnabled(true);
    repo().add(entry(2));
    EXPECT_EQ(repo().entries().size(), 1);
}

TEST_F(HTTPLogRepositoryTest, LabelsEntriesAndMasksSecretPlaceholders) {
    repo().add(entry(1, Method::GET, QStringLiteral("/tenants/t/stores/s")));
    repo().add(entry(2, Method::POST, QStringLiteral("/giftcards/9001/check/123")));
    repo().add(entry(3, Method::GET, QStringLiteral("/elsewhere")));
    ASSERT_EQ(repo().entries().size(), 3);
    EXPECT_EQ(repo().entries()[0].apiOperationDetails->summary, QStringLiteral("Get store"));
    EXPECT_EQ(repo().entries()[1].apiOperationDetails->operationId, QStringLiteral("checkGiftcard"));
    // The card's number is as good as its money, like its check code.
    EXPECT_EQ(repo().entries()[1].url.toString(), kBase + QStringLiteral("/giftcards/******/check/******"));
    EXPECT_FALSE(repo().entries()[2].apiOperationDetails.has_value());
}

TEST_F(HTTPLogRepositoryTest, SearchFiltersThenMatchesSummaryOrAddress) {
    repo().add(entry(1, Method::GET, QStringLiteral("/tenants/t/stores/s")));
    repo().add(entry(2, Method::POST, QStringLiteral("/orders"), 500));
    HTTPLogEntry failed = entry(3, Method::GET, QStringLiteral("/orders"), std::nullopt);
    failed.error = QStringLiteral("NoInternetConnectionException: offline");
    repo().add(failed);
    repo().add(entry(4, Method::GET, QStringLiteral("/orders"), std::nullopt));
    auto ids = [](const QList<HTTPLogEntry> &list) {
        QStringList out;
        for (const auto &e : list)
            out << e.id;
        return out.join(u',');
    };
    EXPECT_EQ(ids(repo().search(QStringLiteral("  "), {})), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(ids(repo().search(QStringLiteral(" GET STORE "), {})), QStringLiteral("1"));
    EXPECT_EQ(ids(repo().search(QStringLiteral("/ORDERS"), {{Method::GET}, {}})), QStringLiteral("3,4"));
    EXPECT_EQ(ids(repo().search({}, {{}, {HTTPStatusCode::error}})), QStringLiteral("2,3"));
    EXPECT_EQ(ids(repo().search({}, {{}, {HTTPStatusCode::success}})), QStringLiteral("1"));
}

TEST_F(HTTPLogRepositoryTest, BrokenDescriptionLeavesLogWorkingUnlabelled) {
    // The shipped asset reads; here the description is taken away as a failed init leaves it.
    repo().setApiSpecDetails(std::nullopt);
    repo().add(entry(1, Method::GET, QStringLiteral("/tenants/t/stores/s")));
    ASSERT_EQ(repo().entries().size(), 1);
    EXPECT_FALSE(repo().entries()[0].apiOperationDetails.has_value());
}

TEST_F(HTTPLogRepositoryTest, InitReadsTheShippedDescription) {
    palvik::test::runTask(repo().init(kBase));
    repo().add(entry(1, Method::GET, QStringLiteral("/tenants/t/stores/s")));
    ASSERT_TRUE(repo().entries()[0].apiOperationDetails.has_value());
    EXPECT_EQ(repo().entries()[0].apiOperationDetails->operationId, QStringLiteral("getStore"));
}

namespace {
QStringList capturedLog;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message) { capturedLog << message; }
} // namespace

TEST_F(HTTPLogRepositoryTest, FailedInitIsLoggedAndLeavesNoLabels) {
    capturedLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    palvik::test::runTask(repo().initFrom(QStringLiteral(":/no/such/description.yaml"), kBase));
    qInstallMessageHandler(previous);
    ASSERT_EQ(capturedLog.size(), 1);
    EXPECT_TRUE(capturedLog[0].startsWith(
        QStringLiteral("[HTTPLogRepository] Failed to parse API operations from API spec")))
        << capturedLog[0].toStdString();
    repo().add(entry(1, Method::GET, QStringLiteral("/tenants/t/stores/s")));
    EXPECT_FALSE(repo().entries()[0].apiOperationDetails.has_value());
}
