// Deliveries of an order (create, change, list, remove) and the tenant's delivery providers.
#include "api/gen/delivery_provider_list_response.h"
#include "api/gen/delivery_provider_method_list_response.h"
#include "api/gen/inter_store_reservation_create_schema.h"
#include "api/gen/my_warehouse_access_list_response.h"
#include "api/gen/order_delivery_create_request_schema.h"
#include "api/gen/order_delivery_list_response.h"
#include "api/gen/order_delivery_store_pickup_request_schema.h"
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
    if (shipping->deliveryProviderMethodTimeslotUid)
        out.deliveryProviderMethodTimeslotUid = *shipping->deliveryProviderMethodTimeslotUid;
    if (shipping->agreedDeliveryDate) out.agreedDeliveryDate = shipping->agreedDeliveryDate;
    if (shipping->deliveryCustomerAddressUid) out.deliveryCustomerAddressUid = *shipping->deliveryCustomerAddressUid;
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
    delivery.deliveryProviderMethodTimeslotUid = out.deliveryProviderMethodTimeslotUid;
    delivery.shipping = out;
}

void applyStorePickup(api::OrderDeliveryResponseSchema &delivery,
                      const std::optional<api::OrderDeliveryStorePickupRequestSchema> &pickup) {
    if (!pickup) return;
    api::OrderDeliveryStorePickupResponseSchema out =
        delivery.storePickup.value_or(api::OrderDeliveryStorePickupResponseSchema{});
    if (pickup->agreedPickupDate) out.agreedPickupDate = pickup->agreedPickupDate;
    delivery.storePickup = out;
}

// The change-delivery dialog's calls beside the deliveries: the store's warehouse access in one
// role, by pages, whether a serial number may be delivered from (or received into) a warehouse,
// and a line reserved on another store's purchase order line.
void addChangeDeliveryRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    backend.serve<api::InterStoreReservationCreateSchema>(
        "reserveOrderItemFromAnotherStoresPurchaseOrder",
        [&backend, &tenant](const Call &call, const api::InterStoreReservationCreateSchema &) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order) return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order"));
            for (api::OrderItemResponseSchema &line : order->items) {
                if (line.orderItemUid != call.param("itemUid")) continue;
                line.reservationType = api::SalesReservationTypeENUM::purchaseorder;
                line.lastModifiedAt = backend.clock().nowUtc();
                order->lastModifiedAt = line.lastModifiedAt;
                return ok(*order);
            }
            return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
        });

    backend.serve("listWarehouseAccess", [&tenant](const Call &call) {
        const PageRequest page = pageOf(call);
        // Without a role every access is taken as one to deliver from.
        api::WarehouseAccessRoleENUM role = api::WarehouseAccessRoleENUM::deliver;
        for (const api::WarehouseAccessRoleENUM member : api::enumMembers<api::WarehouseAccessRoleENUM>())
            if (api::enumJsonValue(member) == call.query("warehouseRole")) role = member;
        api::MyWarehouseAccessListResponse answer;
        for (qint64 i = page.offset(); i < tenant.warehouses.size() && i < page.offset() + page.size; ++i) {
            const DemoWarehouse &w = tenant.warehouses[i];
            api::MyWarehouseAccessResponseSchema access;
            access.role = role;
            access.storeUid = tenant.storeUid;
            access.storeName = tenant.storeName;
            access.warehouseUid = w.uid;
            access.warehouseName = w.name;
            access.warehouseAccessUid = QStringLiteral("access-") + w.uid;
            answer.items << access;
        }
        answer.paging = pagingOf(tenant.warehouses.size(), page.number, page.size);
        return ok(answer);
    });

    // Declared by hand in the client: the serial number is one encoded path segment.
    backend.userRoute("GET", QStringLiteral("/tenants/{tenantUid}/stores/{storeUid}/warehouses/{warehouseUid}/stock/{productUid}/serialnumbers/{serialnumber}"),
                      [&tenant](const Call &call) {
                          const bool inStock = tenant.serialnumbersInStock.value(call.param("warehouseUid") + u'/' + call.param("productUid"))
                                                   .contains(call.param("serialnumber"));
                          if (call.query("availabilityType") == QStringLiteral("RECEIVE")) {
                              if (inStock)
                                  return BackendAnswer::error(409, QStringLiteral("ErrWarehouseProductSerialExists"),
                                                              QStringLiteral("The serial number is in stock"));
                          } else if (!inStock) {
                              return notFound(QStringLiteral("ErrWarehouseProductSerialNotFound"),
                                              QStringLiteral("The serial number is not in stock"));
                          }
                          return BackendAnswer{204, {}};
                      });
}

} // namespace

void addDeliveryRoutes(DevBackend &backend) {
    addChangeDeliveryRoutes(backend);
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
                applyStorePickup(d, body.storePickup);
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

    // The seeded tenant has no delivery provider: the goods are handed out in the store.
    backend.serve("listDeliveryProviders", [&tenant](const Call &) {
        api::DeliveryProviderListResponse page;
        for (const DemoDeliveryProvider &p : tenant.deliveryProviders) page.items << p.record;
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });
    backend.serve("listDeliveryProviderMethods", [&tenant](const Call &call) {
        api::DeliveryProviderMethodListResponse page;
        if (const DemoDeliveryProvider *p = tenant.deliveryProvider(call.param("deliveryProviderUid")))
            for (const DemoDeliveryMethod &m : p->methods) page.items << m.record;
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });
}

} // namespace palvik::devbackend
