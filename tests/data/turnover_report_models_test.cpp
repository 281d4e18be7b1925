// The turnover reports read from backend JSON: the requested period in the totals, and the
// period the day rows of the store report cover.
#include "api/gen/schema_json.h"
#include "api/gen/store_turnover_response.h"
#include "api/gen/tenant_user_report_turnover_response.h"
#include "api/gen/turnover_response.h"
#include "api/gen/turnover_response_product_group.h"
#include "data/models/reports/product_group_turnover_response.h"
#include "data/models/reports/store_turnover_response.h"
#include "data/models/reports/tenant_user_report_turnover_response.h"
#include "data/models/reports/turnover_response.h"
#include "support/fake_time_source.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

DateTime at(const char16_t *iso) { return DateTime::parseIso8601(iso).value(); }

const char *kTotal =
    R"({"costAmount":100,"count":3,"discountAmount":5,"revenueAmount":40,"revenuePercent":2857,)"
    R"("turnoverAmount":140,"orderCount":2})";

StoreTurnoverResponse storeReport(std::initializer_list<const char *> days, DateTime from, DateTime to) {
    api::Json json =
        api::Json::parse(std::string(R"({"dates":[],"stores":[{"costAmount":1,"count":2,)"
                                     R"("discountAmount":3,"name":"Oslo","revenueAmount":4,)"
                                     R"("revenuePercent":5,"storeUid":"s1","turnoverAmount":6}],"total":)") +
                         kTotal + "}");
    for (const char *day : days)
        json["dates"].push_back({{"costAmount", 0},
                                 {"count", 1},
                                 {"date", day},
                                 {"discountAmount", 0},
                                 {"revenueAmount", 0},
                                 {"revenuePercent", 0},
                                 {"turnoverAmount", 10}});
    return StoreTurnoverResponse::fromTeskalCore(api::StoreTurnoverResponse::fromJson(json), from, to);
}

TEST(TurnoverReportModels, StoreReportCarriesTheRequestedPeriodInItsTotal) {
    const DateTime from = at(u"2024-03-01T00:00:00");
    const DateTime to = at(u"2024-03-02T00:00:00");
    const StoreTurnoverResponse report = storeReport({"2024-03-01", "2024-03-02"}, from, to);
    EXPECT_EQ(report.total, (ReportTurnoverTotal{100, 3, 2, 5, 40, 2857, 140, from, to}));
    EXPECT_EQ(report.stores, (QList<StoreReportTurnover>{{1, 2, 3, "Oslo", 4, 5, "s1", 6}}));
    ASSERT_EQ(report.dates.size(), 2);
    EXPECT_EQ(report.dates[1].date, "2024-03-02");
    // Equal rows for another period are another report.
    EXPECT_NE(report, storeReport({"2024-03-01", "2024-03-02"}, from, to.addSeconds(1)));
    EXPECT_EQ(report, storeReport({"2024-03-01", "2024-03-02"}, from, to));
}

TEST(TurnoverReportModels, PeriodOfTheDayRows) {
    const FakeTimeSource clock;
    const DateTime now = clock.now();
    const DateTime march1 = at(u"2024-03-01T00:00:00");
    const DateTime march5 = at(u"2024-03-05T00:00:00");
    struct Case {
        const char *name;
        std::initializer_list<const char *> days;
        std::optional<DateTime> fromDate;
        std::optional<DateTime> toDate;
    };
    const Case cases[] = {
        {"no rows", {}, std::nullopt, std::nullopt},
        {"first and last of several, local", {"2024-03-01", "2024-03-03", "2024-03-05"}, march1, march5},
        {"with a zone",
         {"2024-02-29T23:00:00Z", "2024-03-05T00:00:00+01:00"},
         at(u"2024-02-29T23:00:00Z"),
         march5.toUtc()},
        {"one day", {"2024-03-05"}, march5, march5},
        {"unreadable first day is now", {"01.03.2024", "2024-03-05"}, now, march5},
    };
    for (const Case &c : cases) {
        const StoreTurnoverResponse report = storeReport(c.days, march1, march5);
        EXPECT_EQ(report.fromDate(), c.fromDate) << c.name;
        EXPECT_EQ(report.toDate(), c.toDate) << c.name;
    }
}

