// The customer search state holders against the stand-in on the fake clock: what a typed text
// sends to the own and the external register ("cust#" is an exact customer-number search), and
// the exclusions with the total corrected so that paging still stops at the last page.
#include "data/repository/customer_repository.h"
#include "features/customers/search/customer_infinite_pagination_cubit.h"
#include "features/orders/order_search_fixture.h"

#include "core/user_manager.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerSearchCubitTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        TeskalUser user;
        user.userName = QStringLiteral("seller");
        user.tenantUid = backend.script().tenantUid;
        UserManager::instance().setUser(user);
    }
    CustomerRepository &customers() { return scope->repositories().customerRepository(); }

    QList<devbackend::BackendRequest> customerSearches(const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith(pathEnd)) out << r;
        return out;
    }
    void addCustomers(int count) {
        for (int i = 0; i < count; ++i) {
            api::CustomerResponseSchema c;
            c.customerUid = QStringLiteral("k-%1").arg(i, 3, 10, QLatin1Char('0'));
            c.customerType = api::CustomerTypeENUM::person;
            c.displayName = QStringLiteral("Kunde %1").arg(i, 3, 10, QLatin1Char('0'));
            backend.tenant().customers << c;
        }
    }
};

TEST_F(CustomerSearchCubitTest, TypedTextsSendTheSearchAfterThePauseWithTheCustomerNumberRule) {
    struct Case {
        QString typed;
        // Nothing: no request at all and the list back at its start.
        std::optional<std::string> query;
        bool exactMatch;
    };
    const std::vector<Case> cases{
        {"ol", "ol", false},
        {" Cust#12 ", "CUST#12", true},
        {"CUST#12", "CUST#12", true},
        {"custom", "custom", false},
        {"o", std::nullopt, false},
        {"", std::nullopt, false},
    };
    const QString path = "/tenants/" + backend.script().tenantUid + "/customers/search";
    for (const Case &c : cases) {
        backend.server().clearRequests();
        CustomerInfinitePaginationCubit cubit(customers());
        cubit.onSearchInputChanged(QStringLiteral("seed"), true);
        clock.advance(200);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().status == PaginatedSearchStatus::success; }));
        backend.server().clearRequests();

        cubit.onSearchInputChanged(c.typed, true);
        clock.advance(199);
        settle();
        EXPECT_TRUE(customerSearches("/customers/search").isEmpty()) << "before the pause: " << c.typed.toStdString();
        clock.advance(1);
        if (!c.query) {
            settle();
            EXPECT_TRUE(customerSearches("/customers/search").isEmpty()) << c.typed.toStdString();
            EXPECT_EQ(cubit.state().status, PaginatedSearchStatus::initial) << c.typed.toStdString();
            EXPECT_TRUE(cubit.state().result.allItems.isEmpty());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return customerSearches("/customers/search").size() == 1; }))
            << c.typed.toStdString();
        const devbackend::BackendRequest r = customerSearches("/customers/search").first();
        EXPECT_EQ(r.path, path);
        EXPECT_EQ(r.query, QStringLiteral("pageNumber=1&pageSize=30&sortBy=displayName&sortDirection=ASC"));
        const nlohmann::json body = bodyOf(r);
        EXPECT_EQ(body.value("query", "?"), *c.query) << c.typed.toStdString();
        EXPECT_EQ(body.value("exactMatch", !c.exactMatch), c.exactMatch) << c.typed.toStdString();
        EXPECT_FALSE(body.contains("customerParentUid"));
    }
}

TEST_F(CustomerSearchCubitTest, ACustomerNumberSearchFindsTheCustomer) {
    addCustomers(3);
    backend.tenant().customers.last().customerNumber = QStringLiteral("77");
    CustomerInfinitePaginationCubit cubit(customers());
    cubit.onSearchInputChanged(QStringLiteral("cust#77"), true);
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().status == PaginatedSearchStatus::success; }));
    ASSERT_EQ(cubit.state().result.allItems.size(), 1);
    EXPECT_EQ(cubit.state().result.allItems.first().customerUid, QStringLiteral("k-002"));
}

