// The turnover rows on their own: the sort (stable on the answer's order), the header tap
// cycle, how the table writes its figures, the empty table, the seller totals and the two
// layouts of the order view.
#include "features/report/turnover/turnover_report.h"
#include "features/report/turnover/turnover_report_sellers_cubit.h"
#include "features/report/turnover/turnover_report_stores_order_details_report_widget.h"
#include "features/report/turnover/turnover_report_stores_table_sortable.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/table/global_table_row_widget.h"

#include "l10n/locale.h"
#include "l10n/localization_scope.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace palvik;

namespace {

// English texts for the views.
class TurnoverRows : public ::testing::Test {
protected:
    LocalizationScope english{Locale(QStringLiteral("en"))};
};

TurnoverReport row(QString name, qint64 turnover, qint64 cost = 0, QString id = {}) {
    TurnoverResponseItem item;
    item.id = id.isEmpty() ? name : id;
    item.text = name;
    item.turnoverAmount = turnover;
    item.costAmount = cost;
    return reportFromTurnoverResponse({item}).first();
}

QStringList ids(const QList<TurnoverReport> &rows) {
    QStringList out;
    for (const TurnoverReport &r : rows) out << std::get<TurnoverResponseItem>(r.item).id;
    return out;
}

TEST_F(TurnoverRows, SortNamesCompareInLowerCaseAndTiesKeepTheAnswersOrderBothWays) {
    const QList<TurnoverReport> rows{row("Banana", 100, 0, "b"), row("apple", 300, 0, "a"), row("cherry", 300, 0, "c1"),
                                     row("Cherry", 200, 0, "c2"), row("date", 300, 0, "d")};
    using D = TurnoverReportSortDirection;
    using F = TurnoverReportSortField;
    struct Case {
        D direction;
        F field;
        QStringList expected;
    } cases[] = {
        {D::ascending, F::name, {"a", "b", "c1", "c2", "d"}},
        {D::descending, F::name, {"d", "c1", "c2", "b", "a"}},
        {D::descending, F::turnover, {"a", "c1", "d", "c2", "b"}},
        {D::ascending, F::turnover, {"b", "c2", "a", "c1", "d"}},
        {D::none, F::cost, {"b", "a", "c1", "c2", "d"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(sortTurnoverReports(rows, c.direction, c.field)), c.expected)
            << int(c.direction) << " " << int(c.field);
}

TEST_F(TurnoverRows, SortEachHeaderCyclesDefaultOppositeNoneAndAnotherHeaderStartsAtItsDefault) {
    using D = TurnoverReportSortDirection;
    using F = TurnoverReportSortField;
    using H = HeaderSortStateENUM;
    TurnoverReportSort sort{D::none, F::turnover};
    EXPECT_EQ(headerSortStateFor(F::turnover, sort.direction, sort.field), H::none) << "no header marked at the start";
    const D expected[] = {D::descending, D::ascending, D::none, D::descending};
    const H marks[] = {H::descending, H::ascending, H::none, H::descending};
    for (int tap = 0; tap < 4; ++tap) {
        sort = nextSortAfterTap(sort.direction, sort.field, F::cost);
        EXPECT_EQ(sort, (TurnoverReportSort{expected[tap], F::cost})) << "tap " << tap + 1;
        EXPECT_EQ(headerSortStateFor(F::cost, sort.direction, sort.field), marks[tap]) << "tap " << tap + 1;
        EXPECT_EQ(headerSortStateFor(F::turnover, sort.direction, sort.field), H::none);
    }
    EXPECT_EQ(nextSortAfterTap(D::ascending, F::cost, F::turnover), (TurnoverReportSort{D::descending, F::turnover}));
    EXPECT_EQ(nextSortAfterTap(D::none, F::name, F::name), (TurnoverReportSort{D::ascending, F::name}));
    EXPECT_EQ(nextSortAfterTap(D::ascending, F::name, F::name), (TurnoverReportSort{D::descending, F::name}));
}

TEST_F(TurnoverRows, TableWritesAmountsPercentsAndCountsAndASellersOrderCountInWholeOrders) {
    TenantUserReportTurnover seller;
    seller.displayName = "Stand A";
    seller.turnoverAmount = 1234567;
    seller.revenueAmount = 12300;
    seller.revenuePercent = 3333;
    seller.discountAmount = 0;
    seller.costAmount = -250;
    seller.orderCount = 1250;
    TenantUserReportTurnover round = seller;
    round.revenuePercent = 3300;
    round.orderCount = 99;
    TurnoverReportStoresTableSortable table({.nameColumnLabel = "Seller",
                                             .rows = reportsFromTurnoverResponseUsers({seller, round}),
                                             .totals = {.orderCount = 7, .turnover = 100, .revenuePercent = 2550}});
    ASSERT_EQ(table.rows().size(), 2);
    EXPECT_EQ(TurnoverReportStoresTableSortable::cellTexts(table.rows()[0]),
              QStringList({"Stand A", "12 345,67", "123,00", "33,33 %", "0,00", "-2,50", "12"}));
    EXPECT_EQ(TurnoverReportStoresTableSortable::cellTexts(table.rows()[1]).mid(3),
              QStringList({"33 %", "0,00", "-2,50", "0"}));
    EXPECT_EQ(TurnoverReportStoresTableSortable::cellTexts(table.totalsRow()),
              QStringList({"Total", "1,00", "0,00", "25,50 %", "0,00", "0,00", "7"}));
    QStringList headers;
    for (const GlobalHeaderSortWidget *h : table.headers()) {
        headers << h->findChild<QLabel *>()->text();
        EXPECT_EQ(h->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(headers.first(), "Seller");
    EXPECT_EQ(headers.mid(1), QStringList({"Turnover", "Revenue", "CM", "Discount given", "Cost", "Quantity"}));
    EXPECT_EQ(table.emptyText(), nullptr);
}

TEST_F(TurnoverRows, TableWithoutRowsOnlyNoNumbersFound) {
    TurnoverReportStoresTableSortable table({.nameColumnLabel = "Store", .totals = {.turnover = 500}});
    ASSERT_NE(table.emptyText(), nullptr);
    EXPECT_EQ(table.emptyText()->text(), "No numbers found");
    EXPECT_EQ(table.totalsRow(), nullptr);
    EXPECT_EQ(table.table(), nullptr);
}

TEST_F(TurnoverRows, SellersTotalsFollowTheShownRowsAndTakeTheRevenueShareWithoutVat) {
    const auto seller = [](qint64 turnover, qint64 vat, qint64 revenue) {
        TenantUserReportTurnover s;
        s.turnoverAmount = turnover;
        s.vatAmount = vat;
        s.revenueAmount = revenue;
        s.orderCount = 300;
        return s;
    };
    TurnoverReportSellersState state;
    state.reports = reportsFromTurnoverResponseUsers({seller(12500, 2500, 3000), seller(7500, 1500, 1000)});
    EXPECT_EQ(state.sellerLevelTotalTurnoverAmount(), 20000);
    EXPECT_EQ(state.sellerLevelTotalRevenueAmount(), 4000);
    EXPECT_EQ(state.sellerLevelTotalOrderCount(), 6);
    EXPECT_EQ(state.sellerLevelTotalRevenuePercent(), 2500);
    EXPECT_EQ(turnoverPercentText(state.sellerLevelTotalRevenuePercent()), "25 %");
    // 1 / 3 and 2 / 3 of a percent point round to the nearest hundredth, halves away from zero.
    state.reports = reportsFromTurnoverResponseUsers({seller(30000, 0, 1)});
    EXPECT_EQ(state.sellerLevelTotalRevenuePercent(), 0);
    state.reports = reportsFromTurnoverResponseUsers({seller(20000, 0, 1)});
    EXPECT_EQ(state.sellerLevelTotalRevenuePercent(), 1) << "0,5 goes up";
    state.reports = reportsFromTurnoverResponseUsers({seller(-20000, 0, 1)});
    EXPECT_EQ(state.sellerLevelTotalRevenuePercent(), -1) << "-0,5 goes down";
    state.reports = reportsFromTurnoverResponseUsers({seller(2500, 2500, 1000)});
    EXPECT_EQ(state.sellerLevelTotalRevenuePercent(), 0) << "no turnover without VAT";
}

Settlement settlement(SettlementCodeENUM code, QList<std::pair<QString, QString>> parameters = {}) {
    Settlement s;
    s.settlementCode = code;
    for (const auto &[key, value] : parameters) {
        SettlementParameterResponse p;
        p.key = key;
        p.value = value;
        s.parameters << p;
    }
    return s;
}

TEST_F(TurnoverRows, OrderViewAnInvoiceShowsInvoiceDatesAndTheLastReadableDueDateACardPaymentItsOwnPairs) {
    Order order;
    order.orderNumber = "7002";
    order.voucherNumber = "F-7002";
    order.storedCreatedAt = *DateTime::parseIso8601(u"2025-01-06T09:00:00Z");
    order.settledAt = DateTime::parseIso8601(u"2025-01-07T09:00:00Z");
    order.customerAddress.companyName = "Fjord Café AS";
    order.customerAddress.address = "Kaigata 4";
    order.customerAddress.postalCode = "5003";
    order.customerAddress.city = "Bergen";
    order.settlements = {settlement(SettlementCodeENUM::invoice, {{"DUE_DATE", "2025-02-06"}}),
                         settlement(SettlementCodeENUM::invoice, {{"DUE_DATE", "next month"}})};
    using Pairs = QList<std::pair<QString, QString>>;
    {
        TurnoverReportStoresOrderDetailsReportWidget view({.order = order});
        EXPECT_EQ(view.informationPairs(), (Pairs{{"Invoice", "7002"}, {"Document number", "F-7002"},
                                                  {"Invoice date", "06.01.2025"}, {"Due date", "06.02.2025"}}));
        EXPECT_EQ(view.orderLink(), nullptr);
        EXPECT_EQ(view.customerLines(), QStringList({"Fjord Café AS", "Kaigata 4", "5003 Bergen"}));
    }
    order.settlements = {settlement(SettlementCodeENUM::invoice, {{"DUE_DATE", "soon"}})};
    order.voucherNumber.clear();
    {
        TurnoverReportStoresOrderDetailsReportWidget view({.order = order});
        EXPECT_EQ(view.informationPairs(), (Pairs{{"Invoice", "7002"}, {"Invoice date", "06.01.2025"}}))
            << "no due date that does not read, no document number without one";
    }
    order.settlements = {settlement(SettlementCodeENUM::adyenCard)};
    order.customerAddress = {};
    order.customerAddress.firstname = "Kari";
    order.customerAddress.lastname = "Nordmann";
    TurnoverReportStoresOrderDetailsReportWidget view({.order = order});
    EXPECT_EQ(view.informationPairs(),
              (Pairs{{"Order", "7002"}, {"Created", "06.01.2025"}, {"Paid", "07.01.2025"}}));
    EXPECT_NE(view.orderLink(), nullptr);
    EXPECT_EQ(view.customerLines(), QStringList({"Kari Nordmann", "", " "}));
}

} // namespace
