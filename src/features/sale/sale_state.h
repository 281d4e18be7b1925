// SaleState: the state of the one sale of the application: the open order as the backend last
// returned it, the reads that belong to it, one status per sale action, the selection of lines
// and the switches of the sale; the lines of the order view and the rules that screens and
// actions ask before they offer a change. Also the small types the state holds.
#pragma once

#include "core/async_data.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/customer/customer_loyalty_points.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/handling/handling.h"
#include "data/models/order/order.h"
#include "data/models/order/order_additional_note.h"
#include "data/models/order/order_item_addon.h"
#include "data/models/order/order_line.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/payment/order_payment_method.h"
#include "data/models/product/store_product.h"
#include "data/models/receipt/receipt_response.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace palvik {

// Why an item may not be given a new delivery, pick-up or source.
enum class DeliveryNotAllowedReason { freight, notDeliverable };

// The order items that may, and may not, be given a new delivery, pick-up or source.
struct ItemFlowSelection {
    QList<OrderItem> allowedItems;
    QList<std::pair<OrderItem, DeliveryNotAllowedReason>> notAllowedItems;

    // A return line and a sale line among the allowed items.
    bool mixesSaleAndReturn() const;
    bool isAllowed() const { return !allowedItems.isEmpty() && !mixesSaleAndReturn(); }

    bool operator==(const ItemFlowSelection &) const = default;
};

// What the order lacks of the customer that its items require.
enum class MissingCustomerInfo { all, email, phone, address };

// The requirement's name in the current language; empty for all.
QString label(MissingCustomerInfo value);

// The body of the confirmation that asks for the customer the items require.
QString missingCustomerInfoText(bool hasCustomer, bool severalItems, const QList<MissingCustomerInfo> &missing);

struct ProductAddResultData {
    // Absent when an add-on or an insurance was added.
    std::optional<StoreProduct> product;
    // The add-on or insurance added; absent for a plain product.
    std::optional<OrderItemAddon> addon;
    OrderItem orderItem;
    QList<MissingCustomerInfo> missingCustomerInfo;

    bool operator==(const ProductAddResultData &) const = default;
};

struct ProductAddResultError {
    QString message;
    std::optional<StoreProduct> product;
    std::optional<QString> serialnumber;

    bool operator==(const ProductAddResultError &) const = default;
};

struct OrderLineUpdateResultData {
    // The item as it was before the change.
    OrderItem orderItem;
    // The change made the item a purchase request; it was none before.
    bool changedToRequestPurchase = false;
    // Only the change-delivery flow sets it.
    bool changedToPurchaseOrder = false;

    bool operator==(const OrderLineUpdateResultData &) const = default;
};

struct SaleState {
    // The start of the sale, the restore of the last order and the opening of an order.
    AsyncState<> initState;
    // Captured when the sale started.
    AsyncData<DeviceInfo> deviceInfo;
    // The open order; no data while none is open.
    AsyncData<Order> order;
    AsyncData<QList<OrderDeliveryWithDetails>> deliveries;
    // Every method of every delivery provider of the tenant.
    AsyncData<QList<DeliveryProviderWithMethod>> deliveryProviders;
    AsyncData<QList<OrderPaymentMethod>> paymentMethods;
    std::optional<Customer> selectedCustomer;
    // A person of a company customer.
    std::optional<CustomerContact> selectedCustomerContact;
    AsyncData<CustomerLoyaltyPoints> customerLoyaltyPoints;
    AsyncData<QList<OrderAdditionalNote>> additionalNotes;

    // One-shot action statuses: next() sets them back to idle.
    AsyncState<ProductAddResultData, ProductAddResultError> productAddState;
    AsyncState<> orderItemRemoveState;
    // Its subject is the item's uid while in progress.
    AsyncState<OrderLineUpdateResultData> orderItemUpdateState;
    AsyncState<> customerAddState;
    AsyncState<> customerRemoveState;
    AsyncState<> orderAddressesUpdateState;
    AsyncState<> customerContactAddState;
    AsyncState<> customerContactRemoveState;
    // The result is the deleted order's number.
    AsyncState<QString> orderDeleteState;
    // Parking and confirming; the result is the order the backend returned.
    AsyncState<Order> orderParkState;
    AsyncState<Order> orderConfirmState;
    // The results of these three are the success texts.
    AsyncState<QString> orderChangeTypeToOrderState;
    AsyncState<> orderNoteUpdateState;
    AsyncState<QString> orderSendToEmailState;
    AsyncState<QString> offerValidUntilDateUpdateState;
    AsyncState<> orderItemAddonsFetchState;
    AsyncState<> setCustomerAddressAsDeliveryAddressState;
    AsyncState<> batchUpdateReservationTypeOnItemsToRequestPurchaseState;
    // Keeps its value across copies.
    AsyncState<> printOrderAsPdfState;
    // The tenant's handlings, read once.
    AsyncData<QList<Handling>> handlings;
    AsyncState<> orderHandlingUpdateState;
    // A receipt of the restored order still being settled; only the restore's state has it.
    std::optional<ReceiptResponse> receiptWithSettlementsInProgress;
    // Gross-profit figures are shown instead of prices.
    bool displayGrossProfit = false;
    // True only in the state that ended a fully settled order.
    bool orderWasSettled = false;
    bool returnMode = false;
    // The next order created is VAT-free.
    bool createNextAsVatFree = false;
    QList<QString> selectedOrderItemUids;
    // The order's state when the sale took it up (before it was set back to open).
    std::optional<OrderOrderStateENUM> orderStateBeforeSale;

    // The copy that every change starts from: the one-shot outcomes back at their initial value.
    SaleState next() const;

