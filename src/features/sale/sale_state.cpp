// The sale state's copy, the order view's lines and the sale's rules; every rule reads the state
// afresh on each call.
#include "features/sale/sale_state.h"

#include "l10n/app_localizations.h"

#include <QSet>
#include <algorithm>

namespace palvik {

namespace {

// The items that the owner's links of that type name, in the order of the items.
QList<OrderItem> linkedItems(const QList<OrderItem> &items, const OrderItem &owner, OrderLinkTypeResponseENUM type) {
    QSet<QString> uids;
    for (const OrderLinkType &link : owner.linksOfType(type)) uids.insert(link.orderItemUid);
    QList<OrderItem> out;
    if (uids.isEmpty()) return out;
    for (const OrderItem &item : items)
        if (uids.contains(item.orderItemUid)) out << item;
    return out;
}

// Owned items are shown with their owner.
bool shownWithOwner(const OrderItem &item) {
    return item.isInsurance() || item.isPackageComponent() || item.isService() || item.isFreightService();
}

OrderLine noteLine(const OrderItem &item) { return OrderLine{.type = OrderLineType::note, .orderItem = item}; }

} // namespace

bool ItemFlowSelection::mixesSaleAndReturn() const {
    const bool anyReturn = std::any_of(allowedItems.begin(), allowedItems.end(),
                                       [](const OrderItem &i) { return i.quantityOrdered < 0; });
    const bool anySale = std::any_of(allowedItems.begin(), allowedItems.end(),
                                     [](const OrderItem &i) { return i.quantityOrdered >= 0; });
    return anyReturn && anySale;
}

QString label(MissingCustomerInfo value) {
    switch (value) {
    case MissingCustomerInfo::all:
        return {};
    case MissingCustomerInfo::email:
        return AppLocalizations::current().email();
    case MissingCustomerInfo::phone:
        return AppLocalizations::current().mobile();
    case MissingCustomerInfo::address:
        return AppLocalizations::current().deliveryAddress();
    }
    return {};
}

QString missingCustomerInfoText(bool hasCustomer, bool severalItems, const QList<MissingCustomerInfo> &missing) {
    const AppLocalizations &l10n = AppLocalizations::current();
    if (!hasCustomer && missing == QList<MissingCustomerInfo>{MissingCustomerInfo::all}) {
        return (severalItems ? l10n.orderItemsCustomerRequiredDialogText() : l10n.orderItemCustomerRequiredDialogText()) +
               QLatin1Char(' ') + l10n.orderItemCustomerRequiredDoYouWantToAddCustomerNow();
    }
    QString text = severalItems ? l10n.orderItemsCustomerRequiredWithInfoDialogText()
                                : l10n.orderItemCustomerRequiredWithInfoDialogText();
    // The comma goes between the labels shown, so a trailing "all" leaves none dangling.
    QStringList labels;
    for (MissingCustomerInfo value : missing)
        if (value != MissingCustomerInfo::all) labels << label(value);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        text += QLatin1Char(' ') + labels.at(i);
        if (i + 1 < labels.size()) text += QLatin1Char(',');
    }
    text += QStringLiteral("\n\n");
    text += hasCustomer ? l10n.orderItemCustomerRequiredDoYouWantToEditCustomerNow()
                        : l10n.orderItemCustomerRequiredDoYouWantToAddCustomerNow();
    return text;
}

SaleState SaleState::next() const {
    SaleState s = *this;
    s.productAddState = {};
    s.orderItemRemoveState = {};
    s.orderItemUpdateState = {};
    s.customerAddState = {};
    s.customerRemoveState = {};
    s.orderAddressesUpdateState = {};
    s.customerContactAddState = {};
    s.customerContactRemoveState = {};
    s.orderDeleteState = {};
    s.orderParkState = {};
    s.orderConfirmState = {};
    s.orderChangeTypeToOrderState = {};
    s.orderNoteUpdateState = {};
    s.orderSendToEmailState = {};
    s.offerValidUntilDateUpdateState = {};
    s.orderItemAddonsFetchState = {};
    s.setCustomerAddressAsDeliveryAddressState = {};
    s.batchUpdateReservationTypeOnItemsToRequestPurchaseState = {};
    s.orderHandlingUpdateState = {};
    s.receiptWithSettlementsInProgress.reset();
    s.orderWasSettled = false;
    return s;
}

