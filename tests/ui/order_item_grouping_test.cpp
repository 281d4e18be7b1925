// Grouping of order lines into the sections of the read-only order views.
#include "core/ui/orders/order_item_grouping.h"

#include <gtest/gtest.h>

namespace palvik {
namespace {

using Kind = OrderItemGroupKind;
using Mode = OrderItemGroupingMode;

OrderItem line(const QString &uid, qint64 sortOrder, qint64 ordered = 100, qint64 delivered = 0) {
    OrderItem item;
    item.orderItemUid = uid;
    item.sortOrder = sortOrder;
    item.quantityOrdered = ordered;
    item.quantityDelivered = delivered;
    return item;
}

OrderItem child(const QString &uid, qint64 sortOrder, const QString &parent,
                OrderLinkTypeResponseENUM type = OrderLinkTypeResponseENUM::service) {
    OrderItem item = line(uid, sortOrder);
    OrderLinkType link;
    link.orderItemUid = parent;
    link.type = type;
    item.orderLinks.append(link);
    return item;
}

OrderItem inDelivery(OrderItem item, const QString &deliveryUid) {
    item.deliveryUid = deliveryUid;
    return item;
}

// "kind[:delivery](uid<children>,...)" per group, so a wrong placement shows in one string.
QString describe(const QList<OrderItemGroup> &groups) {
    static const char *names[] = {"deliveredFromStore", "toBeCollected", "deliverAtPayment", "pickUpLater",
                                  "delivery"};
    QStringList parts;
    for (const OrderItemGroup &group : groups) {
        QString text = QString::fromLatin1(names[int(group.kind)]);
        if (group.deliveryUid) text += QLatin1Char(':') + *group.deliveryUid;
        QStringList lines;
        for (const OrderItemLine &l : group.lines) {
            QString entry = l.item.orderItemUid;
            QStringList children;
            for (const OrderItem &c : l.children)
                children.append(c.orderItemUid);
            if (!children.isEmpty())
                entry += QLatin1Char('<') + children.join(QLatin1Char(',')) + QLatin1Char('>');
            lines.append(entry);
        }
        parts.append(text + QLatin1Char('(') + lines.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return parts.join(QLatin1Char(' '));
}

TEST(OrderItemGrouping, ChildLinesFollowTheirTopLevelLineThroughChainsAndNeverThroughGapsOrCycles) {
    OrderItem a = child("a", 1, "b");
    OrderItem b = child("b", 2, "a");
    const QList<OrderItem> items{
        child("component", 9, "package", OrderLinkTypeResponseENUM::package),
        child("package", 8, "main"),
        line("main", 3),
        child("insurance", 7, "main", OrderLinkTypeResponseENUM::insurance),
        child("orphanService", 4, "missing"),
        child("underOrphan", 5, "orphanService"),
        a,
        b,
    };
    // underOrphan's parent is a child line whose own parent is missing: it stands on its own too.
    EXPECT_EQ(describe(groupOrderItems(std::nullopt, items, Mode::open)),
              "deliverAtPayment(a,b,main<insurance,package,component>,orphanService,underOrphan)");
    EXPECT_TRUE(groupOrderItems(std::nullopt, {}, Mode::settled).isEmpty());
}

TEST(OrderItemGrouping, FixedSectionsComeFirstThenDeliveriesByFirstAppearance) {
    OrderItem reserved = line("reserved", 2);
    reserved.reservationType = SalesReservationTypeENUM::purchaseOrderConfirmed;
    OrderItem credited = line("credited", 6, 100, 40);
    credited.quantityCredited = 60;
    const QList<OrderItem> items{
        inDelivery(line("d1late", 5), "d1"),
        inDelivery(line("d2", 3), "d2"),
        inDelivery(line("d1early", 1), "d1"),
        reserved,
        line("plain", 4),
        inDelivery(line("handedOut", 7, 100, 100), "d2"),
        credited,
    };
    EXPECT_EQ(describe(groupOrderItems(std::nullopt, items, Mode::open)),
              "deliverAtPayment(plain) deliveredFromStore(credited,handedOut) pickUpLater(reserved) "
              "delivery:d1(d1early,d1late) delivery:d2(d2)");
    // Deliveries read and d2 not groupable: its open line falls back to the fixed sections.
    EXPECT_EQ(describe(groupOrderItems(QSet<QString>{"d1"}, items, Mode::open)),
              "deliverAtPayment(d2,plain) deliveredFromStore(credited,handedOut) pickUpLater(reserved) "
              "delivery:d1(d1early,d1late)");
}

TEST(OrderItemGrouping, SettledModeGroupsDeliveriesOnlyWhenReadAndKeepsGiftCardsOutOfCollection) {
    OrderItem giftcard = line("giftcard", 2);
    giftcard.productType = ProductTypeENUM::teskalgiftcard;
    OrderItem nonPhysical = line("nonPhysical", 3);
    nonPhysical.productType = ProductTypeENUM::nonPhysical;
    OrderItem fullyCredited = line("fullyCredited", 6);
    fullyCredited.quantityCredited = 100;
    const QList<OrderItem> items{
        inDelivery(line("shipped", 1), "d1"),
        fullyCredited,
        line("delivered", 7, 100, 100),
        giftcard,
        nonPhysical,
        line("zero", 4, 0, 0),
        line("open", 5, 100, 30),
    };
    EXPECT_EQ(
        describe(groupOrderItems(std::nullopt, items, Mode::settled)),
        "deliveredFromStore(giftcard,nonPhysical,zero,fullyCredited,delivered) toBeCollected(shipped,open)");
    EXPECT_EQ(describe(groupOrderItems(QSet<QString>{"d1"}, items, Mode::settled)),
              "deliveredFromStore(giftcard,nonPhysical,zero,fullyCredited,delivered) toBeCollected(open) "
              "delivery:d1(shipped)");
    // Ordered 0 with nothing delivered is not handed out while the order is open.
    EXPECT_EQ(describe(groupOrderItems(std::nullopt, {line("zero", 1, 0, 0)}, Mode::open)),
              "deliverAtPayment(zero)");
}

} // namespace
} // namespace palvik