    // Order and customer.
    bool hasOpenOrder() const;
    bool hasOrderToResume() const;
    bool getIsThisOrderOpen(const QString &orderUid) const;
    // Leaving the order confirms it rather than parking it: it was confirmed before the sale
    // took it up, or it already has receipts.
    bool orderShouldBeConfirmedNotParked() const;
    bool canPark() const;
    QString orderTypeLabel() const;
    // No customer chosen, but the order has a customer address typed in at the till.
    bool hasGuestCustomer() const;
    bool hasCustomerAny() const;
    CustomerTypeENUM customerType() const;
    std::optional<QString> customerDisplayName() const;
    bool isCustomerLoyaltyPointsAvailable() const;
    std::optional<Handling> selectedHandling() const;
    // Each requirement once, in the order first found; asked only while an order is open.
    QList<MissingCustomerInfo> getMissingCustomerInfo(const QList<OrderItem> &items) const;
    bool hasRequiredCustomerInfo(const QList<OrderItem> &items) const;

    // Items, deliveries and serial numbers.
    std::optional<OrderItem> getOrderItem(const QString &orderItemUid) const;
    QList<OrderItem> selectedOrderItems() const;
    QList<OrderItem> getOrderItemsOnReceipt(const QString &orderReceiptUid) const;
    std::optional<OrderDeliveryWithDetails> getDelivery(const QString &deliveryUid) const;
    // The delivery's items without its freight item.
    QList<OrderItem> getOrderItemsOnDelivery(const QString &deliveryUid) const;
    // The item charges the freight of one of the sale's deliveries.
    bool orderItemIsFreight(const OrderItem &item) const;
    QList<OrderDeliveryWithDetails> storePickupDeliveries() const;
    QList<OrderDeliveryWithDetails> deliveriesWithDeliveryAddress() const;
    bool hasDeliveries() const { return !deliveriesWithDeliveryAddress().isEmpty(); }
    // Deliverable items on none of the loaded deliveries.
    QList<OrderItem> deliverableItems() const;
    QList<OrderItem> deliverableItemsNotRequestedPurchaseOrder() const;
    bool hasItemsWithRequestPurchaseOrder() const;
    QList<QString> serialnumbersOnOrder() const;
    // All items when the list is empty.
    QList<OrderItem> orderItemsMissingSerialnumber(const QList<QString> &orderItemUids) const;
    std::optional<OrderItem> getInsuranceOrderItem(const OrderItem &item) const;
    std::optional<OrderItem> getInsuredOrderItem(const OrderItem &item) const;
    std::optional<Settlement> getNewestOrderLineReceiptSettlement(const OrderLine &line) const;

    // Line edit rules.
    // Not a gift card, no insurance or insured link, not a note, not a package component, not a
    // delivery's freight line, and not yet on a receipt.
    bool orderLineCanEditQuantity(const OrderLine &line) const;
    bool orderLineCanEditPrice(const OrderLine &line) const;
    bool orderLineCanEditDiscount(const OrderLine &line) const;
    // The item's allowed actions lack quantity sold.
    bool orderLineQuantityLimitedToOne(const OrderLine &line) const;
    bool orderLineCanIncreaseQuantity(const OrderLine &line) const;
    bool orderLineCanDecreaseQuantity(const OrderLine &line) const;
    bool orderItemCanDelete(const OrderItem &item) const;
    bool orderItemCanHaveItemFlow(const OrderItem &item) const;
    std::optional<DeliveryNotAllowedReason> deliveryNotAllowedReasonOf(const OrderItem &item) const;

    // Selection of lines.
    bool isAnyOrderItemSelected() const { return !selectedOrderItemUids.isEmpty(); }
    bool isOrderLineSelected(const OrderLine &line) const;
    QList<QString> selectableOrderLineUids() const;
    // True when no line is selectable.
    bool areAllOrderLinesSelected() const;
    // None while some but not all lines are selected.
    std::optional<bool> allOrderLinesSelectedState() const;
    bool hasSelectedAllOrderLinesSince(const SaleState &previous) const;
    QList<SelectedOrderItemActionENUM> selectedOrderItemActions() const;
    bool isSelectedOrderItemActionDisabled(SelectedOrderItemActionENUM action) const;
    bool isAnySelectedOrderItemActionEnabled() const;
    std::optional<SelectedOrderItemActionENUM> firstEnabledSelectedOrderItemAction() const;
    bool areAllSelectedItemsDeletable() const;
    QList<OrderItem> selectedDeletableOrderItems() const;
    ItemFlowSelection selectedItemFlowSelection() const { return itemFlowSelectionOf(selectedOrderItems()); }

    // Payment and discount.
    bool isOrderDiscountAvailable() const;
    bool hasRefundablePrePayments() const;
    bool isRefundPrePaymentEnabled() const;
    bool isAddPrePaymentEnabled() const;
    bool hasPrePaymentPaymentMethod() const;
    QList<OrderPaymentMethod> featuredPaymentMethods() const;
    bool showFeaturedPaymentMethods() const;
    // Asked only while an order is open.
    bool isFeaturedPaymentMethodButtonEnabled(const OrderPaymentMethod &method) const;

    // The lines of the order view in the backend's order of items: each owned line (insurance,
    // service, freight, package component) right after its owner, notes after their item.
    // Packed, a package's components are its line's children.
    QList<OrderLine> getOrderLines(bool packComponentsInsideParent = false) const;
    // Whether getOrderLines() has any, without building them.
    bool hasOrderLines() const;
    // A package stands for its components; each item once.
    ItemFlowSelection itemFlowSelectionOf(const QList<OrderItem> &items) const;

    bool operator==(const SaleState &) const = default;
};

} // namespace palvik