// Order and customer.

bool SaleState::hasOpenOrder() const { return order.data && !order.data->orderUid.isEmpty(); }

bool SaleState::hasOrderToResume() const { return hasOpenOrder() && !order.data->isSettled(); }

bool SaleState::getIsThisOrderOpen(const QString &orderUid) const {
    return order.data && order.data->orderUid == orderUid;
}

bool SaleState::orderShouldBeConfirmedNotParked() const {
    if (!order.data) return false;
    return orderStateBeforeSale == OrderOrderStateENUM::confirmed || order.data->hasReceipts();
}

bool SaleState::canPark() const { return hasOrderLines(); }

QString SaleState::orderTypeLabel() const {
    if (!order.data || order.data->type == OrderTypeENUM::unknown) return {};
    const AppLocalizations &l10n = AppLocalizations::current();
    return order.data->type == OrderTypeENUM::order ? l10n.order() : l10n.offers();
}

bool SaleState::hasGuestCustomer() const {
    return !selectedCustomer && order.data && !order.data->customerAddress.isEmpty();
}

bool SaleState::hasCustomerAny() const { return selectedCustomer || hasGuestCustomer(); }

CustomerTypeENUM SaleState::customerType() const {
    if (selectedCustomer) return selectedCustomer->customerType;
    if (!order.data) return CustomerTypeENUM::unknown;
    return order.data->customerAddress.type();
}

std::optional<QString> SaleState::customerDisplayName() const {
    if (selectedCustomer) return selectedCustomer->displayName;
    if (!order.data) return std::nullopt;
    return order.data->customerAddress.displayName;
}

bool SaleState::isCustomerLoyaltyPointsAvailable() const {
    return order.data && order.data->hasLoyaltyPointsProgram();
}

std::optional<Handling> SaleState::selectedHandling() const {
    if (!order.data || !handlings.data || order.data->orderhandlings.isEmpty()) return std::nullopt;
    const QString uid = order.data->orderhandlings.first().handlingUid;
    for (const Handling &h : *handlings.data)
        if (h.handlingUid == uid) return h;
    return std::nullopt;
}

QList<MissingCustomerInfo> SaleState::getMissingCustomerInfo(const QList<OrderItem> &items) const {
    const Customer *customer = selectedCustomer ? &*selectedCustomer : nullptr;
    const OrderAddress *address = order.data ? &order.data->customerAddress : nullptr;
    // The customer's value, else the order address's.
    auto valueOf = [&](QString Customer::*fromCustomer, QString OrderAddress::*fromAddress) {
        if (customer && !(customer->*fromCustomer).isEmpty()) return customer->*fromCustomer;
        return address ? address->*fromAddress : QString();
    };
    const bool noEmail = valueOf(&Customer::email, &OrderAddress::email).isEmpty();
    const bool noMobile = valueOf(&Customer::mobile, &OrderAddress::mobile).isEmpty();
    const bool noPostalCode = valueOf(&Customer::postalCode, &OrderAddress::postalCode).isEmpty();
    QList<MissingCustomerInfo> missing;
    auto add = [&](MissingCustomerInfo value) {
        if (!missing.contains(value)) missing << value;
    };
    for (const OrderItem &item : items) {
        if (!customer && item.isAllowed(AllowedActionENUM::customerRequired)) add(MissingCustomerInfo::all);
        if (noEmail && item.isAllowed(AllowedActionENUM::customerEmailRequired)) add(MissingCustomerInfo::email);
        if (noMobile && item.isAllowed(AllowedActionENUM::customerMobileRequired)) add(MissingCustomerInfo::phone);
        if (noPostalCode && item.isAllowed(AllowedActionENUM::deliveryPostalAddressRequired))
            add(MissingCustomerInfo::address);
    }
    return missing;
}

