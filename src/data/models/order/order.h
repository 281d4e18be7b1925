// Order: one sales document of a store (an offer, an order or a payment) with its lines,
// settlements, handlings and discounts, and the order rules the screens use: what may be done,
// what is paid and pre-paid, which receipts exist, what can be delivered. Amounts are hundredths
// of the currency. Also OrderListResponse, NotificationInfo and OrderItemWithLinkedOrderItems.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/giftcard/giftcard_meta_data.h"
#include "data/models/inter_store/inter_store_purchase_order.h"
#include "data/models/model_value.h"
#include "data/models/order/invoice_address.h"
#include "data/models/order/order_address.h"
#include "data/models/order/order_customer_contact.h"
#include "data/models/order/order_deviation.h"
#include "data/models/order/order_discount.h"
#include "data/models/order/order_external_id.h"
#include "data/models/order/order_item.h"
#include "data/models/order/order_totals.h"
#include "data/models/order_handling/order_handling.h"
#include "data/models/payment/order_settlement_totals.h"
#include "data/models/payment/settlement.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderListResponse;
struct OrderResponseSchema;
} // namespace api

struct ServiceProduct;

// Where a text message about the order goes.
struct NotificationInfo {
    QString mobile;
    std::optional<QString> customerUid;

    template <int = 0> auto fields() const { return std::tie(mobile, customerUid); }
    bool operator==(const NotificationInfo &) const = default;
    template <std::same_as<NotificationInfo> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A line with the lines its order links point to.
struct OrderItemWithLinkedOrderItems {
    OrderItem orderItem;
    QList<OrderItem> linkedOrderItems;

