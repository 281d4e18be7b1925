// The counting help's rows and totals: from the device's currency or an earlier count, typed and
// stepped quantities, and the lines handed back.
#include "features/till/counting_help/counting_help_cubit.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

using Material = CurrencyDenominationMaterialENUM;

QList<CurrencyDenomination> krone() {
    QList<CurrencyDenomination> out;
    for (const qint64 v : {100, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000})
        out << CurrencyDenomination{"NOK", v, v < 5000 ? Material::coin : Material::note};
    return out;
}

CashDetail line(qint64 denomination, Material material, qint64 quantity) {
    return CashDetail{"NOK", denomination, material, quantity, denomination * quantity};
}

TEST(CountingHelpCubitTest, RowsComeFromTheDeviceOrOnlyFromTheEarlierCount) {
    CountingHelpCubit first({}, krone(), "NOK");
    EXPECT_EQ(first.state().coinCounts, CountingHelpState::Counts({{100, 0}, {500, 0}, {1000, 0}, {2000, 0}}));
    EXPECT_EQ(first.state().noteCounts,
              CountingHelpState::Counts({{5000, 0}, {10000, 0}, {20000, 0}, {50000, 0}, {100000, 0}}));
    EXPECT_EQ(first.state().totalValueOfCounted(), 0);

    const QList<CashDetail> earlier{line(10000, Material::note, 2), line(1000, Material::coin, 3),
                                    line(777, Material::unknown, 9)};
    CountingHelpCubit again(earlier, krone(), "NOK");
    EXPECT_EQ(again.state().coinCounts, CountingHelpState::Counts({{1000, 3}}));
    EXPECT_EQ(again.state().noteCounts, CountingHelpState::Counts({{10000, 2}}));
    EXPECT_EQ(again.state().totalValueOfCounted(), 23000);

    // A repeated value keeps its first place and its last quantity.
    CountingHelpCubit repeated({line(500, Material::coin, 1), line(100, Material::coin, 2), line(500, Material::coin, 4)},
                               {}, "NOK");
    EXPECT_EQ(repeated.state().coinCounts, CountingHelpState::Counts({{500, 4}, {100, 2}}));
}

TEST(CountingHelpCubitTest, TypedTextAndNegativeQuantities) {
    const std::pair<const char *, qint64> texts[] = {{"1200", 1200}, {"1 200", 1200}, {"", 0},
                                                      {"abc", 0},    {"2,5", 0},      {"-3", -3}};
    for (const auto &[text, quantity] : texts)
        EXPECT_EQ(CountingHelpCubit::quantityOfText(QString::fromUtf8(text)), quantity) << text;

    CountingHelpCubit cubit({}, krone(), "NOK");
    cubit.onQuantityCountedChanged(Material::coin, 2000, 5);
    cubit.onQuantityCountedChanged(Material::coin, 2000, -3);
    EXPECT_EQ(cubit.state().coinCounts[3], std::make_pair(qint64(2000), qint64(5))) << "a negative count is ignored";
    cubit.onQuantityCountedChanged(Material::note, 123, 1);
    EXPECT_EQ(cubit.state().noteCounts.last(), std::make_pair(qint64(123), qint64(1))) << "a new value goes last";
    EXPECT_EQ(cubit.state().totalValueOfCounted(), 10123);
}

TEST(CountingHelpCubitTest, TheResultHoldsEveryRowCoinsFirstOrNothingWithoutRows) {
    CountingHelpCubit cubit({}, krone(), "NOK");
    cubit.onQuantityCountedChanged(Material::note, 10000, 2);
    cubit.onQuantityCountedChanged(Material::coin, 500, 3);
    const std::optional<CashDetailsWithTotalAmount> result = cubit.result();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->cashDetails.size(), 9);
    EXPECT_EQ(result->cashDetails[1], line(500, Material::coin, 3));
    EXPECT_EQ(result->cashDetails[0], line(100, Material::coin, 0)) << "zeros included";
    EXPECT_EQ(result->cashDetails[5], line(10000, Material::note, 2));
    EXPECT_EQ(result->totalAmount, 21500);

    CountingHelpCubit empty({}, {}, QString());
    EXPECT_FALSE(empty.result());
}

} // namespace
