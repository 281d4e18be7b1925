// RMA orders in the demo tenant: orders of the store to the demo suppliers in each status, their
// general data and status, their lines (line prices recomputed on every write), the completion
// with its stock report as a PDF, the order's PDF, deletion, the e-mail to the supplier, and the
// tenant's RMA reasons.
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/email_notification_request_schema.h"
#include "api/gen/reason_response_schema.h"
#include "api/gen/rma_order_item_create_request_schema.h"
#include "api/gen/rma_order_item_update_request_schema.h"
#include "api/gen/rma_order_response_schema.h"
#include "api/gen/rma_order_update_request_schema.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <algorithm>

namespace palvik::devbackend {

namespace {

using RmaStatus = api::RMAOrderStatusResponseENUM;

BackendAnswer noRmaOrder() {
    return notFound(QStringLiteral("ErrRMAOrderNotFound"), QStringLiteral("No such RMA order"));
}

BackendAnswer noRmaLine() {
    return notFound(QStringLiteral("ErrRMAOrderItemNotFound"), QStringLiteral("No such RMA order line"));
}

api::RMAOrderResponseSchema *rmaOrderOf(DemoTenant &tenant, const Call &call) {
    for (api::RMAOrderResponseSchema &order : tenant.rmaOrders)
        if (order.rmaOrderUid == call.param("rmaOrderUid")) return &order;
    return nullptr;
}

api::RMAOrderItemResponseSchema *rmaLineOf(api::RMAOrderResponseSchema &order, const QString &uid) {
    for (api::RMAOrderItemResponseSchema &line : order.items)
        if (line.rmaOrderItemUid == uid) return &line;
    return nullptr;
}

// Whole units times the unit price, as the backend counts a line.
qint64 linePrice(const api::RMAOrderItemResponseSchema &line) {
    return line.requestedUnitPrice * (line.requestedQuantity / 100);
}

api::RMAOrderStatusResponseENUM statusOf(api::RMAOrderStatusRequestENUM status) {
    switch (status) {
    case api::RMAOrderStatusRequestENUM::new_: return RmaStatus::new_;
    case api::RMAOrderStatusRequestENUM::waitingForApproval: return RmaStatus::waitingForApproval;
    case api::RMAOrderStatusRequestENUM::declinedBySupplier: return RmaStatus::declinedBySupplier;
    case api::RMAOrderStatusRequestENUM::sentToSupplier: return RmaStatus::sentToSupplier;
    case api::RMAOrderStatusRequestENUM::complete: return RmaStatus::complete;
    default: return RmaStatus::swaggerGeneratedUnknown;
    }
}

api::ReasonResponseSchema rmaReason(const QString &code, const QString &description, bool requiresReference) {
    api::ReasonResponseSchema r;
    r.code = code;
    r.description = description;
    r.requiresReference = requiresReference;
    r.type = api::ReasonTypeENUM::rma;
    return r;
}

// Orders to the first demo supplier in every status: a new one with the lines A, B and C, one
// waiting for approval, one sent to the supplier (number 1234, the one to complete), a declined
// one, and the complete one the stock history names.
void seedRmaOrders(DemoTenant &tenant) {
    if (!tenant.rmaOrders.isEmpty() || tenant.products.size() < 3 || tenant.suppliers.isEmpty()) return;
    const DateTime at = DemoTenant::recordTime();
    const QString warehouse = tenant.warehouses.isEmpty() ? QString() : tenant.warehouses.first().uid;
    const auto line = [&](const QString &uid, int product, qint64 quantity, qint64 price) {
        const api::StoreProductResponseSchema &p = tenant.products[product].record;
        api::RMAOrderItemResponseSchema l;
        l.rmaOrderItemUid = uid;
        l.productUid = p.productUid;
        l.name = p.name;
        l.sku = p.sku;
        l.supplierSku = QStringLiteral("SUP-%1").arg(101 + product);
        l.serialNumber = product == 0 ? QStringLiteral("SN-A1") : QString();
        l.requestedQuantity = quantity;
        l.requestedUnitPrice = price;
        l.requestedLinePrice = linePrice(l);
        l.note = product == 1 ? QStringLiteral("Cracked casing") : QString();
        l.warehouseUid = warehouse;
        l.createdAt = at;
        l.lastModifiedAt = at;
        l.createdBy = QStringLiteral("Demo User");
        l.lastModifiedBy = l.createdBy;
        return l;
    };
    const api::SupplierResponseSchema &supplier = tenant.suppliers.first();
    const auto order = [&](const QString &uid, const QString &number, RmaStatus status) {
        api::RMAOrderResponseSchema o;
        o.rmaOrderUid = uid;
        o.rmaNumber = number;
        o.status = status;
        o.storeUid = tenant.storeUid;
        o.storeName = tenant.storeName;
        o.supplierUid = supplier.supplierUid;
        o.supplierName = supplier.name;
        o.reason = QStringLiteral("Defective product");
        o.createdAt = at;
        o.lastModifiedAt = at;
        o.createdBy = QStringLiteral("Demo User");
        o.lastModifiedBy = o.createdBy;
        if (status == RmaStatus::sentToSupplier || status == RmaStatus::complete)
            o.sentToSupplierAt = QStringLiteral("2026-01-02T10:00:00Z");
        return o;
    };
    api::RMAOrderResponseSchema fresh = order(QStringLiteral("dev-rma-1"), QStringLiteral("1231"), RmaStatus::new_);
    fresh.items << line(QStringLiteral("dev-rma-1-a"), 0, 100, 10000) << line(QStringLiteral("dev-rma-1-b"), 1, 200, 2500)
                << line(QStringLiteral("dev-rma-1-c"), 2, 150, 4990);
    tenant.rmaOrders << fresh;
    api::RMAOrderResponseSchema waiting =
        order(QStringLiteral("dev-rma-2"), QStringLiteral("1232"), RmaStatus::waitingForApproval);
    waiting.items << line(QStringLiteral("dev-rma-2-a"), 0, 100, 10000);
    tenant.rmaOrders << waiting;
    api::RMAOrderResponseSchema sent = order(QStringLiteral("dev-rma-3"), QStringLiteral("1234"), RmaStatus::sentToSupplier);
    sent.supplierReference = QStringLiteral("SUP-RMA-77");
    sent.items << line(QStringLiteral("dev-rma-3-a"), 0, 100, 10000) << line(QStringLiteral("dev-rma-3-b"), 1, 100, 2500);
    tenant.rmaOrders << sent;
    api::RMAOrderResponseSchema declined =
        order(QStringLiteral("dev-rma-4"), QStringLiteral("1235"), RmaStatus::declinedBySupplier);
    // To the supplier without an e-mail address, when there is one.
    for (const api::SupplierResponseSchema &s : tenant.suppliers)
        if (s.email.isEmpty()) {
            declined.supplierUid = s.supplierUid;
            declined.supplierName = s.name;
            break;
        }
    declined.items << line(QStringLiteral("dev-rma-4-a"), 2, 100, 4990);
    tenant.rmaOrders << declined;
    api::RMAOrderResponseSchema complete =
        order(QStringLiteral("dev-rma-order-1"), QStringLiteral("RMA-1001"), RmaStatus::complete);
    complete.items << line(QStringLiteral("dev-rma-order-1-a"), 0, 100, 10000);
    tenant.rmaOrders << complete;
}

QByteArray rmaPdf(const QString &title, const api::RMAOrderResponseSchema &order) {
    QStringList lines{order.supplierName, title};
    for (const api::RMAOrderItemResponseSchema &l : order.items)
        lines << QStringLiteral("%1  %2").arg(l.sku, l.name);
    return onePagePdf(title, lines);
}

// The e-mail of an order to its supplier: each recipient must be an address; the mail itself
// goes nowhere.
void addRmaEmailRoute(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    backend.serve<api::EmailNotificationRequestSchema>(
        "sendRMAOrderToSupplierByEmail", [&tenant](const Call &call, const api::EmailNotificationRequestSchema &body) {
            if (!rmaOrderOf(tenant, call)) return noRmaOrder();
            if (auto refused = refusedRecipients(body.recepients.value_or(QList<QString>()))) return *refused;
            return BackendAnswer{204, {}};
        });
}

} // namespace

void addRmaOrderListAndCreateRoutes(DevBackend &backend);

void addRmaRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    seedRmaOrders(tenant);
    addRmaOrderListAndCreateRoutes(backend);
    // Beside the return reasons of the credit routes, which seed theirs only into an empty list.
    const bool hasRmaReasons = std::any_of(tenant.reasons.cbegin(), tenant.reasons.cend(),
                                           [](const api::ReasonResponseSchema &r) { return r.type == api::ReasonTypeENUM::rma; });
    if (!hasRmaReasons)
        tenant.reasons << rmaReason(QStringLiteral("DEFECT"), QStringLiteral("Defective product"), false)
                       << rmaReason(QStringLiteral("WRONG_DELIVERY"), QStringLiteral("Wrong delivery"), false)
                       << rmaReason(QStringLiteral("WARRANTY_CLAIM"), QStringLiteral("Warranty claim at supplier"), true);

