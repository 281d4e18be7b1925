// OrderRepository: the one way in which the client reads and writes sales orders and what hangs
// on them: the order itself, its search and counts, its lines, add-ons and discounts, and the
// payment methods, settlements, payments and pre-payments that settle it.
#pragma once

#include "core/base64_encoded_file.h"
#include "data/models/consent/order_consent.h"
#include "data/models/enums/products_enums.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/order/external_order.h"
#include "data/models/inter_store/inter_store_purchase.h"
#include "data/models/order/order.h"
#include "data/models/order/order_additional_note.h"
#include "data/models/order/order_create.h"
#include "data/models/order/order_discount.h"
#include "data/models/order/order_discount_create.h"
#include "data/models/order/order_item_addon.h"
#include "data/models/order/order_item_deliver.h"
#include "data/models/order/order_items_reservation_update.h"
#include "data/models/order/order_status.h"
#include "data/models/order/order_tenant_search.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "data/models/order_delivery/order_delivery_options.h"
#include "data/models/payment/order_payment_method.h"
#include "data/models/payment/settlement.h"
#include "data/models/payment/settlement_create.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_request.h"
#include "data/models/receipt/receipt_create_request.h"
#include "http/abort_trigger.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class OrderRepository {
public:
    explicit OrderRepository(CoreApi &api) : api_(api) {}

    // Orders.
    QCoro::Task<Order> createOrder(OrderCreate request, QString storeUid, QString tenantUid);
    QCoro::Task<Order> getOrder(QString orderUid, QString storeUid, QString tenantUid);
    QCoro::Task<Order> getOrderByOrderUid(QString orderUid, QString tenantUid);
    QCoro::Task<Order> updateOrder(OrderCreate request, QString orderUid, QString storeUid, QString tenantUid);
    QCoro::Task<> deleteOrder(QString orderUid, QString storeUid, QString tenantUid);
    QCoro::Task<Order> changeOrderStatus(QString orderUid, OrderChangeStatusENUM status, QString storeUid,
                                         QString tenantUid);
    QCoro::Task<OrderStatus> getOrderStatus(QString orderUid, QString storeUid, QString tenantUid);

    // Search and counts. A direction without a backend value sends no "sortDirection".
    QCoro::Task<OrderListResponse> orderSearchInAllStores(OrderTenantSearch search, qint64 pageNumber,
                                                          QString tenantUid, qint64 pageSize = 30,
                                                          QString sortBy = QStringLiteral("lastModifiedAt"),
                                                          SortDirectionENUM sortDirection = SortDirectionENUM::desc,
                                                          RequestOptions requestOptions = {});
    // The two lookups read the tenant from the device context; its error passes on unchanged.
    // The order modified last with that number, or nothing.
    QCoro::Task<std::optional<Order>> getOrderByOrderNumber(QString orderNumber);
    // One page of at most 30; further pages are not read.
    QCoro::Task<QList<Order>> getOrdersByServiceNumber(QString serviceNumber);
    QCoro::Task<OrderCounts> getCountsOfOrders(OrderCountsRequest request, QString tenantUid);
    // Always page 1 of 25.
    QCoro::Task<ExternalOrderListResponse> searchOrdersExternal(ExternalOrderSearch search, QString tenantUid);

    // Order lines.
    QCoro::Task<Order> createOrderItem(OrderItemCreate request, QString orderUid, QString storeUid,
                                       QString tenantUid);
    QCoro::Task<Order> updateOrderItem(OrderItemUpdate request, QString orderItemUid, QString orderUid,
                                       QString storeUid, QString tenantUid);
    QCoro::Task<Order> deleteOrderItem(QString orderItemUid, QString orderUid, QString storeUid, QString tenantUid);
    // A link type without a backend value (unknown) sends no filter.
    QCoro::Task<QList<OrderItemAddon>> listOrderItemAddOns(QString orderItemUid, QString orderUid, QString storeUid,
                                                           QString tenantUid,
                                                           std::optional<ProductLinkTypeENUM> productLinkType = {});
    QCoro::Task<Order> deliverOrderItem(OrderItemDeliverRequest request, QString orderItemUid, QString orderUid,
                                        QString storeUid, QString tenantUid);

    // Discounts.
    QCoro::Task<OrderDiscount> addDiscountToOrder(OrderDiscountCreate request, QString orderUid, QString storeUid,
                                                  QString tenantUid);
    QCoro::Task<OrderDiscount> updateOrderDiscount(OrderDiscountUpdate request, QString discountUid,
                                                   QString orderUid, QString storeUid, QString tenantUid);
    QCoro::Task<> deleteOrderDiscount(QString discountUid, QString orderUid, QString storeUid, QString tenantUid);

    // Payment methods, settlements, payments and pre-payments.
    // Without lines: the whole order.
    QCoro::Task<OrderPaymentMethodListResponse>
    listAvailablePaymentMethodsForOrder(QString orderUid, QString storeUid, QString tenantUid,
                                        std::optional<QList<QString>> orderItemUids = {});
    QCoro::Task<Settlement> createOrderSettlement(OrderSettlementCreate request, QString orderUid,
                                                  QString storeUid, QString tenantUid);
    // "checkStatus" only when the flag is given; display messages are always asked for.
    QCoro::Task<Settlement> getOrderSettlement(std::optional<bool> checkStatus, QString orderUid,
                                               QString settlementUid, QString storeUid, QString tenantUid);
    QCoro::Task<Settlement> updateOrderSettlement(SettlementUpdate request, QString orderUid, QString settlementUid,
                                                  QString storeUid, QString tenantUid);
    // No "forceDelete" unless given.
    QCoro::Task<> deleteOrderSettlement(QString orderUid, QString settlementUid, QString storeUid, QString tenantUid,
                                        std::optional<bool> forceDelete = {});
    // Pays an invoice settlement with a new settlement on the order.
    QCoro::Task<Order> createPaymentForSettlement(OrderSettlementCreate request, QString orderUid,
                                                  QString settlementUid, QString storeUid, QString tenantUid);
    QCoro::Task<SettlementPayment> addPaymentForSettlement(SettlementPaymentCreate request, QString orderUid,
                                                           QString settlementUid, QString storeUid,
                                                           QString tenantUid);
    QCoro::Task<QList<SettlementPayment>> listPaymentsForSettlement(QString orderUid, QString settlementUid,
                                                                    QString storeUid, QString tenantUid);
    QCoro::Task<Settlement> createOrderPrePaymentSettlement(SettlementCreate request, QString orderUid,
                                                            QString storeUid, QString tenantUid);
    QCoro::Task<Settlement> createOrderPrePaymentRefundSettlement(SettlementRefundCreate request, QString orderUid,
                                                                  QString storeUid, QString tenantUid);

    // Deliveries of an order.
    QCoro::Task<OrderDeliveryListResponse> listDeliveriesForAnOrder(QString orderUid, QString storeUid,
                                                                    QString tenantUid);
    QCoro::Task<OrderDelivery> createOrderDelivery(OrderDeliveryCreate request, QString orderUid, QString storeUid,
                                                   QString tenantUid);
    QCoro::Task<OrderDelivery> updateOrderDelivery(OrderDeliveryUpdate request, QString deliveryUid,
                                                   QString orderUid, QString storeUid, QString tenantUid);
    QCoro::Task<> deleteOrderDelivery(QString deliveryUid, QString orderUid, QString storeUid, QString tenantUid);
    QCoro::Task<OrderDeliveryOptions> fetchDeliveryOptions(OrderDeliveryOptionsRequest request, QString orderUid,
                                                           QString storeUid, QString tenantUid);
    QCoro::Task<OrderDeliveryServiceListResponse> fetchDeliveryServices(OrderDeliveryServiceRequest request,
                                                                        QString orderUid, QString storeUid,
                                                                        QString tenantUid);
    // Always asks for the label to be printed at once.
    QCoro::Task<OrderDelivery> createProfraktDeliveryForOrder(QString deliveryUid, QString orderUid,
                                                              QString storeUid, QString tenantUid);
    QCoro::Task<> printProfraktLabelForOrder(QString deliveryUid, QString orderUid, QString storeUid,
                                             QString tenantUid);

    // Reservations of order lines.
    QCoro::Task<Order> reserveOrderItemFromAnotherStoresPurchaseOrder(InterStoreReservationCreate request,
                                                                      QString orderItemUid, QString orderUid,
                                                                      QString storeUid, QString tenantUid);
    QCoro::Task<> updateSalesOrderReservations(OrderItemsReservationUpdate request, QString tenantUid);
    // Moves the reservations of the requesting sales lines onto the purchase order lines made for
    // them: one call per matched purchase order line, in line order, stopping at the first
    // failure. A noted line takes the request line with its note and quantity; a line without a
    // note takes the product's un-noted request lines when its unreserved quantity covers them.
    // Every sales line moves at most once.
    QCoro::Task<> updateReservationsToPurchaseOrder(PurchaseOrder purchaseOrder,
                                                    QList<PurchaseRequestProduct> requestProducts,
                                                    QString tenantUid);

    // Customer matters of an order.
    QCoro::Task<qint64> getLoyaltyProgramMemberBalanceForCustomerForOrder(QString orderUid, QString tenantUid);
    // The subscription consents of the order's lines.
    QCoro::Task<OrderConsentListResponse> getOrderConsentForOrder(QString orderUid, QString storeUid,
                                                                  QString tenantUid);
    QCoro::Task<> askForSubscriptionCustomerConsentOnOrder(QString orderUid, QString storeUid, QString tenantUid);

    // Notes and documents.
    QCoro::Task<OrderAdditionalNotesListResponse> listOrderAdditionalNotes(QString orderUid, QString storeUid,
                                                                           QString tenantUid);
    // The backend prints.
    QCoro::Task<> printOrder(OrderPrintRequest request, QString orderUid, QString storeUid, QString tenantUid);
    // The order's receipt as a PDF.
    QCoro::Task<Base64EncodedFile> downloadOrderPdf(QString orderUid, QString storeUid, QString tenantUid);
    QCoro::Task<> sendOrderReceipt(QString email, QString orderUid, OrderEmailTypeENUM emailType,
                                   QString storeUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