    template <int = 0> auto fields() const { return std::tie(orderItem, linkedOrderItems); }
    bool operator==(const OrderItemWithLinkedOrderItems &) const = default;
    template <std::same_as<OrderItemWithLinkedOrderItems> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Order {
    QString orderUid;
    QString storeUid;
    QString storeName;
    // Empty without a registered customer.
    QString customerUid;
    OrderCustomerContact customerContact;
    // Also the address of a guest customer.
    OrderAddress customerAddress;
    InvoiceAddress invoiceAddress;
    QString orderNumber;
    OrderTypeENUM type = OrderTypeENUM::unknown;
    OrderSettleStateENUM settleState = OrderSettleStateENUM::unknown;
    OrderDeliveryStateENUM deliveryState = OrderDeliveryStateENUM::unknown;
    OrderOrderStateENUM orderState = OrderOrderStateENUM::unknown;
    QString note;
    QString internalNote;
    QString tenantUserUid;
    QString tenantUserDisplayName;
    QString tillUid;
    QString voucherNumber;
    OrderTotals orderTotals;
    QList<OrderItem> items;
    // Read through createdAt.
    DateTime storedCreatedAt;
    DateTime lastModifiedAt;
    std::optional<DateTime> settledAt;
    std::optional<DateTime> validUntil;
    std::optional<DateTime> orderDate;
    OrderSettlementTotals settlementTotals;
    QList<Settlement> settlements;
    QList<OrderHandling> orderhandlings;
    HandlingStateENUM orderhandlingState = HandlingStateENUM::unknown;
    bool vatFree = false;
    QList<OrderDiscount> discounts;
    QList<AllowedOrderActionENUM> allowedActions;
    std::optional<InterStorePurchaseOrder> interStorePurchaseOrder;
    std::optional<OrderStockStatusENUM> stockStatus;
    QList<OrderDeviation> deviations;
    QList<OrderExternalId> externalIds;

    static Order fromTeskalCore(const api::OrderResponseSchema &schema);
    // The lines replaced, everything else kept.
    Order copyWith(QList<OrderItem> newItems) const;

    // The order date of an order, else the creation time: what lists and headers show.
    DateTime createdAt() const;
    bool hasCustomer() const { return !customerUid.isEmpty(); }
    bool hasCustomerContact() const { return !customerContact.customerContactUid.isEmpty(); }
    bool hasGuestCustomer() const { return customerUid.isEmpty() && !customerAddress.isEmpty(); }
    bool hasCustomerAny() const { return hasCustomer() || hasGuestCustomer(); }
    std::optional<NotificationInfo> notificationInfo() const;

    bool isDeleteAllowed() const { return allowedActions.contains(AllowedOrderActionENUM::delete_); }
    bool isOfferAllowed() const { return allowedActions.contains(AllowedOrderActionENUM::offer); }
    bool hasLoyaltyPointsProgram() const {
        return allowedActions.contains(AllowedOrderActionENUM::loyaltyPoints);
    }

    bool isSettled() const { return settleState == OrderSettleStateENUM::complete; }
    bool isSoldNotDelivered() const;
    bool hasValidDeliveryState() const { return type == OrderTypeENUM::order; }
    // Reads the tenant's parked-order lifespan from the device context; fails as it does while
    // no device information is held.
    bool orderCanBeParkedWithValidUntilDate() const;
    bool hasDeviations() const { return !deviations.isEmpty(); }

    bool itemsHasReceipts() const;
    // Line receipts first in line order, then those of the settlements, each once.
    QList<QString> uniqueReceiptUids() const;
    bool hasReceipts() const { return !uniqueReceiptUids().isEmpty(); }
    bool hasMultipleReceipts() const { return uniqueReceiptUids().size() > 1; }
    // The latest settled settlement on the line's receipt, rounding and cash back aside; the
    // first in settlement order when two were settled at the same time.
    std::optional<Settlement> getLastOrderItemReceiptSettlement(const OrderItem &line) const;

    bool hasSettlementsInProgress() const;
    bool hasCompletedSettlements() const;
    std::optional<Settlement> invoiceSettlement() const;
    bool hasInvoiceSettlement() const { return invoiceSettlement().has_value(); }
    // Whatever its state.
    std::optional<Settlement> unpaidInvoiceSettlement() const;
    qint64 outstandingInvoiceAmount() const;
    bool hasSettlementsWithGiftcard() const;
    bool hasSettlementsWithStoreCredit() const;
    // The gift cards and store credits paid with, each number once, for the balance check.
    QList<GiftcardMetaData> settlementGiftcardAndStoreCreditCardsMetaData() const;

    std::optional<Settlement> prePaymentSettlement() const;
    bool hasPrePaymentSettlement() const { return prePaymentSettlement().has_value(); }
    qint64 totalPrePaidAmount() const;
    qint64 unusedPrePaymentAmount() const;
    qint64 remainingAfterPrePayment() const { return settlementTotals.remaining - unusedPrePaymentAmount(); }
    // The pre-payments taken that no later pay-back of the same amount matched, earliest first.
    QList<Settlement> completedPrePaymentSettlements() const;

    // Reserved lines in stock; a line without stock status is not.
    QList<OrderItem> deliverableOrderItems() const;
    QList<OrderItem> deliverableItems() const;
    bool hasItemsReadyToBeDeliveredOut() const;
    bool hasDeliveries() const;
    bool hasReturns() const;
    bool hasNoUndeliveredItems() const;
    bool hasDeliveredTeskalGiftcard() const;
    qint64 waitingItemsCount() const;
    // Reads the central warehouse from the device context; none gives false.
    bool hasOrderItemsFromCentralWarehouse() const;
    bool hasMissingCustomerConsentForRecurringPayment() const;
    qint64 numberCustomerConsentForRecurringPayment() const;
    QList<OrderItemWithLinkedOrderItems> orderItemsWithLinkedOrderItems() const;
    QList<OrderItem> getPackageFixedComponentOrderItems(const OrderItem &line) const;
    // The line that credits the given one.
    std::optional<OrderItem> getOrderItemCreditLinkedTo(const QString &orderItemUid) const;
    std::optional<OrderItem> getOrderItemByServiceProduct(const ServiceProduct &serviceProduct) const;

    std::optional<OrderDiscount> getOrderItemDiscount(const QString &orderItemUid) const;
    std::optional<OrderDiscount> getOrderItemCampaignDiscount(const QString &orderItemUid) const;

    template <int = 0> auto fields() const {
        return std::tie(orderUid, storeUid, storeName, customerUid, customerContact, customerAddress,
                        invoiceAddress, orderNumber, type, settleState, deliveryState, orderState, note,
                        internalNote, tenantUserUid, tenantUserDisplayName, tillUid, voucherNumber,
                        orderTotals, items, storedCreatedAt, lastModifiedAt, settledAt, validUntil, orderDate,
                        settlementTotals, settlements, orderhandlings, orderhandlingState, vatFree, discounts,
                        allowedActions, interStorePurchaseOrder, stockStatus, deviations, externalIds);
    }
    bool operator==(const Order &) const = default;
    template <std::same_as<Order> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }

private:
    std::optional<QString> getNotificationMobile() const;
    QList<Settlement> completePrePayments() const;
};

struct OrderListResponse : BaseListResponse<Order> {
    static OrderListResponse fromTeskalCore(const api::OrderListResponse &schema);
};

} // namespace palvik
