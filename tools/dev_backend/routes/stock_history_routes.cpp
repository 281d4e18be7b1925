// The stock history of the demo tenant: a day of movements in the device store's first warehouse
// (every transaction type, every kind of document behind one, a serial number), a few of the day
// before, searched per warehouse or per product on the backend's clock, newest first; the
// internal order one of them names; and the histories of the serial numbers SN1 (an entry of
// every kind) and SN2 (received on "dev-receivement-loose", a receivement without a purchase
// order, which only the running program's demo holds).
#include "api/gen/serial_timeline_list_response.h"
#include "api/gen/stock_log_search_request_schema.h"
#include "api/gen/warehouse_stock_log_request_schema.h"
#include "api/gen/stock_log_list_response.h"
#include "api/gen/warehouse_stock_log_list_response.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QDateTime>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace palvik::devbackend {

namespace {

using Log = DemoTenant::StockLog;
using Ref = api::StockLogReferenceSchemaResponseType;

const QString internalOrderUid = QStringLiteral("dev-internal-order-1");
const QString serviceOrderUid = QStringLiteral("dev-service-order-1");
const QString rmaOrderUid = QStringLiteral("dev-rma-order-1");
const QString looseReceivementUid = QStringLiteral("dev-receivement-loose");

QDate today(const DevBackend &backend) {
    return QDateTime::fromMSecsSinceEpoch(backend.clock().nowUtc().microsecondsSinceEpoch() / 1000).date();
}

DateTime instantOf(const DevBackend &backend, const Log &log) {
    const QDateTime local(today(backend).addDays(-log.daysAgo), log.at);
    return DateTime::fromMicrosecondsSinceEpoch(local.toMSecsSinceEpoch() * 1000, true);
}

struct Seeder {
    DemoTenant &tenant;
    QString warehouseUid;
    QString warehouseName;