TEST_F(CustomerSearchCubitTest, ExcludedCustomersAreDroppedAndTheTotalStillEndsThePaging) {
    addCustomers(100);
    CustomerInfinitePaginationCubit cubit(customers(), {.excludedCustomerUids = {QStringLiteral("k-000")}});
    cubit.onSearchInputChanged(QStringLiteral("kunde"), true);
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().status == PaginatedSearchStatus::success; }));
    EXPECT_EQ(cubit.state().result.allItems.size(), 29);
    EXPECT_EQ(cubit.state().totalCount, 99);
    EXPECT_EQ(cubit.state().result.allItems.first().customerUid, QStringLiteral("k-001"));

    for (qint64 page = 2; page <= 4; ++page) {
        ASSERT_TRUE(cubit.state().canSearchNextResultsPage(page)) << page;
        cubit.onFetchPage(page);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return cubit.state().status == PaginatedSearchStatus::success && cubit.state().pageNumber == page;
        })) << page;
        EXPECT_EQ(cubit.state().totalCount, 99) << page;
    }
    EXPECT_EQ(cubit.state().result.allItems.size(), 99);
    EXPECT_TRUE(cubit.state().result.isLastPage);
    EXPECT_FALSE(cubit.state().canSearchNextResultsPage(5));
}

TEST(CustomerSearchExclusionTest, TheTotalIsLoweredByEveryExclusionSeenSoFar) {
    const auto page = [](std::initializer_list<const char *> uids, qint64 total) {
        CustomerListResponse r;
        for (const char *uid : uids) {
            Customer c;
            c.customerUid = QString::fromLatin1(uid);
            r.items << c;
        }
        r.paging = {total, 30, 1};
        return r;
    };
    struct Case {
        const char *name;
        QList<QString> excluded;
        qint64 pageNumber, loadedBefore;
        qint64 expectedItems, expectedTotal;
    };
    const std::vector<Case> cases{
        {"nothing excluded: untouched", {}, 2, 3, 3, 100},
        {"one dropped on page 1", {"b"}, 1, 0, 2, 99},
        {"page 2 after a short page 1", {"x"}, 2, 29, 3, 99},
        {"page 3 after two drops before and one now", {"a"}, 3, 58, 2, 97},
    };
    for (const Case &c : cases) {
        const CustomerListResponse r =
            excludeCustomersFromPage(page({"a", "b", "c"}, 100), c.excluded, c.pageNumber, c.loadedBefore, 30);
        EXPECT_EQ(r.items.size(), c.expectedItems) << c.name;
        EXPECT_EQ(r.paging.totalCount, c.expectedTotal) << c.name;
        EXPECT_EQ(r.paging.pageNumber, 1) << c.name;
    }
}

TEST_F(CustomerSearchCubitTest, TheExternalRegisterIsSearchedAlsoWithAnEmptyText) {
    CustomerExternalInfinitePaginationCubit cubit(customers(), QStringLiteral("ol"));
    cubit.onFetchFirstPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().status == PaginatedSearchStatus::success; }));
    EXPECT_EQ(cubit.state().result.allItems.size(), 3);
    const QString path = "/tenants/" + backend.script().tenantUid + "/customers/search/external";
    ASSERT_EQ(customerSearches("/search/external").size(), 1);
    const devbackend::BackendRequest first = customerSearches("/search/external").first();
    EXPECT_EQ(first.path, path);
    EXPECT_EQ(first.query, QStringLiteral("pageNumber=1&pageSize=30&sortBy=displayName&sortDirection=ASC"));
    EXPECT_EQ(bodyOf(first).value("query", "?"), "ol");

    cubit.onSearchInputChanged(QString(), false);
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerSearches("/search/external").size() == 2; }));
    const nlohmann::json body = bodyOf(customerSearches("/search/external").last());
    EXPECT_EQ(body.value("query", "?"), "");
    EXPECT_EQ(body.value("exactMatch", true), false);
}

} // namespace
