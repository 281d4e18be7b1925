// The API description reader: its failure rules, matching, and the shipped asset labelling a
// sample request of every operation it declares with that same operation.
#include "http/api_description.h"
#include "support/run_task.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString kBase = QStringLiteral("https://api.example.test/v1");

ApiSpecDetails read(const char *yaml) { return ApiSpecDetails::fromYamlText(QByteArray(yaml), kBase); }

const char *kDoc = R"(
info: {title: "Core", description: "d"}
servers:
  - url: "https://api.example.test/v1"
paths:
  /tenants/{tenantUid}/stores/{storeUid}/orders:
    get: {operationId: listOrders, summary: "List orders", x-stoplight: {id: abc}}
  /plain: "not a map"
  /tenants/{tenantUid}/items/{itemUid}:
    get: {operationId: getItem, summary: "Get item"}
    delete: {operationId: deleteItem}
  /tenants/{tenantUid}/items/search:
    get: {operationId: searchItems, summary: "Search items"}
  /Files/{name}:
    post: {summary: "Upload"}
)";

std::optional<QString> match(const ApiSpecDetails &spec, const char *verb, const QString &url) {
    const auto op = spec.getApiSpecOperationFromHttpRequestDetails(QString::fromLatin1(verb), QUrl(url));
    if (!op) return std::nullopt;
    return op->operationId.value_or(op->summary);
}

} // namespace

TEST(ApiSpecDetailsTest, ReadsDocumentInOrderAndSkipsTextPathEntries) {
    const ApiSpecDetails spec = read(kDoc);
    EXPECT_EQ(spec.title, QStringLiteral("Core"));
    ASSERT_EQ(spec.servers.size(), 1);
    EXPECT_EQ(spec.servers[0].url, kBase);
    ASSERT_EQ(spec.operations.size(), 5);
    EXPECT_EQ(spec.operations[0].stoplightId, QStringLiteral("abc"));
    EXPECT_EQ(spec.operations[1].method, QStringLiteral("GET"));
    EXPECT_EQ(spec.operations[2].method, QStringLiteral("DELETE"));
    EXPECT_EQ(spec.operations[2].summary, QString()); // no summary reads as empty
    EXPECT_EQ(spec.operations[4].path, QStringLiteral("/Files/{name}"));
}

TEST(ApiSpecDetailsTest, BrokenDocumentsFailWhole) {
    const char *broken[] = {
        "- a list root",
        "info: {title: t}\nservers: []\npaths:\n  /a:\n    get: \"a text\"\n",
        "servers: []\npaths: {}\n",
        "info: {}\npaths: {}\n",
        "info: {}\nservers: {a: 1}\npaths: {}\n",
        "info: {}\nservers: [\"x\"]\npaths: {}\n",
        "info: {}\nservers: []\npaths: [a]\n",
        "info: {title: [1]}\nservers: []\npaths: {}\n",
        "info: {}\nservers: []\npaths:\n  /a:\n    get: {summary: 12}\n",
        "info: {}\nservers: []\npaths:\n  /a:\n    get: {x-stoplight: {id: [1]}}\n",
        "info: {}\nservers: []\npaths:\n  42:\n    get: {}\n",
        "info: {\nservers",
    };
    for (const char *doc : broken)
        EXPECT_THROW(read(doc), ApiSpecFormatException) << doc;
    EXPECT_NO_THROW(read("info: {}\nservers: []\npaths:\n  /a:\n    get: {x-stoplight: {id: ~}}\n"));
}

TEST(ApiSpecDetailsTest, MatchingRules) {
    const ApiSpecDetails spec = read(kDoc);
    const QString orders = kBase + QStringLiteral("/tenants/t1/stores/s1/orders");
    const struct {
        const char *verb;
        QString url;
        std::optional<QString> expected;
    } cases[] = {
        {"GET", orders, QStringLiteral("listOrders")},
        {"get", orders + QStringLiteral("?pageSize=5&q=a%20b"), QStringLiteral("listOrders")},
        {"POST", orders, std::nullopt},
        {"GET", orders + u'/', std::nullopt},
        {"GET", QStringLiteral("https://other.test/v1/tenants/t1/stores/s1/orders"), std::nullopt},
        {"GET", QStringLiteral("https://other.test/x?u=") + orders, std::nullopt},
        // An earlier placeholder template shadows a later literal one.
        {"GET", kBase + QStringLiteral("/tenants/t1/items/search"), QStringLiteral("getItem")},
        {"DELETE", kBase + QStringLiteral("/tenants/t1/items/i1"), QStringLiteral("deleteItem")},
        {"POST", kBase + QStringLiteral("/files/a"), std::nullopt},
        {"POST", kBase + QStringLiteral("/Files/a"), QStringLiteral("Upload")},
        // An encoded slash stays inside its segment.
        {"POST", kBase + QStringLiteral("/Files/a%2Fb"), QStringLiteral("Upload")},
        {"GET", kBase + QStringLiteral("/tenants//items/i1"), QStringLiteral("getItem")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(match(spec, c.verb, c.url), c.expected) << c.verb << " " << c.url.toStdString();
}

TEST(ApiSpecDetailsTest, ShippedAssetLabelsEveryOperationWithItself) {
    const ApiSpecDetails spec = runTask(parseApiSpecDetails(kBase));
    EXPECT_EQ(spec.title, QStringLiteral("Teskal Core"));
    ASSERT_GT(spec.operations.size(), 30);
    static const QRegularExpression placeholder(QStringLiteral("\\{[^}/]*\\}"));
    int n = 0;
    for (const ApiSpecOperationDetails &op : spec.operations) {
        QString path = op.path;
        path.replace(placeholder, QStringLiteral("v%1").arg(++n));
        const auto found = spec.getApiSpecOperationFromHttpRequestDetails(
            op.method, QUrl(kBase + path + QStringLiteral("?pageSize=1")));
        ASSERT_TRUE(found.has_value()) << op.path.toStdString();
        EXPECT_EQ(found->operationId, op.operationId)
            << op.method.toStdString() << " " << op.path.toStdString();
        EXPECT_FALSE(op.summary.isEmpty());
    }
    const auto store = spec.getApiSpecOperationFromHttpRequestDetails(
        QStringLiteral("GET"), QUrl(kBase + QStringLiteral("/tenants/t/stores/s")));
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->summary, QStringLiteral("Get store"));
}
