// The paged search holder over a real repository operation on the stand-in: a text typed while
// the answer for the one before is held back.
#include "api/api_clients.h"
#include "core/pagination_search_cubit.h"
#include "data/models/product/product.h"
#include "data/repository/product_repository.h"
#include "support/backend_fakes.h"
#include "product_search.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

class PagedProductSearch final : public PaginationSearchCubit<ProductListResponse> {
public:
    explicit PagedProductSearch(ProductRepository &repository) : repository_(repository) {}

    QCoro::Task<ProductListResponse> fetchQuery(qint64 page, std::optional<QString> query) override {
        ProductSearchOptions search;
        search.searchString = query.value_or(state().query);
        return repository_.searchProduct(false, page, state().pageSize, std::nullopt, "t1", search);
    }

private:
    ProductRepository &repository_;
};

class PagedSearchTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repository = std::make_unique<ProductRepository>(*clients->coreApi);
        search = std::make_unique<PagedProductSearch>(*repository);
    }

    QStringList queries() const {
        QStringList out;
        for (const RecordedRequest &r : server.requests())
            out << QString::fromStdString(nlohmann::json::parse(r.body.toStdString())["query"].get<std::string>());
        return out;
    }
    QStringList shownUids() const {
        QStringList out;
        if (search->state().itemList.isComplete())
            for (const Product &p : search->state().itemList.value().items) out << p.productUid;
        return out;
    }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<ProductRepository> repository;
    std::unique_ptr<PagedProductSearch> search;
};

TEST_F(PagedSearchTest, TheTextTypedWhileAnAnswerIsHeldIsReadNextAndOnlyTheNewestOne) {
    server.setResponder([](const RecordedRequest &r) {
        const std::string query = nlohmann::json::parse(r.body.toStdString())["query"];
        return ScriptedAnswer::json(200, productPage(1, 1, query + "-"));
    });
    struct Case {
        const char *held;
        QStringList typedMeanwhile;
    };
    const Case cases[] = {{"abc", {"abcd"}}, {"x", {"abcd", "abcde", "abcdef"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held);
        const qsizetype before = server.requests().size();
        ScriptedAnswer held = ScriptedAnswer::json(200, productPage(1, 1, std::string(c.held) + "-"));
        held.held = true;
        server.enqueue(held);

        auto first = search->onQuerySubmitted(c.held);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == before + 1; }, 5000));
        for (const QString &text : c.typedMeanwhile) search->onQuerySubmitted(text);
        // The queries checked below show that nothing went out late either.
        EXPECT_EQ(server.requests().size(), before + 1) << "nothing more is sent while a page loads";

        server.releaseHeld();
        const QString newest = c.typedMeanwhile.last();
        // The held page ends, then the newest text goes out once and its page is shown.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return search->state().itemList.isComplete() && shownUids() == QStringList{newest + "-0"}; }, 5000));
        EXPECT_EQ(queries().mid(before), QStringList({c.held, newest}));
        EXPECT_EQ(search->state().query, newest);
        EXPECT_EQ(shownUids(), QStringList{newest + "-0"});
    }
}

} // namespace
