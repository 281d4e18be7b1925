// Internal purchase orders in the demo tenant: orders from the device's store to the tenant's
// first other store (each with a default and a second warehouse) in every status, with the
// status steps each allows; the organisation's list of them and new, empty ones; their lines,
// what each line sends from a warehouse of the sending store and receives into one of the
// receiving store, the status steps, deletion and the PDF.
// The order itself is read through the route the stock history serves over the same list.
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/internal_purchase_order_create_schema.h"
#include "api/gen/internal_purchase_order_item_create_schema.h"
#include "api/gen/internal_purchase_order_item_receive_schema.h"
#include "api/gen/internal_purchase_order_item_send_schema.h"
#include "api/gen/internal_purchase_order_item_update_schema.h"
#include "api/gen/internal_purchase_order_list_response.h"
#include "api/gen/internal_purchase_order_response_schema.h"
#include "api/gen/internal_purchase_order_status_enum.h"
#include "api/gen/internal_purchase_order_update_schema.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

namespace palvik::devbackend {

namespace {

using IpoStatus = api::InternalPurchaseOrderStatusENUM;
using Order = api::InternalPurchaseOrderResponseSchema;
using Line = api::InternalPurchaseOrderItemResponseSchema;

BackendAnswer noOrder() {
    return notFound(QStringLiteral("ErrInternalPurchaseOrderNotFound"), QStringLiteral("No such internal order"));
}

BackendAnswer noLine() {
    return notFound(QStringLiteral("ErrInternalPurchaseOrderItemNotFound"),
                    QStringLiteral("No such internal order line"));
}

BackendAnswer wrongStatus() {
    return BackendAnswer::error(409, QStringLiteral("ErrInternalPurchaseOrderWrongStatus"),
                                QStringLiteral("The order's status does not allow this"));
}

// The steps each status allows, in the backend's order.
QList<IpoStatus> allowedAfter(IpoStatus status) {
    switch (status) {
    case IpoStatus::new_: return {IpoStatus::readyForConfirmation, IpoStatus::cancelled};
    case IpoStatus::readyForConfirmation: return {IpoStatus::preparingForShipment, IpoStatus::cancelled};
    case IpoStatus::preparingForShipment: return {IpoStatus::inTransit, IpoStatus::cancelled};
    case IpoStatus::inTransit: return {IpoStatus::arrived};
    case IpoStatus::arrived: return {IpoStatus::complete};
    default: return {};
    }
}

Order *orderOf(DemoTenant &tenant, const Call &call) {
    for (Order &order : tenant.internalPurchaseOrders)
        if (order.internalPurchaseOrderUid == call.param("internalPurchaseOrderUid")) return &order;
    return nullptr;
}

Line *lineOf(Order &order, const QString &uid) {
    for (Line &line : order.items)
        if (line.internalPurchaseOrderItemUid == uid) return &line;
    return nullptr;
}

bool warehouseOfStore(const DemoTenant &tenant, const QString &warehouseUid, const QString &storeUid) {
    return std::any_of(tenant.warehouses.cbegin(), tenant.warehouses.cend(), [&](const DemoWarehouse &w) {
        return w.uid == warehouseUid && warehouseStoreUid(tenant, w) == storeUid;
    });
}

// The store's first warehouse counts as its default one.
QString defaultWarehouseOf(const DemoTenant &tenant, const QString &storeUid) {
    for (const DemoWarehouse &w : tenant.warehouses)
        if (warehouseStoreUid(tenant, w) == storeUid) return w.uid;
    return QString();
}

Line lineFor(const DemoProduct &product, const QString &uid, qint64 ordered, const QString &by, DateTime at) {
    Line l;
    l.internalPurchaseOrderItemUid = uid;
    l.product.productUid = product.record.productUid;
    l.product.productName = product.record.name;
    l.product.productSku = product.record.sku;
    l.product.serialNoRequired = product.record.serialNoRequired;
    l.quantityOrdered = ordered;
    l.costPrice = product.record.purchasePrice;
    l.createdAt = at;
    l.lastModifiedAt = at;
    l.createdBy = by;
    l.lastModifiedBy = by;
    return l;
}

QByteArray orderPdf(const DemoTenant &tenant, const Order &order) {
    const QString title = QStringLiteral("Internal order %1").arg(order.internalPurchaseOrderNumber);
    QStringList lines{QStringLiteral("From %1 to %2")
                          .arg(order.sendingStoreUid == tenant.storeUid ? tenant.storeName
                                                                        : tenant.otherStores.value(order.sendingStoreUid),
                               tenant.otherStores.value(order.receivingStoreUid, tenant.storeName))};
    for (const Line &l : order.items)
        lines << QStringLiteral("%1  %2  %3").arg(l.product.productSku, l.product.productName).arg(l.quantityOrdered / 100);
    return onePagePdf(title, lines);
}

bool isKnownStore(const DemoTenant &tenant, const QString &uid) {
    return !uid.isEmpty() && (uid == tenant.storeUid || tenant.otherStores.contains(uid));
}

// A date of the list's query: the local wall-clock time it names, sent marked as UTC.
std::optional<qint64> wallClockMsecs(const std::optional<QString> &text) {
    if (!text || text->isEmpty()) return std::nullopt;
    QString local = *text;
    if (local.endsWith(u'Z')) local.chop(1);
    QDateTime at = QDateTime::fromString(local, Qt::ISODateWithMs);
    if (!at.isValid()) return std::nullopt;
    at.setTimeZone(QTimeZone::systemTimeZone());
    return at.toMSecsSinceEpoch();
}

// The organisation's orders newest first, narrowed by the query's statuses, stores and creation
// dates, a page at a time; and a new, empty order between two stores of the tenant.
void addInternalPurchaseListRoutes(DevBackend &backend, DemoTenant &tenant) {
    backend.serve("listInternalPurchaseOrders", [&tenant](const Call &call) {
        const QStringList statuses =
            call.query("internalPurchasingOrderStatuses").value_or(QString()).split(u',', Qt::SkipEmptyParts);
        const std::optional<QString> receiving = call.query("receivingStoreUid");
        const std::optional<QString> sending = call.query("sendingStoreUid");
        const std::optional<qint64> from = wallClockMsecs(call.query("internalPurchasingOrderFromDate"));
        const std::optional<qint64> to = wallClockMsecs(call.query("internalPurchasingOrderToDate"));
        QList<Order> matching;
        for (const Order &o : std::as_const(tenant.internalPurchaseOrders)) {
            const api::Json status = api::internalPurchaseOrderStatusENUMToJson(o.status);
            if (!statuses.isEmpty() &&
                !(status.is_string() && statuses.contains(QString::fromStdString(status.get<std::string>()))))
                continue;
            if (receiving && !receiving->isEmpty() && o.receivingStoreUid != *receiving) continue;
            if (sending && !sending->isEmpty() && o.sendingStoreUid != *sending) continue;
            const qint64 created = o.createdAt.microsecondsSinceEpoch() / 1000;
            if ((from && created < *from) || (to && created > *to)) continue;
            matching << o;
        }
        // Newest first; the later of two equal times first too, as the backend's own order.
        std::stable_sort(matching.begin(), matching.end(), [](const Order &a, const Order &b) {
            return a.createdAt.microsecondsSinceEpoch() > b.createdAt.microsecondsSinceEpoch();
        });
        if (call.query("sortDirection") == QStringLiteral("ASC")) std::reverse(matching.begin(), matching.end());
        const PageRequest page = pageOf(call, 30);
        api::InternalPurchaseOrderListResponse answer;
        answer.items = matching.mid(page.offset(), page.size);
        answer.paging = pagingOf(matching.size(), page.number, page.size);
        return ok(answer);
    });
    backend.serve<api::InternalPurchaseOrderCreateSchema>(
        "createInternalPurchaseOrder",
        [&tenant, &backend](const Call &, const api::InternalPurchaseOrderCreateSchema &body) {
            if (!isKnownStore(tenant, body.sendingStoreUid) || !isKnownStore(tenant, body.receivingStoreUid))
                return notFound(QStringLiteral("ErrStoreNotFound"), QStringLiteral("No such store"));
            if (body.sendingStoreUid == body.receivingStoreUid)
                return badRequest(QStringLiteral("The sending and the receiving store must differ"));
            qint64 number = 5000;
            for (const Order &o : std::as_const(tenant.internalPurchaseOrders))
                number = std::max(number, o.internalPurchaseOrderNumber.toLongLong());
            const DateTime at = backend.clock().nowUtc();
            const QString by = backend.script().userDisplayName;
            Order o;
            o.internalPurchaseOrderUid = tenant.newUid(QStringLiteral("ipo"));
            o.internalPurchaseOrderNumber = QString::number(number + 1);
            o.sendingStoreUid = body.sendingStoreUid;
            o.receivingStoreUid = body.receivingStoreUid;
            o.creatingStoreUid = body.creatingStoreUid;
            o.status = IpoStatus::new_;
            o.allowedStatuses = allowedAfter(o.status);
            o.createdAt = at;
            o.lastModifiedAt = at;
            o.createdBy = by;
            o.lastModifiedBy = by;
            tenant.internalPurchaseOrders << o;
            return ok(o);
        });
}

} // namespace

void seedInternalPurchaseDemo(DemoTenant &tenant) {
    if (tenant.otherStores.isEmpty() || tenant.products.size() < 4 || tenant.warehouses.isEmpty()) return;
    const bool seeded = std::any_of(tenant.internalPurchaseOrders.cbegin(), tenant.internalPurchaseOrders.cend(),
                                    [](const Order &o) { return o.internalPurchaseOrderUid == "dev-ipo-new"; });
    if (seeded) return;
    const QString sending = tenant.storeUid;
    const QStringList others = tenant.otherStores.keys();
    const QString receiving = *std::min_element(others.cbegin(), others.cend());
    if (defaultWarehouseOf(tenant, receiving).isEmpty()) {
        tenant.warehouses << DemoWarehouse{QStringLiteral("dev-warehouse-outlet-main"), QStringLiteral("Outlet main"),
                                           receiving}
                          << DemoWarehouse{QStringLiteral("dev-warehouse-outlet-back"), QStringLiteral("Outlet back"),
                                           receiving};
    }
    const QString fromDefault = defaultWarehouseOf(tenant, sending);
    QString fromSecond;
    for (const DemoWarehouse &w : tenant.warehouses)
        if (warehouseStoreUid(tenant, w) == sending && w.uid != fromDefault && fromSecond.isEmpty()) fromSecond = w.uid;
    const QString toDefault = defaultWarehouseOf(tenant, receiving);
    // The coffee grinder (or the fourth product) takes a serial number for each item received.
    const int serialProduct = tenant.products.size() > 24 ? 24 : 3;

    const DateTime at = DemoTenant::recordTime();
    const QString by = QStringLiteral("Demo User");
    const auto order = [&](const QString &key, int number, IpoStatus status) {
        Order o;
        o.internalPurchaseOrderUid = QStringLiteral("dev-ipo-") + key;
        o.internalPurchaseOrderNumber = QString::number(number);
        o.sendingStoreUid = sending;
        o.receivingStoreUid = receiving;
        o.creatingStoreUid = receiving;
        o.status = status;
        o.allowedStatuses = allowedAfter(status);
        o.createdAt = at;
        o.lastModifiedAt = at;
        o.createdBy = by;
        o.lastModifiedBy = by;
        return o;
    };
    const auto line = [&](const Order &o, int product, qint64 ordered) {
        // The serial-numbered line is always "<order>-3".
        const bool serial = product == 3;
        Line l = lineFor(tenant.products[serial ? serialProduct : product],
                         QStringLiteral("%1-%2").arg(o.internalPurchaseOrderUid).arg(product), ordered, by, at);
        if (serial) l.product.serialNoRequired = api::SerialNoRequiredENUM::onReceive;
        return l;
    };
    const auto sent = [](Line l, const QString &warehouse, qint64 quantity) {
        l.shipFromWarehouseUid = warehouse;
        l.quantitySent = quantity;
        return l;
    };

    Order fresh = order(QStringLiteral("new"), 5001, IpoStatus::new_);
    fresh.note = QStringLiteral("For the weekend");
    fresh.items << line(fresh, 0, 300) << line(fresh, 1, 200) << line(fresh, 3, 100);
    Order ready = order(QStringLiteral("ready"), 5002, IpoStatus::readyForConfirmation);
    ready.items << line(ready, 0, 100);
    Order preparing = order(QStringLiteral("preparing"), 5003, IpoStatus::preparingForShipment);
    preparing.items << line(preparing, 0, 500) << sent(line(preparing, 1, 200), fromSecond, 100) << line(preparing, 3, 200);
    Order transit = order(QStringLiteral("transit"), 5004, IpoStatus::inTransit);
    transit.trackingNumber = QStringLiteral("TRK-5004");
    transit.shippedAt = at;
    transit.shippedBy = by;
    transit.items << sent(line(transit, 0, 200), fromDefault, 150) << sent(line(transit, 1, 300), fromSecond, 250);
    Order arrived = order(QStringLiteral("arrived"), 5005, IpoStatus::arrived);
    arrived.items << sent(line(arrived, 0, 500), fromDefault, 500) << sent(line(arrived, 1, 100), QString(), 0)
                  << sent(line(arrived, 2, 100), fromSecond, 100);
    Order complete = order(QStringLiteral("complete"), 5006, IpoStatus::complete);
    complete.receivedAt = at;
    complete.receivedBy = by;
    for (Line l : {sent(line(complete, 0, 200), fromDefault, 200), sent(line(complete, 2, 100), fromSecond, 100)}) {
        l.quantityReceived = l.quantitySent;
        l.receiveToWarehouseUid = toDefault;
        complete.items << l;
    }
    Order cancelled = order(QStringLiteral("cancelled"), 5007, IpoStatus::cancelled);
    cancelled.items << line(cancelled, 1, 100);
    tenant.internalPurchaseOrders << fresh << ready << preparing << transit << arrived << complete << cancelled;
}

void seedInternalPurchaseStores(DemoTenant &tenant) {
    if (tenant.otherStores.contains(QStringLiteral("dev-store-shop-001"))) return;
    for (int i = 1; i <= 120; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        tenant.otherStores.insert(QStringLiteral("dev-store-shop-") + number, QStringLiteral("Shop ") + number);
    }
}

void addInternalPurchaseRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    // The second store's warehouses would show in every warehouse list of the tests; only the
    // running program gets them unasked.
    if (backend.script().seedOrders) {
        seedInternalPurchaseDemo(tenant);
        seedInternalPurchaseStores(tenant);
        // One order to a store past the first page of stores.
        if (!tenant.internalPurchaseOrders.isEmpty() &&
            std::none_of(tenant.internalPurchaseOrders.cbegin(), tenant.internalPurchaseOrders.cend(),
                         [](const Order &o) { return o.internalPurchaseOrderUid == "dev-ipo-shop"; })) {
            Order shop = tenant.internalPurchaseOrders.first();
            shop.internalPurchaseOrderUid = QStringLiteral("dev-ipo-shop");
            shop.internalPurchaseOrderNumber = QStringLiteral("5008");
            shop.receivingStoreUid = QStringLiteral("dev-store-shop-120");
            shop.creatingStoreUid = shop.receivingStoreUid;
            shop.items.clear();
            shop.note.clear();
            tenant.internalPurchaseOrders << shop;
        }
    }

