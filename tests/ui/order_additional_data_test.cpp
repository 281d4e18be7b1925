// Stock, credit and delivery lookups of an order's additional data.
#include "core/ui/orders/order_additional_data.h"

#include <gtest/gtest.h>

namespace palvik {
namespace {

OrderItem creditLine(const QString &uid, const QString &creditedUid) {
    OrderItem line;
    line.orderItemUid = uid;
    OrderLinkType link;
    link.orderItemUid = creditedUid;
    link.type = OrderLinkTypeResponseENUM::credit;
    line.orderLinks.append(link);
    return line;
}

Order orderWith(const QString &uid, QList<OrderItem> items) {
    Order order;
    order.orderUid = uid;
    order.items = std::move(items);
    return order;
}

TEST(OrderAdditionalData, CreditedOrdersAreDistinctInListOrderAndNeedTheLinesOwnCreditLink) {
    const Order first = orderWith("o1", {creditLine("c1", "sold"), creditLine("c2", "sold")});
    const Order other = orderWith("o2", {creditLine("c3", "elsewhere")});
    const Order second = orderWith("o3", {creditLine("c4", "sold")});
    const QList<Order> orders{first, other, second, first};

    OrderItem sold = creditLine("sold", "original"); // itself a credit of an earlier sale
    const QList<Order> credited = creditedOrdersForOrderItem(orders, sold);
    ASSERT_EQ(credited.size(), 2);
    EXPECT_EQ(credited[0].orderUid, "o1");
    EXPECT_EQ(credited[1].orderUid, "o3");

    OrderItem plain;
    plain.orderItemUid = "sold";
    EXPECT_TRUE(creditedOrdersForOrderItem(orders, plain).isEmpty());
}

TEST(OrderAdditionalData, StockByProductAndWarehouseAndGroupableDeliveries) {
    OrderItem line;
    line.productUid = "p1";
    line.warehouseUid = "w2";
    const QList<ItemStockInfo> stock{{"w1", "p1", 100}, {"w2", "p2", 200}, {"w2", "p1", 300}};
    EXPECT_EQ(findItemStockInfo(stock, line), (ItemStockInfo{"w2", "p1", 300}));
    line.warehouseUid = "w3";
    EXPECT_EQ(findItemStockInfo(stock, line), std::nullopt);

    OrderDeliveryWithDetails shipped, pickup, plain;
    shipped.delivery.deliveryUid = "shipped";
    shipped.delivery.shipping.trackingNumber = "T1";
    pickup.delivery.deliveryUid = "pickup";
    pickup.delivery.storePickup = OrderDeliveryStorePickup{};
    plain.delivery.deliveryUid = "plain";
    EXPECT_EQ(groupableDeliveryUids({shipped, pickup, plain}), (QSet<QString>{"shipped", "pickup"}));
}

} // namespace
} // namespace palvik