TEST(TurnoverReportModels, SameDateRangeComparesInstants) {
    const FakeTimeSource clock;
    const DateTime march1 = at(u"2024-03-01T00:00:00");
    const DateTime march5 = at(u"2024-03-05T00:00:00");
    const StoreTurnoverResponse report = storeReport({"2024-03-01", "2024-03-05"}, march1, march5);
    EXPECT_TRUE(report.isDateRangesTheSame(march1, march5));
    EXPECT_TRUE(report.isDateRangesTheSame(march1.toUtc(), march5.toUtc()));
    EXPECT_FALSE(report.isDateRangesTheSame(march1, march5.addMicroseconds(1)));
    EXPECT_FALSE(report.isDateRangesTheSame(march1.addSeconds(-1), march5));

    // A day's start to its end is not the one day row.
    const StoreTurnoverResponse oneDay = storeReport({"2024-03-05"}, march5, march5);
    EXPECT_FALSE(oneDay.isDateRangesTheSame(march5, at(u"2024-03-05T23:59:59.999999")));
    EXPECT_TRUE(oneDay.isDateRangesTheSame(march5, march5));

    EXPECT_FALSE(storeReport({}, march1, march5).isDateRangesTheSame(march1, march5));

    const StoreTurnoverResponse unreadable = storeReport({"soon", "2024-03-05"}, march1, march5);
    EXPECT_FALSE(unreadable.isDateRangesTheSame(march1, march5));
    EXPECT_TRUE(unreadable.isDateRangesTheSame(clock.now(), march5));
}

TEST(TurnoverReportModels, DrillDownLevelsKeepTheBackendsOrder) {
    const DateTime from = at(u"2024-03-01T00:00:00");
    const DateTime to = at(u"2024-03-31T00:00:00");
    const auto groups = ProductGroupTurnoverResponse::fromTeskalCore(
        api::TurnoverResponseProductGroup::fromJson(api::Json::parse(
            std::string(
                R"({"items":[{"costAmount":1,"count":2,"discountAmount":3,"hasChildren":true,)"
                R"("productGroupUid":"g2","revenueAmount":4,"revenuePercent":5,"text":"Shoes","turnoverAmount":6},)"
                R"({"costAmount":0,"count":0,"discountAmount":0,"hasChildren":false,"productGroupUid":"g1",)"
                R"("revenueAmount":0,"revenuePercent":0,"text":"Bags","turnoverAmount":0}],"total":)") +
            kTotal + "}")),
        from, to);
    EXPECT_EQ(groups.items, (QList<ProductGroupReportTurnover>{{1, 2, 3, true, "g2", 4, 5, "Shoes", 6},
                                                               {0, 0, 0, false, "g1", 0, 0, "Bags", 0}}));
    EXPECT_EQ(groups.total, (ReportTurnoverTotal{100, 3, 2, 5, 40, 2857, 140, std::nullopt, std::nullopt}));
    EXPECT_EQ(groups.fromDate, from);
    EXPECT_EQ(groups.toDate, to);

    const auto products = TurnoverResponse::fromTeskalCore(api::TurnoverResponse::fromJson(api::Json::parse(
        std::string(R"({"items":[{"costAmount":7,"count":1,"discountAmount":0,"id":"p1","revenueAmount":3,)"
                    R"("revenuePercent":3000,"text":"Boot","turnoverAmount":10}],"total":)") +
        kTotal + "}")));
    EXPECT_EQ(products.items, (QList<TurnoverResponseItem>{{7, 1, 0, "p1", 3, 3000, "Boot", 10}}));
    EXPECT_FALSE(products.total.fromDate);

    const auto sellers = TenantUserReportTurnoverResponse::fromTeskalCore(
        api::TenantUserReportTurnoverResponse::fromJson(api::Json::parse(
            R"({"items":[{"position":1,"costAmount":1,"orderCount":2,"discountAmount":3,"revenueAmount":4,)"
            R"("revenuePercent":5,"turnoverAmount":6,"vatAmount":7,"firstName":"Kari","lastName":"Nord",)"
            R"("displayName":"Kari N","tenantUserUid":"u1"}]})")));
    EXPECT_EQ(sellers.items,
              (QList<TenantUserReportTurnover>{{1, 1, 2, 3, 4, 5, 6, 7, "Kari", "Nord", "Kari N", "u1"}}));
}

} // namespace
