// The delivery look-up requests and answers.
#include "data/models/order_delivery/order_delivery_options.h"

#include "api/gen/delivery_option_address_schema.h"
#include "api/gen/delivery_option_parcel_schema.h"
#include "api/gen/delivery_option_pickup_point_schema.h"
#include "api/gen/delivery_option_product_schema.h"
#include "api/gen/delivery_option_request_schema.h"
#include "api/gen/delivery_option_response_schema.h"
#include "api/gen/delivery_option_schema.h"
#include "api/gen/delivery_service_list_response.h"
#include "api/gen/delivery_service_request_schema.h"
#include "api/gen/delivery_service_response_schema.h"
#include "data/models/order_delivery/service_product.h"

#include <algorithm>

namespace palvik {

namespace {

template <typename Entry> std::optional<qint64> lowestOf(const QList<Entry> &entries) {
    if (entries.isEmpty()) return std::nullopt;
    return std::min_element(entries.begin(), entries.end(),
                            [](const Entry &a, const Entry &b) { return a.price < b.price; })
        ->price;
}

bool offers(const QList<StoreProduct> &products, const QString &productUid) {
    return std::any_of(products.begin(), products.end(),
                       [&](const StoreProduct &p) { return p.productUid == productUid; });
}

} // namespace

api::DeliveryServiceRequestSchema OrderDeliveryServiceRequest::toTeskalCore() const {
    api::DeliveryServiceRequestSchema schema;
    schema.postalCode = postalCode;
    schema.productUids = productUids;
    // Lines from several warehouses name none: the key is left out then.
    if (!warehouseUid.isEmpty()) schema.warehouseUid = warehouseUid;
    return schema;
}

api::DeliveryOptionProductSchema OrderDeliveryOptionProduct::toTeskalCore() const {
    api::DeliveryOptionProductSchema schema;
    schema.productUid = productUid;
    schema.quantity = quantity;
    schema.freightServiceProductUids = freightServiceProductUids;
    schema.serviceProductUids = serviceProductUids;
    return schema;
}

api::DeliveryOptionRequestSchema OrderDeliveryOptionsRequest::toTeskalCore() const {
    api::DeliveryOptionRequestSchema schema;
    schema.startDate = startDate;
    schema.endDate = endDate;
    schema.postalCode = postalCode;
    schema.products = toTeskalCoreList(products);
    // Lines from several warehouses name none: the key is left out then.
    if (!warehouseUid.isEmpty()) schema.warehouseUid = warehouseUid;
    return schema;
}

OrderDeliveryServiceProduct
OrderDeliveryServiceProduct::fromTeskalCore(const api::DeliveryServiceResponseSchema &schema) {
    return {schema.productUid, fromTeskalCoreList<StoreProduct>(schema.serviceProducts),
            fromTeskalCoreList<StoreProduct>(schema.freightServiceProducts)};
}

QList<ServiceProductWithType> OrderDeliveryServiceProduct::allServiceProductsWithType() const {
    QList<ServiceProductWithType> out;
    for (const StoreProduct &p : serviceProducts)
        out.append({p, OrderDeliveryServiceProductTypeENUM::value});
    for (const StoreProduct &p : freightServiceProducts)
        out.append({p, OrderDeliveryServiceProductTypeENUM::freight});
    return out;
}

bool OrderDeliveryServiceProduct::isServiceProductPartOf(const ServiceProduct &serviceProduct) const {
    if (productUid != serviceProduct.productUid) return false;
    switch (serviceProduct.serviceType) {
    case ServiceTypeENUM::value:
        return offers(serviceProducts, serviceProduct.serviceProductUid);
    case ServiceTypeENUM::freight:
        return offers(freightServiceProducts, serviceProduct.serviceProductUid);
    }
    return false;
}

OrderDeliveryServiceListResponse
OrderDeliveryServiceListResponse::fromTeskalCore(const api::DeliveryServiceListResponse &schema) {
    return {fromTeskalCoreList<OrderDeliveryServiceProduct>(schema.items), schema.information, schema.errors};
}

DeliveryOptionPickupPoint
DeliveryOptionPickupPoint::fromTeskalCore(const api::DeliveryOptionPickupPointSchema &schema) {
    return {schema.pickupPointType, schema.pickupPointId, schema.name,       schema.latitude,
            schema.longitude,       schema.address,       schema.postalCode, schema.city,
            schema.countryCode,     schema.description,   schema.price,      schema.deliveryDate};
}

DeliveryOptionAddress DeliveryOptionAddress::fromTeskalCore(const api::DeliveryOptionAddressSchema &schema) {
    return {schema.deliveryDate, schema.startTime, schema.endTime, schema.price};
}

DeliveryOptionParcel DeliveryOptionParcel::fromTeskalCore(const api::DeliveryOptionParcelSchema &schema) {
    return {schema.deliveryDate, schema.price};
}

OrderDeliveryOption OrderDeliveryOption::fromTeskalCore(const api::DeliveryOptionSchema &schema) {
    return {schema.freightProductUid,
            schema.freightProductName,
            schema.deliveryProviderProcessIndicator,
            fromTeskalCoreList<DeliveryOptionPickupPoint>(schema.pickupDelivery),
            fromTeskalCoreList<DeliveryOptionAddress>(schema.addressDelivery),
            fromTeskalCoreList<DeliveryOptionParcel>(schema.parcelDelivery)};
}

std::optional<qint64> OrderDeliveryOption::lowestPrice() const {
    if (!pickupDelivery.isEmpty()) return lowestOf(pickupDelivery);
    if (!addressDelivery.isEmpty()) return lowestOf(addressDelivery);
    return lowestOf(parcelDelivery);
}

OrderDeliveryOptions OrderDeliveryOptions::fromTeskalCore(const api::DeliveryOptionResponseSchema &schema) {
    return {fromTeskalCoreList<OrderDeliveryOption>(schema.deliveryOptions), schema.information,
            schema.errors};
}

} // namespace palvik
