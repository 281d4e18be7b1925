// Deliveries of an order (create, change, list, remove) and the tenant's delivery providers.
#include "api/gen/delivery_provider_list_response.h"
#include "api/gen/delivery_provider_method_list_response.h"
#include "api/gen/order_delivery_create_request_schema.h"
#include "api/gen/order_delivery_list_response.h"
#include "api/gen/order_delivery_update_request_schema.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

namespace palvik::devbackend {

namespace {

BackendAnswer noDelivery() { return notFound(QStringLiteral("ErrDeliveryNotFound"), QStringLiteral("No such delivery")); }

void applyShipping(api::OrderDeliveryResponseSchema &delivery,
                   const std::optional<api::OrderDeliveryShippingRequestSchema> &shipping) {
    if (!shipping) return;
    api::OrderDeliveryShippingResponseSchema out = delivery.shipping.value_or(api::OrderDeliveryShippingResponseSchema{});
    if (shipping->deliveryProviderUid) out.deliveryProviderUid = *shipping->deliveryProviderUid;
    if (shipping->deliveryProviderMethodUid) out.deliveryProviderMethodUid = *shipping->deliveryProviderMethodUid;
    if (shipping->trackingNumber) out.trackingNumber = *shipping->trackingNumber;
    if (shipping->deliveryCustomerAddressUid) out.deliveryCustomerAddressUid = *shipping->deliveryCustomerAddressUid;
    if (shipping->agreedDeliveryDate) out.agreedDeliveryDate = shipping->agreedDeliveryDate;
    if (const auto &a = shipping->deliveryAddress) {
        api::DeliveryAddressResponseSchema &to = out.deliveryAddress;
        to.address = a->address.value_or(to.address);
        to.city = a->city.value_or(to.city);
        to.companyName = a->companyName.value_or(to.companyName);
        to.countryCode = a->countryCode.value_or(to.countryCode);
        to.email = a->email.value_or(to.email);
        to.mobile = a->mobile.value_or(to.mobile);
        to.firstname = a->firstname.value_or(to.firstname);
        to.lastname = a->lastname.value_or(to.lastname);
        to.postalCode = a->postalCode.value_or(to.postalCode);
        to.displayName = (to.firstname + u' ' + to.lastname).trimmed();
    }
    delivery.deliveryProviderUid = out.deliveryProviderUid;
    delivery.deliveryProviderMethodUid = out.deliveryProviderMethodUid;
    delivery.trackingNumber = out.trackingNumber;
    delivery.shipping = out;
}

} // namespace

void addDeliveryRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    backend.serve("listDeliveriesForAndOrder", [&tenant](const Call &call) {
        if (!tenant.order(call.param("orderUid"))) return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order"));
        api::OrderDeliveryListResponse page;
        page.items = tenant.deliveries.value(call.param("orderUid"));
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    backend.serve("getOrderDelivery", [&tenant](const Call &call) {
        for (const api::OrderDeliveryResponseSchema &d : tenant.deliveries.value(call.param("orderUid")))
            if (d.deliveryUid == call.param("deliveryUid")) return ok(d);
        return noDelivery();
    });

    backend.serve<api::OrderDeliveryCreateRequestSchema>(
        "createOrderDelivery", [&backend, &tenant](const Call &call, const api::OrderDeliveryCreateRequestSchema &body) {
            if (!tenant.order(call.param("orderUid")))
                return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order"));
            api::OrderDeliveryResponseSchema d;
            d.deliveryUid = tenant.newUid(QStringLiteral("delivery"));
            d.deliveryState = api::DeliveryStateENUM::notDelivered;
            d.externalDeliveryReference = body.externalDeliveryReference.value_or(QString());
            d.createdAt = backend.clock().nowUtc();
            d.lastModifiedAt = d.createdAt;
            d.createdBy = tenant.userName;
            d.lastModifiedBy = tenant.userName;
            applyShipping(d, body.shipping);
            tenant.deliveries[call.param("orderUid")] << d;
            return ok(d);
        });

    backend.serve<api::OrderDeliveryUpdateRequestSchema>(
        "updateOrderDelivery", [&backend, &tenant](const Call &call, const api::OrderDeliveryUpdateRequestSchema &body) {
            for (api::OrderDeliveryResponseSchema &d : tenant.deliveries[call.param("orderUid")]) {
                if (d.deliveryUid != call.param("deliveryUid")) continue;
                if (body.deliveryState) d.deliveryState = *body.deliveryState;
                if (body.externalDeliveryReference) d.externalDeliveryReference = *body.externalDeliveryReference;
                applyShipping(d, body.shipping);
                if (body.storePickup && body.storePickup->agreedPickupDate) {
                    if (!d.storePickup) d.storePickup = api::OrderDeliveryStorePickupResponseSchema{};
                    d.storePickup->agreedPickupDate = body.storePickup->agreedPickupDate;
                }
                d.lastModifiedAt = backend.clock().nowUtc();
                return ok(d);
            }
            return noDelivery();
        });

    backend.serve("deleteOrderDelivery", [&tenant](const Call &call) {
        auto &list = tenant.deliveries[call.param("orderUid")];
        if (list.removeIf([&](const api::OrderDeliveryResponseSchema &d) { return d.deliveryUid == call.param("deliveryUid"); }) == 0)
            return noDelivery();
        // Its lines are on no delivery any more.
        if (api::OrderResponseSchema *order = tenant.order(call.param("orderUid")))
            for (api::OrderItemResponseSchema &line : order->items)
                if (line.deliveryUid == call.param("deliveryUid")) line.deliveryUid.clear();
        return BackendAnswer{204, {}};
    });

    // The demo tenant has no delivery provider: the goods are handed out in the store.
    backend.serve("listDeliveryProviders", [](const Call &) {
        api::DeliveryProviderListResponse page;
        page.paging = pagingOf(0);
        return ok(page);
    });
    backend.serve("listDeliveryProviderMethods", [](const Call &) {
        api::DeliveryProviderMethodListResponse page;
        page.paging = pagingOf(0);
        return ok(page);
    });
}

} // namespace palvik::devbackend
