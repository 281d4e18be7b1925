// Grouping of an order's lines into the sections of the read-only order views.
#include "core/ui/orders/order_item_grouping.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace palvik {
namespace {

bool isParentLinkType(OrderLinkTypeResponseENUM type) {
    return type == OrderLinkTypeResponseENUM::package || type == OrderLinkTypeResponseENUM::service ||
           type == OrderLinkTypeResponseENUM::freightService || type == OrderLinkTypeResponseENUM::insurance;
}

bool isChildItem(const OrderItem &item) {
    return std::any_of(item.orderLinks.begin(), item.orderLinks.end(),
                       [](const OrderLinkType &link) { return isParentLinkType(link.type); });
}

std::optional<QString> parentUidOf(const OrderItem &item, const QHash<QString, OrderItem> &byUid) {
    for (const OrderLinkType &link : item.orderLinks) {
        if (isParentLinkType(link.type) && byUid.contains(link.orderItemUid)) return link.orderItemUid;
    }
    return std::nullopt;
}

// Walks up parent links to the first line that is not a child line; a missing parent or a cycle
// leaves the line on its own.
std::optional<QString> topLevelParentUidOf(const OrderItem &item, const QHash<QString, OrderItem> &byUid) {
    if (!isChildItem(item)) return std::nullopt;
    QSet<QString> visited{item.orderItemUid};
    const OrderItem *current = &item;
    for (;;) {
        const std::optional<QString> parentUid = parentUidOf(*current, byUid);
        if (!parentUid) return std::nullopt;
        current = &*byUid.constFind(*parentUid);
        if (!isChildItem(*current)) return current->orderItemUid;
        if (visited.contains(current->orderItemUid)) return std::nullopt;
        visited.insert(current->orderItemUid);
    }
}

OrderItemGroupKind kindFor(const OrderItem &line, OrderItemGroupingMode mode,
                           const std::optional<QSet<QString>> &groupable) {
    const bool hasDelivery = !line.deliveryUid.isEmpty();
    if (mode == OrderItemGroupingMode::open) {
        if (line.isAllDeliveredToCustomer()) return OrderItemGroupKind::deliveredFromStore;
        if (hasDelivery && (!groupable || groupable->contains(line.deliveryUid)))
            return OrderItemGroupKind::delivery;
        if (isAny(line.reservationType)) return OrderItemGroupKind::pickUpLater;
        return OrderItemGroupKind::deliverAtPayment;
    }
    if (hasDelivery && groupable && groupable->contains(line.deliveryUid))
        return OrderItemGroupKind::delivery;
    if (!line.isFullyDelivered() && line.productType != ProductTypeENUM::teskalgiftcard &&
        line.productType != ProductTypeENUM::nonPhysical)
        return OrderItemGroupKind::toBeCollected;
    return OrderItemGroupKind::deliveredFromStore;
}

void sortBySortOrder(QList<OrderItem> &items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const OrderItem &a, const OrderItem &b) { return a.sortOrder < b.sortOrder; });
}

} // namespace

QList<OrderItemGroup> groupOrderItems(const std::optional<QSet<QString>> &groupableDeliveryUids,
                                      const QList<OrderItem> &items, OrderItemGroupingMode mode) {
    QHash<QString, OrderItem> byUid;
    for (const OrderItem &item : items)
        byUid.insert(item.orderItemUid, item);

    QList<OrderItem> topLevel;
    QHash<QString, QList<OrderItem>> childrenOf;
    for (const OrderItem &item : items) {
        if (const std::optional<QString> parent = topLevelParentUidOf(item, byUid))
            childrenOf[*parent].append(item);
        else
            topLevel.append(item);
    }
    sortBySortOrder(topLevel);

    QMap<OrderItemGroupKind, QList<OrderItemLine>> fixedLists;
    QHash<QString, QList<OrderItemLine>> deliveryLists;
    QList<QString> deliveryUids;
    for (const OrderItem &line : topLevel) {
        const OrderItemGroupKind kind = kindFor(line, mode, groupableDeliveryUids);
        QList<OrderItem> children = childrenOf.value(line.orderItemUid);
        sortBySortOrder(children);
        OrderItemLine entry{line, children};
        if (kind == OrderItemGroupKind::delivery) {
            if (!deliveryUids.contains(line.deliveryUid)) deliveryUids.append(line.deliveryUid);
            deliveryLists[line.deliveryUid].append(std::move(entry));
        } else {
            fixedLists[kind].append(std::move(entry));
        }
    }

    QList<OrderItemGroup> groups;
    for (OrderItemGroupKind kind :
         {OrderItemGroupKind::deliverAtPayment, OrderItemGroupKind::deliveredFromStore,
          OrderItemGroupKind::pickUpLater, OrderItemGroupKind::toBeCollected}) {
        if (fixedLists.contains(kind))
            groups.append(OrderItemGroup{kind, fixedLists.value(kind), std::nullopt});
    }
    for (const QString &uid : deliveryUids)
        groups.append(OrderItemGroup{OrderItemGroupKind::delivery, deliveryLists.value(uid), uid});
    return groups;
}

} // namespace palvik
