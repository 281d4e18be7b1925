// Lookups over an order's stock, credits and deliveries.
#include "core/ui/orders/order_additional_data.h"

#include "api/device_context.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/stock_repository.h"

#include <algorithm>

namespace palvik {

std::optional<ItemStockInfo> findItemStockInfo(const QList<ItemStockInfo> &list, const OrderItem &item) {
    for (const ItemStockInfo &info : list) {
        if (info.productUid == item.productUid && info.warehouseUid == item.warehouseUid) return info;
    }
    return std::nullopt;
}

QList<Order> creditedOrdersForOrderItem(const QList<Order> &orders, const OrderItem &item) {
    if (item.creditLinks().isEmpty()) return {};
    QList<Order> result;
    for (const Order &order : orders) {
        const bool credits = std::any_of(order.items.begin(), order.items.end(), [&](const OrderItem &line) {
            const QList<OrderLinkType> links = line.creditLinks();
            return std::any_of(links.begin(), links.end(), [&](const OrderLinkType &link) {
                return link.orderItemUid == item.orderItemUid;
            });
        });
        if (credits && !result.contains(order)) result.append(order);
    }
    return result;
}

QSet<QString> groupableDeliveryUids(const QList<OrderDeliveryWithDetails> &deliveries) {
    QSet<QString> uids;
    for (const OrderDeliveryWithDetails &entry : deliveries) {
        if (entry.delivery.isShipping() || entry.delivery.storePickup)
            uids.insert(entry.delivery.deliveryUid);
    }
    return uids;
}

QCoro::Task<QList<OrderDeliveryWithDetails>> fetchDeliveriesWithDetails(DeliveryRepository &deliveryRepository,
                                                                       QString orderUid, QString storeUid,
                                                                       OrderRepository &orderRepository) {
    const QString tenantUid = requireDeviceContext().tenantUid();
    const OrderDeliveryListResponse deliveries =
        co_await orderRepository.listDeliveriesForAnOrder(orderUid, storeUid, tenantUid);
    const DeliveryProviderWithMethodListResponse methods =
        co_await deliveryRepository.listDeliveryMethodsWithProvider(tenantUid);
    QList<OrderDeliveryWithDetails> out;
    for (const OrderDelivery &delivery : deliveries.items) {
        OrderDeliveryWithDetails withDetails{delivery, std::nullopt};
        for (const DeliveryProviderWithMethod &m : methods.items) {
            if (m.method.deliveryProviderMethodUid == delivery.shipping.deliveryProviderMethodUid) {
                withDetails.providerWithMethod = m;
                break;
            }
        }
        out << std::move(withDetails);
    }
    co_return out;
}

QCoro::Task<QList<OrderDeliveryWithDetails>> fetchOrderDeliveriesWithDetails(DeliveryRepository &deliveryRepository,
                                                                            Order order,
                                                                            OrderRepository &orderRepository) {
    // No line on a delivery: nothing to read.
    if (!order.hasDeliveries()) co_return QList<OrderDeliveryWithDetails>{};
    co_return co_await fetchDeliveriesWithDetails(deliveryRepository, order.orderUid, order.storeUid,
                                                  orderRepository);
}

QCoro::Task<AsyncData<QList<OrderDeliveryWithDetails>>>
loadOrderDeliveriesWithDetails(DeliveryRepository &deliveryRepository, Order order, OrderRepository &orderRepository) {
    std::optional<QList<OrderDeliveryWithDetails>> read;
    std::exception_ptr failure;
    try {
        read = co_await fetchOrderDeliveriesWithDetails(deliveryRepository, std::move(order), orderRepository);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) co_return AsyncData<QList<OrderDeliveryWithDetails>>::failed(exceptionMessage(failure));
    co_return AsyncData<QList<OrderDeliveryWithDetails>>::complete(std::move(*read));
}

QCoro::Task<QList<ItemStockInfo>> fetchItemStockInfo(Order order, StockRepository &stockRepository) {
    QList<ItemStockInfo> wanted;
    for (const OrderItem &item : order.items) {
        if (!item.canHaveStockInfo()) continue;
        const ItemStockInfo key{item.warehouseUid, item.productUid, 0};
        if (!wanted.contains(key)) wanted << key;
    }
    if (wanted.isEmpty()) co_return wanted;
    ProductSearchStockRequest request;
    request.productUids = QList<QString>{};
    request.warehouseUids = QList<QString>{};
    for (const ItemStockInfo &info : wanted) {
        if (!request.productUids->contains(info.productUid)) *request.productUids << info.productUid;
        if (!request.warehouseUids->contains(info.warehouseUid)) *request.warehouseUids << info.warehouseUid;
    }
    // One page holds every product asked for.
    const qint64 pageSize = request.productUids->size();
    const ProductSearchStockListResponse stock = co_await stockRepository.getStockListForProductsAndLocations(
        request, requireDeviceContext().tenantUid(), pageSize);
    for (ItemStockInfo &info : wanted) {
        for (const ProductSearchStockDetails &product : stock.items) {
            if (product.productUid != info.productUid) continue;
            for (const WarehouseStockDetails &row : product.warehouseStockDetails)
                if (row.warehouseUid == info.warehouseUid) info.quantity = row.quantityStock;
        }
    }
    co_return wanted;
}

QCoro::Task<AsyncData<QList<ItemStockInfo>>> loadItemStockInfo(Order order, StockRepository &stockRepository) {
    std::optional<QList<ItemStockInfo>> read;
    std::exception_ptr failure;
    try {
        read = co_await fetchItemStockInfo(std::move(order), stockRepository);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) co_return AsyncData<QList<ItemStockInfo>>::failed(exceptionMessage(failure));
    co_return AsyncData<QList<ItemStockInfo>>::complete(std::move(*read));
}

} // namespace palvik