    Log &add(int daysAgo, QTime at, api::TransactionTypeENUM type, const DemoProduct &product, qint64 delta,
             qint64 after, Ref ref) {
        Log log;
        log.daysAgo = daysAgo;
        log.at = at;
        api::WarehouseStockLogResponseSchema &r = log.record;
        r.storeUid = tenant.storeUid;
        r.storeName = tenant.storeName;
        r.warehouseUid = warehouseUid;
        r.warehouseName = warehouseName;
        r.productUId = product.record.productUid;
        r.productName = product.record.name;
        r.productSku = product.record.sku;
        r.quantityDelta = delta;
        r.quantityNew = after;
        r.quantityOrigin = after - delta;
        r.costNew = 125000;
        r.costOrigin = 125000;
        r.tenantUserUid = tenant.userUid;
        r.tenantUserName = tenant.userName;
        r.transactionType = type;
        r.referenceDetails.responseType = ref;
        tenant.stockLogs << log;
        return tenant.stockLogs.last();
    }
};

void seedStockLogs(DemoTenant &tenant) {
    if (!tenant.stockLogs.isEmpty() || tenant.products.isEmpty()) return;
    const auto own = std::find_if(tenant.warehouses.cbegin(), tenant.warehouses.cend(),
                                  [](const DemoWarehouse &w) { return w.storeUid.isEmpty(); });
    if (own == tenant.warehouses.cend()) return;
    Seeder s{tenant, own->uid, own->name};
    const DemoProduct &a = tenant.products.at(0);
    const DemoProduct &b = tenant.products.at(std::min<qsizetype>(1, tenant.products.size() - 1));
    const DemoProduct &c = tenant.products.at(std::min<qsizetype>(2, tenant.products.size() - 1));
    using T = api::TransactionTypeENUM;

    Log &received = s.add(0, QTime(8, 5), T::receive, a, 500, 1200, Ref::receivement);
    api::StockLogReceivementReferenceSchema receivement;
    receivement.purchaseNumber = QStringLiteral("PO-1001");
    receivement.storeUid = tenant.storeUid;
    if (!tenant.purchaseOrders.isEmpty()) {
        receivement.purchaseOrderUid = tenant.purchaseOrders.first().purchaseOrderUid;
        receivement.purchaseNumber = tenant.purchaseOrders.first().purchaseNumber;
    }
    received.record.referenceDetails.receivement = receivement;

    Log &sold = s.add(0, QTime(9, 10), T::delivery, a, -200, 1000, Ref::salesorder);
    api::StockLogSalesOrderReferenceSchema order;
    order.storeUid = tenant.storeUid;
    if (!tenant.orders.isEmpty()) {
        order.orderUid = tenant.orders.first().orderUid;
        order.orderNumber = tenant.orders.first().orderNumber;
    }
    sold.record.referenceDetails.salesOrder = order;

    s.add(0, QTime(9, 40), T::move, b, -100, 300, Ref::noreference);

    Log &returned = s.add(0, QTime(10, 20), T::return_, a, 100, 1100, Ref::salesorder);
    returned.record.referenceDetails.salesOrder = order;

    Log &counted = s.add(0, QTime(10, 50), T::inventoryControl, b, 0, 300, Ref::stocktaking);
    counted.record.quantityNotAvailable = 300;
    api::StockLogStocktakingReferenceSchema stocktaking;
    stocktaking.name = QStringLiteral("Annual count");
    stocktaking.storeUid = tenant.storeUid;
    stocktaking.stocktakingUid = QStringLiteral("dev-stocktaking-1");
    counted.record.referenceDetails.stocktaking = stocktaking;

    Log &internal = s.add(0, QTime(11, 30), T::internal, c, -300, 700, Ref::internalpurchaseorder);
    api::StockLogInternalPurchaseOrderReferenceSchema io;
    io.internalPurchaseNumber = QStringLiteral("IO-1001");
    io.storeUid = tenant.storeUid;
    io.internalPurchaseOrderUid = internalOrderUid;
    internal.record.referenceDetails.internalPurchaseOrder = io;

    Log &set = s.add(0, QTime(12, 15), T::setStock, c, 200, 900, Ref::stocktaking);
    set.record.referenceDetails.stocktaking = stocktaking;

    Log &service = s.add(0, QTime(13, 0), T::adjustStock, b, -100, 200, Ref::serviceorder);
    api::StockLogServiceOrderReferenceSchema so;
    so.serviceOrderNumber = QStringLiteral("S-1001");
    so.storeUid = tenant.storeUid;
    so.serviceOrderUid = serviceOrderUid;
    service.record.referenceDetails.serviceOrder = so;

    Log &cost = s.add(0, QTime(13, 45), T::adjustCost, a, 0, 1100, Ref::noreference);
    cost.record.costDelta = 5000;
    cost.record.costOrigin = 120000;

    Log &rma = s.add(0, QTime(14, 30), T::rmaOrder, a, -100, 1000, Ref::rmaorder);
    rma.record.serialnumber = QStringLiteral("SN1");
    api::StockLogRmaOrderReferenceSchema ro;
    ro.rmaNumber = QStringLiteral("RMA-1001");
    ro.storeUid = tenant.storeUid;
    ro.rmaOrderUid = rmaOrderUid;
    rma.record.referenceDetails.rmaOrder = ro;

    s.add(1, QTime(15, 0), T::receive, b, 400, 400, Ref::noreference);
    s.add(1, QTime(16, 0), T::delivery, c, -100, 1000, Ref::noreference);
}

void seedInternalOrders(DemoTenant &tenant) {
    if (!tenant.internalPurchaseOrders.isEmpty()) return;
    api::InternalPurchaseOrderResponseSchema o;
    o.internalPurchaseOrderUid = internalOrderUid;
    o.internalPurchaseOrderNumber = QStringLiteral("IO-1001");
    o.sendingStoreUid = tenant.storeUid;
    o.creatingStoreUid = tenant.storeUid;
    const QStringList others = tenant.otherStores.keys();
    o.receivingStoreUid = others.isEmpty() ? tenant.storeUid : *std::min_element(others.cbegin(), others.cend());
    o.status = api::InternalPurchaseOrderStatusENUM::inTransit;
    o.createdAt = DemoTenant::recordTime();
    o.lastModifiedAt = DemoTenant::recordTime();
    tenant.internalPurchaseOrders << o;
}

api::SerialTimelineEntrySchema entry(const DemoTenant &tenant, api::SerialTimelineEntrySchemaKind kind,
                                     const QString &title, const DemoProduct &product, int daysAgo) {
    api::SerialTimelineEntrySchema e;
    e.occurredAt = DemoTenant::recordTime().addMicroseconds(-qint64(daysAgo) * 24 * 3600 * 1000000);
    e.kind = kind;
    e.title = title;
    e.store.storeUid = tenant.storeUid;
    e.store.name = tenant.storeName;
    api::SerialTimelineProductSchema p;
    p.productUid = product.record.productUid;
    p.name = product.record.name;
    p.sku = product.record.sku;
    e.product = p;
    return e;
}

void seedTimelines(DemoTenant &tenant, bool withLooseReceivement) {
    if (!tenant.serialTimelines.isEmpty() || tenant.products.isEmpty()) return;
    using K = api::SerialTimelineEntrySchemaKind;
    const DemoProduct &product = tenant.products.first();
    QList<api::SerialTimelineEntrySchema> sn1;
    // Newest first, as the backend lists them.
    api::SerialTimelineEntrySchema counted = entry(tenant, K::stockCounted, QStringLiteral("Counted in stock"), product, 1);
    api::SerialTimelineStocktakingSchema stocktaking;
    stocktaking.stocktakingUid = QStringLiteral("dev-stocktaking-1");
    counted.stocktaking = stocktaking;
    sn1 << counted;
    api::SerialTimelineEntrySchema rma = entry(tenant, K::rmaSent, QStringLiteral("Sent back to the supplier"), product, 2);
    api::SerialTimelineRmaOrderSchema rmaOrder;
    rmaOrder.rmaOrderUid = rmaOrderUid;
    rmaOrder.rmaNumber = QStringLiteral("RMA-1001");
    rma.rmaOrder = rmaOrder;
    sn1 << rma;
    api::SerialTimelineServiceOrderSchema service;
    service.serviceOrderUid = serviceOrderUid;
    service.serviceNumber = QStringLiteral("S-1001");
    const std::pair<K, const char *> serviceSteps[] = {{K::serviceCompleted, "Service completed"},
                                                       {K::servicePartRemoved, "Part removed"},
                                                       {K::servicePartInstalled, "Part fitted"},
                                                       {K::serviceRegistered, "Registered for service"}};
    int days = 3;
    for (const auto &[kind, title] : serviceSteps) {
        api::SerialTimelineEntrySchema e = entry(tenant, kind, QString::fromLatin1(title), product, days++);
        e.serviceOrder = service;
        sn1 << e;
    }
    api::SerialTimelineEntrySchema sold = entry(tenant, K::sold, QStringLiteral("Sold"), product, days++);
    api::SerialTimelineSalesOrderSchema order;
    if (!tenant.orders.isEmpty()) {
        order.orderUid = tenant.orders.first().orderUid;
        order.orderNumber = tenant.orders.first().orderNumber;
    }
    sold.salesOrder = order;
    sn1 << sold;
    api::SerialTimelineEntrySchema received = entry(tenant, K::stockReceived, QStringLiteral("Received into stock"), product, days++);
    const auto withOrder = std::find_if(tenant.receivements.cbegin(), tenant.receivements.cend(),
                                        [](const api::ReceivementResponseSchema &r) {
                                            return !r.purchaseOrder.purchaseOrderUid.isEmpty();
                                        });
    if (withOrder != tenant.receivements.cend()) {
        api::SerialTimelineReceivementSchema r;
        r.receivementUid = withOrder->receivementUid;
        r.packingList = withOrder->packingList;
        received.receivement = r;
    }
    sn1 << received;
    tenant.serialTimelines.insert(QStringLiteral("SN1"), sn1);

    // A receivement of goods that came without a purchase order: in the running program's demo
    // only, where no test counts the store's receivements.
    api::ReceivementResponseSchema loose;
    loose.receivementUid = looseReceivementUid;
    loose.packingList = QStringLiteral("PL-LOOSE");
    loose.status = api::ReceivementStatusENUM::received;
    loose.store.storeUid = tenant.storeUid;
    loose.store.name = tenant.storeName;
    loose.createdAt = DemoTenant::recordTime();
    loose.lastModifiedAt = DemoTenant::recordTime();
    if (withLooseReceivement) tenant.receivements << loose;
    api::SerialTimelineEntrySchema looseEntry = entry(tenant, K::stockReceived, QStringLiteral("Received into stock"), product, 1);
    api::SerialTimelineReceivementSchema r;
    r.receivementUid = looseReceivementUid;
    r.packingList = loose.packingList;
    looseEntry.receivement = r;
    tenant.serialTimelines.insert(QStringLiteral("SN2"), {looseEntry});
}

// The request's period and its list members.
struct LogSearch {
    RequestPeriod period;
    QStringList warehouseUids;
    QStringList types;
};

LogSearch searchOf(const Call &call) {
    LogSearch s;
    s.period = requestPeriodOf(call);
    const nlohmann::json body = nlohmann::json::parse(call.request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return s;
    for (const char *key : {"warehouseUids", "transactionTypes"}) {
        const nlohmann::json list = body.value(key, nlohmann::json::array());
        if (!list.is_array()) continue;
        QStringList &into = std::string(key) == "warehouseUids" ? s.warehouseUids : s.types;
        for (const nlohmann::json &v : list)
            if (v.is_string()) into << QString::fromStdString(v.get<std::string>());
    }
    return s;
}

// The logs of the period, newest first, with their times filled in.
QList<api::WarehouseStockLogResponseSchema> logsIn(const DevBackend &backend, const DemoTenant &tenant,
                                                   const LogSearch &search) {
    QList<std::pair<DateTime, api::WarehouseStockLogResponseSchema>> found;
    for (const Log &log : tenant.stockLogs) {
        const DateTime at = instantOf(backend, log);
        const QDateTime wall = QDateTime(today(backend).addDays(-log.daysAgo), log.at);
        if (wall < search.period.from || wall > search.period.to) continue;
        api::WarehouseStockLogResponseSchema r = log.record;
        r.createdAt = at;
        found << std::pair{at, r};
    }
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return b.first.microsecondsSinceEpoch() < a.first.microsecondsSinceEpoch(); });
    QList<api::WarehouseStockLogResponseSchema> out;
    for (const auto &[at, r] : found) out << r;
    return out;
}

} // namespace

void addStockHistoryRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    seedStockLogs(tenant);
    seedInternalOrders(tenant);
    seedTimelines(tenant, backend.script().seedOrders);

    backend.serve<api::WarehouseStockLogRequestSchema>(
        "listWarehouseStockHistory", [&backend, &tenant](const Call &call, const api::WarehouseStockLogRequestSchema &) {
        const LogSearch search = searchOf(call);
        if (!search.period.valid) return badPeriod();
        QList<api::WarehouseStockLogResponseSchema> logs = logsIn(backend, tenant, search);
        logs.removeIf([&](const api::WarehouseStockLogResponseSchema &r) {
            if (r.storeUid != call.param("storeUid")) return true;
            if (!search.warehouseUids.isEmpty() && !search.warehouseUids.contains(r.warehouseUid)) return true;
            return !search.types.isEmpty() && !search.types.contains(api::enumJsonValue(r.transactionType));
        });
        const PageRequest page = pageOf(call);
        api::WarehouseStockLogListResponse answer;
        answer.items = logs.mid(page.offset(), page.size);
        answer.paging = pagingOf(logs.size(), page.number, page.size);
        return ok(answer);
    });

    backend.serve<api::StockLogSearchRequestSchema>(
        "listWarehouseProductStockHistory", [&backend, &tenant](const Call &call, const api::StockLogSearchRequestSchema &) {
        const LogSearch search = searchOf(call);
        if (!search.period.valid) return badPeriod();
        QList<api::WarehouseStockLogResponseSchema> logs = logsIn(backend, tenant, search);
        logs.removeIf([&](const api::WarehouseStockLogResponseSchema &r) {
            return r.storeUid != call.param("storeUid") || r.warehouseUid != call.param("warehouseUid") ||
                   r.productUId != call.param("productUid");
        });
        const PageRequest page = pageOf(call);
        api::StockLogListResponse answer;
        for (const api::WarehouseStockLogResponseSchema &r : logs.mid(page.offset(), page.size)) {
            api::StockLogResponseSchema item;
            item.costDelta = r.costDelta;
            item.costNew = r.costNew;
            item.costOrigin = r.costOrigin;
            item.costTransaction = r.costTransaction;
            item.description = r.description;
            item.createdAt = r.createdAt;
            item.quantityDelta = r.quantityDelta;
            item.quantityNew = r.quantityNew;
            item.quantityNotAvailable = r.quantityNotAvailable;
            item.quantityOrigin = r.quantityOrigin;
            item.reference = r.reference;
            item.referenceDetails = r.referenceDetails;
            item.serialnumber = r.serialnumber;
            item.tenantUserUid = r.tenantUserUid;
            item.tenantUserName = r.tenantUserName;
            item.transactionType = r.transactionType;
            item.saleCostPrice = r.saleCostPrice;
            answer.items << item;
        }
        answer.paging = pagingOf(logs.size(), page.number, page.size);
        return ok(answer);
    });

    backend.serve("getInternalPurchaseOrderDetails", [&tenant](const Call &call) {
        for (const api::InternalPurchaseOrderResponseSchema &o : std::as_const(tenant.internalPurchaseOrders))
            if (o.internalPurchaseOrderUid == call.param("internalPurchaseOrderUid")) return ok(o);
        return notFound(QStringLiteral("ErrInternalPurchaseOrderNotFound"), QStringLiteral("No such internal order"));
    });

    backend.serve("getSerialNumberTimeline", [&tenant](const Call &call) {
        QList<api::SerialTimelineEntrySchema> entries = tenant.serialTimelines.value(call.param("serialNumber"));
        if (const std::optional<QString> product = call.query("productUid"); product && !product->isEmpty())
            entries.removeIf([&](const api::SerialTimelineEntrySchema &e) {
                return !e.product || e.product->productUid != *product;
            });
        const PageRequest page = pageOf(call);
        api::SerialTimelineListResponse answer;
        answer.items = entries.mid(page.offset(), page.size);
        answer.paging = pagingOf(entries.size(), page.number, page.size);
        return ok(answer);
    });
}

} // namespace palvik::devbackend