    const auto by = [&backend] { return backend.script().userDisplayName; };
    const auto changed = [&backend, by](api::RMAOrderResponseSchema &order) {
        order.lastModifiedAt = backend.clock().nowUtc();
        order.lastModifiedBy = by();
        return ok(order);
    };

    backend.serve("getRMAOrder", [&tenant](const Call &call) {
        api::RMAOrderResponseSchema *order = rmaOrderOf(tenant, call);
        return order ? ok(*order) : noRmaOrder();
    });
    backend.serve<api::RMAOrderUpdateRequestSchema>(
        "updateRMAOrder", [&tenant, changed](const Call &call, const api::RMAOrderUpdateRequestSchema &body) {
            api::RMAOrderResponseSchema *order = rmaOrderOf(tenant, call);
            if (!order) return noRmaOrder();
            if (body.note) order->note = *body.note;
            if (body.supplierReference) order->supplierReference = *body.supplierReference;
            if (body.ourReference) order->ourReference = *body.ourReference;
            if (body.reason) order->reason = *body.reason;
            if (body.reference) order->reference = *body.reference;
            if (body.status) {
                order->status = statusOf(*body.status);
                if (order->status == RmaStatus::sentToSupplier)
                    order->sentToSupplierAt = QStringLiteral("2026-01-02T10:00:00Z");
            }
            return changed(*order);
        });
    backend.serve("deleteRMAOrder", [&tenant](const Call &call) {
        api::RMAOrderResponseSchema *order = rmaOrderOf(tenant, call);
        if (!order) return noRmaOrder();
        const QString uid = order->rmaOrderUid;
        tenant.rmaOrders.removeIf([&](const api::RMAOrderResponseSchema &o) { return o.rmaOrderUid == uid; });
        return BackendAnswer{204, {}};
    });
    backend.serve<api::RMAOrderItemCreateRequestSchema>(
        "createRMAOrderItem",
        [&tenant, &backend, by, changed](const Call &call, const api::RMAOrderItemCreateRequestSchema &body) {
            api::RMAOrderResponseSchema *order = rmaOrderOf(tenant, call);
            if (!order) return noRmaOrder();
            const DemoProduct *product = tenant.product(body.productUid.value_or(QString()));
            if (!product) return notFound(QStringLiteral("ErrProductNotFound"), QStringLiteral("No such product"));
            if (body.requestedQuantity <= 0) return badRequest(QStringLiteral("The requested quantity must exceed 0"));
            api::RMAOrderItemResponseSchema line;
            line.rmaOrderItemUid = body.rmaOrderItemUid.value_or(tenant.newUid(QStringLiteral("rma-item")));
            if (rmaLineOf(*order, line.rmaOrderItemUid))
                return BackendAnswer::error(409, QStringLiteral("ErrDuplicatePrimaryKey"), QStringLiteral("The line exists"));
            line.productUid = product->record.productUid;
            line.name = product->record.name;
            line.sku = product->record.sku;
            line.serialNumber = body.serialNumber.value_or(QString());
            line.note = body.note.value_or(QString());
            line.warehouseUid = body.warehouseUid.value_or(QString());
            line.requestedQuantity = body.requestedQuantity;
            line.requestedUnitPrice = body.requestedUnitPrice;
            line.requestedLinePrice = linePrice(line);
            line.createdAt = backend.clock().nowUtc();
            line.lastModifiedAt = line.createdAt;
            line.createdBy = by();
            line.lastModifiedBy = line.createdBy;
            order->items << line;
            return changed(*order);
        });
    backend.serve<api::RMAOrderItemUpdateRequestSchema>(
        "updateRMAOrderItem",
        [&tenant, &backend, by, changed](const Call &call, const api::RMAOrderItemUpdateRequestSchema &body) {
            api::RMAOrderResponseSchema *order = rmaOrderOf(tenant, call);
            if (!order) return noRmaOrder();
            api::RMAOrderItemResponseSchema *line = rmaLineOf(*order, call.param("itemUid"));
            if (!line) return noRmaLine();
            if (body.requestedQuantity <= 0) return badRequest(QStringLiteral("The requested quantity must exceed 0"));
            line->requestedQuantity = body.requestedQuantity;
            line->requestedUnitPrice = body.requestedUnitPrice;
            if (body.serialNumber) line->serialNumber = *body.serialNumber;
            if (body.note) line->note = *body.note;
            if (body.warehouseUid) line->warehouseUid = *body.warehouseUid;
            line->requestedLinePrice = linePrice(*line);
            line->lastModifiedAt = backend.clock().nowUtc();
            line->lastModifiedBy = by();
            return changed(*order);
        });
    backend.serve("deleteRMAOrderItem", [&tenant, changed](const Call &call) {
        api::RMAOrderResponseSchema *order = rmaOrderOf(tenant, call);
        if (!order) return noRmaOrder();
        const QString uid = call.param("itemUid");
        if (!rmaLineOf(*order, uid)) return noRmaLine();
        order->items.removeIf([&](const api::RMAOrderItemResponseSchema &l) { return l.rmaOrderItemUid == uid; });
        changed(*order);
        return BackendAnswer{204, {}};
    });
    // The stock withdrawal: only once, from an order sent to the supplier; the answer is the
    // stock report itself.
    backend.serve("finalizeRMAOrder", [&tenant, changed](const Call &call) {
        api::RMAOrderResponseSchema *order = rmaOrderOf(tenant, call);
        if (!order) return noRmaOrder();
        if (order->status != RmaStatus::sentToSupplier)
            return BackendAnswer::error(409, QStringLiteral("ErrRMAOrderNotSentToSupplier"),
                                        QStringLiteral("Only an RMA order sent to the supplier can be completed"));
        order->status = RmaStatus::complete;
        changed(*order);
        return BackendAnswer{200, rmaPdf(QStringLiteral("Stock report RMA ") + order->rmaNumber, *order),
                             "application/pdf"};
    });
    backend.serve("downloadRMAOrder", [&tenant](const Call &call) {
        api::RMAOrderResponseSchema *order = rmaOrderOf(tenant, call);
        if (!order) return noRmaOrder();
        api::Base64EncodedFileContentSchema file;
        file.content = QString::fromLatin1(rmaPdf(QStringLiteral("RMA ") + order->rmaNumber, *order).toBase64());
        file.contentType = QStringLiteral("application/pdf");
        file.filename = QStringLiteral("rma-order-%1.pdf").arg(order->rmaNumber);
        return ok(file);
    });
    addRmaEmailRoute(backend);
}

} // namespace palvik::devbackend
