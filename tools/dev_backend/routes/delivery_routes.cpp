// Deliveries of an order (create, change, list, remove) and the tenant's delivery providers.
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/delivery_provider_list_response.h"
#include "api/gen/delivery_search_list_response.h"
#include "api/gen/delivery_search_request_schema.h"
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

// A delivery answers with the lines of its order that it carries.
api::OrderDeliveryResponseSchema withLines(DemoTenant &tenant, const QString &orderUid,
                                           api::OrderDeliveryResponseSchema d) {
    if (const api::OrderResponseSchema *order = tenant.order(orderUid)) {
        d.orderItems.clear();
        for (const api::OrderItemResponseSchema &line : order->items)
            if (line.deliveryUid == d.deliveryUid) d.orderItems << line;
    }
    return d;
}

// The agreed day of a shipped delivery or a store pickup.
std::optional<DateTime> deliveryDay(const api::OrderDeliveryResponseSchema &d) {
    if (d.storePickup) return d.storePickup->agreedPickupDate;
    if (d.shipping) return d.shipping->agreedDeliveryDate;
    return std::nullopt;
}

// One row of the deliveries search.
api::DeliverySearchResponseSchema searchRowOf(DemoTenant &tenant, const api::OrderResponseSchema &order,
                                              const api::OrderDeliveryResponseSchema &d) {
    api::DeliverySearchResponseSchema row;
    row.createdAt = d.createdAt;
    row.createdBy = d.createdBy;
    row.deliveryUid = d.deliveryUid;
    row.lastModifiedAt = d.lastModifiedAt;
    row.lastModifiedBy = d.lastModifiedBy;
    row.signature = d.signature;
    row.note = d.note;
    if (d.shipping) row.deliveryAddress = d.shipping->deliveryAddress;
    row.deliveryState = d.deliveryState;
    row.deliveryDate = deliveryDay(d);
    row.externalDeliveryReference = d.externalDeliveryReference;
    row.trackingNumber = d.shipping ? d.shipping->trackingNumber : d.trackingNumber;
    row.deliveryProviderUid = d.shipping ? d.shipping->deliveryProviderUid : QString();
    row.deliveryProviderMethodUid = d.shipping ? d.shipping->deliveryProviderMethodUid : QString();
    row.items = d.items;
    row.order.orderUid = order.orderUid;
    row.order.orderNumber = order.orderNumber;
    row.order.settleState = order.settleState;
    row.order.voucherNumber = order.voucherNumber;
    row.order.storeUid = order.storeUid;
    row.order.storeName = order.storeName;
    row.order.orderItems = order.items;
    if (d.shipping && !d.shipping->deliveryProviderMethodTimeslotUid.isEmpty()) {
        row.timeslot.deliveryProviderMethodTimeslotUid = d.shipping->deliveryProviderMethodTimeslotUid;
        if (const DemoDeliveryMethod *m =
                tenant.deliveryMethod(d.shipping->deliveryProviderUid, d.shipping->deliveryProviderMethodUid))
            for (const auto &slot : m->timeslots)
                if (slot.deliveryProviderMethodTimeslotUid == row.timeslot.deliveryProviderMethodTimeslotUid)
                    row.timeslot.name = slot.name;
    }
    return row;
}

// Every criterion given narrows the search; an empty or absent list does not. A provider listed
// with an empty method list matches none of its methods; store pickups have no provider and
// pass the provider criterion.
bool matches(const api::DeliverySearchRequestSchema &body, const api::OrderResponseSchema &order,
             const api::OrderDeliveryResponseSchema &d) {
    const auto given = [](const auto &list) { return list && !list->isEmpty(); };
    if (given(body.deliveryStates) && !body.deliveryStates->contains(d.deliveryState)) return false;
    if (given(body.storeUids) && !body.storeUids->contains(order.storeUid)) return false;
    if (given(body.orderOrderStates) && !body.orderOrderStates->contains(order.orderState)) return false;
    if (given(body.orderSettleStates) && !body.orderSettleStates->contains(order.settleState)) return false;
    const std::optional<DateTime> day = deliveryDay(d);
    if (body.fromDateTime && (!day || day->microsecondsSinceEpoch() < body.fromDateTime->microsecondsSinceEpoch()))
        return false;
    if (body.toDateTime && (!day || body.toDateTime->microsecondsSinceEpoch() < day->microsecondsSinceEpoch()))
        return false;
    const QString provider = d.shipping ? d.shipping->deliveryProviderUid : QString();
    if (given(body.deliveryProviders) && !provider.isEmpty()) {
        bool found = false;
        for (const api::DeliveryProviderSearchSchema &p : *body.deliveryProviders)
            if (p.uid == provider &&
                p.deliveryProviderMethodUids.value_or(QList<QString>{}).contains(d.shipping->deliveryProviderMethodUid))
                found = true;
        if (!found) return false;
    }
    const QString query = body.query.value_or(QString()).trimmed();
    if (!query.isEmpty()) {
        const QString name = d.shipping ? d.shipping->deliveryAddress.displayName : QString();
        if (!name.contains(query, Qt::CaseInsensitive) && !order.orderNumber.contains(query, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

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
            access.storeUid = warehouseStoreUid(tenant, w);
            access.storeName = warehouseStoreName(tenant, w);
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
            if (d.deliveryUid == call.param("deliveryUid")) return ok(withLines(tenant, call.param("orderUid"), d));
        return noDelivery();
    });

    backend.serve("downloadPackingListForDelivery", [&tenant](const Call &call) {
        for (const api::OrderDeliveryResponseSchema &d : tenant.deliveries.value(call.param("orderUid"))) {
            if (d.deliveryUid != call.param("deliveryUid")) continue;
            api::Base64EncodedFileContentSchema file;
            const QByteArray text = "%PDF-1.4\n% Packing list: " + d.deliveryUid.toUtf8() + "\n%%EOF\n";
            file.content = QString::fromLatin1(text.toBase64());
            file.contentType = QStringLiteral("application/pdf");
            file.filename = QStringLiteral("packing-list.pdf");
            return ok(file);
        }
        return noDelivery();
    });

    // By the agreed day, earliest first, days unset last; the direction asked is not honoured.
    backend.serve<api::DeliverySearchRequestSchema>(
        "searchForDeliveries", [&tenant](const Call &call, const api::DeliverySearchRequestSchema &body) {
            QList<std::pair<std::optional<DateTime>, api::DeliverySearchResponseSchema>> found;
            for (const api::OrderResponseSchema &order : tenant.orders)
                for (const api::OrderDeliveryResponseSchema &d : tenant.deliveries.value(order.orderUid))
                    if (matches(body, order, d)) found.append({deliveryDay(d), searchRowOf(tenant, order, d)});
            std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
                if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
                return a.first->microsecondsSinceEpoch() < b.first->microsecondsSinceEpoch();
            });
            const PageRequest page = pageOf(call, 30);
            api::DeliverySearchListResponse answer;
            for (qint64 i = page.offset(); i < found.size() && i < page.offset() + page.size; ++i)
                answer.items << found[i].second;
            answer.paging = pagingOf(found.size(), page.number, page.size);
            return ok(answer);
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
            applyStorePickup(d, body.storePickup);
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
                return ok(withLines(tenant, call.param("orderUid"), d));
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