    const auto by = [&backend] { return backend.script().userDisplayName; };
    const auto touch = [&backend, by](Order &order) {
        order.lastModifiedAt = backend.clock().nowUtc();
        order.lastModifiedBy = by();
    };
    const auto touchLine = [&backend, by](Line &line) {
        line.lastModifiedAt = backend.clock().nowUtc();
        line.lastModifiedBy = by();
    };

    backend.serve<api::InternalPurchaseOrderUpdateSchema>(
        "updateInternalPurchaseOrderDetails",
        [&tenant, &backend, by, touch](const Call &call, const api::InternalPurchaseOrderUpdateSchema &body) {
            Order *order = orderOf(tenant, call);
            if (!order) return noOrder();
            if (body.status && *body.status != order->status) {
                if (!order->allowedStatuses.contains(*body.status)) return wrongStatus();
                order->status = *body.status;
                order->allowedStatuses = allowedAfter(order->status);
                if (order->status == IpoStatus::inTransit) {
                    order->shippedAt = backend.clock().nowUtc();
                    order->shippedBy = by();
                } else if (order->status == IpoStatus::complete) {
                    order->receivedAt = backend.clock().nowUtc();
                    order->receivedBy = by();
                }
            }
            if (body.note) order->note = *body.note;
            if (body.trackingNumber) order->trackingNumber = *body.trackingNumber;
            touch(*order);
            return ok(*order);
        });
    backend.serve("deleteInternalPurchaseOrder", [&tenant](const Call &call) {
        Order *order = orderOf(tenant, call);
        if (!order) return noOrder();
        const QString uid = order->internalPurchaseOrderUid;
        tenant.internalPurchaseOrders.removeIf([&](const Order &o) { return o.internalPurchaseOrderUid == uid; });
        return BackendAnswer{204, {}};
    });