bool SaleState::hasRequiredCustomerInfo(const QList<OrderItem> &items) const {
    return getMissingCustomerInfo(items).isEmpty();
}

// Items, deliveries and serial numbers.

std::optional<OrderItem> SaleState::getOrderItem(const QString &orderItemUid) const {
    if (!order.data) return std::nullopt;
    for (const OrderItem &item : order.data->items)
        if (item.orderItemUid == orderItemUid) return item;
    return std::nullopt;
}

QList<OrderItem> SaleState::selectedOrderItems() const {
    QList<OrderItem> out;
    for (const QString &uid : selectedOrderItemUids)
        if (std::optional<OrderItem> item = getOrderItem(uid)) out << *item;
    return out;
}

QList<OrderItem> SaleState::getOrderItemsOnReceipt(const QString &orderReceiptUid) const {
    QList<OrderItem> out;
    if (!order.data) return out;
    for (const OrderItem &item : order.data->items)
        if (item.orderReceiptUid == orderReceiptUid) out << item;
    return out;
}

std::optional<OrderDeliveryWithDetails> SaleState::getDelivery(const QString &deliveryUid) const {
    if (!deliveries.data) return std::nullopt;
    for (const OrderDeliveryWithDetails &d : *deliveries.data)
        if (d.delivery.deliveryUid == deliveryUid) return d;
    return std::nullopt;
}

QList<OrderItem> SaleState::getOrderItemsOnDelivery(const QString &deliveryUid) const {
    QList<OrderItem> out;
    if (deliveryUid.isEmpty() || !order.data) return out;
    const std::optional<OrderDeliveryWithDetails> delivery = getDelivery(deliveryUid);
    const QString freightUid = delivery ? delivery->delivery.shipping.freightOrderItemUid : QString();
    for (const OrderItem &item : order.data->items) {
        if (item.deliveryUid != deliveryUid) continue;
        if (!freightUid.isEmpty() && item.orderItemUid == freightUid) continue;
        out << item;
    }
    return out;
}

bool SaleState::orderItemIsFreight(const OrderItem &item) const {
    if (!deliveries.data) return false;
    for (const OrderDeliveryWithDetails &d : *deliveries.data) {
        const QString &freightUid = d.delivery.shipping.freightOrderItemUid;
        if (!freightUid.isEmpty() && freightUid == item.orderItemUid) return true;
    }
    return false;
}

QList<OrderDeliveryWithDetails> SaleState::storePickupDeliveries() const {
    QList<OrderDeliveryWithDetails> out;
    if (!deliveries.data) return out;
    for (const OrderDeliveryWithDetails &d : *deliveries.data)
        if (d.delivery.storePickup) out << d;
    return out;
}

QList<OrderDeliveryWithDetails> SaleState::deliveriesWithDeliveryAddress() const {
    QList<OrderDeliveryWithDetails> out;
    if (!deliveries.data) return out;
    for (const OrderDeliveryWithDetails &d : *deliveries.data)
        if (!d.delivery.shipping.deliveryAddress.isEmpty()) out << d;
    return out;
}

QList<OrderItem> SaleState::deliverableItems() const {
    QList<OrderItem> out;
    if (!order.data) return out;
    QSet<QString> deliveryUids;
    if (deliveries.data)
        for (const OrderDeliveryWithDetails &d : *deliveries.data) deliveryUids.insert(d.delivery.deliveryUid);
    for (const OrderItem &item : order.data->items)
        if (item.isDeliverable() && !deliveryUids.contains(item.deliveryUid)) out << item;
    return out;
}

QList<OrderItem> SaleState::deliverableItemsNotRequestedPurchaseOrder() const {
    QList<OrderItem> out;
    for (const OrderItem &item : deliverableItems())
        if (item.productType == ProductTypeENUM::stock &&
            item.reservationType != SalesReservationTypeENUM::requestPurchaseorder)
            out << item;
    return out;
}

bool SaleState::hasItemsWithRequestPurchaseOrder() const {
    if (!order.data) return false;
    return std::any_of(order.data->items.begin(), order.data->items.end(), [](const OrderItem &i) {
        return i.reservationType == SalesReservationTypeENUM::requestPurchaseorder;
    });
}

