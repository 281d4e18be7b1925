// RMA orders in the demo tenant, the list and the creation: a store's orders, newest first, a
// page at a time, and new orders that take the client's uid (a uid already used is refused as a
// duplicate). And the serial number a service case returns: SN-RMA-7 of the first product,
// received twice (from the second supplier before its sale, from the first after it).
#include "api/gen/rma_order_create_request_schema.h"
#include "api/gen/rma_order_list_response.h"
#include "api/gen/rma_order_response_schema.h"
#include "api/gen/receivement_response_schema.h"
#include "api/gen/serial_timeline_list_response.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <algorithm>

namespace palvik::devbackend {

namespace {

constexpr qint64 dayMicroseconds = 24LL * 3600 * 1000000;
const QString returnedSerial = QStringLiteral("SN-RMA-7");

const api::SupplierResponseSchema *supplierNamed(const DemoTenant &tenant, const QString &uid) {
    for (const api::SupplierResponseSchema &s : tenant.suppliers)
        if (s.supplierUid == uid) return &s;
    return nullptr;
}

// The next number after the highest plain number in use.
QString nextRmaNumber(const DemoTenant &tenant) {
    qint64 highest = 2000;
    for (const api::RMAOrderResponseSchema &o : tenant.rmaOrders) {
        bool plain = false;
        const qint64 n = o.rmaNumber.toLongLong(&plain);
        if (plain) highest = std::max(highest, n);
    }
    return QString::number(highest + 1);
}

api::ReceivementResponseSchema serialReceipt(const DemoTenant &tenant, const QString &uid, const QString &supplierUid,
                                             qint64 unitCost, const DateTime &at) {
    const api::StoreProductResponseSchema &product = tenant.products.first().record;
    api::ReceivementResponseSchema r;
    r.receivementUid = uid;
    r.status = api::ReceivementStatusENUM::received;
    r.packingList = QStringLiteral("PL-") + uid.section(u'-', -1);
    r.createdAt = at;
    r.lastModifiedAt = at;
    r.createdBy = QStringLiteral("Demo User");
    r.lastModifiedBy = r.createdBy;
    r.store = {tenant.storeUid, tenant.storeName};
    if (const api::SupplierResponseSchema *s = supplierNamed(tenant, supplierUid)) r.supplier = {s->supplierUid, s->name};
    // Before the year 1000: none.
    r.expectedArrival = *DateTime::fromFields({1, 1, 1, 0, 0, 0, 0}, true);
    r.expectedDispatch = r.expectedArrival;
    // Another unit first, then this one written as a scanner may leave it.
    const std::pair<const char *, qint64> units[] = {{"SN-OTHER-1", unitCost + 999}, {" sn-rma-7 ", unitCost}};
    int n = 0;
    for (const auto &[serial, cost] : units) {
        api::ReceivementItemResponseSchema item;
        item.receivementItemUid = uid + QStringLiteral("-item-%1").arg(++n);
        item.product.productUid = product.productUid;
        item.product.name = product.name;
        item.product.sku = product.sku;
        item.quantity = 100;
        item.unitCost = cost;
        item.serialnumber = QString::fromLatin1(serial);
        item.status = QStringLiteral("RECEIVED");
        item.createdAt = at;
        item.lastModifiedAt = at;
        r.items << item;
    }
    return r;
}

api::SerialTimelineEntrySchema timelineEntry(const DemoTenant &tenant, api::SerialTimelineEntrySchemaKind kind,
                                             const QString &title, const DateTime &at) {
    const api::StoreProductResponseSchema &product = tenant.products.first().record;
    api::SerialTimelineEntrySchema e;
    e.occurredAt = at;
    e.kind = kind;
    e.title = title;
    e.store.storeUid = tenant.storeUid;
    e.store.name = tenant.storeName;
    api::SerialTimelineProductSchema p;
    p.productUid = product.productUid;
    p.name = product.name;
    p.sku = product.sku;
    e.product = p;
    return e;
}

// Received 20 days before the record time from the second supplier at 410.00, sold 10 days
// before it, received again 5 days before it from the first supplier at 450.00; newest first.
void seedReturnedSerial(DemoTenant &tenant) {
    if (tenant.products.isEmpty() || tenant.suppliers.size() < 2 || tenant.serialTimelines.contains(returnedSerial))
        return;
    using K = api::SerialTimelineEntrySchemaKind;
    const DateTime now = DemoTenant::recordTime();
    const auto daysAgo = [&](int days) { return now.addMicroseconds(-days * dayMicroseconds); };
    const QString before = QStringLiteral("dev-rma-receipt-1"), after = QStringLiteral("dev-rma-receipt-2");
    tenant.receivements << serialReceipt(tenant, before, tenant.suppliers[1].supplierUid, 41000, daysAgo(20))
                        << serialReceipt(tenant, after, tenant.suppliers[0].supplierUid, 45000, daysAgo(5));
    const auto received = [&](const QString &uid, int days) {
        api::SerialTimelineEntrySchema e = timelineEntry(tenant, K::stockReceived, QStringLiteral("Received into stock"), daysAgo(days));
        api::SerialTimelineReceivementSchema r;
        r.receivementUid = uid;
        r.packingList = QStringLiteral("PL-") + uid.section(u'-', -1);
        e.receivement = r;
        return e;
    };
    tenant.serialTimelines.insert(returnedSerial, {received(after, 5),
                                                    timelineEntry(tenant, K::sold, QStringLiteral("Sold"), daysAgo(10)),
                                                    received(before, 20)});
}

} // namespace

// Called by addRmaRoutes once its own seed is in.
void addRmaOrderListAndCreateRoutes(DevBackend &backend);

void addRmaOrderListAndCreateRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    seedReturnedSerial(tenant);

