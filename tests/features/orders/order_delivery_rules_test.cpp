// The stand-alone rules of a delivery tile, as tables.
#include "features/orders/order_delivery/order_delivery_rules.h"

#include <gtest/gtest.h>

namespace palvik {
namespace {

TEST(OrderDeliveryRules, TheWarehouseLeftWhenTheAllowedOnesChange) {
    struct Case {
        QList<QString> allowed;
        std::optional<QString> uid;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases = {
        {{"X"}, std::nullopt, "X"}, {{"X"}, "Y", "X"},   {{"X", "Y"}, "Y", "Y"},
        {{"X", "Y"}, "Z", std::nullopt}, {{"X", "Y"}, std::nullopt, std::nullopt}, {{}, "X", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clearDisallowedWarehouse(c.allowed, c.uid), c.expected) << c.allowed.join(",").toStdString();
}

TEST(OrderDeliveryRules, TimeslotsAreReadAgainForAnotherMethodOrDay) {
    const DateTime may5 = *DateTime::fromFields({2026, 5, 5}, true);
    const DateTime may6 = *DateTime::fromFields({2026, 5, 6}, true);
    const std::optional<QString> evening = QString("evening");
    const std::optional<QString> morning = QString("morning");
    EXPECT_FALSE(timeslotsNeedReload(may5, may5, evening, evening));
    EXPECT_TRUE(timeslotsNeedReload(may6, may5, evening, evening));
    EXPECT_TRUE(timeslotsNeedReload(may5, may5, morning, evening));
    EXPECT_TRUE(timeslotsNeedReload(std::nullopt, may5, evening, evening));
    EXPECT_TRUE(timeslotsNeedReload(may5, may5, std::nullopt, evening));
}

TEST(OrderDeliveryRules, OnlySharedWarehouseLinesFromStockMissTheirWarehouse) {
    const QList<QString> valid = {"W1", "W2"};
    EXPECT_FALSE(isTileWarehouseMissing(false, true, valid, std::nullopt));
    EXPECT_FALSE(isTileWarehouseMissing(true, false, valid, std::nullopt));
    EXPECT_FALSE(isTileWarehouseMissing(true, true, valid, "W2"));
    EXPECT_TRUE(isTileWarehouseMissing(true, true, valid, "W3"));
    EXPECT_TRUE(isTileWarehouseMissing(true, true, valid, std::nullopt));
}

TEST(OrderDeliveryRules, TheGoodsOfADeliveryLeaveOutFreightAndServiceLines) {
    auto line = [](const QString &uid, const QString &delivery, std::optional<OrderLinkTypeResponseENUM> link = {}) {
        OrderItem l;
        l.orderItemUid = uid;
        l.deliveryUid = delivery;
        if (link) l.orderLinks << OrderLinkType{"O1", "A", "1", "st", *link};
        return l;
    };
    const QList<OrderItem> items = {line("A", "D1"), line("FR", "D1"), line("S", "D1", OrderLinkTypeResponseENUM::service),
                                    line("F", "D1", OrderLinkTypeResponseENUM::freightService), line("B", "D2"),
                                    line("C", "D1", OrderLinkTypeResponseENUM::hasService)};
    QStringList uids;
    for (const OrderItem &l : productItemsOnDelivery("D1", "FR", items)) uids << l.orderItemUid;
    EXPECT_EQ(uids, (QStringList{"A", "C"}));
}

} // namespace
} // namespace palvik
