// The package price split against worked examples and its limits.
#include "features/sale/features/discount/package_price_discount_util.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

struct SplitCase {
    const char *name;
    QList<std::pair<qint64, qint64>> lines; // item price, quantity
    qint64 packagePrice;
    QList<qint64> expected; // unit discounts in line order, empty for an empty map
};

QList<PackagePriceLine> linesOf(const SplitCase &c) {
    QList<PackagePriceLine> lines;
    for (qsizetype i = 0; i < c.lines.size(); ++i)
        lines.append({c.lines[i].first, QStringLiteral("l%1").arg(i), c.lines[i].second});
    return lines;
}

} // namespace

TEST(PackagePriceDiscountUtil, SplitsAsTheWorkedExamples) {
    const QList<SplitCase> cases = {
        {"two lines", {{10000, 100}, {5000, 100}}, 12000, {2000, 1000}},
        {"remainder to the first", {{999, 100}, {999, 100}, {999, 100}}, 2000, {333, 332, 332}},
        {"exact fit on the first", {{1000, 100}, {1999, 300}}, 2000, {713, 1428}},
        {"exact fit on the dearer", {{1000, 200}, {1999, 200}}, 2000, {667, 1332}},
        {"absorbing passes", {{333, 700}, {1250, 250}}, 3500, {119, 449}},
        {"return line raises the target", {{10000, 100}, {5000, -100}}, 3000, {2000, 0}},
        {"odd total unreachable", {{3596, 200}}, 6377, {408}},
        {"package price 0", {{1000, 100}, {250, 300}}, 0, {1000, 250}},
        {"above the total", {{1000, 100}, {250, 300}}, 5000, {0, 0}},
        {"unpriced above the package", {{1000, 100}, {0, 100}, {3000, -100}}, -4000, {1000, 0, 0}},
        {"empty", {}, 1000, {}},
        {"unpriced only", {{0, 100}, {500, 0}, {500, -100}}, 1000, {}},
        {"priced total 0", {{50, 1}}, 0, {}},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QMap<QString, qint64> result = PackagePriceDiscountUtil::calculateUnitDiscounts(linesOf(c), c.packagePrice);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(result.isEmpty());
            continue;
        }
        ASSERT_EQ(result.size(), c.expected.size());
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(result.value(QStringLiteral("l%1").arg(i)), c.expected[i]) << "line " << i;
    }
}

TEST(PackagePriceDiscountUtil, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(PackagePriceDiscountUtil::lineAmount(449, 250), 1123); // 1122.5
    EXPECT_EQ(PackagePriceDiscountUtil::lineAmount(-1, 50), -1);     // -0.5
    EXPECT_EQ(PackagePriceDiscountUtil::lineAmount(1, 49), 0);
    EXPECT_EQ(PackagePriceDiscountUtil::_unitDiscountClosestTo(1123, 250), 449);
    EXPECT_EQ(PackagePriceDiscountUtil::_unitDiscountClosestTo(1115, 250), 446);
    EXPECT_EQ(PackagePriceDiscountUtil::_unitDiscountClosestTo(500, 0), 0);
}

TEST(PackagePriceDiscountUtil, KeepsEveryValueWithinItsPrice) {
    const QList<PackagePriceLine> lines = {
        {1999, QStringLiteral("a"), 300}, {1, QStringLiteral("b"), 700}, {4550, QStringLiteral("c"), 50}};
    for (qint64 package = -3000; package <= 10000; package += 37) {
        const QMap<QString, qint64> result = PackagePriceDiscountUtil::calculateUnitDiscounts(lines, package);
        ASSERT_EQ(result.size(), 3);
        for (const PackagePriceLine &line : lines) {
            EXPECT_GE(result.value(line.orderItemUid), 0) << package;
            EXPECT_LE(result.value(line.orderItemUid), line.itemPrice) << package;
        }
    }
}
