// ServiceProduct: finding its line on an order, and the services chosen for one line.
#include "data/models/order_delivery/service_product.h"

#include "data/models/order/order_item.h"

#include <algorithm>

namespace palvik {

bool ServiceProduct::isEqualToOrderItem(const OrderItem &orderItem) const {
    if (orderItem.productUid != serviceProductUid) return false;
    const OrderLinkTypeResponseENUM linkType = serviceType == ServiceTypeENUM::freight
                                                   ? OrderLinkTypeResponseENUM::freightService
                                                   : OrderLinkTypeResponseENUM::service;
    return std::any_of(orderItem.orderLinks.begin(), orderItem.orderLinks.end(),
                       [&](const OrderLinkType &link) {
                           return link.type == linkType && link.orderItemUid == orderItemUid;
                       });
}

QList<ServiceProduct> serviceProductsForOrderItem(const QList<ServiceProduct> &list, const QString &orderItemUid) {
    QList<ServiceProduct> out;
    for (const ServiceProduct &entry : list)
        if (entry.orderItemUid == orderItemUid) out << entry;
    return out;
}

} // namespace palvik
