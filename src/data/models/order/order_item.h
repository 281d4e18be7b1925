// OrderItem: one line of an order (a product sold, returned or credited) with its quantities,
// prices, reservation, delivery permission, properties and links, and the rules that decide what
// the screens may offer for it. Quantities are hundredths of a unit, amounts hundredths of the
// currency, percentages hundredths of a percent.
#pragma once

#include "core/api_number_helpers.h"
#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/order/order_item_action.h"
#include "data/models/order/order_item_service_item.h"
#include "data/models/order/order_link_type.h"
#include "data/models/order/order_product_line_property.h"
#include "data/models/order/sales_reservation_details.h"
#include "data/models/product/product_cover_image.h"
#include "data/models/product/product_gtin.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderItemResponseSchema;
} // namespace api

struct OrderItem {
    QString orderItemUid;
    // Empty while the line is on no receipt.
    QString orderReceiptUid;
    qint64 sortOrder = 0;
    QString productUid;
    QString sku;
    QString name;
    QString serialnumber;
    QString note;
    // Negative on a return line.
    qint64 quantityOrdered = 0;
    qint64 quantityDelivered = 0;
    qint64 quantityReserved = 0;
    qint64 quantityCredited = 0;
    qint64 itemPrice = 0;
    qint64 originalItemPrice = 0;
    qint64 itemCost = 0;
    qint64 totalPrice = 0;
    qint64 totalCost = 0;
    qint64 itemVatAmount = 0;
    qint64 totalVatAmount = 0;
    QString warehouseUid;
    QString warehouseName;
    qint64 itemGrossProfitAmount = 0;
    qint64 itemGrossProfitPercentage = 0;
    qint64 itemDiscountAmount = 0;
    // 0 when the discount is an amount.
    qint64 itemDiscountPercentage = 0;
    qint64 totalDiscountAmount = 0;
    qint64 totalGrossProfitAmount = 0;
    QString discountReasonCode;
    QString returnReasonCode;
    QString returnReference;
    QList<AllowedActionENUM> allowedActions;
    QString internalInfo;
    ProductTypeENUM productType = ProductTypeENUM::unknown;
    QList<OrderProductLinePropertyResponse> properties;
    QList<OrderLinkType> orderLinks;
    ProductCoverImage coverImage;
    // Empty while the line is on no delivery.
    QString deliveryUid;
    QList<OrderItemAction> actions;
    std::optional<DateTime> allowDeliveryFromDate;
    AllowDeliveryENUM allowDelivery = AllowDeliveryENUM::unknown;
    SalesReservationTypeENUM reservationType = SalesReservationTypeENUM::unknown;
    SalesReservationDetails reservationDetails;
    QString tenantUserDisplayName;
    QList<ProductGtin> gtins;
    QList<OrderItemServiceItem> serviceItems;
    std::optional<OrderStockStatusENUM> stockStatus;
    std::optional<qint64> quantityStock;

    static OrderItem fromTeskalCore(const api::OrderItemResponseSchema &schema);
    OrderItem copyWith(qint64 newSortOrder) const;

    bool isReturn() const { return quantityOrdered < 0; }
    // Delivered as ordered, or as ordered less what later lines credited.
    bool isFullyDelivered() const;
    bool isAllowed(AllowedActionENUM action) const { return allowedActions.contains(action); }

    bool isCreditAllowed() const { return isAllowed(AllowedActionENUM::credit); }
    bool isDeliverAllowedAction() const { return isAllowed(AllowedActionENUM::deliver); }
    bool isDiscountAllowed() const { return isAllowed(AllowedActionENUM::discount); }
    bool isAddonAllowed() const { return isAllowed(AllowedActionENUM::addon); }
    bool isPayableAllowed() const { return isAllowed(AllowedActionENUM::payable); }
    bool isNegativePriceAllowed() const { return isAllowed(AllowedActionENUM::negativePrice); }
    bool isProductNameAllowed() const { return isAllowed(AllowedActionENUM::productName); }
    bool isCostPriceAllowed() const { return isAllowed(AllowedActionENUM::costPrice); }
    bool isSerialnumberRequiredOnSaleOnly() const { return isAllowed(AllowedActionENUM::serialnumber); }
    bool isSerialnumberRequiredOnSaleAndReceive() const {
        return isAllowed(AllowedActionENUM::serialnumberRequired);
    }
    bool isSerialnumberRequiredOnSale() const;
    bool isSerialnumberRequiredInDelivery() const { return isSerialnumberRequiredOnSale(); }
    // Crediting asks for the serial number only of a line that has been handed out in full.
    bool isSerialnumberRequiredInCredit() const {
        return isFullyDelivered() && isSerialnumberRequiredOnSale();
    }

    bool isGiftcard() const;
    bool isTeskalGiftcard() const { return productType == ProductTypeENUM::teskalgiftcard; }
    bool isDeliverable() const;
    bool canHaveStockInfo() const;