QList<QString> SaleState::serialnumbersOnOrder() const {
    QList<QString> out;
    if (!order.data) return out;
    for (const OrderItem &item : order.data->items)
        if (!item.serialnumber.isEmpty() && !out.contains(item.serialnumber)) out << item.serialnumber;
    return out;
}

QList<OrderItem> SaleState::orderItemsMissingSerialnumber(const QList<QString> &orderItemUids) const {
    QList<OrderItem> out;
    if (!order.data) return out;
    for (const OrderItem &item : order.data->items) {
        if (!orderItemUids.isEmpty() && !orderItemUids.contains(item.orderItemUid)) continue;
        if (item.isSerialnumberRequiredOnSale() && item.serialnumber.isEmpty() &&
            item.reservationType == SalesReservationTypeENUM::none && item.quantityReserved != 0)
            out << item;
    }
    return out;
}

std::optional<OrderItem> SaleState::getInsuranceOrderItem(const OrderItem &item) const {
    const std::optional<OrderLinkType> link = item.insuranceLink();
    return link ? getOrderItem(link->orderItemUid) : std::nullopt;
}

std::optional<OrderItem> SaleState::getInsuredOrderItem(const OrderItem &item) const {
    const std::optional<OrderLinkType> link = item.insuredLink();
    return link ? getOrderItem(link->orderItemUid) : std::nullopt;
}

std::optional<Settlement> SaleState::getNewestOrderLineReceiptSettlement(const OrderLine &line) const {
    if (!order.data) return std::nullopt;
    return order.data->getLastOrderItemReceiptSettlement(line.orderItem);
}

// Line edit rules.

bool SaleState::orderLineCanEditQuantity(const OrderLine &line) const {
    const OrderItem &item = line.orderItem;
    return !item.isGiftcard() && !item.hasInsurance() && !item.isInsurance() && line.type != OrderLineType::note &&
           !line.isPackageComponent() && !orderItemIsFreight(item) && !item.hasReceipt();
}

bool SaleState::orderLineCanEditPrice(const OrderLine &line) const {
    return line.orderItem.isAllowed(AllowedActionENUM::priceSale);
}

bool SaleState::orderLineCanEditDiscount(const OrderLine &line) const { return line.orderItem.isDiscountAllowed(); }

bool SaleState::orderLineQuantityLimitedToOne(const OrderLine &line) const {
    return !line.orderItem.isAllowed(AllowedActionENUM::quantitySold);
}

// Hundredths: 100 is a quantity of 1.
bool SaleState::orderLineCanIncreaseQuantity(const OrderLine &line) const {
    return !(orderLineQuantityLimitedToOne(line) && line.orderItem.quantityOrdered >= 100);
}

bool SaleState::orderLineCanDecreaseQuantity(const OrderLine &line) const {
    return !(orderLineQuantityLimitedToOne(line) && line.orderItem.quantityOrdered <= -100);
}

bool SaleState::orderItemCanDelete(const OrderItem &item) const {
    return item.isAllowed(AllowedActionENUM::delete_) && !orderItemIsFreight(item);
}

bool SaleState::orderItemCanHaveItemFlow(const OrderItem &item) const {
    return itemFlowSelectionOf({item}).isAllowed();
}

std::optional<DeliveryNotAllowedReason> SaleState::deliveryNotAllowedReasonOf(const OrderItem &item) const {
    if (orderItemIsFreight(item)) return DeliveryNotAllowedReason::freight;
    if (!item.isDeliverable()) return DeliveryNotAllowedReason::notDeliverable;
    return std::nullopt;
}

// Selection of lines.

bool SaleState::isOrderLineSelected(const OrderLine &line) const {
    return selectedOrderItemUids.contains(line.uniqueId());
}

QList<QString> SaleState::selectableOrderLineUids() const {
    QList<QString> out;
    for (const OrderLine &line : getOrderLines())
        if (line.isSelectable()) out << line.uniqueId();
    return out;
}

