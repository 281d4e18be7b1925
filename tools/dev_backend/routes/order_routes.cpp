// Orders: create, read, change and delete one; its lines with the totals recomputed on every
// write; its status; its discounts and handlings; its additional notes, e-mail and PDF; the
// payment methods it may be paid with; its receipts (search and removal); the order search;
// the add-ons of a line (the links of the line's product); moving line reservations to a
// warehouse and handing lines out through a delivery.
#include "api/gen/available_order_payment_method_list_response.h"
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/order_additional_note_list_response.h"
#include "api/gen/order_consent_list_response.h"
#include "api/gen/order_consent_request_schema.h"
#include "api/gen/order_create_request_schema.h"
#include "api/gen/order_discount_create_request.h"
#include "api/gen/order_discount_update_request.h"
#include "api/gen/order_email_schema.h"
#include "api/gen/order_handling_create_request_schema.h"
#include "api/gen/order_handling_update_request_schema.h"
#include "api/gen/order_pdf_schema.h"
#include "api/gen/order_print_schema.h"
#include "api/gen/order_item_addon_list_response.h"
#include "api/gen/order_item_deliver_request_schema.h"
#include "api/gen/order_items_reservation_update_schema.h"
#include "api/gen/schema_json.h"
#include "api/gen/order_item_create_schema.h"
#include "api/gen/order_item_update_schema.h"
#include "api/gen/order_list_response.h"
#include "api/gen/order_status_change_schema.h"
#include "api/gen/order_status_response_schema.h"
#include "api/gen/reason_list_response.h"
#include "api/gen/receipt_list_response.h"
#include "api/gen/tenant_order_receipt_search_schema.h"
#include "api/gen/tenant_order_search_schema.h"
#include "api/gen/order_count_request_list_schema.h"
#include "api/gen/order_count_response_list_schema.h"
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

