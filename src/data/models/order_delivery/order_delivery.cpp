// The delivery of an order, its parts and their derived values.
#include "data/models/order_delivery/order_delivery.h"

#include "api/gen/delivery_address_request_schema.h"
#include "api/gen/delivery_address_response_schema.h"
#include "api/gen/order_delivery_list_response.h"
#include "api/gen/order_delivery_pickup_point_response_schema.h"
#include "api/gen/order_delivery_response_schema.h"
#include "api/gen/order_delivery_shipping_response_schema.h"
#include "api/gen/order_delivery_store_pickup_response_schema.h"
#include "api/gen/order_delivery_timeslot_response_schema.h"
#include "core/day_boundaries.h"
#include "core/string_x.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_address.h"
#include "data/models/order/order_address.h"
#include "data/models/order_delivery/order_delivery_options.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <algorithm>

namespace palvik {

namespace {

// Nothing written yet takes no separator.
void appendPart(QString &text, const QString &separator, const QString &part) {
    if (part.isEmpty()) return;
    if (!text.isEmpty()) text += separator;
    text += part;
}

QString joinPresent(const QList<QString> &parts, const QString &separator) {
    QString out;
    for (const QString &part : parts)
        appendPart(out, separator, part);
    return out;
}

QString userFacedDate(const DateTime &d) {
    return DateTimeX::toUserFacedTime(std::optional<DateTime>(d), true);
}

} // namespace

OrderDeliveryAddress OrderDeliveryAddress::fromTeskalCore(const api::DeliveryAddressResponseSchema &schema) {
    return {schema.address, schema.city,      schema.companyName, schema.countryCode, schema.email,
            schema.mobile,  schema.firstname, schema.lastname,    schema.postalCode,  schema.displayName};
}

OrderDeliveryAddress OrderDeliveryAddress::fromCustomer(const Customer &c) {
    return {c.address, c.city,      c.companyName, c.countryCode, c.email,
            c.mobile,  c.firstname, c.lastname,    c.postalCode,  c.displayName};
}

OrderDeliveryAddress OrderDeliveryAddress::fromCustomerAddress(const CustomerAddress &a) {
    return {a.address, a.city,      a.companyName, a.countryCode, a.email,
            a.phone,   a.firstname, a.lastname,    a.postalCode,  a.displayName};
}

OrderDeliveryAddress OrderDeliveryAddress::fromOrderAddress(const OrderAddress &a) {
    return {a.address, a.city,      a.companyName, a.countryCode, a.email,
            a.mobile,  a.firstname, a.lastname,    a.postalCode,  QString()};
}

api::DeliveryAddressRequestSchema OrderDeliveryAddress::toTeskalCore() const {
    api::DeliveryAddressRequestSchema schema;
    schema.address = address;
    schema.city = city;
    schema.companyName = companyName;
    schema.countryCode = countryCode;
    schema.email = email;
    schema.mobile = mobile;
    schema.firstname = firstname;
    schema.lastname = lastname;
    schema.postalCode = postalCode;
    return schema;
}

bool OrderDeliveryAddress::isEmpty() const {
    return address.isEmpty() && city.isEmpty() && companyName.isEmpty() && countryCode.isEmpty() &&
           email.isEmpty() && mobile.isEmpty() && firstname.isEmpty() && lastname.isEmpty() &&
           postalCode.isEmpty();
}

QString OrderDeliveryAddress::displayAddress() const {
    QString out = joinPresent({companyName, firstname, lastname}, QStringLiteral(" "));
    appendPart(out, QStringLiteral(", "),
               formatAddress(address, city, postalCode, AddressFormatSeparator::space));
    return out;
}

QString OrderDeliveryAddress::displayInfo() const {
    return joinPresent(
        {displayName.trimmed(), address.trimmed(), (city + QStringLiteral(" ") + postalCode).trimmed()},
        QStringLiteral(", "));
}

OrderDeliveryPickupPoint
OrderDeliveryPickupPoint::fromTeskalCore(const api::OrderDeliveryPickupPointResponseSchema &s) {
    return {s.pickupPointId, s.pickupPointType, s.name, s.address, s.postalCode, s.city, s.countryCode};
}

OrderDeliveryPickupPoint
OrderDeliveryPickupPoint::fromDeliveryOptionPickupPoint(const DeliveryOptionPickupPoint &p) {
    return {p.pickupPointId, p.pickupPointType, p.name, p.address, p.postalCode, p.city, p.countryCode};
}

bool OrderDeliveryPickupPoint::hasAnyText() const {
    return !(pickupPointId.isEmpty() && pickupPointType.isEmpty() && name.isEmpty() && address.isEmpty() &&
             postalCode.isEmpty() && city.isEmpty() && countryCode.isEmpty());
}

OrderDeliveryTimeslot
OrderDeliveryTimeslot::fromTeskalCore(const api::OrderDeliveryTimeslotResponseSchema &schema) {
    return {schema.name, StringX::tryToTimeOfDay(schema.fromTime), StringX::tryToTimeOfDay(schema.toTime)};
}

std::optional<QString> OrderDeliveryTimeslot::label() const {
    if (!hasLabel()) return std::nullopt;
    if (!fromTime) return name;
    const AppLocalizations &l = AppLocalizations::current();
    const QString range = toTime
                              ? l.deliveryTimeslotFromToTime(fromTime->toTimeString(), toTime->toTimeString())
                              : l.deliveryTimeslotFromTime(fromTime->toTimeString());
    return name.isEmpty() ? range : name + QStringLiteral(": ") + range;
}

OrderDeliveryStorePickup
OrderDeliveryStorePickup::fromTeskalCore(const api::OrderDeliveryStorePickupResponseSchema &s) {
    return {s.earliestPickupDate, s.agreedPickupDate, s.latestPickupDate};
}

std::optional<DateTime> OrderDeliveryStorePickup::agreedPickupLastDate(const DateTime &reference) const {
    if (!latestPickupDate) return std::nullopt;
    const QDate last = calendarDate(*latestPickupDate);
    if (last < calendarDate(reference)) return std::nullopt;
    return DateTime::fromFields({last.year(), last.month(), last.day()}, latestPickupDate->isUtc());
}

OrderDeliveryShipping
OrderDeliveryShipping::fromTeskalCore(const api::OrderDeliveryShippingResponseSchema &s) {
    return {s.deliveryCustomerAddressUid,
            OrderDeliveryAddress::fromTeskalCore(s.deliveryAddress),
            s.trackingNumber,
            s.deliveryProviderUid,
            s.deliveryProviderMethodUid,
            s.deliveryProviderMethodTimeslotUid,
            OrderDeliveryTimeslot::fromTeskalCore(s.timeslot),
            s.deliveryProviderProcessIndicator,
            s.freightOrderItemUid,
            OrderDeliveryPickupPoint::fromTeskalCore(s.pickupPoint),
            s.shippingId,
            s.expectedDeliveryDate,
            s.agreedDeliveryDate};
}

bool OrderDeliveryShipping::hasValue() const {
    return !deliveryAddress.isEmpty() || !trackingNumber.isEmpty() || pickupPoint.hasAnyText() ||
           !deliveryProviderUid.isEmpty() || !deliveryProviderMethodUid.isEmpty() ||
           !deliveryProviderMethodTimeslotUid.isEmpty() || !deliveryCustomerAddressUid.isEmpty() ||
           !deliveryProviderProcessIndicator.isEmpty() || timeslot.hasLabel() ||
           !freightOrderItemUid.isEmpty();
}

OrderDelivery OrderDelivery::fromTeskalCore(const api::OrderDeliveryResponseSchema &s) {
    return {s.createdAt,
            s.createdBy,
            s.deliveryUid,
            s.lastModifiedAt,
            s.lastModifiedBy,
            s.signature,
            fromApi(s.deliveryState),
            s.externalDeliveryReference,
            fromTeskalCoreList<OrderItemDeliver>(s.items),
            fromTeskalCoreList<OrderItem>(s.orderItems),
            s.note,
            s.shipping ? OrderDeliveryShipping::fromTeskalCore(*s.shipping) : OrderDeliveryShipping::empty(),
            fromTeskalCoreOptional<OrderDeliveryStorePickup>(s.storePickup),
            s.deliveredDate};
}

std::optional<OrderItem> OrderDelivery::freightOrderItem() const {
    // A delivery without a freight line names none; a line without a uid is not it.
    if (shipping.freightOrderItemUid.isEmpty()) return std::nullopt;
    for (const OrderItem &item : orderItems)
        if (item.orderItemUid == shipping.freightOrderItemUid) return item;
    return std::nullopt;
}

QList<QString> OrderDelivery::productSkus() const {
    QList<QString> out;
    for (const OrderItem &item : orderItems)
        if (item.orderItemUid != shipping.freightOrderItemUid) out.append(item.sku);
    return out;
}

bool OrderDelivery::isItemsDelivered() const {
    return std::all_of(orderItems.begin(), orderItems.end(),
                       [](const OrderItem &i) { return i.isFullyDelivered(); });
}

bool OrderDelivery::isCollected() const {
    if (deliveryState == DeliveryStateENUM::delivered) return true;
    return !orderItems.isEmpty() && isItemsDelivered();
}

std::optional<DateTime> OrderDelivery::expectedDate() const {
    return storePickup ? storePickup->earliestPickupDate : shipping.expectedDeliveryDate;
}

std::optional<DateTime> OrderDelivery::agreedDate() const {
    return storePickup ? storePickup->agreedPickupDate : shipping.agreedDeliveryDate;
}

QString OrderDelivery::warehouseNames() const {
    QList<QString> names;
    for (const OrderItem &item : orderItems)
        if (!names.contains(item.warehouseName)) names.append(item.warehouseName);
    return names.join(QStringLiteral(", "));
}

std::optional<QString> OrderDelivery::dateText() const {
    const std::optional<DateTime> expected = expectedDate();
    const std::optional<DateTime> agreed = agreedDate();
    if (!expected && !agreed) {
        if (!deliveredDate) return std::nullopt;
        return userFacedDate(*deliveredDate);
    }
    if (!expected) return userFacedDate(*agreed);
    if (agreed && calendarDate(*expected) != calendarDate(*agreed))
        return userFacedDate(*expected) + QStringLiteral("/") + userFacedDate(*agreed);
    return userFacedDate(*expected);
}

QString OrderDelivery::getDisplayInfo(const std::optional<QString> &extra) const {
    return joinPresent(
        {shipping.deliveryAddress.displayInfo(), dateText().value_or(QString()), extra.value_or(QString())},
        QStringLiteral(" | "));
}

OrderDeliveryListResponse
OrderDeliveryListResponse::fromTeskalCore(const api::OrderDeliveryListResponse &schema) {
    return {{fromTeskalCoreList<OrderDelivery>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
