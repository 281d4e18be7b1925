// The order calls.
#include "data/repository/order_repository.h"

#include "api/core_api.h"
#include "api/device_context.h"
#include "api/gen/available_order_payment_method_list_response.h"
#include "api/gen/external_order_list_response.h"
#include "api/gen/order_count_request_list_schema.h"
#include "api/gen/order_count_response_list_schema.h"
#include "api/gen/order_create_request_schema.h"
#include "api/gen/order_discount_create_request.h"
#include "api/gen/order_discount_response_schema.h"
#include "api/gen/order_discount_update_request.h"
#include "api/gen/order_item_addon_list_response.h"
#include "api/gen/order_item_create_schema.h"
#include "api/gen/order_item_deliver_request_schema.h"
#include "api/gen/order_item_update_schema.h"
#include "api/gen/order_list_response.h"
#include "api/gen/order_response_schema.h"
#include "api/gen/order_settlement_create_schema.h"
#include "api/gen/order_settlement_update_schema.h"
#include "api/gen/order_status_change_schema.h"
#include "api/gen/order_status_response_schema.h"
#include "api/gen/payment_create_request.h"
#include "api/gen/payment_list_response.h"
#include "api/gen/payment_response_schema.h"
#include "api/gen/settlement_create_request_schema.h"
#include "api/gen/settlement_refund_create_request_schema.h"
#include "api/gen/settlement_response_schema.h"
#include "api/gen/tenant_order_search_schema.h"
#include "data/models/order/order_status_change.h"
#include "data/repository/guarded_call.h"

