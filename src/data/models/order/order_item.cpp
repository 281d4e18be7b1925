// OrderItem: reading it from its schema, and its derived values.
#include "data/models/order/order_item.h"

#include "api/gen/order_item_response_schema.h"
#include "core/price.h"
#include "core/time_source.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace palvik {
namespace {

template <typename Predicate>
const OrderProductLinePropertyResponse *
firstProperty(const QList<OrderProductLinePropertyResponse> &properties, Predicate matches) {
    for (const OrderProductLinePropertyResponse &p : properties)
        if (matches(p.key)) return &p;
    return nullptr;
}

} // namespace

OrderItem OrderItem::fromTeskalCore(const api::OrderItemResponseSchema &s) {
    OrderItem i;
    i.orderItemUid = s.orderItemUid;
    i.orderReceiptUid = s.orderReceiptUid;
    i.sortOrder = s.sortOrder;
    i.productUid = s.productUid;
    i.sku = s.sku;
    i.name = s.name;
    i.serialnumber = s.serialnumber;
    i.note = s.note;
    i.quantityOrdered = s.quantityOrdered;
    i.quantityDelivered = s.quantityDelivered;
    i.quantityReserved = s.quantityReserved;
    i.quantityCredited = s.quantityCredited;
    i.itemPrice = s.itemPrice;
    i.originalItemPrice = s.originalItemPrice;
    i.itemCost = s.itemCost;
    i.totalPrice = s.totalPrice;
    i.totalCost = s.totalCost;
    i.itemVatAmount = s.itemVatAmount;
    i.totalVatAmount = s.totalVatAmount;
    i.warehouseUid = s.warehouseUid;
    i.warehouseName = s.warehouseName;
    i.itemGrossProfitAmount = s.itemGrossProfitAmount;
    i.itemGrossProfitPercentage = s.itemGrossProfitPercentage;
    i.itemDiscountAmount = s.itemDiscountAmount;
    i.itemDiscountPercentage = s.itemDiscountPercentage;
    i.totalDiscountAmount = s.totalDiscountAmount;
    i.totalGrossProfitAmount = s.totalGrossProfitAmount;
    i.discountReasonCode = s.discountReasonCode;
    i.returnReasonCode = s.returnReasonCode;
    i.returnReference = s.returnReference.value_or(QString());
    i.allowedActions = fromApi(s.allowedActions);
    i.internalInfo = s.internalInfo;
    i.productType = fromApi(s.productType);
    i.properties = fromTeskalCoreList<OrderProductLinePropertyResponse>(s.properties);
    i.orderLinks = fromTeskalCoreList<OrderLinkType>(s.orderLinks);
    i.coverImage = ProductCoverImage::fromTeskalCore(s.coverImage);
    i.deliveryUid = s.deliveryUid;
    i.actions = fromTeskalCoreList<OrderItemAction>(s.actions);
    i.allowDeliveryFromDate = s.allowDeliveryFromDate;
    i.allowDelivery = fromApi(s.allowDelivery);
    i.reservationType = fromApi(s.reservationType);
    i.reservationDetails = SalesReservationDetails::fromTeskalCore(s.reservationDetails);
    i.tenantUserDisplayName = s.tenantUserDisplayName;
    i.gtins.reserve(s.gtins.size());
    for (const auto &gtin : s.gtins)
        i.gtins.append(ProductGtin::fromTeskalCoreSchema(gtin));
    i.serviceItems = fromTeskalCoreList<OrderItemServiceItem>(s.serviceItems);
    i.stockStatus = fromApi(s.stockStatus);
    i.quantityStock = s.quantityStock;
    return i;
}

OrderItem OrderItem::copyWith(qint64 newSortOrder) const {
    OrderItem copy = *this;
    copy.sortOrder = newSortOrder;
    return copy;
}

bool OrderItem::isFullyDelivered() const {
    return quantityDelivered == quantityOrdered || quantityDelivered == quantityOrdered - quantityCredited;
}

bool OrderItem::isSerialnumberRequiredOnSale() const {
    return isAllowed(AllowedActionENUM::serialnumber) || isAllowed(AllowedActionENUM::serialnumberRequired);
}

bool OrderItem::isGiftcard() const {
    return productType == ProductTypeENUM::teskalgiftcard || productType == ProductTypeENUM::payexGiftcard;
}

bool OrderItem::isDeliverable() const {
    return (productType == ProductTypeENUM::stock || productType == ProductTypeENUM::noStock) &&
           (quantityReserved != 0 || quantityDelivered != 0);
}

bool OrderItem::canHaveStockInfo() const {
    return isDeliverable() && productType == ProductTypeENUM::stock && !isFromPurchase() &&
           !warehouseUid.trimmed().isEmpty();
}

