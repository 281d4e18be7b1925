// Orders: create, read, change and delete one; its lines with the totals recomputed on every
// write; its status; the payment methods it may be paid with; its receipts; the order search.
#include "api/gen/available_order_payment_method_list_response.h"
#include "api/gen/order_create_request_schema.h"
#include "api/gen/order_item_create_schema.h"
#include "api/gen/order_item_update_schema.h"
#include "api/gen/order_list_response.h"
#include "api/gen/order_status_change_schema.h"
#include "api/gen/order_status_response_schema.h"
#include "api/gen/receipt_list_response.h"
#include "api/gen/tenant_order_search_schema.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <algorithm>

namespace palvik::devbackend {

namespace {

BackendAnswer noOrder() { return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order")); }

BackendAnswer notOpen() {
    return BackendAnswer::error(409, QStringLiteral("ErrOrderNotOpen"), QStringLiteral("The order is no longer open"));
}

// The customer's address on the order, from the customer record.
void setCustomer(api::OrderResponseSchema &order, const api::CustomerResponseSchema *customer) {
    order.customerUid = customer ? customer->customerUid : QString();
    api::OrderAddressResponseSchema address;
    if (customer) {
        address.address = customer->address;
        address.city = customer->city;
        address.companyName = customer->companyName;
        address.countryCode = customer->countryCode;
        address.email = customer->email;
        address.firstname = customer->firstname;
        address.lastname = customer->lastname;
        address.mobile = customer->mobile;
        address.postalCode = customer->postalCode;
        address.displayName = customer->displayName;
        if (!customer->vatNumber.isEmpty()) address.vatNumber = customer->vatNumber;
    }
    order.customerAddress = address;
}

// Applies the head of an order; false with the answer when the body names what is not there.
std::optional<BackendAnswer> applyHead(DemoTenant &tenant, api::OrderResponseSchema &order,
                                       const api::OrderCreateRequestSchema &body) {
    if (body.customerUid) {
        api::CustomerResponseSchema *customer = body.customerUid->isEmpty() ? nullptr : tenant.customer(*body.customerUid);
        if (!body.customerUid->isEmpty() && !customer)
            return notFound(QStringLiteral("ErrCustomerNotFound"), QStringLiteral("No such customer"));
        setCustomer(order, customer);
    }
    if (body.customerContactUid) {
        order.customerContact = {};
        if (const api::CustomerResponseSchema *customer = tenant.customer(order.customerUid)) {
            for (const api::CustomerContactResponseSchema &c : customer->contacts)
                if (c.customerContactUid == *body.customerContactUid)
                    order.customerContact = {c.customerContactUid, c.firstname, c.lastname, c.email, c.mobile,
                                             c.displayName};
        }
    }
    if (body.note) order.note = *body.note;
    if (body.internalNote) order.internalNote = *body.internalNote;
    if (body.type) order.type = *body.type;
    if (body.validUntil) order.validUntil = *body.validUntil;
    if (body.vatFree) order.vatFree = *body.vatFree;
    return std::nullopt;
}

// The service case an order was sold for: its external id keyed "serviceNumber".
QString serviceNumberOf(const api::OrderResponseSchema &order) {
    for (const api::ExternalIdSchema &id : order.externalIds)
        if (id.key == u"serviceNumber") return id.value;
    return {};
}

// Free text over the order number, the customer's name and mobile, in any letter case.
bool matchesQuery(const api::OrderResponseSchema &order, const QString &query) {
    const QString q = query.trimmed();
    if (q.isEmpty()) return true;
    for (const QString &field : {order.orderNumber, order.customerAddress.displayName, order.customerAddress.mobile})
        if (field.contains(q, Qt::CaseInsensitive)) return true;
    return false;
}

// Sorted by a time field of the order (unknown fields keep the newest-first order); stable, so
// equal times keep it too.
void sortHits(QList<const api::OrderResponseSchema *> &hits, const std::optional<QString> &sortBy,
              const std::optional<QString> &direction) {
    if (!sortBy) return;
    const auto timeOf = [&](const api::OrderResponseSchema *o) -> std::optional<qint64> {
        if (*sortBy == u"createdAt") return o->createdAt.microsecondsSinceEpoch();
        if (*sortBy == u"lastModifiedAt") return o->lastModifiedAt.microsecondsSinceEpoch();
        if (*sortBy == u"settledAt") return o->settledAt ? std::optional(o->settledAt->microsecondsSinceEpoch()) : std::nullopt;
        if (*sortBy == u"validUntil") return o->validUntil ? std::optional(o->validUntil->microsecondsSinceEpoch()) : std::nullopt;
        return std::nullopt;
    };
    const bool known = *sortBy == u"createdAt" || *sortBy == u"lastModifiedAt" || *sortBy == u"settledAt" ||
                       *sortBy == u"validUntil";
    if (!known) return;
    const bool ascending = direction && direction->compare(QStringLiteral("ASC"), Qt::CaseInsensitive) == 0;
    // Orders without the time go last either way.
    std::stable_sort(hits.begin(), hits.end(), [&](const auto *a, const auto *b) {
        const auto ta = timeOf(a), tb = timeOf(b);
        if (!ta || !tb) return ta.has_value() && !tb.has_value();
        return ascending ? *ta < *tb : *ta > *tb;
    });
}

bool isOpen(const api::OrderResponseSchema &order) {
    return order.orderState == api::OrderOrderStateENUM::open || order.orderState == api::OrderOrderStateENUM::parked;
}

api::OrderItemResponseSchema *lineOf(api::OrderResponseSchema &order, const QString &uid) {
    for (api::OrderItemResponseSchema &line : order.items)
        if (line.orderItemUid == uid) return &line;
    return nullptr;
}

} // namespace

void addOrderRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    // The order of the path, changed by fn when it is still open; the order after the change.
    const auto withOpenOrder = [&tenant](const Call &call,
                                         const std::function<std::optional<BackendAnswer>(api::OrderResponseSchema &)> &fn) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || order->storeUid != call.param("storeUid")) return noOrder();
        if (!isOpen(*order)) return notOpen();
        if (auto refused = fn(*order)) return *refused;
        tenant.recompute(*order);
        return ok(*order);
    };

    backend.serve<api::OrderCreateRequestSchema>(
        "createOrder", [&backend, &tenant](const Call &, const api::OrderCreateRequestSchema &body) {
            api::OrderResponseSchema order;
            order.orderUid = tenant.newUid(QStringLiteral("order"));
            order.orderNumber = tenant.newOrderNumber();
            order.storeUid = tenant.storeUid;
            order.storeName = tenant.storeName;
            order.tenantUserUid = tenant.userUid;
            order.tenantUserDisplayName = tenant.userName;
            order.tillUid = tenant.tillUid;
            order.systemOrigin = QStringLiteral("POS");
            order.orderState = api::OrderOrderStateENUM::open;
            order.type = api::OrderTypeENUM::order;
            order.createdAt = backend.clock().nowUtc();
            order.lastModifiedAt = order.createdAt;
            order.orderDate = order.createdAt;
            order.deliveryDate = order.createdAt;
            if (auto refused = applyHead(tenant, order, body)) return *refused;
            tenant.recompute(order);
            tenant.orders << order;
            return ok(order);
        });

    const auto getOrder = [&tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || (call.params.contains(QStringLiteral("storeUid")) && order->storeUid != call.param("storeUid")))
            return noOrder();
        return ok(*order);
    };
    backend.serve("getOrder", getOrder);
    backend.serve("getOrderByOrderUid", getOrder);

    backend.serve<api::OrderCreateRequestSchema>(
        "updateOrder", [withOpenOrder, &tenant](const Call &call, const api::OrderCreateRequestSchema &body) {
            return withOpenOrder(call, [&](api::OrderResponseSchema &order) { return applyHead(tenant, order, body); });
        });

    backend.serve("deleteOrder", [&tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order) return noOrder();
        if (!order->settlements.isEmpty() || !isOpen(*order))
            return BackendAnswer::error(409, QStringLiteral("ErrOrderHasSettlements"),
                                        QStringLiteral("An order with settlements cannot be deleted"));
        tenant.orders.removeIf([&](const api::OrderResponseSchema &o) { return o.orderUid == call.param("orderUid"); });
        return BackendAnswer{204, {}};
    });

    backend.serve("getOrderStatus", [&tenant](const Call &call) {
        if (!tenant.order(call.param("orderUid"))) return noOrder();
        return ok(api::OrderStatusResponseSchema{});
    });

    backend.serve<api::OrderStatusChangeSchema>(
        "changeOrderStatus", [withOpenOrder](const Call &call, const api::OrderStatusChangeSchema &body) {
            return withOpenOrder(call, [&](api::OrderResponseSchema &order) -> std::optional<BackendAnswer> {
                switch (body.status) {
                case api::OrderChangeStatusENUM::parked:
                    order.orderState = api::OrderOrderStateENUM::parked;
                    break;
                case api::OrderChangeStatusENUM::open:
                    order.orderState = api::OrderOrderStateENUM::open;
                    break;
                case api::OrderChangeStatusENUM::confirmed:
                    order.orderState = api::OrderOrderStateENUM::confirmed;
                    break;
                default:
                    return badRequest(QStringLiteral("The order cannot change to that status"));
                }
                return std::nullopt;
            });
        });

    backend.serve<api::OrderItemCreateSchema>(
        "createOrderItem", [withOpenOrder, &backend, &tenant](const Call &call, const api::OrderItemCreateSchema &body) {
            return withOpenOrder(call, [&](api::OrderResponseSchema &order) -> std::optional<BackendAnswer> {
                const DemoProduct *p = tenant.product(body.productUid.value_or(QString()));
                if (!p) return notFound(QStringLiteral("ErrProductNotFound"), QStringLiteral("No such product"));
                if (body.quantityOrdered == 0) return badRequest(QStringLiteral("quantityOrdered must not be 0"));
                api::OrderItemResponseSchema line;
                line.orderItemUid = tenant.newUid(QStringLiteral("line"));
                line.productUid = p->record.productUid;
                line.productType = p->record.productType;
                line.name = p->record.name;
                line.sku = p->record.sku;
                line.vatCodeUid = p->record.vatCodeUid;
                line.itemPrice = body.itemPrice.value_or(p->record.storeProductDetails.price);
                line.originalItemPrice = p->record.storeProductDetails.price;
                line.itemCost = p->record.storeProductDetails.costPrice;
                line.itemDiscountAmount = body.itemDiscountAmount.value_or(0);
                line.itemDiscountPercentage = body.itemDiscountPercentage.value_or(0);
                line.discountReasonCode = body.discountReasonCode.value_or(QString());
                line.quantityOrdered = body.quantityOrdered;
                line.serialnumber = body.serialnumber.value_or(QString());
                line.warehouseUid = body.warehouseUid.value_or(
                    tenant.warehouses.isEmpty() ? QString() : tenant.warehouses.first().uid);
                line.tenantUserUid = tenant.userUid;
                line.tenantUserDisplayName = tenant.userName;
                line.sortOrder = order.items.size() + 1;
                line.createdAt = backend.clock().nowUtc();
                line.lastModifiedAt = line.createdAt;
                for (const api::ProductGtinResponseSchema &g : p->record.gtins)
                    line.gtins << api::ProductGtinSchema{g.gtin, g.primary, g.type};
                order.items << line;
                order.lastModifiedAt = line.createdAt;
                return std::nullopt;
            });
        });

    backend.serve<api::OrderItemUpdateSchema>(
        "updateOrderItem", [withOpenOrder, &backend](const Call &call, const api::OrderItemUpdateSchema &body) {
            return withOpenOrder(call, [&](api::OrderResponseSchema &order) -> std::optional<BackendAnswer> {
                api::OrderItemResponseSchema *line = lineOf(order, call.param("itemUid"));
                if (!line) return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
                if (body.quantityOrdered) {
                    if (*body.quantityOrdered == 0) return badRequest(QStringLiteral("quantityOrdered must not be 0"));
                    line->quantityOrdered = *body.quantityOrdered;
                }
                if (body.itemPrice) line->itemPrice = *body.itemPrice;
                if (body.note) line->note = *body.note;
                if (body.serialnumber) line->serialnumber = *body.serialnumber;
                if (body.warehouseUid) line->warehouseUid = *body.warehouseUid;
                if (body.productName) line->name = *body.productName;
                if (body.sortOrder) line->sortOrder = *body.sortOrder;
                line->lastModifiedAt = backend.clock().nowUtc();
                order.lastModifiedAt = line->lastModifiedAt;
                return std::nullopt;
            });
        });

    backend.serve("deleteOrderItem", [withOpenOrder](const Call &call) {
        return withOpenOrder(call, [&](api::OrderResponseSchema &order) -> std::optional<BackendAnswer> {
            const QString uid = call.param("itemUid");
            if (!lineOf(order, uid)) return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
            order.items.removeIf([&](const api::OrderItemResponseSchema &line) { return line.orderItemUid == uid; });
            return std::nullopt;
        });
    });

    // Written by hand in the client, outside the declarations.
    backend.userRoute("POST", QStringLiteral("/tenants/{tenantUid}/stores/{storeUid}/orders/{orderUid}/payment-methods"),
                      [&tenant](const Call &call) {
                          if (!tenant.order(call.param("orderUid"))) return noOrder();
                          api::AvailableOrderPaymentMethodListResponse answer;
                          answer.items = tenant.paymentMethods;
                          return ok(answer);
                      });

    backend.serve("listOrderReceiptsOnOrder", [&tenant](const Call &call) {
        if (!tenant.order(call.param("orderUid"))) return noOrder();
        api::ReceiptListResponse page;
        for (const api::ReceiptResponseSchema &r : tenant.receipts)
            if (r.orderUid == call.param("orderUid")) page.items << r;
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    backend.serve<api::TenantOrderSearchSchema>(
        "searchOrdersInAllStores", [&tenant](const Call &call, const api::TenantOrderSearchSchema &search) {
            const PageRequest page = pageOf(call, 25);
            QList<const api::OrderResponseSchema *> hits;
            // Newest first, as the order list shows them.
            for (auto it = tenant.orders.crbegin(); it != tenant.orders.crend(); ++it) {
                const api::OrderResponseSchema &o = *it;
                // Numbers are looked up without the blanks around them.
                if (search.orderNumber && !search.orderNumber->trimmed().isEmpty() &&
                    o.orderNumber != search.orderNumber->trimmed())
                    continue;
                if (search.serviceNumber && !search.serviceNumber->trimmed().isEmpty() &&
                    serviceNumberOf(o) != search.serviceNumber->trimmed())
                    continue;
                if (search.query && !matchesQuery(o, *search.query)) continue;
                if (search.customerUid && !search.customerUid->isEmpty() && o.customerUid != *search.customerUid) continue;
                if (search.storeUids && !search.storeUids->isEmpty() && !search.storeUids->contains(o.storeUid)) continue;
                if (search.orderStates && !search.orderStates->isEmpty() && !search.orderStates->contains(o.orderState)) continue;
                if (search.settleStates && !search.settleStates->isEmpty() && !search.settleStates->contains(o.settleState))
                    continue;
                if (search.createdAtFrom && o.createdAt.microsecondsSinceEpoch() < search.createdAtFrom->microsecondsSinceEpoch())
                    continue;
                if (search.createdAtTo && o.createdAt.microsecondsSinceEpoch() > search.createdAtTo->microsecondsSinceEpoch())
                    continue;
                hits << &o;
            }
            sortHits(hits, call.query("sortBy"), call.query("sortDirection"));
            api::OrderListResponse answer;
            for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i) answer.items << *hits[i];
            answer.paging = pagingOf(hits.size(), page.number, page.size);
            return ok(answer);
        });
}

} // namespace palvik::devbackend