    bool isReserved() const { return isAny(reservationType); }
    bool isFromPurchase() const;
    // Every reservation not on a purchase, confirmed purchase orders and none included.
    bool isFromWarehouse() const { return !isFromPurchase(); }
    bool isReceivedFromAPurchaseOrder() const;

    bool hasReceipt() const { return !orderReceiptUid.isEmpty(); }
    bool isAllDeliveredToCustomer() const { return quantityDelivered != 0 && isFullyDelivered(); }
    // Reads the current time source.
    bool allowDeliveryIsNoOrInFuture() const;
    OrderItemWarehouseTransaction warehouseTransaction() const;

    QList<OrderLinkType> creditLinks() const { return linksOfType(OrderLinkTypeResponseENUM::credit); }
    // The line is the insurance of another line.
    bool isInsurance() const { return hasLinkOfType(OrderLinkTypeResponseENUM::insurance); }
    std::optional<OrderLinkType> insuredLink() const {
        return firstLinkOfType(OrderLinkTypeResponseENUM::insurance);
    }
    // The line is insured by another line.
    std::optional<OrderLinkType> insuranceLink() const {
        return firstLinkOfType(OrderLinkTypeResponseENUM::insured);
    }
    bool hasInsurance() const { return insuranceLink().has_value(); }
    bool isService() const { return hasLinkOfType(OrderLinkTypeResponseENUM::service); }
    bool isFreightService() const { return hasLinkOfType(OrderLinkTypeResponseENUM::freightService); }
    bool hasService() const { return hasLinkOfType(OrderLinkTypeResponseENUM::hasService); }
    bool hasFreightService() const { return hasLinkOfType(OrderLinkTypeResponseENUM::hasFreightService); }
    std::optional<OrderLinkType> packageProductLink() const {
        return firstLinkOfType(OrderLinkTypeResponseENUM::package);
    }
    bool isPackageComponent() const { return packageProductLink().has_value(); }
    QList<OrderLinkType> packageProductComponentLinks() const {
        return linksOfType(OrderLinkTypeResponseENUM::packageComponent);
    }
    std::optional<OrderLinkType> firstLinkOfType(OrderLinkTypeResponseENUM type) const;
    bool hasLinkOfType(OrderLinkTypeResponseENUM type) const { return firstLinkOfType(type).has_value(); }
    QList<OrderLinkType> linksOfType(OrderLinkTypeResponseENUM type) const;

    // Empty without the property.
    QString reference() const;
    std::optional<QString> digitalActivationCode() const;
    bool hasDigitalActivationCode() const;
    bool hasGiftCardNumber() const;
    bool isInterStoreReservationOwner() const;
    // A consent counts only as exactly "ACCEPT" (blanks around it aside).
    bool hasMissingCustomerConsentForRecurringPayment() const;
    qint64 numberCustomerConsentForRecurringPayment() const;

    bool hasGtins() const;
    // Letter case aside; never for an empty code.
    bool matchesGtin(const QString &code) const;
    bool hasProductCoverImage() const { return !coverImage.mainUrl.isEmpty(); }
    bool hasServiceItems() const { return !serviceItems.isEmpty(); }

    // Never positive on a return line.
    qint64 itemPriceWithDiscount() const;
    bool isAmountDiscounted() const { return itemDiscountPercentage <= 0; }
    // "Discount amount", or "Discount (19%)" with the percentage truncated; in the current language.
    QString discountPrefix() const;
    qint64 quantityOrderedDisplayable() const;
    // 2.5 as a real number with a fraction, else the whole number 2.
    ApiNumber quantityOrderedDisplayableDecimal() const;
    qint64 quantityDeliveredDisplayable() const;
    qint64 quantityTotalToDeliverDisplayable() const;
    // "1 234,50": groups of thousands apart, always a comma and two decimals.
    QString totalPriceDisplayableClean() const;

    template <int = 0> auto fields() const {
        return std::tie(orderItemUid, orderReceiptUid, sortOrder, productUid, sku, name, serialnumber, note,
                        quantityOrdered, quantityDelivered, quantityReserved, quantityCredited, itemPrice,
                        originalItemPrice, itemCost, totalPrice, totalCost, itemVatAmount, totalVatAmount,
                        warehouseUid, warehouseName, itemGrossProfitAmount, itemGrossProfitPercentage,
                        itemDiscountAmount, itemDiscountPercentage, totalDiscountAmount,
                        totalGrossProfitAmount, discountReasonCode, returnReasonCode, returnReference,
                        allowedActions, internalInfo, productType, properties, orderLinks, coverImage,
                        deliveryUid, actions, allowDeliveryFromDate, allowDelivery, reservationType,
                        reservationDetails, tenantUserDisplayName, gtins, serviceItems, stockStatus,
                        quantityStock);
    }
    bool operator==(const OrderItem &) const = default;
    template <std::same_as<OrderItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