bool SaleState::areAllOrderLinesSelected() const {
    const QList<QString> selectable = selectableOrderLineUids();
    return std::all_of(selectable.begin(), selectable.end(),
                       [&](const QString &uid) { return selectedOrderItemUids.contains(uid); });
}

std::optional<bool> SaleState::allOrderLinesSelectedState() const {
    if (selectedOrderItemUids.isEmpty()) return false;
    if (areAllOrderLinesSelected()) return true;
    return std::nullopt;
}

bool SaleState::hasSelectedAllOrderLinesSince(const SaleState &previous) const {
    // The cheap test first: every state of the sale asks this.
    return selectedOrderItemUids.size() > previous.selectedOrderItemUids.size() &&
           selectableOrderLineUids().size() >= 2 && !previous.areAllOrderLinesSelected() && areAllOrderLinesSelected();
}

QList<SelectedOrderItemActionENUM> SaleState::selectedOrderItemActions() const {
    QList<SelectedOrderItemActionENUM> out;
    if (!order.data) return out;
    if (order.data->type == OrderTypeENUM::order) out << SelectedOrderItemActionENUM::delivery;
    out << SelectedOrderItemActionENUM::partialPay << SelectedOrderItemActionENUM::remove;
    return out;
}

bool SaleState::isSelectedOrderItemActionDisabled(SelectedOrderItemActionENUM action) const {
    switch (action) {
    case SelectedOrderItemActionENUM::partialPay: {
        const QList<OrderItem> selected = selectedOrderItems();
        return std::any_of(selected.begin(), selected.end(), [](const OrderItem &i) { return !i.isPayableAllowed(); });
    }
    case SelectedOrderItemActionENUM::delivery:
        return !selectedItemFlowSelection().isAllowed();
    case SelectedOrderItemActionENUM::remove:
        return !areAllSelectedItemsDeletable();
    }
    return true;
}

bool SaleState::isAnySelectedOrderItemActionEnabled() const {
    return isAnyOrderItemSelected() && firstEnabledSelectedOrderItemAction().has_value();
}

std::optional<SelectedOrderItemActionENUM> SaleState::firstEnabledSelectedOrderItemAction() const {
    for (SelectedOrderItemActionENUM action : selectedOrderItemActions())
        if (!isSelectedOrderItemActionDisabled(action)) return action;
    return std::nullopt;
}

bool SaleState::areAllSelectedItemsDeletable() const {
    if (!isAnyOrderItemSelected()) return false;
    const QList<OrderItem> selected = selectedOrderItems();
    return std::all_of(selected.begin(), selected.end(),
                       [&](const OrderItem &i) { return orderItemCanDelete(i) && !i.isPackageComponent(); });
}

QList<OrderItem> SaleState::selectedDeletableOrderItems() const {
    QList<OrderItem> out;
    for (const OrderItem &item : selectedOrderItems())
        if (orderItemCanDelete(item) && !item.isPackageComponent()) out << item;
    return out;
}

// Payment and discount.

bool SaleState::isOrderDiscountAvailable() const { return order.data && !order.data->items.isEmpty(); }

bool SaleState::hasRefundablePrePayments() const { return order.data && order.data->totalPrePaidAmount() >= 1; }

bool SaleState::isRefundPrePaymentEnabled() const { return hasRefundablePrePayments() && !isAnyOrderItemSelected(); }

bool SaleState::isAddPrePaymentEnabled() const {
    return order.data && order.data->orderTotals.grandTotal >= 1 && !isAnyOrderItemSelected();
}

bool SaleState::hasPrePaymentPaymentMethod() const {
    if (!order.data || !paymentMethods.data) return false;
    return std::any_of(paymentMethods.data->begin(), paymentMethods.data->end(), [](const OrderPaymentMethod &m) {
        return m.paymentCode == PaymentMethodCodeENUM::prePayment;
    });
}

QList<OrderPaymentMethod> SaleState::featuredPaymentMethods() const {
    QList<OrderPaymentMethod> out;
    if (!order.data || !paymentMethods.data) return out;
    for (const OrderPaymentMethod &m : *paymentMethods.data)
        if (m.visibility == PaymentMethodVisibilityENUM::featured && m.paymentCode != PaymentMethodCodeENUM::prePayment)
            out << m;
    return out;
}

