// The purchase order and its parts: reading them from the backend and their derived values.
#include "data/models/purchase_and_receivement/purchase_order.h"

#include "api/device_context.h"
#include "api/gen/inter_store_sales_order_item_response_schema.h"
#include "api/gen/inter_store_sales_order_response_schema.h"
#include "api/gen/order_item_reservation_schema.h"
#include "api/gen/purchase_order_currency_schema.h"
#include "api/gen/purchase_order_invoice_address.h"
#include "api/gen/purchase_order_item_currency_schema.h"
#include "api/gen/purchase_order_item_link_schema.h"
#include "api/gen/purchase_order_item_response_schema.h"
#include "api/gen/purchase_order_list_response.h"
#include "api/gen/purchase_order_response_schema.h"
#include "api/gen/purchase_receivement_item_response_schema.h"
#include "core/api_number_helpers.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/enums/products_enum_operations.h"
#include "data/models/store/store.h"
#include "l10n/app_localizations.h"

#include <algorithm>
#include <variant>

namespace palvik {

namespace {

// An amount per unit times a quantity in hundredths, the quantity taken as a whole or decimal
// number.
Price timesQuantity(qint64 amount, qint64 quantity) {
    const Price price = Price::fromInt(amount);
    return std::visit([&](auto number) { return price * number; }, parseNumberFromApi(quantity));
}

bool isPurchaseOrderReservation(SalesReservationTypeENUM type) {
    return type == SalesReservationTypeENUM::purchaseorder ||
           type == SalesReservationTypeENUM::purchaseOrderConfirmed;
}

} // namespace

DateTime startOfTodayForReservations() {
    return localMidnight(calendarDate(TimeSource::current().now().toLocal()));
}

PurchaseOrderCurrency PurchaseOrderCurrency::fromTeskalCore(const api::PurchaseOrderCurrencySchema &schema) {
    return {schema.code, schema.exchangeRate};
}

PurchaseOrderItemCurrency
PurchaseOrderItemCurrency::fromTeskalCore(const api::PurchaseOrderItemCurrencySchema &schema) {
    return {schema.unitPrice, schema.discountAmount, schema.freightAmount, schema.unitCost,
            schema.totalLinePrice};
}

PurchaseOrderInvoiceAddress
PurchaseOrderInvoiceAddress::fromTeskalCore(const api::PurchaseOrderInvoiceAddress &schema) {
    return {schema.companyName, schema.address,   schema.postalCode, schema.city,
            schema.countryCode, schema.vatNumber, schema.email};
}

PurchaseOrderInvoiceAddress
PurchaseOrderInvoiceAddress::fromStoreAddress(const std::optional<StoreAddress> &storeAddress) {
    if (!storeAddress) return {};
    return {storeAddress->companyName, storeAddress->address,   storeAddress->postalCode, storeAddress->city,
            storeAddress->countryCode, storeAddress->vatNumber, storeAddress->email};
}

PurchaseOrderItemLink PurchaseOrderItemLink::fromTeskalCore(const api::PurchaseOrderItemLinkSchema &schema) {
    return {schema.purchaseOrderItemUid, fromApi(schema.type)};
}

OrderItemReservation OrderItemReservation::fromTeskalCore(const api::OrderItemReservationSchema &schema) {
    return {schema.orderUid, schema.orderItemUid, schema.orderNumber, schema.quantity,
            fromApi(schema.reservationType)};
}

PurchaseReceivementItem
PurchaseReceivementItem::fromTeskalCore(const api::PurchaseReceivementItemResponseSchema &schema) {
    return {schema.receivementUid,
            fromApi(schema.receivementStatus),
            schema.createdAt,
            schema.createdBy,
            schema.externalId,
            schema.lastModifiedAt,
            schema.lastModifiedBy,
            schema.purchaseOrderItemUid,
            schema.quantity,
            schema.unitCost,
            schema.receivementItemUid,
            schema.serialnumber,
            schema.status,
            schema.note,
            fromTeskalCoreList<OrderItemReservation>(schema.reservations)};
}

InterStoreSalesOrder
InterStoreSalesOrder::fromTeskalCore(const api::InterStoreSalesOrderResponseSchema &schema) {
    return {schema.orderUid, schema.orderNumber, fromApi(schema.orderState), schema.storeUid,
            schema.storeName};
}

InterStoreSalesOrderItem
InterStoreSalesOrderItem::fromTeskalCore(const api::InterStoreSalesOrderItemResponseSchema &schema) {
    return {schema.orderUid,
            schema.orderNumber,
            fromApi(schema.orderState),
            schema.storeUid,
            schema.storeName,
            schema.orderItemUid,
            fromApi(schema.reservationType),
            SalesReservationDetails::fromTeskalCore(schema.reservationDetails)};
}

QString InterStoreSalesOrderItem::reservationDetailsText() const {
    const AppLocalizations &l = AppLocalizations::current();
    switch (reservationType) {
    case SalesReservationTypeENUM::warehouse:
        return l.reservedAgainst(reservationDetails.warehouse ? reservationDetails.warehouse->warehouseName
                                                              : QString());
    case SalesReservationTypeENUM::purchaseorder:
    case SalesReservationTypeENUM::purchaseOrderConfirmed:
        return l.reservedAgainst(l.purchaseOrder().toLower() + QLatin1Char(' ') +
                                 (reservationDetails.purchaseOrder
                                      ? reservationDetails.purchaseOrder->purchaseOrderNumber
                                      : QString()));
    case SalesReservationTypeENUM::requestPurchaseorder:
        return l.reservedAgainst(l.orderItemSourcePurchaseRequestInSentence());
    case SalesReservationTypeENUM::none:
    case SalesReservationTypeENUM::unknown:
        break;
    }
    return {};
}

// Purchase order lines.

PurchaseOrderItem PurchaseOrderItem::fromTeskalCore(const api::PurchaseOrderItemResponseSchema &schema) {
    return {schema.createdAt,
            schema.createdBy,
            nullIfApiMinDate(std::optional(schema.expectedDeliveryDate)),
            schema.externalId,
            schema.lastModifiedAt,
            schema.lastModifiedBy,
            schema.productUid,
            schema.productName,
            fromApi(schema.productSerialNoRequired),
            schema.productSku,
            schema.purchaseOrderItemUid,
            schema.quantityOrdered,
            schema.quantityReceived,
            schema.supplierSku,
            schema.unitPrice,
            schema.unitCost,
            schema.totalLinePrice,
            fromTeskalCoreList<PurchaseReceivementItem>(schema.receivementItems),
            schema.discountAmount,
            schema.freightAmount,
            PurchaseOrderItemCurrency::fromTeskalCore(schema.localCurrency),
            fromTeskalCoreList<OrderItemReservation>(schema.reservations),
            schema.note,
            schema.sortOrder,
            fromTeskalCoreList<PurchaseOrderItemLink>(schema.purchaseOrderItemLinks),
            fromTeskalCoreOptional<InterStoreSalesOrderItem>(schema.interStoreSalesOrder)};
}

PurchaseOrderItem PurchaseOrderItem::copyWith(std::optional<qint64> quantityReceived,
                                              std::optional<qint64> sortOrder) const {
    PurchaseOrderItem copy = *this;
    if (quantityReceived) copy.quantityReceived = *quantityReceived;
    if (sortOrder) copy.sortOrder = *sortOrder;
    return copy;
}

bool PurchaseOrderItem::isPackageProduct() const {
    return std::any_of(purchaseOrderItemLinks.begin(), purchaseOrderItemLinks.end(), [](const auto &link) {
        return link.type == PurchaseOrderLinkTypeResponseENUM::packageComponent;
    });
}

std::optional<QString> PurchaseOrderItem::packageParentPurchaseOrderItemUid() const {
    for (const PurchaseOrderItemLink &link : purchaseOrderItemLinks)
        if (link.type == PurchaseOrderLinkTypeResponseENUM::package) return link.purchaseOrderItemUid;
    return std::nullopt;
}

qint64 PurchaseOrderItem::quantityReserved() const {
    qint64 sum = 0;
    for (const OrderItemReservation &r : reservations)
        sum += r.quantity;
    return sum;
}

bool PurchaseOrderItem::hasReservations() const {
    return std::any_of(reservations.begin(), reservations.end(), [](const OrderItemReservation &r) {
        return isPurchaseOrderReservation(r.reservationType) ||
               r.reservationType == SalesReservationTypeENUM::warehouse;
    });
}

bool PurchaseOrderItem::hasUnhandledReservations() const {
    return quantityReceived >= 1 &&
           std::any_of(reservations.begin(), reservations.end(), [](const OrderItemReservation &r) {
               return isPurchaseOrderReservation(r.reservationType);
           });
}

bool PurchaseOrderItem::hasOnlyConfirmedReceivements() const {
    return !receivementItems.isEmpty() &&
           std::all_of(receivementItems.begin(), receivementItems.end(),
                       [](const PurchaseReceivementItem &r) {
                           return r.receivementStatus == ReceivementStatusENUM::confirmed;
                       });
}

QList<QString> PurchaseOrderItem::receivedReceivementUids() const {
    QList<QString> out;
    for (const PurchaseReceivementItem &r : receivementItems)
        if (receivementStatusFromString(r.status) == ReceivementStatusENUM::received &&
            !out.contains(r.receivementUid))
            out.append(r.receivementUid);
    return out;
}

bool PurchaseOrderItem::hasInterStoreReservationDetails() const {
    return interStoreSalesOrder && isAnyPurchaseOrder(interStoreSalesOrder->reservationType);
}

bool PurchaseOrderItem::hasInterStoreReservationPurchaseOrder() const {
    return interStoreSalesOrder && interStoreSalesOrder->reservationDetails.purchaseOrder &&
           !interStoreSalesOrder->reservationDetails.purchaseOrder->purchaseOrderItemUid.isEmpty();
}

Price PurchaseOrderItem::totalCostBeforeFreightAndDiscount() const {
    return timesQuantity(unitPrice, quantityOrdered);
}

Price PurchaseOrderItem::totalFreightAmount() const { return timesQuantity(freightAmount, quantityOrdered); }

Price PurchaseOrderItem::totalDiscountAmount() const {
    return timesQuantity(localCurrency.discountAmount, quantityOrdered);
}

Price PurchaseOrderItem::totalCostWithFreightWithoutDiscount() const {
    return Price::fromInt(totalLinePrice) + totalDiscountAmount();
}

// Purchase orders.

PurchaseOrder PurchaseOrder::fromTeskalCore(const api::PurchaseOrderResponseSchema &schema) {
    return {schema.createdAt,
            schema.createdBy,
            schema.deliveryAddress,
            schema.deliveryCity,
            schema.deliveryCountryCode,
            schema.deliveryName,
            schema.deliveryPostalCode,
            schema.externalId,
            fromTeskalCoreList<PurchaseOrderItem>(schema.items),
            schema.lastModifiedAt,
            schema.lastModifiedBy,
            schema.note,
            schema.purchaseNumber,
            schema.purchaseOrderUid,
            fromApi(schema.status),
            schema.storeUid,
            schema.storeName,
            schema.supplierUid,
            schema.supplierName,
            schema.discountRate,
            schema.freight,
            PurchaseOrderCurrency::fromTeskalCore(schema.currency),
            schema.supplierReferenceNumber,
            PurchaseOrderInvoiceAddress::fromTeskalCore(schema.invoiceAddress),
            nullIfApiMinDate(schema.reserveAfter),
            schema.hasConfirmedReceivements,
            fromTeskalCoreOptional<InterStoreSalesOrder>(schema.interStoreSalesOrder)};
}

PurchaseOrder PurchaseOrder::copyWith(std::optional<QList<PurchaseOrderItem>> items) const {
    PurchaseOrder copy = *this;
    if (items) copy.items = std::move(*items);
    return copy;
}

bool PurchaseOrder::allItemsReceived() const {
    return std::all_of(items.begin(), items.end(),
                       [](const PurchaseOrderItem &i) { return i.quantityReceived >= i.quantityOrdered; });
}

bool PurchaseOrder::hasReservations() const {
    return std::any_of(items.begin(), items.end(),
                       [](const PurchaseOrderItem &i) { return i.hasReservations(); });
}

qint64 PurchaseOrder::reservationsCount() const {
    qint64 count = 0;
    for (const PurchaseOrderItem &i : items)
        count += i.reservations.size();
    return count;
}

bool PurchaseOrder::hasUnhandledReservations() const {
    return std::any_of(items.begin(), items.end(),
                       [](const PurchaseOrderItem &i) { return i.hasUnhandledReservations(); });
}

bool PurchaseOrder::isAvailableForReservation() const {
    return !reserveAfter || reserveAfter->isBefore(startOfTodayForReservations());
}

bool PurchaseOrder::isInLocalCurrency() const {
    return currency.code.isEmpty() || currency.code == requireDeviceContext().currencyCode();
}

qint64 PurchaseOrder::totalCost() const {
    qint64 sum = 0;
    for (const PurchaseOrderItem &i : items)
        sum += i.totalLinePrice;
    return sum;
}

qint64 PurchaseOrder::totalCostInLocalCurrency() const {
    qint64 sum = 0;
    for (const PurchaseOrderItem &i : items)
        sum += i.localCurrency.totalLinePrice;
    return sum;
}

bool PurchaseOrder::hasProduct(const QString &productUid) const {
    return std::any_of(items.begin(), items.end(),
                       [&](const PurchaseOrderItem &i) { return i.productUid == productUid; });
}

std::optional<PurchaseOrderItem> PurchaseOrder::getItem(const QString &productUid) const {
    for (const PurchaseOrderItem &i : items)
        if (i.productUid == productUid && !i.hasPackageParentLink()) return i;
    return std::nullopt;
}

qint64 PurchaseOrder::getQuantityOrderedOfItem(const QString &productUid) const {
    qint64 sum = 0;
    for (const PurchaseOrderItem &i : items)
        if (i.productUid == productUid) sum += i.quantityOrdered;
    return sum;
}

qint64 PurchaseOrder::getQuantityReservedOfItem(const QString &productUid) const {
    qint64 sum = 0;
    for (const PurchaseOrderItem &i : items)
        if (i.productUid == productUid) sum += i.quantityReserved();
    return sum;
}

QList<ProductQuantityDetails> PurchaseOrder::getReceivedProductQuantityDetails() const {
    QList<ProductQuantityDetails> out;
    for (const PurchaseOrderItem &i : items) {
        if (!i.hasReceivements() || i.quantityReceived <= 0) continue;
        const qint64 unitPrice = i.localCurrency.unitPrice != 0 ? i.localCurrency.unitCost : i.unitCost;
        out.append({i.productUid, i.productName, i.productSku, i.quantityReceived, unitPrice});
    }
    return out;
}

PurchaseOrderListResponse
PurchaseOrderListResponse::fromTeskalCore(const api::PurchaseOrderListResponse &schema) {
    return {{fromTeskalCoreList<PurchaseOrder>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
