// The best-fit allocation of requested quantities to purchase order lines and the coverage of a
// purchase order: largest requests first, the smallest line that fits, ties to the first line,
// no splitting, orders that may not be reserved on yet, products the order lacks.
#include "features/purchase_orders/items_for_product/purchase_order_coverage.h"

#include "data/models/purchase_and_receivement/purchase_order.h"
#include "support/fake_time_source.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

using Uids = QList<std::optional<QString>>;

struct AllocationCase {
    const char *name;
    QList<PurchaseOrderAllocationLine> lines;
    QList<PurchaseOrderAllocationRequest> requests;
    Uids expected;
};

TEST(PurchaseOrderCoverageTest, AllocatesLargestFirstToTheSmallestLineThatFits) {
    const QString none;
    const QList<AllocationCase> cases{
        {"descending order serves all three", {{"p", "L300", 30000}, {"p", "L200", 20000}},
         {{"p", 20000}, {"p", 15000}, {"p", 15000}}, {"L200", "L300", "L300"}},
        {"equal lines: the first given", {{"p", "A", 500}, {"p", "B", 500}}, {{"p", 300}}, {"A"}},
        {"never split over lines", {{"p", "A", 300}, {"p", "B", 300}}, {{"p", 500}}, {std::nullopt}},
        {"other products' lines are not used", {{"q", "A", 900}}, {{"p", 100}}, {std::nullopt}},
        {"zero takes the smallest non-negative line", {{"p", "A", 500}, {"p", "N", -100}, {"p", "Z", 0}},
         {{"p", 0}}, {"Z"}},
        {"a shared uid shares what is left, last value counts", {{"p", "S", 900}, {"p", "S", 400}},
         {{"p", 300}, {"p", 200}}, {"S", std::nullopt}},
        {"results follow the requests' order", {{"p", "A", 100}, {"q", "B", 800}},
         {{"p", 100}, {"q", 700}}, {"A", "B"}},
        {"no requests", {{"p", "A", 100}}, {}, {}},
    };
    for (const AllocationCase &c : cases)
        EXPECT_EQ(allocatePurchaseOrderLines(c.lines, c.requests), c.expected) << c.name;
}

class PurchaseOrderCoverageFixture : public ::testing::Test {
protected:
    // Noon on 15 December 2025 in Oslo.
    test::FakeTimeSource clock{1765796400000000LL};

    static PurchaseOrderCoverageInputLine line(QString uid, QString productUid, qint64 available,
                                               QString name = QStringLiteral("Line name")) {
        PurchaseOrderItemWithOrderInfo info;
        info.purchaseOrderUid = QStringLiteral("PO-1");
        info.purchaseOrderItemUid = uid;
        info.quantityAvailable = available;
        info.note = QStringLiteral("note ") + uid;
        info.expectedDeliveryDate = DateTime::fromMicrosecondsSinceEpoch(1766000000000000LL, true);
        return {info, std::move(name), std::move(productUid)};
    }
};

TEST_F(PurchaseOrderCoverageFixture, CoversEveryRequestWithItsAllocatedLine) {
    const QList<PurchaseOrderCoverageInputLine> lines{line("L300", "p", 30000), line("L200", "p", 20000),
                                                      line("Q", "q", 100, QString())};
    const auto coverage = purchaseOrderCoverage(
        lines, {{"Chair", "p", 20000}, {"Chair", "p", 15000}, {"Lamp", "q", std::nullopt}, {"Desk", "missing", 100}});
    ASSERT_TRUE(coverage);
    EXPECT_EQ(coverage->orderInfo, lines.first().info);
    ASSERT_EQ(coverage->selectedItems.size(), 4);
    EXPECT_EQ(coverage->selectedItems.at(0)->purchaseOrderItemUid, "L200");
    EXPECT_EQ(coverage->selectedItems.at(1)->purchaseOrderItemUid, "L300");
    EXPECT_EQ(coverage->selectedItems.at(2)->purchaseOrderItemUid, "Q") << "an absent quantity counts 0";
    EXPECT_FALSE(coverage->selectedItems.at(3));
    EXPECT_EQ(coverage->coveredCount(), 3);
    EXPECT_FALSE(coverage->coversAll());

    EXPECT_EQ(coverage->lines.at(0), (PurchaseOrderCoverageLine{"Line name", 20000, lines.at(1).info.expectedDeliveryDate,
                                                                "note L200", true}));
    EXPECT_EQ(coverage->lines.at(2).productName, "Lamp") << "an empty line name gives the request's";
    EXPECT_EQ(coverage->lines.at(3), (PurchaseOrderCoverageLine{"Desk", std::nullopt, std::nullopt, QString(), false}))
        << "a product the order does not carry";
}

TEST_F(PurchaseOrderCoverageFixture, AnOrderReservedOnlyLaterCoversNothingAndShowsItsLargestLine) {
    QList<PurchaseOrderCoverageInputLine> lines{line("A", "p", 200), line("B", "p", 700), line("C", "p", 700)};
    // Reserve-after at the start of today: not yet.
    for (auto &l : lines) l.info.reserveAfter = startOfTodayForReservations();
    const auto coverage = purchaseOrderCoverage(lines, {{"Chair", "p", 100}});
    ASSERT_TRUE(coverage);
    EXPECT_FALSE(coverage->selectedItems.first());
    EXPECT_FALSE(coverage->coversAll());
    EXPECT_EQ(coverage->lines.first().quantityAvailable, 700);
    EXPECT_EQ(coverage->lines.first().note, "note B") << "the first of the equal greatest";
    EXPECT_FALSE(coverage->lines.first().isCovered);

    // Yesterday's date no longer holds the order back.
    for (auto &l : lines) l.info.reserveAfter = startOfTodayForReservations().addMicroseconds(-1);
    EXPECT_TRUE(purchaseOrderCoverage(lines, {{"Chair", "p", 100}})->coversAll());
}

TEST_F(PurchaseOrderCoverageFixture, NoLinesGiveNoCoverageAndNoRequestsCoverAll) {
    EXPECT_FALSE(purchaseOrderCoverage({}, {{"Chair", "p", 100}}));
    const auto coverage = purchaseOrderCoverage({line("A", "p", 100)}, {});
    ASSERT_TRUE(coverage);
    EXPECT_TRUE(coverage->selectedItems.isEmpty());
    EXPECT_TRUE(coverage->lines.isEmpty());
    EXPECT_TRUE(coverage->coversAll());
}

} // namespace