    // The store's orders (and the supplier's, when asked), newest first; equal times keep the
    // order they were made in.
    backend.serve("listRMAOrders", [&tenant](const Call &call) {
        const QString storeUid = call.query("rmaOrderStoreUid").value_or(QString());
        const std::optional<QString> supplierUid = call.query("rmaOrderSupplierUid");
        QList<api::RMAOrderResponseSchema> matching;
        for (const api::RMAOrderResponseSchema &o : std::as_const(tenant.rmaOrders)) {
            if (!storeUid.isEmpty() && o.storeUid != storeUid) continue;
            if (supplierUid && !supplierUid->isEmpty() && o.supplierUid != *supplierUid) continue;
            matching << o;
        }
        std::stable_sort(matching.begin(), matching.end(), [](const auto &a, const auto &b) {
            return b.createdAt.microsecondsSinceEpoch() < a.createdAt.microsecondsSinceEpoch();
        });
        const PageRequest page = pageOf(call, 30);
        api::RMAOrderListResponse answer;
        answer.items = matching.mid(page.offset(), page.size);
        answer.paging = pagingOf(matching.size(), page.number, page.size);
        return ok(answer);
    });

    backend.serve<api::RMAOrderCreateRequestSchema>(
        "createRMAOrder", [&tenant, &backend](const Call &, const api::RMAOrderCreateRequestSchema &body) {
            const QString uid = body.rmaOrderUid.value_or(QString());
            if (!uid.isEmpty())
                for (const api::RMAOrderResponseSchema &o : std::as_const(tenant.rmaOrders))
                    if (o.rmaOrderUid == uid)
                        return BackendAnswer::error(409, QStringLiteral("ErrDuplicatePrimaryKey"),
                                                    QStringLiteral("The RMA order exists"));
            const api::SupplierResponseSchema *supplier = supplierNamed(tenant, body.supplierUid.value_or(QString()));
            if (!supplier) return notFound(QStringLiteral("ErrSupplierNotFound"), QStringLiteral("No such supplier"));
            const QString storeUid = body.storeUid.value_or(QString());
            QString storeName;
            if (storeUid == tenant.storeUid) storeName = tenant.storeName;
            else if (tenant.otherStores.contains(storeUid)) storeName = tenant.otherStores.value(storeUid);
            else return notFound(QStringLiteral("ErrStoreNotFound"), QStringLiteral("No such store"));
            api::RMAOrderResponseSchema order;
            order.rmaOrderUid = uid.isEmpty() ? tenant.newUid(QStringLiteral("rma-order")) : uid;
            order.rmaNumber = nextRmaNumber(tenant);
            order.status = api::RMAOrderStatusResponseENUM::new_;
            order.storeUid = storeUid;
            order.storeName = storeName;
            order.supplierUid = supplier->supplierUid;
            order.supplierName = supplier->name;
            order.supplierReference = body.supplierReference.value_or(QString());
            order.ourReference = body.ourReference.value_or(QString());
            order.reason = body.reason.value_or(QString());
            order.reference = body.reference;
            order.createdAt = backend.clock().nowUtc();
            order.lastModifiedAt = order.createdAt;
            order.createdBy = backend.script().userDisplayName;
            order.lastModifiedBy = order.createdBy;
            tenant.rmaOrders << order;
            return ok(order, 201);
        });
}

} // namespace palvik::devbackend