// The parts of an address the body gives; the display name follows them.
template <class To> void applyAddress(To &to, const api::OrderAddressSchema &a) {
    to.address = a.address.value_or(to.address);
    to.city = a.city.value_or(to.city);
    to.companyName = a.companyName.value_or(to.companyName);
    to.countryCode = a.countryCode.value_or(to.countryCode);
    to.email = a.email.value_or(to.email);
    to.mobile = a.mobile.value_or(to.mobile);
    to.firstname = a.firstname.value_or(to.firstname);
    to.lastname = a.lastname.value_or(to.lastname);
    to.postalCode = a.postalCode.value_or(to.postalCode);
    to.displayName = to.companyName.isEmpty() ? (to.firstname + u' ' + to.lastname).trimmed() : to.companyName;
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
    if (body.customerAddress) {
        applyAddress(order.customerAddress, *body.customerAddress);
        if (body.customerAddress->vatNumber) order.customerAddress.vatNumber = *body.customerAddress->vatNumber;
    }
    if (body.invoiceAddress) applyAddress(order.invoiceAddress, *body.invoiceAddress);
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

// The link types of an owned line and of its owner.
std::optional<std::pair<api::OrderLinkTypeResponseENUM, api::OrderLinkTypeResponseENUM>>
linkPairOf(api::OrderLinkTypeRequestENUM type) {
    using R = api::OrderLinkTypeResponseENUM;
    switch (type) {
    case api::OrderLinkTypeRequestENUM::insurance:
        return std::pair{R::insurance, R::insured};
    case api::OrderLinkTypeRequestENUM::service:
        return std::pair{R::service, R::hasService};
    case api::OrderLinkTypeRequestENUM::freightService:
        return std::pair{R::freightService, R::hasFreightService};
    default:
        return std::nullopt;
    }
}

api::OrderLinkTypeSchema linkTo(const api::OrderResponseSchema &order, const QString &orderItemUid,
                                api::OrderLinkTypeResponseENUM type) {
    return api::OrderLinkTypeSchema{order.orderUid, orderItemUid, order.orderNumber, order.storeUid, type};
}

// A property written again replaces the one of the same key.
void setProperties(DemoTenant &tenant, api::OrderItemResponseSchema &line,
                   const QList<api::OrderProductLinePropertySchema> &properties) {
    for (const api::OrderProductLinePropertySchema &p : properties) {
        const QString key = p.key.value_or(QString());
        line.properties.removeIf([&](const api::OrderProductLinePropertyResponseSchema &o) { return o.key == key; });
        line.properties << api::OrderProductLinePropertyResponseSchema{tenant.newUid(QStringLiteral("property")), key,
                                                                       p.value.value_or(QString())};
    }
}

// The line discounts of the order's discounts, per unit or in hundredths of a percent; a line
// that none names keeps its own.
void applyDiscounts(api::OrderResponseSchema &order) {
    for (api::OrderItemResponseSchema &line : order.items) {
        bool named = false;
        qint64 amount = 0;
        qint64 percentage = 0;
        for (const api::OrderDiscountResponseSchema &d : order.discounts) {
            if (!d.orderItemUids.contains(line.orderItemUid)) continue;
            named = true;
            if (d.type == api::DiscountTypeENUM::percentage) percentage += d.amount;
            else amount += d.amount;
            line.discountReasonCode = d.discountReasonCode;
        }
        if (!named) continue;
        line.itemDiscountAmount = amount;
        line.itemDiscountPercentage = percentage;
    }
}

api::OrderDiscountResponseSchema *discountOf(api::OrderResponseSchema &order, const QString &uid) {
    for (api::OrderDiscountResponseSchema &d : order.discounts)
        if (d.orderDiscountUid == uid) return &d;
    return nullptr;
}

BackendAnswer noDiscount() { return notFound(QStringLiteral("ErrDiscountNotFound"), QStringLiteral("No such discount")); }

// Campaign codes of the demo tenant: a code gives its campaign's discount on every line of the
// order that allows discounts; a code already active on the order is refused, so a code sent
// again after a lost answer is not applied twice.
struct DemoCampaignCode {
    const char *code;
    const char *name;
    const char *campaignUid;
    api::DiscountTypeENUM type;
    qint64 amount;
};

constexpr DemoCampaignCode demoCampaignCodes[] = {
    {"ABC", "Spring campaign", "campaign-spring", api::DiscountTypeENUM::percentage, 1000},
    {"WINTER50", "Winter clearance", "campaign-winter", api::DiscountTypeENUM::amount, 5000},
};

std::optional<api::OrderDiscountResponseSchema> campaignCodeDiscount(const QString &code,
                                                                     const api::OrderResponseSchema &order) {
    for (const DemoCampaignCode &c : demoCampaignCodes) {
        if (code.compare(QLatin1String(c.code), Qt::CaseInsensitive) != 0) continue;
        api::OrderDiscountResponseSchema d;
        d.discountCode = QLatin1String(c.code);
        d.name = QLatin1String(c.name);
        d.campaignUid = QLatin1String(c.campaignUid);
        d.type = c.type;
        d.amount = c.amount;
        d.origin = api::DiscountOriginENUM::campaign;
        d.scope = api::DiscountScopeENUM::specificLine;
        for (const api::OrderItemResponseSchema &line : order.items)
            if (line.allowedActions.contains(api::AllowedActionENUM::discount)) d.orderItemUids << line.orderItemUid;
        return d;
    }
    return std::nullopt;
}

// A one-page PDF that names the order.
QByteArray orderPdf(const api::OrderResponseSchema &order) {
    const QString title = QStringLiteral("Order ") + order.orderNumber;
    return onePagePdf(title, {order.storeName, title});
}

} // namespace

// A WAREHOUSE move of reservations: each named line is taken from the warehouse from now on; the
// lines must all exist. The purchasing routes serve the operation and hand these moves here.
BackendAnswer moveReservationsToWarehouse(DevBackend &backend, DemoTenant &tenant,
                                          const api::OrderItemsReservationUpdateSchema &body) {
    const QString warehouseUid = body.uid.value_or(QString());
    const auto w = std::find_if(tenant.warehouses.cbegin(), tenant.warehouses.cend(),
                                [&](const DemoWarehouse &d) { return d.uid == warehouseUid; });
    if (w == tenant.warehouses.cend())
        return notFound(QStringLiteral("ErrWarehouseNotFound"), QStringLiteral("No such warehouse"));
    QList<api::OrderItemResponseSchema *> lines;
    for (const api::OrderItemUpdateReservationSchema &entry : body.orders) {
        api::OrderResponseSchema *order = tenant.order(entry.orderUid.value_or(QString()));
        api::OrderItemResponseSchema *line = order ? lineOf(*order, entry.orderItemUid.value_or(QString())) : nullptr;
        if (!line) return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
        lines << line;
    }
    for (api::OrderItemResponseSchema *line : lines) {
        line->warehouseUid = w->uid;
        line->warehouseName = w->name;
        line->reservationType = api::SalesReservationTypeENUM::warehouse;
        line->lastModifiedAt = backend.clock().nowUtc();
    }
    return BackendAnswer{204, {}};
}