namespace palvik {

// Orders.

QCoro::Task<Order> OrderRepository::createOrder(OrderCreate request, QString storeUid, QString tenantUid) {
    return guardedModel<Order>(api_.createOrder(tenantUid, storeUid, request.toTeskalCore()));
}

QCoro::Task<Order> OrderRepository::getOrder(QString orderUid, QString storeUid, QString tenantUid) {
    return guardedModel<Order>(api_.getOrder(tenantUid, storeUid, orderUid));
}

QCoro::Task<Order> OrderRepository::getOrderByOrderUid(QString orderUid, QString tenantUid) {
    return guardedModel<Order>(api_.getOrderByOrderUid(tenantUid, orderUid));
}

QCoro::Task<Order> OrderRepository::updateOrder(OrderCreate request, QString orderUid, QString storeUid,
                                                QString tenantUid) {
    return guardedModel<Order>(api_.updateOrder(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<> OrderRepository::deleteOrder(QString orderUid, QString storeUid, QString tenantUid) {
    return guardedCall(api_.deleteOrder(tenantUid, storeUid, orderUid));
}

QCoro::Task<Order> OrderRepository::changeOrderStatus(QString orderUid, OrderChangeStatusENUM status,
                                                      QString storeUid, QString tenantUid) {
    return guardedModel<Order>(
        api_.changeOrderStatus(tenantUid, storeUid, orderUid, OrderStatusChange{status}.toTeskalCore()));
}

QCoro::Task<OrderStatus> OrderRepository::getOrderStatus(QString orderUid, QString storeUid, QString tenantUid) {
    return guardedModel<OrderStatus>(api_.getOrderStatus(tenantUid, storeUid, orderUid));
}

// Search and counts.

QCoro::Task<OrderListResponse> OrderRepository::orderSearchInAllStores(OrderTenantSearch search, qint64 pageNumber,
                                                                       QString tenantUid, qint64 pageSize,
                                                                       QString sortBy,
                                                                       SortDirectionENUM sortDirection) {
    return guardedModel<OrderListResponse>(api_.searchOrdersInAllStores(
        tenantUid, search.toTeskalCore(), pageNumber, pageSize, sortBy, toApi(sortDirection)));
}

QCoro::Task<std::optional<Order>> OrderRepository::getOrderByOrderNumber(QString orderNumber) {
    const QString tenantUid = requireDeviceContext().tenantUid();
    OrderTenantSearch search;
    search.orderNumber = orderNumber;
    const OrderListResponse page = co_await orderSearchInAllStores(search, 1, tenantUid, 1);
    if (page.items.isEmpty()) co_return std::nullopt;
    co_return page.items.first();
}

QCoro::Task<QList<Order>> OrderRepository::getOrdersByServiceNumber(QString serviceNumber) {
    const QString tenantUid = requireDeviceContext().tenantUid();
    OrderTenantSearch search;
    search.serviceNumber = serviceNumber;
    co_return (co_await orderSearchInAllStores(search, 1, tenantUid)).items;
}

QCoro::Task<OrderCounts> OrderRepository::getCountsOfOrders(OrderCountsRequest request, QString tenantUid) {
    return guardedModel<OrderCounts>(api_.getCountOfOrders(tenantUid, request.toTeskalCore()));
}

QCoro::Task<ExternalOrderListResponse> OrderRepository::searchOrdersExternal(ExternalOrderSearch search,
                                                                             QString tenantUid) {
    return guardedModel<ExternalOrderListResponse>(api_.searchOrdersExternal(tenantUid, search.toTeskalCore()));
}

// Order lines.

QCoro::Task<Order> OrderRepository::createOrderItem(OrderItemCreate request, QString orderUid, QString storeUid,
                                                    QString tenantUid) {
    return guardedModel<Order>(api_.createOrderItem(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<Order> OrderRepository::updateOrderItem(OrderItemUpdate request, QString orderItemUid,
                                                    QString orderUid, QString storeUid, QString tenantUid) {
    return guardedModel<Order>(
        api_.updateOrderItem(tenantUid, storeUid, orderUid, orderItemUid, request.toTeskalCore()));
}

QCoro::Task<Order> OrderRepository::deleteOrderItem(QString orderItemUid, QString orderUid, QString storeUid,
                                                    QString tenantUid) {
    return guardedModel<Order>(api_.deleteOrderItem(tenantUid, storeUid, orderUid, orderItemUid));
}

QCoro::Task<QList<OrderItemAddon>> OrderRepository::listOrderItemAddOns(QString orderItemUid, QString orderUid,
                                                                        QString storeUid, QString tenantUid,
                                                                        std::optional<ProductLinkTypeENUM> productLinkType) {
    return guardedItems<OrderItemAddon>(
        api_.listOrderItemAddOns(tenantUid, storeUid, orderUid, orderItemUid, toApi(productLinkType)));
}

QCoro::Task<Order> OrderRepository::deliverOrderItem(OrderItemDeliverRequest request, QString orderItemUid,
                                                     QString orderUid, QString storeUid, QString tenantUid) {
    return guardedModel<Order>(
        api_.deliverOrderItem(tenantUid, storeUid, orderUid, orderItemUid, request.toTeskalCore()));
}

// Discounts.

QCoro::Task<OrderDiscount> OrderRepository::addDiscountToOrder(OrderDiscountCreate request, QString orderUid,
                                                               QString storeUid, QString tenantUid) {
    return guardedModel<OrderDiscount>(api_.addDiscountToOrder(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<OrderDiscount> OrderRepository::updateOrderDiscount(OrderDiscountUpdate request, QString discountUid,
                                                                QString orderUid, QString storeUid,
                                                                QString tenantUid) {
    return guardedModel<OrderDiscount>(
        api_.updateOrderDiscount(tenantUid, storeUid, orderUid, discountUid, request.toTeskalCore()));
}

QCoro::Task<> OrderRepository::deleteOrderDiscount(QString discountUid, QString orderUid, QString storeUid,
                                                   QString tenantUid) {
    return guardedCall(api_.deleteOrderDiscount(tenantUid, storeUid, orderUid, discountUid));
}

// Payment methods, settlements, payments and pre-payments.

QCoro::Task<OrderPaymentMethodListResponse>
OrderRepository::listAvailablePaymentMethodsForOrder(QString orderUid, QString storeUid, QString tenantUid,
                                                     std::optional<QList<QString>> orderItemUids) {
    std::optional<QStringList> lines;
    if (orderItemUids) lines = QStringList(*orderItemUids);
    return guardedModel<OrderPaymentMethodListResponse>(
        api_.listAvailablePaymentMethodsForOrder(tenantUid, storeUid, orderUid, lines));
}

QCoro::Task<Settlement> OrderRepository::createOrderSettlement(OrderSettlementCreate request, QString orderUid,
                                                               QString storeUid, QString tenantUid) {
    return guardedModel<Settlement>(api_.createOrderSettlement(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<Settlement> OrderRepository::getOrderSettlement(std::optional<bool> checkStatus, QString orderUid,
                                                            QString settlementUid, QString storeUid,
                                                            QString tenantUid) {
    return guardedModel<Settlement>(api_.getOrderSettlement(tenantUid, storeUid, orderUid, settlementUid, checkStatus));
}

QCoro::Task<Settlement> OrderRepository::updateOrderSettlement(SettlementUpdate request, QString orderUid,
                                                               QString settlementUid, QString storeUid,
                                                               QString tenantUid) {
    return guardedModel<Settlement>(
        api_.updateOrderSettlement(tenantUid, storeUid, orderUid, settlementUid, request.toTeskalCore()));
}

QCoro::Task<> OrderRepository::deleteOrderSettlement(QString orderUid, QString settlementUid, QString storeUid,
                                                     QString tenantUid, std::optional<bool> forceDelete) {
    return guardedCall(api_.deleteOrderSettlement(tenantUid, storeUid, orderUid, settlementUid, forceDelete));
}

QCoro::Task<Order> OrderRepository::createPaymentForSettlement(OrderSettlementCreate request, QString orderUid,
                                                               QString settlementUid, QString storeUid,
                                                               QString tenantUid) {
    return guardedModel<Order>(
        api_.createPaymentForSettlement(tenantUid, storeUid, orderUid, settlementUid, request.toTeskalCore()));
}

QCoro::Task<SettlementPayment> OrderRepository::addPaymentForSettlement(SettlementPaymentCreate request,
                                                                        QString orderUid, QString settlementUid,
                                                                        QString storeUid, QString tenantUid) {
    return guardedModel<SettlementPayment>(
        api_.addPaymentForSettlement(tenantUid, storeUid, orderUid, settlementUid, request.toTeskalCore()));
}

QCoro::Task<QList<SettlementPayment>> OrderRepository::listPaymentsForSettlement(QString orderUid,
                                                                                 QString settlementUid,
                                                                                 QString storeUid,
                                                                                 QString tenantUid) {
    return guardedItems<SettlementPayment>(api_.listPaymentsForSettlement(tenantUid, storeUid, orderUid, settlementUid));
}

QCoro::Task<Settlement> OrderRepository::createOrderPrePaymentSettlement(SettlementCreate request, QString orderUid,
                                                                         QString storeUid, QString tenantUid) {
    return guardedModel<Settlement>(
        api_.createOrderPrePaymentSettlement(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<Settlement> OrderRepository::createOrderPrePaymentRefundSettlement(SettlementRefundCreate request,
                                                                               QString orderUid, QString storeUid,
                                                                               QString tenantUid) {
    return guardedModel<Settlement>(
        api_.refundOrderPrePaymentSettlement(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

} // namespace palvik
