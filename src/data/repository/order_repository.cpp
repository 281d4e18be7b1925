// The order calls.
#include "data/repository/order_repository.h"

#include "api/core_api.h"
#include "api/device_context.h"
#include "api/gen/available_order_payment_method_list_response.h"
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/delivery_option_request_schema.h"
#include "api/gen/delivery_option_response_schema.h"
#include "api/gen/delivery_service_list_response.h"
#include "api/gen/delivery_service_request_schema.h"
#include "api/gen/inter_store_reservation_create_schema.h"
#include "api/gen/order_additional_note_list_response.h"
#include "api/gen/order_consent_list_response.h"
#include "api/gen/order_consent_request_schema.h"
#include "api/gen/order_delivery_create_request_schema.h"
#include "api/gen/order_delivery_list_response.h"
#include "api/gen/order_delivery_response_schema.h"
#include "api/gen/order_delivery_update_request_schema.h"
#include "api/gen/order_email_schema.h"
#include "api/gen/order_items_reservation_update_schema.h"
#include "api/gen/order_pdf_schema.h"
#include "api/gen/order_print_schema.h"
#include "api/gen/order_profrakt_delivery_request_schema.h"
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

#include <QSet>
#include <utility>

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
                                                                       SortDirectionENUM sortDirection,
                                                                       RequestOptions requestOptions) {
    return guardedModel<OrderListResponse>(api_.searchOrdersInAllStores(
        tenantUid, search.toTeskalCore(), pageNumber, pageSize, sortBy, toApi(sortDirection), requestOptions));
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

// Deliveries of an order.

QCoro::Task<OrderDeliveryListResponse> OrderRepository::listDeliveriesForAnOrder(QString orderUid, QString storeUid,
                                                                                 QString tenantUid) {
    return guardedModel<OrderDeliveryListResponse>(api_.listDeliveriesForAndOrder(tenantUid, storeUid, orderUid));
}

QCoro::Task<OrderDelivery> OrderRepository::createOrderDelivery(OrderDeliveryCreate request, QString orderUid,
                                                                QString storeUid, QString tenantUid) {
    return guardedModel<OrderDelivery>(api_.createOrderDelivery(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<OrderDelivery> OrderRepository::updateOrderDelivery(OrderDeliveryUpdate request, QString deliveryUid,
                                                                QString orderUid, QString storeUid,
                                                                QString tenantUid) {
    return guardedModel<OrderDelivery>(
        api_.updateOrderDelivery(tenantUid, storeUid, orderUid, deliveryUid, request.toTeskalCore()));
}

QCoro::Task<> OrderRepository::deleteOrderDelivery(QString deliveryUid, QString orderUid, QString storeUid,
                                                   QString tenantUid) {
    return guardedCall(api_.deleteOrderDelivery(tenantUid, storeUid, orderUid, deliveryUid));
}

QCoro::Task<OrderDeliveryOptions> OrderRepository::fetchDeliveryOptions(OrderDeliveryOptionsRequest request,
                                                                        QString orderUid, QString storeUid,
                                                                        QString tenantUid) {
    return guardedModel<OrderDeliveryOptions>(
        api_.listOrderDeliveryOptions(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<OrderDeliveryServiceListResponse>
OrderRepository::fetchDeliveryServices(OrderDeliveryServiceRequest request, QString orderUid, QString storeUid,
                                       QString tenantUid) {
    return guardedModel<OrderDeliveryServiceListResponse>(
        api_.listDeliveryServices(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<OrderDelivery> OrderRepository::createProfraktDeliveryForOrder(QString deliveryUid, QString orderUid,
                                                                           QString storeUid, QString tenantUid) {
    api::OrderProfraktDeliveryRequestSchema body;
    body.autoPrint = true;
    return guardedModel<OrderDelivery>(
        api_.createProfraktDeliveryForOrder(tenantUid, storeUid, orderUid, deliveryUid, body));
}

QCoro::Task<> OrderRepository::printProfraktLabelForOrder(QString deliveryUid, QString orderUid, QString storeUid,
                                                          QString tenantUid) {
    return guardedCall(api_.printProfraktLabelForOrder(tenantUid, storeUid, orderUid, deliveryUid));
}

// Reservations of order lines.

QCoro::Task<Order> OrderRepository::reserveOrderItemFromAnotherStoresPurchaseOrder(
    InterStoreReservationCreate request, QString orderItemUid, QString orderUid, QString storeUid,
    QString tenantUid) {
    return guardedModel<Order>(api_.reserveOrderItemFromAnotherStoresPurchaseOrder(tenantUid, storeUid, orderUid,
                                                                                   orderItemUid,
                                                                                   request.toTeskalCore()));
}

QCoro::Task<> OrderRepository::updateSalesOrderReservations(OrderItemsReservationUpdate request,
                                                            QString tenantUid) {
    return guardedCall(api_.updateSalesOrderReservations(tenantUid, request.toTeskalCore()));
}

namespace {

using SalesLineKey = std::pair<QString, QString>; // order uid, order line uid

// The request lines of a product that the purchase order line takes over, leaving out lines that
// moved already; empty when the line does not match the product.
QList<OrderItemReservationUpdate> requestLinesFor(const PurchaseOrderItem &line,
                                                  const PurchaseRequestProduct &product,
                                                  const QSet<SalesLineKey> &moved) {
    if (product.productUid != line.productUid) return {};
    const bool productHasNotes = product.hasOrderItemsWithNote();
    QList<OrderItemReservationUpdate> out;
    qint64 unNotedTotal = 0;
    for (const PurchaseRequestOrder &order : product.orders) {
        for (const PurchaseRequestOrderItem &item : order.items) {
            if (moved.contains({order.orderUid, item.orderItemUid})) continue;
            if (productHasNotes && !line.note.isEmpty()) {
                // A noted line was made for exactly one noted request line.
                if (item.note == line.note && item.quantityOrdered == line.quantityOrdered)
                    return {{order.orderUid, item.orderItemUid}};
                continue;
            }
            if (!item.note.isEmpty()) continue;
            unNotedTotal += item.quantityOrdered;
            out.append({order.orderUid, item.orderItemUid});
        }
    }
    if (out.isEmpty()) return {};
    // The line must have room for the lines that were bought together on it.
    const qint64 needed = productHasNotes ? unNotedTotal : product.totalQuantityOrdered;
    if (line.quantityOrdered - line.quantityReserved() < needed) return {};
    return out;
}

} // namespace

QCoro::Task<> OrderRepository::updateReservationsToPurchaseOrder(PurchaseOrder purchaseOrder,
                                                                 QList<PurchaseRequestProduct> requestProducts,
                                                                 QString tenantUid) {
    QSet<SalesLineKey> moved;
    for (const PurchaseOrderItem &line : purchaseOrder.items) {
        QList<OrderItemReservationUpdate> lines;
        for (const PurchaseRequestProduct &product : requestProducts) {
            lines = requestLinesFor(line, product, moved);
            if (!lines.isEmpty()) break;
        }
        if (lines.isEmpty()) continue;
        for (const OrderItemReservationUpdate &l : lines)
            moved.insert({l.orderUid, l.orderItemUid});
        // A named request: g++ 12 destroys braced temporaries of a co_await expression twice.
        OrderItemsReservationUpdate update{line.purchaseOrderItemUid,
                                           OrderItemsReservationUpdateReservationTypeENUM::purchaseorder, lines};
        co_await updateSalesOrderReservations(std::move(update), tenantUid);
    }
}

// Customer matters of an order.

QCoro::Task<qint64> OrderRepository::getLoyaltyProgramMemberBalanceForCustomerForOrder(QString orderUid,
                                                                                       QString tenantUid) {
    return guardedCall(api_.getLoyaltyProgramMemberBalanceForCustomerForOrder(tenantUid, orderUid));
}

QCoro::Task<OrderConsentListResponse> OrderRepository::getOrderConsentForOrder(QString orderUid, QString storeUid,
                                                                               QString tenantUid) {
    return guardedModel<OrderConsentListResponse>(api_.getCustomerConsentStatusOnOrder(
        tenantUid, storeUid, orderUid, toApi(OrderConsentENUM::subscription)));
}

QCoro::Task<> OrderRepository::askForSubscriptionCustomerConsentOnOrder(QString orderUid, QString storeUid,
                                                                        QString tenantUid) {
    return guardedCall(
        api_.askCustomerForConsentOnOrder(tenantUid, storeUid, orderUid, OrderConsentRequest{}.toTeskalCore()));
}

// Notes and documents.

QCoro::Task<OrderAdditionalNotesListResponse> OrderRepository::listOrderAdditionalNotes(QString orderUid,
                                                                                        QString storeUid,
                                                                                        QString tenantUid) {
    return guardedModel<OrderAdditionalNotesListResponse>(api_.listOrderAdditionalNotes(tenantUid, storeUid, orderUid));
}

QCoro::Task<> OrderRepository::printOrder(OrderPrintRequest request, QString orderUid, QString storeUid,
                                          QString tenantUid) {
    return guardedCall(api_.printOrder(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<Base64EncodedFile> OrderRepository::downloadOrderPdf(QString orderUid, QString storeUid,
                                                                 QString tenantUid) {
    return guardedFile(api_.createOrderPdf(tenantUid, storeUid, orderUid, OrderPdfCreate::receipt().toTeskalCore()));
}

QCoro::Task<> OrderRepository::sendOrderReceipt(QString email, QString orderUid, OrderEmailTypeENUM emailType,
                                                QString storeUid, QString tenantUid) {
    return guardedCall(api_.sendOrderByEmail(tenantUid, storeUid, orderUid, OrderEmail{emailType, email}.toTeskalCore()));
}

} // namespace palvik