    backend.serve<api::InternalPurchaseOrderItemCreateSchema>(
        "createInternalPurchaseOrderItem",
        [&tenant, &backend, by, touch](const Call &call, const api::InternalPurchaseOrderItemCreateSchema &body) {
            Order *order = orderOf(tenant, call);
            if (!order) return noOrder();
            if (order->status != IpoStatus::new_) return wrongStatus();
            const DemoProduct *product = tenant.product(body.productUid);
            if (!product) return notFound(QStringLiteral("ErrProductNotFound"), QStringLiteral("No such product"));
            if (body.quantityOrdered <= 0) return badRequest(QStringLiteral("The ordered quantity must exceed 0"));
            Line line = lineFor(*product, tenant.newUid(QStringLiteral("ipo-item")), body.quantityOrdered, by(),
                                backend.clock().nowUtc());
            order->items << line;
            touch(*order);
            return ok(line);
        });
    backend.serve<api::InternalPurchaseOrderItemUpdateSchema>(
        "updateInternalPurchaseOrderItemDetails",
        [&tenant, touch, touchLine](const Call &call, const api::InternalPurchaseOrderItemUpdateSchema &body) {
            Order *order = orderOf(tenant, call);
            if (!order) return noOrder();
            Line *line = lineOf(*order, call.param("itemUid"));
            if (!line) return noLine();
            if (order->status != IpoStatus::new_) return wrongStatus();
            if (body.quantityOrdered <= 0) return badRequest(QStringLiteral("The ordered quantity must exceed 0"));
            line->quantityOrdered = body.quantityOrdered;
            touchLine(*line);
            touch(*order);
            return ok(*line);
        });
    backend.serve("deleteInternalPurchaseOrderItem", [&tenant, touch](const Call &call) {
        Order *order = orderOf(tenant, call);
        if (!order) return noOrder();
        const QString uid = call.param("itemUid");
        if (!lineOf(*order, uid)) return noLine();
        if (order->status != IpoStatus::new_) return wrongStatus();
        order->items.removeIf([&](const Line &l) { return l.internalPurchaseOrderItemUid == uid; });
        touch(*order);
        return BackendAnswer{204, {}};
    });
    // What leaves the sending store: never more than the warehouse holds.
    backend.serve<api::InternalPurchaseOrderItemSendSchema>(
        "updateInternalPurchaseOrderItemDetailsWithSendQuantity",
        [&tenant, touch, touchLine](const Call &call, const api::InternalPurchaseOrderItemSendSchema &body) {
            Order *order = orderOf(tenant, call);
            if (!order) return noOrder();
            Line *line = lineOf(*order, call.param("itemUid"));
            if (!line) return noLine();
            if (order->status != IpoStatus::preparingForShipment) return wrongStatus();
            const QString warehouse = body.shipFromWarehouseUid && !body.shipFromWarehouseUid->isEmpty()
                                          ? *body.shipFromWarehouseUid
                                          : defaultWarehouseOf(tenant, order->sendingStoreUid);
            if (!warehouseOfStore(tenant, warehouse, order->sendingStoreUid))
                return badRequest(QStringLiteral("The warehouse is not one of the sending store"));
            if (body.quantitySent < 0) return badRequest(QStringLiteral("The quantity sent cannot be negative"));
            const DemoProduct *product = tenant.product(line->product.productUid);
            if (product && body.quantitySent > product->stock.value(warehouse))
                return badRequest(QStringLiteral("Not enough in stock"));
            line->quantitySent = body.quantitySent;
            line->serialnumbers = body.serialnumbers;
            line->shipFromWarehouseUid = warehouse;
            touchLine(*line);
            touch(*order);
            return ok(*line);
        });
    // What comes in at the receiving store goes into the warehouse's stock.
    backend.serve<api::InternalPurchaseOrderItemReceiveSchema>(
        "updateInternalPurchaseOrderItemDetailsWithReceiveQuantity",
        [&tenant, touch, touchLine](const Call &call, const api::InternalPurchaseOrderItemReceiveSchema &body) {
            Order *order = orderOf(tenant, call);
            if (!order) return noOrder();
            Line *line = lineOf(*order, call.param("itemUid"));
            if (!line) return noLine();
            if (order->status != IpoStatus::arrived) return wrongStatus();
            if (!warehouseOfStore(tenant, body.receiveToWarehouseUid, order->receivingStoreUid))
                return badRequest(QStringLiteral("The warehouse is not one of the receiving store"));
            if (body.quantityReceived < 0) return badRequest(QStringLiteral("The quantity received cannot be negative"));
            for (DemoProduct &p : tenant.products)
                if (p.record.productUid == line->product.productUid && body.quantityReceived > 0)
                    p.stock[body.receiveToWarehouseUid] += body.quantityReceived;
            line->quantityReceived += body.quantityReceived;
            line->receiveToWarehouseUid = body.receiveToWarehouseUid;
            touchLine(*line);
            touch(*order);
            return ok(*line);
        });
    addInternalPurchaseListRoutes(backend, tenant);

    backend.serve("downloadInternalPurchaseOrderReceipt", [&tenant](const Call &call) {
        Order *order = orderOf(tenant, call);
        if (!order) return noOrder();
        api::Base64EncodedFileContentSchema file;
        file.content = QString::fromLatin1(orderPdf(tenant, *order).toBase64());
        file.contentType = QStringLiteral("application/pdf");
        file.filename = QStringLiteral("internal-order-%1.pdf").arg(order->internalPurchaseOrderNumber);
        return ok(file);
    });
}

} // namespace palvik::devbackend