// ---- Credits (returns and exchanges) ----------------------------------------------------
namespace {

// A credit line points at the line it credits, which may be in any order of any store; that
// line gets the link back and its credited quantity raised by the units taken back.
std::optional<BackendAnswer> linkCreditLine(DemoTenant &tenant, const api::OrderResponseSchema &creditOrder,
                                            api::OrderItemResponseSchema &line, const QString &sourceItemUid) {
    if (line.quantityOrdered >= 0) return badRequest(QStringLiteral("A credit line must have a negative quantity"));
    for (api::OrderResponseSchema &source : tenant.orders) {
        api::OrderItemResponseSchema *credited = lineOf(source, sourceItemUid);
        if (!credited) continue;
        if (credited->quantityCredited - line.quantityOrdered > credited->quantityOrdered)
            return BackendAnswer::error(409, QStringLiteral("ErrCreditExceedsOrdered"),
                                        QStringLiteral("More than was ordered would be credited"));
        credited->quantityCredited -= line.quantityOrdered;
        line.orderLinks << linkTo(source, credited->orderItemUid, api::OrderLinkTypeResponseENUM::credit);
        credited->orderLinks << linkTo(creditOrder, line.orderItemUid, api::OrderLinkTypeResponseENUM::credit);
        return std::nullopt;
    }
    return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
}

api::ReasonResponseSchema demoReason(const QString &code, const QString &description, bool requiresReference) {
    api::ReasonResponseSchema r;
    r.reasonUid = QStringLiteral("dev-reason-") + code.toLower();
    r.code = code;
    r.description = description;
    r.requiresReference = requiresReference;
    r.type = api::ReasonTypeENUM::return_;
    return r;
}

} // namespace

// The tenant's return reasons (seeded here when none are set), listed by type.
void addOrderCreditRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    if (tenant.reasons.isEmpty())
        tenant.reasons = {demoReason(QStringLiteral("DAMAGED"), QStringLiteral("Damaged"), false),
                          demoReason(QStringLiteral("WRONG"), QStringLiteral("Wrong item"), false),
                          demoReason(QStringLiteral("WARRANTY"), QStringLiteral("Warranty claim"), true)};
    backend.serve("listReasons", [&tenant](const Call &call) {
        const std::optional<QString> type = call.query("reasonType");
        api::ReasonListResponse answer;
        for (const api::ReasonResponseSchema &r : tenant.reasons)
            if (!type || api::enumJsonValue(r.type) == *type) answer.items << r;
        answer.paging = pagingOf(answer.items.size(), 1, std::max<qint64>(1, answer.items.size()));
        return ok(answer);
    });
}
// ---- end of credits ----------------------------------------------------------------------

void addOrderRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    // The order of the path, changed by fn when it is still open; the order after the change.
    const auto withOpenOrder = [&tenant](const Call &call,
                                         const std::function<std::optional<BackendAnswer>(api::OrderResponseSchema &)> &fn) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || order->storeUid != call.param("storeUid")) return noOrder();
        if (!isOpen(*order)) return notOpen();
        if (auto refused = fn(*order)) return *refused;
        // The lines go out in their sort order, as the backend keeps them.
        std::stable_sort(order->items.begin(), order->items.end(),
                         [](const api::OrderItemResponseSchema &a, const api::OrderItemResponseSchema &b) {
                             return a.sortOrder < b.sortOrder;
                         });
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
            // The notes of a settled or parked order may still change; nothing else of it.
            api::OrderResponseSchema *found = tenant.order(call.param("orderUid"));
            api::OrderCreateRequestSchema notesOnly;
            notesOnly.note = body.note;
            notesOnly.internalNote = body.internalNote;
            if (found && found->storeUid == call.param("storeUid") && !isOpen(*found) && body == notesOnly) {
                if (body.note) found->note = *body.note;
                if (body.internalNote) found->internalNote = *body.internalNote;
                return ok(*found);
            }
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
        return ok(tenant.orderStatuses.value(call.param("orderUid")));
    });

    backend.serve<api::OrderStatusChangeSchema>(
        "changeOrderStatus", [&tenant, withOpenOrder](const Call &call, const api::OrderStatusChangeSchema &body) {
            // A confirmed order may be taken up again.
            api::OrderResponseSchema *found = tenant.order(call.param("orderUid"));
            if (found && found->storeUid == call.param("storeUid") && found->orderState == api::OrderOrderStateENUM::confirmed &&
                body.status == api::OrderChangeStatusENUM::open)
                found->orderState = api::OrderOrderStateENUM::open;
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
                line.coverImage = demoCoverImage(call, *p);
                line.vatCodeUid = p->record.vatCodeUid;
                if (p->record.allowDiscount) line.allowedActions << api::AllowedActionENUM::discount;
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
                line.reservationType = body.reservationType.value_or(api::SalesReservationTypeENUM::none);
                line.deliveryUid = body.deliveryUid.value_or(QString());
                if (body.properties) setProperties(tenant, line, *body.properties);
                if (body.orderItemLink && body.orderItemLink->orderItemUid &&
                    body.orderItemLink->linkType == api::OrderLinkTypeRequestENUM::credit) {
                    if (auto refused = linkCreditLine(tenant, order, line, *body.orderItemLink->orderItemUid))
                        return *refused;
                } else if (body.orderItemLink && body.orderItemLink->orderItemUid) {
                    api::OrderItemResponseSchema *owner = lineOf(order, *body.orderItemLink->orderItemUid);
                    if (!owner) return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
                    const auto pair = linkPairOf(body.orderItemLink->linkType);
                    if (!pair) return badRequest(QStringLiteral("That link type cannot be added"));
                    line.orderLinks << linkTo(order, owner->orderItemUid, pair->first);
                    owner->orderLinks << linkTo(order, line.orderItemUid, pair->second);
                }
                order.items << line;
                order.lastModifiedAt = line.createdAt;
                return std::nullopt;
            });
        });

    backend.serve<api::OrderItemUpdateSchema>(
        "updateOrderItem", [withOpenOrder, &backend, &tenant](const Call &call, const api::OrderItemUpdateSchema &body) {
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
                if (body.deliveryUid) line->deliveryUid = *body.deliveryUid;
                if (body.reservationType) line->reservationType = *body.reservationType;
                if (body.properties) setProperties(tenant, *line, *body.properties);
                line->lastModifiedAt = backend.clock().nowUtc();
                order.lastModifiedAt = line->lastModifiedAt;
                return std::nullopt;
            });
        });

    // The products linked to the line's product, each with the kind of its link; a link type
    // in the query keeps only those.
    backend.serve("listOrderItemAddOns", [&tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || order->storeUid != call.param("storeUid")) return noOrder();
        api::OrderItemResponseSchema *line = lineOf(*order, call.param("itemUid"));
        if (!line) return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
        const DemoProduct *owner = tenant.product(line->productUid);
        const std::optional<QString> wanted = call.query("productLinkType");
        api::OrderItemAddonListResponse answer;
        if (!owner) return ok(answer);
        for (const api::ProductLinkResponseSchema &link : owner->record.links) {
            const DemoProduct *p = tenant.product(link.productUid);
            if (!p) continue;
            api::OrderItemAddonResponseSchema addon;
            addon.productUid = p->record.productUid;
            addon.productLinkType = link.linkType;
            if (wanted && api::detail::enumToJson(addon.productLinkType) != api::Json(wanted->toStdString())) continue;
            addon.sku = p->record.sku;
            addon.name = p->record.name;
            addon.orderItemReference = p->record.requirements.orderItemReference;
            addon.price = p->record.storeProductDetails.price;
            addon.productType = p->record.productType;
            addon.serialNoRequired = p->record.serialNoRequired;
            addon.allowSale = p->record.allowSale;
            addon.allowSaleDate = p->record.allowSaleDate;
            addon.coverImage = p->record.coverImage;
            answer.items << addon;
        }
        return ok(answer);
    });

    backend.serve("deleteOrderItem", [withOpenOrder](const Call &call) {
        return withOpenOrder(call, [&](api::OrderResponseSchema &order) -> std::optional<BackendAnswer> {
            const QString uid = call.param("itemUid");
            if (!lineOf(order, uid)) return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
            order.items.removeIf([&](const api::OrderItemResponseSchema &line) { return line.orderItemUid == uid; });
            return std::nullopt;
        });
    });

    // Discounts: each write answers the discount; the lines it names get it per unit.
    backend.serve<api::OrderDiscountCreateRequest>(
        "addDiscountToOrder", [&backend, &tenant](const Call &call, const api::OrderDiscountCreateRequest &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order || order->storeUid != call.param("storeUid")) return noOrder();
            if (!isOpen(*order)) return notOpen();
            if (body.discountCode && body.origin == api::DiscountOriginENUM::campaign) {
                const QString code = *body.discountCode;
                for (const api::OrderDiscountResponseSchema &o : order->discounts)
                    if (o.discountCode.compare(code, Qt::CaseInsensitive) == 0)
                        return badRequest(QStringLiteral("The campaign code is already active"));
                std::optional<api::OrderDiscountResponseSchema> d = campaignCodeDiscount(code, *order);
                if (!d) return notFound(QStringLiteral("ErrCampaignCodeNotFound"), QStringLiteral("Unknown campaign code"));
                d->orderDiscountUid = tenant.newUid(QStringLiteral("discount"));
                d->createdAt = backend.clock().nowUtc();
                d->lastModifiedAt = d->createdAt;
                d->createdBy = tenant.userName;
                d->lastModifiedBy = tenant.userName;
                order->discounts << *d;
                applyDiscounts(*order);
                tenant.recompute(*order);
                return ok(*d);
            }
            if (!body.amount || *body.amount <= 0) return badRequest(QStringLiteral("amount must be above 0"));
            api::OrderDiscountResponseSchema d;
            d.orderDiscountUid = tenant.newUid(QStringLiteral("discount"));
            d.discountCode = body.discountCode.value_or(QString());
            d.type = body.type.value_or(api::DiscountTypeENUM::amount);
            d.amount = *body.amount;
            d.origin = body.origin;
            if (body.orderItemUid) {
                if (!lineOf(*order, *body.orderItemUid))
                    return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
                d.orderItemUids = {*body.orderItemUid};
                d.scope = api::DiscountScopeENUM::specificLine;
            } else {
                d.scope = api::DiscountScopeENUM::wholeOrder;
            }
            d.discountReasonCode = body.discountReasonCode.value_or(QString());
            d.discountReference = body.discountReference.value_or(QString());
            d.createdAt = backend.clock().nowUtc();
            d.lastModifiedAt = d.createdAt;
            d.createdBy = tenant.userName;
            d.lastModifiedBy = tenant.userName;
            order->discounts << d;
            applyDiscounts(*order);
            tenant.recompute(*order);
            return ok(d);
        });

    backend.serve<api::OrderDiscountUpdateRequest>(
        "updateOrderDiscount", [&backend, &tenant](const Call &call, const api::OrderDiscountUpdateRequest &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order || order->storeUid != call.param("storeUid")) return noOrder();
            if (!isOpen(*order)) return notOpen();
            api::OrderDiscountResponseSchema *d = discountOf(*order, call.param("discountUid"));
            if (!d) return noDiscount();
            if (body.type != api::DiscountTypeENUM::swaggerGeneratedUnknown) d->type = body.type;
            if (body.amount) d->amount = *body.amount;
            if (body.origin != api::DiscountOriginENUM::swaggerGeneratedUnknown) d->origin = body.origin;
            if (body.orderItemUid) d->orderItemUids = {*body.orderItemUid};
            if (body.discountReasonCode) d->discountReasonCode = *body.discountReasonCode;
            if (body.discountReference) d->discountReference = *body.discountReference;
            d->lastModifiedAt = backend.clock().nowUtc();
            const api::OrderDiscountResponseSchema answer = *d;
            applyDiscounts(*order);
            tenant.recompute(*order);
            return ok(answer);
        });

    backend.serve("deleteOrderDiscount", [withOpenOrder](const Call &call) {
        return withOpenOrder(call, [&](api::OrderResponseSchema &order) -> std::optional<BackendAnswer> {
            const api::OrderDiscountResponseSchema *d = discountOf(order, call.param("discountUid"));
            if (!d) return noDiscount();
            // The lines it named lose it before the others are applied again.
            for (const QString &uid : d->orderItemUids)
                if (api::OrderItemResponseSchema *line = lineOf(order, uid)) {
                    line->itemDiscountAmount = 0;
                    line->itemDiscountPercentage = 0;
                    line->discountReasonCode.clear();
                }
            order.discounts.removeIf(
                [&](const api::OrderDiscountResponseSchema &o) { return o.orderDiscountUid == call.param("discountUid"); });
            applyDiscounts(order);
            return std::nullopt;
        });
    });

    // Handlings placed on the order; each is one of the tenant's handlings.
    backend.serve<api::OrderHandlingCreateRequestSchema>(
        "createOrderHandling",
        [&backend, &tenant](const Call &call, const api::OrderHandlingCreateRequestSchema &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order || order->storeUid != call.param("storeUid")) return noOrder();
            if (body.handlingUid.value_or(QString()).isEmpty()) return badRequest(QStringLiteral("handlingUid is missing"));
            api::OrderHandlingResponseSchema h;
            h.orderHandlingUid = tenant.newUid(QStringLiteral("order-handling"));
            h.handlingUid = *body.handlingUid;
            h.active = true;
            h.state = api::HandlingStateENUM::notStarted;
            h.createdAt = backend.clock().nowUtc();
            h.lastModifiedAt = h.createdAt;
            h.createdBy = tenant.userName;
            h.lastModifiedBy = tenant.userName;
            order->orderhandlings << h;
            return ok(h);
        });

    backend.serve<api::OrderHandlingUpdateRequestSchema>(
        "updateOrderHandling",
        [&backend, &tenant](const Call &call, const api::OrderHandlingUpdateRequestSchema &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order || order->storeUid != call.param("storeUid")) return noOrder();
            for (api::OrderHandlingResponseSchema &h : order->orderhandlings) {
                if (h.orderHandlingUid != call.param("handlingUid")) continue;
                if (body.state != api::HandlingStateENUM::swaggerGeneratedUnknown) h.state = body.state;
                h.lastModifiedAt = backend.clock().nowUtc();
                return ok(h);
            }
            return notFound(QStringLiteral("ErrOrderHandlingNotFound"), QStringLiteral("No such order handling"));
        });

    backend.serve("deleteOrderHandling", [&tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || order->storeUid != call.param("storeUid")) return noOrder();
        if (order->orderhandlings.removeIf([&](const api::OrderHandlingResponseSchema &h) {
                return h.orderHandlingUid == call.param("handlingUid");
            }) == 0)
            return notFound(QStringLiteral("ErrOrderHandlingNotFound"), QStringLiteral("No such order handling"));
        return BackendAnswer{204, {}};
    });

    // The notes added to an order after the sale, oldest first.
    backend.serve("listOrderAdditionalNotes", [&tenant](const Call &call) {
        const api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || order->storeUid != call.param("storeUid")) return noOrder();
        api::OrderAdditionalNoteListResponse page;
        page.items = tenant.additionalNotes.value(order->orderUid);
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    // Consents of the customer: asking puts every line that still lacks the recurring-payment
    // consent back to pending; the customer's answers are set by the tests.
    backend.serve<api::OrderConsentRequestSchema>(
        "askCustomerForConsentOnOrder", [&tenant](const Call &call, const api::OrderConsentRequestSchema &body) {
            const api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order || order->storeUid != call.param("storeUid")) return noOrder();
            if (body.type != api::OrderConsentENUM::subscription)
                return badRequest(QStringLiteral("type must be SUBSCRIPTION"));
            QList<api::OrderConsentResponseSchema> &consents = tenant.orderConsents[order->orderUid];
            for (const auto &item : order->items) {
                const bool needsConsent = std::any_of(item.properties.cbegin(), item.properties.cend(), [](const auto &p) {
                    return p.key == QStringLiteral("CONSENT_TO_RECURRING_PAYMENT") && p.value != QStringLiteral("ACCEPT");
                });
                if (!needsConsent) continue;
                auto known = std::find_if(consents.begin(), consents.end(),
                                          [&](const auto &c) { return c.orderItemUid == item.orderItemUid; });
                if (known == consents.end()) {
                    api::OrderConsentResponseSchema consent;
                    consent.orderItemUid = item.orderItemUid;
                    consent.sku = item.sku;
                    consent.type = api::OrderConsentENUM::subscription;
                    consent.status = api::OrderConsentResponseTypeENUM::pending;
                    consents << consent;
                } else if (known->status != api::OrderConsentResponseTypeENUM::accept) {
                    known->status = api::OrderConsentResponseTypeENUM::pending;
                }
            }
            return BackendAnswer{204, {}};
        });
    backend.serve("getCustomerConsentStatusOnOrder", [&tenant](const Call &call) {
        const api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || order->storeUid != call.param("storeUid")) return noOrder();
        api::OrderConsentListResponse answer;
        answer.items = tenant.orderConsents.value(order->orderUid);
        return ok(answer);
    });

    backend.serve<api::OrderEmailSchema>("sendOrderByEmail", [&tenant](const Call &call, const api::OrderEmailSchema &body) {
        if (!tenant.order(call.param("orderUid"))) return noOrder();
        if (!body.email || !body.email->contains(u'@')) return badRequest(QStringLiteral("email is not an e-mail address"));
        return BackendAnswer{204, {}};
    });

    // The backend prints on one of the device's printers; an order prints on its own store.
    backend.serve<api::OrderPrintSchema>("printOrder", [&tenant](const Call &call, const api::OrderPrintSchema &body) {
        const api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || order->storeUid != call.param("storeUid")) return noOrder();
        if (!tenant.hasDevicePrinter(body.printerUid.value_or(QString())))
            return badRequest(QStringLiteral("printerUid is not a printer of the device"));
        return BackendAnswer{204, {}};
    });

    backend.serve<api::OrderPDFSchema>("createOrderPdf", [&tenant](const Call &call, const api::OrderPDFSchema &) {
        const api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order) return noOrder();
        api::Base64EncodedFileContentSchema file;
        file.content = QString::fromLatin1(orderPdf(*order).toBase64());
        file.contentType = QStringLiteral("application/pdf");
        file.filename = tenant.orderPdfFileName.value_or(QStringLiteral("order-%1.pdf").arg(order->orderNumber));
        return ok(file);
    });

    // Receipts of the tenant by store and order number, and the removal of one not yet settled.
    backend.serve<api::TenantOrderReceiptSearchSchema>(
        "searchForOrderReceiptsInAllStoresOnTenant",
        [&tenant](const Call &call, const api::TenantOrderReceiptSearchSchema &search) {
            const PageRequest page = pageOf(call, 25);
            QList<const api::ReceiptResponseSchema *> hits;
            for (const api::ReceiptResponseSchema &r : tenant.receipts) {
                if (search.storeUids && !search.storeUids->isEmpty() && !search.storeUids->contains(r.storeUid)) continue;
                if (search.orderNumber && !search.orderNumber->isEmpty() && r.orderNumber != *search.orderNumber) continue;
                hits << &r;
            }
            api::ReceiptListResponse answer;
            for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i) answer.items << *hits[i];
            answer.paging = pagingOf(hits.size(), page.number, page.size);
            return ok(answer);
        });

    backend.serve("deleteReceipt", [&tenant](const Call &call) {
        const api::ReceiptResponseSchema *r = tenant.receipt(call.param("receiptUid"));
        if (!r || r->storeUid != call.param("storeUid"))
            return notFound(QStringLiteral("ErrReceiptNotFound"), QStringLiteral("No such receipt"));
        if (r->settleState != api::ReceiptStateENUM::notStarted)
            return BackendAnswer::error(409, QStringLiteral("ErrReceiptStarted"),
                                        QStringLiteral("A receipt with settlements cannot be deleted"));
        const QString uid = r->orderReceiptUid;
        // Its lines are free for the next receipt.
        if (api::OrderResponseSchema *order = tenant.order(r->orderUid))
            for (api::OrderItemResponseSchema &line : order->items)
                if (line.orderReceiptUid == uid) line.orderReceiptUid.clear();
        tenant.receipts.removeIf([&](const api::ReceiptResponseSchema &o) { return o.orderReceiptUid == uid; });
        return BackendAnswer{204, {}};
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

    // Hands a quantity of a line out through one of the order's deliveries; answers the order.
    backend.serve<api::OrderItemDeliverRequestSchema>(
        "deliverOrderItem", [&backend, &tenant](const Call &call, const api::OrderItemDeliverRequestSchema &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order || order->storeUid != call.param("storeUid")) return noOrder();
            api::OrderItemResponseSchema *line = lineOf(*order, call.param("itemUid"));
            if (!line) return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
            const QString deliveryUid = body.deliveryUid.value_or(QString());
            const auto &deliveries = tenant.deliveries[order->orderUid];
            if (std::none_of(deliveries.cbegin(), deliveries.cend(),
                             [&](const api::OrderDeliveryResponseSchema &d) { return d.deliveryUid == deliveryUid; }))
                return notFound(QStringLiteral("ErrDeliveryNotFound"), QStringLiteral("No such delivery"));
            const qint64 q = body.quantityDelivered;
            const qint64 open = line->quantityOrdered - line->quantityCredited - line->quantityDelivered;
            // A return line hands out negative quantities; nothing beyond what is left.
            if (q == 0 || (q > 0) != (open > 0) || std::abs(q) > std::abs(open))
                return BackendAnswer::error(409, QStringLiteral("ErrOrderItemQuantity"),
                                            QStringLiteral("More than is left to hand out"));
            line->quantityDelivered += q;
            line->quantityReserved = std::abs(q) >= std::abs(line->quantityReserved) ? 0 : line->quantityReserved - q;
            line->deliveryUid = deliveryUid;
            if (body.serialnumber && !body.serialnumber->isEmpty()) line->serialnumber = *body.serialnumber;
            if (body.warehouseUid && !body.warehouseUid->isEmpty()) {
                line->warehouseUid = *body.warehouseUid;
                for (const DemoWarehouse &w : tenant.warehouses)
                    if (w.uid == line->warehouseUid) line->warehouseName = w.name;
            }
            line->lastModifiedAt = backend.clock().nowUtc();
            order->lastModifiedAt = line->lastModifiedAt;
            const bool all = std::all_of(order->items.cbegin(), order->items.cend(), [](const api::OrderItemResponseSchema &l) {
                return l.quantityDelivered == l.quantityOrdered - l.quantityCredited;
            });
            order->deliveryState = all ? api::OrderDeliveryStateENUM::complete : api::OrderDeliveryStateENUM::inProgress;
            return ok(*order);
        });

    // A search naming handlings keeps the orders that carry one of them, in one of the states
    // asked for when it names states.
    const auto hasAskedHandling = [](const api::OrderResponseSchema &o, const api::TenantOrderSearchSchema &f) {
        if (!f.orderHandlingUids || f.orderHandlingUids->isEmpty()) return true;
        return std::any_of(o.orderhandlings.cbegin(), o.orderhandlings.cend(), [&](const auto &h) {
            return f.orderHandlingUids->contains(h.handlingUid) &&
                   (!f.orderHandlingStates || f.orderHandlingStates->isEmpty() || f.orderHandlingStates->contains(h.state));
        });
    };

    backend.serve<api::TenantOrderSearchSchema>(
        "searchOrdersInAllStores", [&tenant, hasAskedHandling](const Call &call, const api::TenantOrderSearchSchema &search) {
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
                if (!hasAskedHandling(o, search)) continue;
                hits << &o;
            }
            sortHits(hits, call.query("sortBy"), call.query("sortDirection"));
            api::OrderListResponse answer;
            for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i) answer.items << *hits[i];
            answer.paging = pagingOf(hits.size(), page.number, page.size);
            return ok(answer);
        });

    // One count per named search (the order handling tiles, the parked orders of the touch sale):
    // orders of the given types, stores, order states and deliver-from stores with a handling of
    // those uids in those states, or with deviations.
    backend.serve<api::OrderCountRequestListSchema>(
        "getCountOfOrders", [&tenant, hasAskedHandling](const Call &, const api::OrderCountRequestListSchema &body) {
            api::OrderCountResponseListSchema answer;
            for (const api::OrderCountRequestSchema &q : body.queries) {
                const QString key = q.queryKey.value_or(QString());
                if (tenant.countsLeftOut.contains(key)) continue;
                const api::TenantOrderSearchSchema &f = q.query;
                qint64 count = 0;
                for (const api::OrderResponseSchema &o : tenant.orders) {
                    if (f.orderTypes && !f.orderTypes->isEmpty() && !f.orderTypes->contains(o.type)) continue;
                    if (f.storeUids && !f.storeUids->isEmpty() && !f.storeUids->contains(o.storeUid)) continue;
                    if (f.orderStates && !f.orderStates->isEmpty() && !f.orderStates->contains(o.orderState)) continue;
                    if (f.deliverFromStoreUids && !f.deliverFromStoreUids->isEmpty() &&
                        !f.deliverFromStoreUids->contains(o.storeUid))
                        continue;
                    if (f.hasDeviations == true && o.deviations.isEmpty()) continue;
                    if (!hasAskedHandling(o, f)) continue;
                    ++count;
                }
                api::OrderCountResponseSchema c;
                c.queryKey = key;
                c.count = count;
                answer.results << c;
            }
            return ok(answer);
        });
}

} // namespace palvik::devbackend