bool OrderItem::isFromPurchase() const {
    return reservationType == SalesReservationTypeENUM::purchaseorder ||
           reservationType == SalesReservationTypeENUM::requestPurchaseorder;
}

bool OrderItem::isReceivedFromAPurchaseOrder() const {
    return reservationType == SalesReservationTypeENUM::warehouse && reservationDetails.receivement &&
           reservationDetails.receivement->receivedAt.has_value();
}

bool OrderItem::allowDeliveryIsNoOrInFuture() const {
    switch (allowDelivery) {
    case AllowDeliveryENUM::no:
        return true;
    case AllowDeliveryENUM::notBeforeDate:
        return allowDeliveryFromDate && allowDeliveryFromDate->isAfter(TimeSource::current().now());
    default:
        return false;
    }
}

OrderItemWarehouseTransaction OrderItem::warehouseTransaction() const {
    using T = OrderItemWarehouseTransaction;
    const bool receiving = isReturn();
    if (quantityDelivered == 0 && quantityReserved == 0) return receiving ? T::receiveNone : T::deliverNone;
    if (isReserved() && quantityDelivered == 0) return receiving ? T::receiveLater : T::deliverLater;
    if (isReserved()) return receiving ? T::receivePartial : T::deliverPartial;
    if (hasReceipt()) return receiving ? T::received : T::delivered;
    return receiving ? T::receiveNow : T::deliverNow;
}

std::optional<OrderLinkType> OrderItem::firstLinkOfType(OrderLinkTypeResponseENUM type) const {
    for (const OrderLinkType &link : orderLinks)
        if (link.type == type) return link;
    return std::nullopt;
}

QList<OrderLinkType> OrderItem::linksOfType(OrderLinkTypeResponseENUM type) const {
    QList<OrderLinkType> out;
    for (const OrderLinkType &link : orderLinks)
        if (link.type == type) out.append(link);
    return out;
}

QString OrderItem::reference() const {
    const auto *p = firstProperty(properties, isOrderItemReference);
    return p ? p->value : QString();
}

std::optional<QString> OrderItem::digitalActivationCode() const {
    const auto *p = firstProperty(properties, isDigitalActivationCode);
    return p ? std::optional<QString>(p->value) : std::nullopt;
}

bool OrderItem::hasDigitalActivationCode() const {
    return firstProperty(properties, isDigitalActivationCode);
}

bool OrderItem::hasGiftCardNumber() const { return firstProperty(properties, isTeskalGiftcardNumber); }

bool OrderItem::isInterStoreReservationOwner() const {
    return firstProperty(properties, palvik::isInterStoreReservationOwner);
}

bool OrderItem::hasMissingCustomerConsentForRecurringPayment() const {
    return std::any_of(properties.begin(), properties.end(), [](const OrderProductLinePropertyResponse &p) {
        return p.isCustomerConsentForRecurringPayment() && p.value.trimmed() != u"ACCEPT";
    });
}

qint64 OrderItem::numberCustomerConsentForRecurringPayment() const {
    return std::count_if(properties.begin(), properties.end(), [](const OrderProductLinePropertyResponse &p) {
        return p.isCustomerConsentForRecurringPayment();
    });
}

bool OrderItem::hasGtins() const {
    return std::any_of(gtins.begin(), gtins.end(),
                       [](const ProductGtin &g) { return g.gtin && !g.gtin->isEmpty(); });
}

bool OrderItem::matchesGtin(const QString &code) const {
    if (code.isEmpty()) return false;
    const QString wanted = code.toLower();
    return std::any_of(gtins.begin(), gtins.end(),
                       [&](const ProductGtin &g) { return g.gtin && g.gtin->toLower() == wanted; });
}

qint64 OrderItem::itemPriceWithDiscount() const {
    const qint64 price = itemPrice - itemDiscountAmount;
    return isReturn() && price >= 0 ? -price : price;
}

QString OrderItem::discountPrefix() const {
    const AppLocalizations &l = AppLocalizations::current();
    if (isAmountDiscounted()) return l.discountAmount();
    return l.discount() + QStringLiteral(" (") +
           QString::number(intFromApiDecimalValue(itemDiscountPercentage)) + QStringLiteral("%)");
}

qint64 OrderItem::quantityOrderedDisplayable() const { return intFromApiDecimalValue(quantityOrdered); }

ApiNumber OrderItem::quantityOrderedDisplayableDecimal() const { return parseNumberFromApi(quantityOrdered); }

qint64 OrderItem::quantityDeliveredDisplayable() const { return intFromApiDecimalValue(quantityDelivered); }

qint64 OrderItem::quantityTotalToDeliverDisplayable() const {
    return intFromApiDecimalValue(quantityReserved + quantityDelivered);
}

QString OrderItem::totalPriceDisplayableClean() const {
    return Price::fromInt(totalPrice).displayableClean();
}

} // namespace palvik