bool SaleState::showFeaturedPaymentMethods() const {
    return order.data && order.data->settlementTotals.remaining >= 0 && !featuredPaymentMethods().isEmpty();
}

bool SaleState::isFeaturedPaymentMethodButtonEnabled(const OrderPaymentMethod &method) const {
    if (!order.data || order.data->items.isEmpty()) return false;
    return order.data->orderTotals.grandTotal != 0 || method.isCash();
}

// Lines and item flow.

bool SaleState::hasOrderLines() const {
    return order.data && std::any_of(order.data->items.cbegin(), order.data->items.cend(),
                                     [](const OrderItem &item) { return !shownWithOwner(item); });
}

QList<OrderLine> SaleState::getOrderLines(bool packComponentsInsideParent) const {
    QList<OrderLine> lines;
    if (!order.data) return lines;
    const Order &o = *order.data;
    const QList<OrderItem> items = o.items;
    lines.reserve(items.size());
    auto deliveryOf = [&](const OrderItem &item) -> std::optional<OrderDeliveryWithDetails> {
        if (item.deliveryUid.trimmed().isEmpty()) return std::nullopt;
        return getDelivery(item.deliveryUid);
    };
    auto lineOf = [&](OrderLineType type, const OrderItem &item, std::optional<OrderDiscount> discount) {
        return OrderLine{.type = type, .delivery = deliveryOf(item), .discount = std::move(discount), .orderItem = item};
    };
    for (const OrderItem &item : items) {
        const std::optional<OrderDiscount> discount = o.getOrderItemDiscount(item.orderItemUid);
        if (shownWithOwner(item)) continue;
        OrderLine own = lineOf(OrderLineType::product, item, discount);
        if (!packComponentsInsideParent) lines << own;
        for (const OrderItem &component : linkedItems(items, item, OrderLinkTypeResponseENUM::packageComponent)) {
            OrderLine line =
                lineOf(OrderLineType::product, component, o.getOrderItemDiscount(component.orderItemUid));
            if (packComponentsInsideParent)
                own.children.push_back(std::move(line));
            else
                lines << std::move(line);
        }
        if (packComponentsInsideParent) lines << std::move(own);
        if (const std::optional<OrderItem> insurance = getInsuranceOrderItem(item))
            lines << lineOf(OrderLineType::insurance, *insurance, discount);
        for (const OrderItem &service : linkedItems(items, item, OrderLinkTypeResponseENUM::hasService))
            lines << lineOf(OrderLineType::service, service, discount);
        for (const OrderItem &freight : linkedItems(items, item, OrderLinkTypeResponseENUM::hasFreightService)) {
            lines << lineOf(OrderLineType::freightService, freight, discount);
            if (!freight.note.isEmpty()) lines << noteLine(freight);
        }
        if (!item.note.isEmpty()) lines << noteLine(item);
    }
    return lines;
}

ItemFlowSelection SaleState::itemFlowSelectionOf(const QList<OrderItem> &items) const {
    QList<OrderItem> working;
    QSet<QString> seen;
    auto take = [&](const OrderItem &item) {
        if (seen.contains(item.orderItemUid)) return;
        seen.insert(item.orderItemUid);
        working << item;
    };
    for (const OrderItem &item : items) {
        const bool isPackage =
            item.productType == ProductTypeENUM::packageFixed || item.productType == ProductTypeENUM::packageDynamic;
        if (isPackage && order.data) {
            for (const OrderItem &component :
                 linkedItems(order.data->items, item, OrderLinkTypeResponseENUM::packageComponent))
                take(component);
        } else {
            take(item);
        }
    }
    ItemFlowSelection selection;
    for (const OrderItem &item : working) {
        if (const std::optional<DeliveryNotAllowedReason> reason = deliveryNotAllowedReasonOf(item))
            selection.notAllowedItems << std::pair{item, *reason};
        else
            selection.allowedItems << item;
    }
    return selection;
}

} // namespace palvik
