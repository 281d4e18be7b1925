// Order: reading it from its schema, and the order rules.
#include "data/models/order/order.h"

#include "api/device_context.h"
#include "api/gen/order_list_response.h"
#include "api/gen/order_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/order_delivery/service_product.h"

#include <algorithm>
#include <cstdlib>

namespace palvik {
namespace {

bool isGiftcardCode(SettlementCodeENUM code) {
    return code == SettlementCodeENUM::teskalgiftcard || code == SettlementCodeENUM::hollin ||
           code == SettlementCodeENUM::payexGiftcard;
}

ExtendedGiftcardExtensionCodeENUM giftcardExtensionCode(SettlementCodeENUM code) {
    switch (code) {
    case SettlementCodeENUM::teskalgiftcard:
        return ExtendedGiftcardExtensionCodeENUM::teskalgiftcard;
    case SettlementCodeENUM::hollin:
        return ExtendedGiftcardExtensionCodeENUM::hollin;
    case SettlementCodeENUM::payexGiftcard:
        return ExtendedGiftcardExtensionCodeENUM::payexGiftcard;
    default:
        return ExtendedGiftcardExtensionCodeENUM::unknown;
    }
}

template <typename T, typename Predicate> std::optional<T> firstOf(const QList<T> &list, Predicate matches) {
    for (const T &value : list)
        if (matches(value)) return value;
    return std::nullopt;
}

template <typename T, typename Predicate> QList<T> allOf(const QList<T> &list, Predicate matches) {
    QList<T> out;
    for (const T &value : list)
        if (matches(value)) out.append(value);
    return out;
}

template <typename T, typename Predicate> bool anyOf(const QList<T> &list, Predicate matches) {
    return std::any_of(list.begin(), list.end(), matches);
}

// The lines whose uid one of the links points to, in line order.
QList<OrderItem> linkedItems(const QList<OrderItem> &items, const QList<OrderLinkType> &links) {
    return allOf(items, [&](const OrderItem &item) {
        return anyOf(links,
                     [&](const OrderLinkType &link) { return link.orderItemUid == item.orderItemUid; });
    });
}

} // namespace

Order Order::fromTeskalCore(const api::OrderResponseSchema &s) {
    Order o;
    o.orderUid = s.orderUid;
    o.storeUid = s.storeUid;
    o.storeName = s.storeName;
    o.customerUid = s.customerUid;
    o.customerContact = OrderCustomerContact::fromTeskalCore(s.customerContact);
    o.customerAddress = OrderAddress::fromTeskalCore(s.customerAddress);
    o.invoiceAddress = InvoiceAddress::fromTeskalCore(s.invoiceAddress);
    o.orderNumber = s.orderNumber;
    o.type = fromApi(s.type);
    o.settleState = fromApi(s.settleState);
    o.deliveryState = fromApi(s.deliveryState);
    o.orderState = fromApi(s.orderState);
    o.note = s.note;
    o.internalNote = s.internalNote;
    o.tenantUserUid = s.tenantUserUid;
    o.tenantUserDisplayName = s.tenantUserDisplayName;
    o.tillUid = s.tillUid;
    o.voucherNumber = s.voucherNumber;
    o.orderTotals = OrderTotals::fromTeskalCore(s.orderTotals);
    o.items = fromTeskalCoreList<OrderItem>(s.items);
    o.storedCreatedAt = s.createdAt;
    o.lastModifiedAt = s.lastModifiedAt;
    o.settledAt = s.settledAt;
    o.validUntil = s.validUntil;
    o.orderDate = s.orderDate;
    o.settlementTotals = OrderSettlementTotals::fromTeskalCore(s.settlementTotals);
    o.settlements = fromTeskalCoreList<Settlement>(s.settlements);
    o.orderhandlings = fromTeskalCoreList<OrderHandling>(s.orderhandlings);
    o.orderhandlingState = fromApi(s.orderhandlingState);
    o.vatFree = s.vatFree;
    o.discounts = fromTeskalCoreList<OrderDiscount>(s.discounts);
    o.allowedActions = fromApi(s.allowedActions);
    o.interStorePurchaseOrder = fromTeskalCoreOptional<InterStorePurchaseOrder>(s.interStorePurchaseOrder);
    o.stockStatus = fromApi(s.stockStatus);
    o.deviations = fromTeskalCoreList<OrderDeviation>(s.deviations);
    o.externalIds = fromTeskalCoreList<OrderExternalId>(s.externalIds);
    return o;
}

Order Order::copyWith(QList<OrderItem> newItems) const {
    Order copy = *this;
    copy.items = std::move(newItems);
    return copy;
}

DateTime Order::createdAt() const {
    return type == OrderTypeENUM::order && orderDate ? *orderDate : storedCreatedAt;
}

std::optional<QString> Order::getNotificationMobile() const {
    for (const QString *mobile : {&customerContact.mobile, &customerAddress.mobile, &invoiceAddress.mobile})
        if (!mobile->isEmpty()) return *mobile;
    return std::nullopt;
}

std::optional<NotificationInfo> Order::notificationInfo() const {
    const std::optional<QString> mobile = getNotificationMobile();
    if (!mobile) return std::nullopt;
    return NotificationInfo{*mobile,
                            customerUid.isEmpty() ? std::nullopt : std::optional<QString>(customerUid)};
}

bool Order::isSoldNotDelivered() const {
    return orderState == OrderOrderStateENUM::complete &&
           (deliveryState == OrderDeliveryStateENUM::notStarted ||
            deliveryState == OrderDeliveryStateENUM::inProgress);
}

bool Order::orderCanBeParkedWithValidUntilDate() const {
    return !itemsHasReceipts() && type == OrderTypeENUM::order && orderhandlings.isEmpty() &&
           requireDeviceContext().defaultParkedOrderLifespanDays() > 0;
}

bool Order::itemsHasReceipts() const {
    return anyOf(items, [](const OrderItem &item) { return item.hasReceipt(); });
}

QList<QString> Order::uniqueReceiptUids() const {
    QList<QString> uids;
    for (const OrderItem &item : items)
        if (item.hasReceipt() && !uids.contains(item.orderReceiptUid)) uids.append(item.orderReceiptUid);
    for (const Settlement &s : settlements)
        if (!s.orderReceiptUid.isEmpty() && !uids.contains(s.orderReceiptUid)) uids.append(s.orderReceiptUid);
    return uids;
}

std::optional<Settlement> Order::getLastOrderItemReceiptSettlement(const OrderItem &line) const {
    if (!line.hasReceipt()) return std::nullopt;
    std::optional<Settlement> last;
    for (const Settlement &s : settlements) {
        if (s.orderReceiptUid != line.orderReceiptUid || !s.settledAt ||
            s.settlementCode == SettlementCodeENUM::rounding ||
            s.settlementCode == SettlementCodeENUM::cashback)
            continue;
        if (!last || s.settledAt->isAfter(*last->settledAt)) last = s;
    }
    return last;
}

bool Order::hasSettlementsInProgress() const {
    return anyOf(settlements, [](const Settlement &s) { return s.state == SettlementStateENUM::inProgress; });
}

bool Order::hasCompletedSettlements() const {
    return anyOf(settlements, [](const Settlement &s) { return s.isComplete(); });
}

std::optional<Settlement> Order::invoiceSettlement() const {
    return firstOf(settlements, [](const Settlement &s) { return s.isComplete() && s.isInvoice(); });
}

std::optional<Settlement> Order::unpaidInvoiceSettlement() const {
    return firstOf(settlements, [](const Settlement &s) { return s.isInvoice() && s.balanceAmount() > 0; });
}

qint64 Order::outstandingInvoiceAmount() const {
    qint64 sum = 0;
    for (const Settlement &s : settlements)
        sum += s.outstandingInvoiceBalance();
    return sum;
}

bool Order::hasSettlementsWithGiftcard() const {
    return anyOf(settlements,
                 [](const Settlement &s) { return s.isComplete() && isGiftcardCode(s.settlementCode); });
}

bool Order::hasSettlementsWithStoreCredit() const {
    return anyOf(settlements, [](const Settlement &s) {
        return s.isComplete() && s.settlementCode == SettlementCodeENUM::storecredit;
    });
}

QList<GiftcardMetaData> Order::settlementGiftcardAndStoreCreditCardsMetaData() const {
    QList<GiftcardMetaData> cards;
    if (!hasSettlementsWithGiftcard() && !hasSettlementsWithStoreCredit()) return cards;
    // Adds a card unless its number is missing, blank or already there.
    const auto add = [&cards](const std::optional<QString> &number, ExtendedGiftcardExtensionCodeENUM code,
                              const std::optional<QString> &cvc) {
        if (!number || number->trimmed().isEmpty()) return;
        if (anyOf(cards, [&](const GiftcardMetaData &card) { return card.number == *number; })) return;
        cards.append(GiftcardMetaData{*number, code, cvc});
    };
    const QString reference = QStringLiteral("REFERENCE");
    for (const Settlement &s : settlements)
        if (s.isComplete() && isGiftcardCode(s.settlementCode))
            add(s.parameterValue(reference), giftcardExtensionCode(s.settlementCode),
                s.parameterValue(QStringLiteral("CVC")));
    for (const Settlement &s : settlements) {
        if (!s.isComplete() || s.settlementCode != SettlementCodeENUM::storecredit) continue;
        add(s.parameterValue(QStringLiteral("STORECREDIT_NUMBER")),
            ExtendedGiftcardExtensionCodeENUM::storeCredit, std::nullopt);
        add(s.parameterValue(reference), ExtendedGiftcardExtensionCodeENUM::storeCredit, std::nullopt);
    }
    return cards;
}

QList<Settlement> Order::completePrePayments() const {
    return allOf(settlements, [](const Settlement &s) {
        return s.isComplete() && s.settlementCode == SettlementCodeENUM::prePayment;
    });
}

std::optional<Settlement> Order::prePaymentSettlement() const {
    const QList<Settlement> prePayments = completePrePayments();
    return prePayments.isEmpty() ? std::nullopt : std::optional<Settlement>(prePayments.first());
}

qint64 Order::totalPrePaidAmount() const {
    qint64 sum = 0;
    for (const Settlement &s : completePrePayments())
        sum += s.amount;
    return std::abs(sum);
}

qint64 Order::unusedPrePaymentAmount() const {
    if (settleState == OrderSettleStateENUM::complete)
        return std::max<qint64>(settlementTotals.remainingPrePayment, 0);
    // Pre-payments taken are negative on the order, pay-backs positive.
    qint64 sum = 0;
    for (const Settlement &s : completePrePayments())
        sum += s.amount;
    return std::max<qint64>(-sum, 0);
}

QList<Settlement> Order::completedPrePaymentSettlements() const {
    const QList<Settlement> prePayments = completePrePayments();
    QList<Settlement> paidBack = allOf(prePayments, [](const Settlement &s) { return s.amount > 0; });
    QList<Settlement> taken = allOf(prePayments, [](const Settlement &s) { return s.amount < 0; });
    const auto earlier = [](const Settlement &a, const Settlement &b) {
        return a.createdAt.isBefore(b.createdAt);
    };
    std::stable_sort(paidBack.begin(), paidBack.end(), earlier);
    std::stable_sort(taken.begin(), taken.end(), earlier);

    QList<QString> matched;
    for (const Settlement &back : paidBack) {
        for (const Settlement &t : taken) {
            if (std::abs(t.amount) == std::abs(back.amount) && !matched.contains(t.settlementUid) &&
                t.createdAt.isBefore(back.createdAt)) {
                matched.append(t.settlementUid);
                break;
            }
        }
    }
    return allOf(taken, [&](const Settlement &s) { return !matched.contains(s.settlementUid); });
}

QList<OrderItem> Order::deliverableOrderItems() const {
    return allOf(items, [](const OrderItem &item) {
        return item.quantityReserved > 0 && item.stockStatus == OrderStockStatusENUM::inStock;
    });
}

QList<OrderItem> Order::deliverableItems() const {
    return allOf(items, [](const OrderItem &item) { return item.isDeliverable(); });
}

bool Order::hasItemsReadyToBeDeliveredOut() const {
    return anyOf(deliverableItems(), [](const OrderItem &item) { return item.hasReceipt(); });
}

bool Order::hasDeliveries() const {
    return anyOf(items, [](const OrderItem &item) { return !item.deliveryUid.isEmpty(); });
}

bool Order::hasReturns() const {
    return anyOf(items, [](const OrderItem &item) { return item.isReturn(); });
}

bool Order::hasNoUndeliveredItems() const {
    return std::all_of(items.begin(), items.end(),
                       [](const OrderItem &item) { return item.isFullyDelivered(); });
}

bool Order::hasDeliveredTeskalGiftcard() const {
    return anyOf(items, [](const OrderItem &item) {
        return item.isTeskalGiftcard() && item.isFullyDelivered() && item.quantityOrdered >= 0;
    });
}

qint64 Order::waitingItemsCount() const {
    return std::count_if(items.begin(), items.end(), [](const OrderItem &item) {
        return item.stockStatus == OrderStockStatusENUM::notInStock ||
               item.stockStatus == OrderStockStatusENUM::awaitingPurchase;
    });
}

bool Order::hasOrderItemsFromCentralWarehouse() const {
    const std::optional<QString> central = requireDeviceContext().centralWarehouseUid();
    if (!central) return false;
    return anyOf(items, [&](const OrderItem &item) { return item.warehouseUid == *central; });
}

bool Order::hasMissingCustomerConsentForRecurringPayment() const {
    return anyOf(items,
                 [](const OrderItem &item) { return item.hasMissingCustomerConsentForRecurringPayment(); });
}

qint64 Order::numberCustomerConsentForRecurringPayment() const {
    qint64 sum = 0;
    for (const OrderItem &item : items)
        sum += item.numberCustomerConsentForRecurringPayment();
    return sum;
}

QList<OrderItemWithLinkedOrderItems> Order::orderItemsWithLinkedOrderItems() const {
    QList<OrderItemWithLinkedOrderItems> out;
    for (const OrderItem &item : items)
        if (!item.orderLinks.isEmpty()) out.append({item, linkedItems(items, item.orderLinks)});
    return out;
}

QList<OrderItem> Order::getPackageFixedComponentOrderItems(const OrderItem &line) const {
    return linkedItems(items, line.packageProductComponentLinks());
}

std::optional<OrderItem> Order::getOrderItemCreditLinkedTo(const QString &orderItemUid) const {
    return firstOf(items, [&](const OrderItem &item) {
        return anyOf(item.creditLinks(),
                     [&](const OrderLinkType &link) { return link.orderItemUid == orderItemUid; });
    });
}

std::optional<OrderItem> Order::getOrderItemByServiceProduct(const ServiceProduct &serviceProduct) const {
    return firstOf(items, [&](const OrderItem &item) { return serviceProduct.isEqualToOrderItem(item); });
}

std::optional<OrderDiscount> Order::getOrderItemDiscount(const QString &orderItemUid) const {
    return firstOf(discounts, [&](const OrderDiscount &d) { return d.orderItemUids.contains(orderItemUid); });
}

std::optional<OrderDiscount> Order::getOrderItemCampaignDiscount(const QString &orderItemUid) const {
    return firstOf(discounts, [&](const OrderDiscount &d) {
        return d.orderItemUids.contains(orderItemUid) && d.isCampaign();
    });
}

OrderListResponse OrderListResponse::fromTeskalCore(const api::OrderListResponse &schema) {
    return {{fromTeskalCoreList<Order>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
