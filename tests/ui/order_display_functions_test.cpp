// Settlement pairing of the payments section and the reason code texts.
#include "core/ui/orders/order_display_functions.h"

#include <gtest/gtest.h>

namespace palvik {
namespace {

Settlement settlement(const QString &uid, const QString &receipt, qint64 amount, qint64 createdSecond,
                      SettlementCodeENUM code = SettlementCodeENUM::netsCard,
                      SettlementStateENUM state = SettlementStateENUM::complete) {
    Settlement s;
    s.settlementUid = uid;
    s.orderReceiptUid = receipt;
    s.amount = amount;
    s.createdAt = DateTime::fromMicrosecondsSinceEpoch(createdSecond * 1000000, true);
    s.settlementCode = code;
    s.state = state;
    return s;
}

// "settlement[+prePayment]" per entry.
QString describe(const QList<GroupedOrderSettlement> &entries) {
    QStringList parts;
    for (const GroupedOrderSettlement &e : entries)
        parts.append(
            e.settlement.settlementUid +
            (e.prePaymentSettlement ? QLatin1Char('+') + e.prePaymentSettlement->settlementUid : QString()));
    return parts.join(QLatin1Char(' '));
}

TEST(GroupedOrderSettlements, PairsANegativePrePaymentWithTheCompletedSettlementThatCancelsIt) {
    const auto pre = [](const QString &uid, const QString &receipt, qint64 amount, qint64 at) {
        return settlement(uid, receipt, amount, at, SettlementCodeENUM::prePayment);
    };
    struct Case {
        const char *name;
        QList<Settlement> settlements;
        QString expected;
    };
    const QList<Case> cases{
        {"pair", {settlement("card", "r1", 50000, 10), pre("pre", "r1", -50000, 11)}, "card+pre"},
        {"card in progress",
         {pre("pre", "r1", -50000, 11),
          settlement("card", "r1", 50000, 10, SettlementCodeENUM::netsCard, SettlementStateENUM::inProgress)},
         "card pre"},
        {"positive pre-payment",
         {settlement("card", "r1", -50000, 10), pre("pre", "r1", 50000, 11)},
         "card pre"},
        {"amounts differ", {settlement("card", "r1", 40000, 10), pre("pre", "r1", -50000, 11)}, "card pre"},
        {"no receipt", {settlement("a", "", 50000, 10), pre("b", "", -50000, 11)}, "a b"},
        {"ordered by creation time across groups",
         {settlement("late", "r1", 100, 30), settlement("cash", "r2", 50000, 20),
          pre("pre", "r2", -50000, 21), settlement("early", "", 100, 5)},
         "early cash+pre late"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(getGroupedOrderSettlements(c.settlements)), c.expected) << c.name;
}

TEST(ReasonTexts, DescriptionOfTheMatchingReasonElseTheCodeAndNothingForNoCode) {
    DeviceReasons reasons;
    reasons.discountReasons = {DeviceReason{"D1", "Damaged box", "u1", false}};
    reasons.returnReasons = {DeviceReason{"R1", "", "u2", false},
                             DeviceReason{"R2", "Wrong size", "u3", false},
                             DeviceReason{"R2", "Second", "u4", false}};
    EXPECT_EQ(discountReasonText("D1", reasons), QString("Damaged box"));
    EXPECT_EQ(discountReasonText("R2", reasons), QString("R2")); // other list's code
    EXPECT_EQ(returnReasonText("R2", reasons), QString("Wrong size"));
    EXPECT_EQ(returnReasonText("R1", reasons), QString("R1")); // no description
    EXPECT_EQ(returnReasonText("X", reasons), QString("X"));
    EXPECT_EQ(returnReasonText("", reasons), std::nullopt);
}

} // namespace
} // namespace palvik
