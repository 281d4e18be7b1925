// The delivery tile's form: its starts from an address or a delivery, and its copies.
#include "features/orders/order_delivery/order_delivery_form_data.h"

#include "data/models/customer/customer_address.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/order/order.h"

namespace palvik {

OrderDeliveryFormData OrderDeliveryFormData::fromCustomerAddress(const CustomerAddress &customerAddress) {
    OrderDeliveryFormData form;
    form.address = OrderDeliveryAddress::fromCustomerAddress(customerAddress);
    return form;
}

OrderDeliveryFormData OrderDeliveryFormData::fromOrderAddress(const OrderAddress &orderAddress) {
    OrderDeliveryAddress address;
    address.address = orderAddress.address;
    address.city = orderAddress.city;
    address.companyName = orderAddress.companyName;
    address.countryCode = orderAddress.countryCode;
    address.email = orderAddress.email;
    address.mobile = orderAddress.mobile;
    address.firstname = orderAddress.firstname;
    address.lastname = orderAddress.lastname;
    address.postalCode = orderAddress.postalCode;
    address.displayName = orderAddress.displayName;
    OrderDeliveryFormData form;
    form.address = address;
    return form;
}

OrderDeliveryFormData OrderDeliveryFormData::fromOrderDelivery(const OrderDelivery &delivery,
                                                               const std::optional<DeliveryProviderWithMethod> &providerMethod,
                                                               const Order &order) {
    OrderDeliveryFormData form;
    if (providerMethod && providerMethod->method.dynamicOptions) {
        if (const std::optional<OrderItem> freight = delivery.freightOrderItem()) {
            form.price = freight->itemPriceWithDiscount();
            form.freightProductUid = freight->productUid;
            form.freightProductName = freight->name;
        }
    }
    for (const OrderItemWithLinkedOrderItems &linking : order.orderItemsWithLinkedOrderItems())
        for (const OrderItem &linked : linking.linkedOrderItems) {
            if (!linked.isService() && !linked.isFreightService()) continue;
            form.selectedServiceProducts << ServiceProduct{linking.orderItem.orderItemUid,
                                                           linking.orderItem.productUid,
                                                           linking.orderItem.quantityOrdered,
                                                           linked.productUid,
                                                           linked.name,
                                                           linked.isService() ? ServiceTypeENUM::value
                                                                              : ServiceTypeENUM::freight};
        }
    const OrderDeliveryShipping &shipping = delivery.shipping;
    form.deliveryUid = delivery.deliveryUid;
    // A delivery that is not shipped has no address (the model keeps an empty one).
    if (!shipping.deliveryAddress.isEmpty()) form.address = shipping.deliveryAddress;
    form.deliveryDate = shipping.agreedDeliveryDate;
    form.deliveryFromTime = shipping.timeslot.fromTime;
    form.deliveryToTime = shipping.timeslot.toTime;
    form.externalDeliveryReference = delivery.externalDeliveryReference;
    if (providerMethod) {
        form.deliveryProviderUid = shipping.deliveryProviderUid;
        form.deliveryProviderMethodUid = shipping.deliveryProviderMethodUid;
    }
    form.note = delivery.note;
    form.deliveryProviderMethodTimeslotUid = shipping.deliveryProviderMethodTimeslotUid;
    form.deliveryProviderProcessIndicator = shipping.deliveryProviderProcessIndicator;
    form.pickupPoint = shipping.pickupPoint;
    if (delivery.storePickup) form.agreedPickupDate = delivery.storePickup->agreedPickupDate;
    return form;
}

OrderDeliveryFormData OrderDeliveryFormData::copyWith(const OrderDeliveryFormDataChanges &c) const {
    OrderDeliveryFormData next = *this;
    if (c.address) next.address = c.address;
    next.deliveryDate = applyWrapped(deliveryDate, c.deliveryDate);
    next.deliveryFromTime = applyWrapped(deliveryFromTime, c.deliveryFromTime);
    next.deliveryToTime = applyWrapped(deliveryToTime, c.deliveryToTime);
    if (c.externalDeliveryReference) next.externalDeliveryReference = c.externalDeliveryReference;
    if (c.deliveryProviderUid) next.deliveryProviderUid = c.deliveryProviderUid;
    if (c.deliveryProviderMethodUid) next.deliveryProviderMethodUid = c.deliveryProviderMethodUid;
    if (c.deliveryProviderMethodTimeslotUid) next.deliveryProviderMethodTimeslotUid = c.deliveryProviderMethodTimeslotUid;
    next.price = applyWrapped(price, c.price);
    next.freightProductUid = applyWrapped(freightProductUid, c.freightProductUid);
    next.freightProductName = applyWrapped(freightProductName, c.freightProductName);
    next.deliveryProviderProcessIndicator = applyWrapped(deliveryProviderProcessIndicator, c.deliveryProviderProcessIndicator);
    next.pickupPoint = applyWrapped(pickupPoint, c.pickupPoint);
    if (c.selectedServiceProducts) next.selectedServiceProducts = *c.selectedServiceProducts;
    next.agreedPickupDate = applyWrapped(agreedPickupDate, c.agreedPickupDate);
    return next;
}

OrderDeliveryFormData OrderDeliveryFormData::clearDeliveryOptions() const {
    OrderDeliveryFormData next = *this;
    next.deliveryProviderMethodTimeslotUid.reset();
    next.deliveryFromTime.reset();
    next.deliveryToTime.reset();
    next.price.reset();
    next.freightProductUid.reset();
    next.freightProductName.reset();
    next.deliveryProviderProcessIndicator.reset();
    next.pickupPoint.reset();
    return next;
}

OrderDeliveryFormData OrderDeliveryFormData::withoutServiceProducts() const {
    OrderDeliveryFormData next = *this;
    next.selectedServiceProducts.clear();
    return next;
}

} // namespace palvik
