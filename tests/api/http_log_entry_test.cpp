// The derived values of a logged exchange and its equality.
#include "http/http_log_entry.h"

#include <gtest/gtest.h>

using namespace palvik;

TEST(HTTPLogEntryTest, DerivedValues) {
    HTTPLogEntry e;
    e.id = QStringLiteral("1-1");
    e.timestamp = DateTime::fromMicrosecondsSinceEpoch(1'000'000, false);
    e.method = Method::DELETE;
    e.url = QUrl(QStringLiteral("https://h.test:8443/v1/a%20b?x=1&y=a%26b&x=2&z"));
    EXPECT_FALSE(e.endTimestamp().has_value());
    EXPECT_FALSE(e.statusCodeBucket().has_value());
    e.durationMs = 250;
    EXPECT_EQ(e.endTimestamp()->microsecondsSinceEpoch(), 1'250'000);
    const QList<QPair<QString, QString>> expected{{QStringLiteral("x"), QStringLiteral("2")},
                                                  {QStringLiteral("y"), QStringLiteral("a&b")},
                                                  {QStringLiteral("z"), QString()}};
    EXPECT_EQ(e.queryParams(), expected);
    EXPECT_EQ(e.groupKey(), QStringLiteral("DELETE https://h.test:8443/v1/a%20b?x=1&y=a%26b&x=2&z"));
    e.statusCode = 204;
    EXPECT_EQ(e.statusCodeBucket(), HTTPStatusCode::success);
    e.statusCode = 302;
    EXPECT_EQ(e.statusCodeBucket(), HTTPStatusCode::error);
    e.url = QUrl(QStringLiteral("https://h.test/v1/a"));
    EXPECT_EQ(e.groupKey(), QStringLiteral("DELETE https://h.test/v1/a"));
}

TEST(HTTPLogEntryTest, EqualityAndCopyWith) {
    HTTPLogEntry a;
    a.id = QStringLiteral("5-1");
    HTTPLogEntry b = a;
    b.statusCode = 500; // not part of equality
    EXPECT_EQ(a, b);
    const HTTPLogEntry grouped = a.copyWith(std::nullopt, std::optional<int>(3));
    EXPECT_NE(grouped, a);
    EXPECT_EQ(grouped.groupCount, 3);
    ApiSpecOperationDetails op;
    op.summary = QStringLiteral("Get store");
    const HTTPLogEntry labelled = grouped.copyWith(op);
    EXPECT_EQ(labelled.apiOperationDetails->summary, QStringLiteral("Get store"));
    EXPECT_EQ(labelled.groupCount, 3);
    EXPECT_FALSE(labelled.copyWith(std::optional<ApiSpecOperationDetails>()).apiOperationDetails.has_value());
}
