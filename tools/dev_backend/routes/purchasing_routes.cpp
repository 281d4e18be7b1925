// Purchasing in the demo tenant: suppliers and their product entries, the store's purchase orders
// with their lines (totals recomputed on every write), status changes, the order's PDF and e-mail,
// lines bought from another store's purchase order, the receivements of a purchase order with
// their items (the order's lines follow them: received quantities and receivement items), and
// the moves of customer reservations between purchase order lines and receivement items.
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/inter_store_purchase_line_reservation_schema.h"
#include "api/gen/inter_store_purchase_list_response.h"
#include "api/gen/inter_store_purchase_search_schema.h"
#include "api/gen/order_items_reservation_update_schema.h"
#include "api/gen/purchase_order_create_schema.h"
#include "api/gen/email_notification_request_schema.h"
#include "api/gen/purchase_order_email_notification_request_schema.h"
#include "api/gen/purchase_order_item_create_schema.h"
#include "api/gen/purchase_order_item_update_schema.h"
#include "api/gen/purchase_order_list_response.h"
#include "api/gen/purchase_order_update_schema.h"
#include "api/gen/purchase_request_list_response.h"
#include "api/gen/purchase_request_orders_list_response.h"
#include "api/gen/purchase_request_request.h"
#include "api/gen/tenant_purchase_order_search_schema.h"
#include "api/gen/receivement_create_request_schema.h"
#include "api/gen/receivement_item_create_request_schema.h"
#include "api/gen/receivement_item_update_request_schema.h"
#include "api/gen/receivement_list_response.h"
#include "api/gen/store_address_list_response.h"
#include "api/gen/receivement_update_request_schema.h"
#include "api/gen/supplier_create_request_schema.h"
#include "api/gen/supplier_list_response.h"
#include "api/gen/supplier_product_list_response.h"
#include "api/gen/supplier_product_update_request_schema.h"
#include "api/gen/supplier_update_request_schema.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/gen/body_readers.h"
#include "dev_backend/request_body.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace palvik::devbackend {

namespace {

using PoStatus = api::PurchaseOrderStatusENUM;
using LinkType = api::PurchaseOrderLinkTypeResponseENUM;

BackendAnswer noPurchaseOrder() {
    return notFound(QStringLiteral("ErrPurchaseOrderNotFound"), QStringLiteral("No such purchase order"));
}

BackendAnswer noLine() {
    return notFound(QStringLiteral("ErrPurchaseOrderItemNotFound"), QStringLiteral("No such purchase order line"));
}

BackendAnswer noSupplier() { return notFound(QStringLiteral("ErrSupplierNotFound"), QStringLiteral("No such supplier")); }

api::PurchaseOrderResponseSchema *purchaseOrderOf(DemoTenant &tenant, const Call &call) {
    for (api::PurchaseOrderResponseSchema &po : tenant.purchaseOrders)
        if (po.purchaseOrderUid == call.param("purchaseOrderUid") && po.storeUid == call.param("storeUid")) return &po;
    return nullptr;
}

api::PurchaseOrderItemResponseSchema *lineOf(api::PurchaseOrderResponseSchema &po, const QString &uid) {
    for (api::PurchaseOrderItemResponseSchema &line : po.items)
        if (line.purchaseOrderItemUid == uid) return &line;
    return nullptr;
}

api::SupplierResponseSchema *supplierOf(DemoTenant &tenant, const QString &uid) {
    for (api::SupplierResponseSchema &s : tenant.suppliers)
        if (s.supplierUid == uid) return &s;
    return nullptr;
}

// Line amounts after the order's discount, the freight spread over the lines by their value (the
// rest on the last line), and the local amounts (equal to them unless the order has a currency of
// its own).
void recompute(api::PurchaseOrderResponseSchema &po) {
    std::stable_sort(po.items.begin(), po.items.end(),
                     [](const auto &a, const auto &b) { return a.sortOrder < b.sortOrder; });
    QList<qint64> goods;
    qint64 allGoods = 0;
    for (api::PurchaseOrderItemResponseSchema &line : po.items) {
        line.discountAmount = line.unitPrice * po.discountRate / 10000;
        const qint64 value = (line.unitPrice - line.discountAmount) * line.quantityOrdered / 100;
        goods << value;
        allGoods += value;
    }
    qint64 freightLeft = po.freight;
    for (qsizetype i = 0; i < po.items.size(); ++i) {
        api::PurchaseOrderItemResponseSchema &line = po.items[i];
        const bool last = i + 1 == po.items.size();
        const qint64 share = last ? freightLeft : (allGoods ? po.freight * goods[i] / allGoods : 0);
        freightLeft -= share;
        line.totalLinePrice = goods[i] + share;
        const qint64 pieces = line.quantityOrdered ? line.quantityOrdered : 100;
        line.freightAmount = share * 100 / pieces;
        line.unitCost = line.totalLinePrice * 100 / pieces;
        // An order in another currency: the local amounts at its rate (hundredths of local units per unit).
        const auto local = [&po](qint64 amount) {
            return po.currency.code.isEmpty() || po.currency.exchangeRate <= 0 ? amount
                                                                               : amount * po.currency.exchangeRate / 100;
        };
        line.localCurrency.unitPrice = local(line.unitPrice);
        line.localCurrency.discountAmount = local(line.discountAmount);
        line.localCurrency.freightAmount = local(line.freightAmount);
        line.localCurrency.unitCost = local(line.unitCost);
        line.localCurrency.totalLinePrice = local(line.totalLinePrice);
    }
}

// A write's answer: the whole purchase order, totals recomputed.
BackendAnswer changed(api::PurchaseOrderResponseSchema &po, const DateTime &now, const QString &by) {
    recompute(po);
    po.lastModifiedAt = now;
    po.lastModifiedBy = by;
    return ok(po);
}

api::PurchaseOrderItemResponseSchema newLine(DemoTenant &tenant, const DemoProduct &product, qint64 quantity,
                                             qint64 sortOrder, const DateTime &at) {
    api::PurchaseOrderItemResponseSchema line;
    line.purchaseOrderItemUid = tenant.newUid(QStringLiteral("po-item"));
    line.productUid = product.record.productUid;
    line.productName = product.record.name;
    line.productSku = product.record.sku;
    line.quantityOrdered = quantity;
    line.unitPrice = product.record.purchasePrice;
    line.sortOrder = sortOrder;
    line.createdAt = at;
    line.lastModifiedAt = at;
    return line;
}

qint64 nextSortOrder(const api::PurchaseOrderResponseSchema &po) {
    qint64 last = 0;
    for (const auto &line : po.items) last = std::max(last, line.sortOrder);
    return last + 100;
}

api::PurchaseReceivementItemResponseSchema receivementItem(const api::ReceivementResponseSchema &receivement,
                                                           const api::PurchaseOrderItemResponseSchema &line,
                                                           qint64 quantity) {
    api::PurchaseReceivementItemResponseSchema item;
    item.receivementUid = receivement.receivementUid;
    item.receivementStatus = receivement.status;
    item.purchaseOrderItemUid = line.purchaseOrderItemUid;
    item.receivementItemUid = receivement.receivementUid + QStringLiteral("-item");
    item.quantity = quantity;
    item.status = QString::fromStdString(api::receivementStatusENUMToJson(receivement.status).get<std::string>());
    item.product.productUid = line.productUid;
    item.product.name = line.productName;
    item.product.sku = line.productSku;
    item.createdAt = receivement.createdAt;
    item.lastModifiedAt = receivement.createdAt;
    return item;
}

BackendAnswer noReceivement() {
    return notFound(QStringLiteral("ErrReceivementNotFound"), QStringLiteral("No such receivement"));
}

BackendAnswer noReceivementItem() {
    return notFound(QStringLiteral("ErrReceivementItemNotFound"), QStringLiteral("No such receivement item"));
}

// What the backend writes for a date that is not set.
DateTime noDate() { return *DateTime::fromFields({1, 1, 1, 0, 0, 0, 0}, true); }

api::ReceivementResponseSchema *receivementOf(DemoTenant &tenant, const Call &call) {
    for (api::ReceivementResponseSchema &r : tenant.receivements)
        if (r.receivementUid == call.param("receivementUid") && r.store.storeUid == call.param("storeUid")) return &r;
    return nullptr;
}

api::ReceivementItemResponseSchema *receivementItemOf(api::ReceivementResponseSchema &r, const QString &uid) {
    for (api::ReceivementItemResponseSchema &item : r.items)
        if (item.receivementItemUid == uid) return &item;
    return nullptr;
}

api::PurchaseOrderResponseSchema *purchaseOrderByUid(DemoTenant &tenant, const QString &uid) {
    for (api::PurchaseOrderResponseSchema &po : tenant.purchaseOrders)
        if (po.purchaseOrderUid == uid) return &po;
    return nullptr;
}

QString textOf(api::ReceivementStatusENUM status) {
    const api::Json json = api::receivementStatusENUMToJson(status);
    return json.is_string() ? QString::fromStdString(json.get<std::string>()) : QString();
}

// The lines of a purchase order as its receivements leave them: their receivement items, and
// what came in by the received ones.
void followReceivements(DemoTenant &tenant, const QString &purchaseOrderUid) {
    api::PurchaseOrderResponseSchema *po = purchaseOrderByUid(tenant, purchaseOrderUid);
    if (!po) return;
    for (api::PurchaseOrderItemResponseSchema &line : po->items) {
        line.receivementItems.clear();
        line.quantityReceived = 0;
        for (const api::ReceivementResponseSchema &r : tenant.receivements) {
            if (r.purchaseOrderUid != purchaseOrderUid) continue;
            for (const api::ReceivementItemResponseSchema &item : r.items) {
                if (item.purchaseOrderItemUid != line.purchaseOrderItemUid) continue;
                api::PurchaseReceivementItemResponseSchema seen;
                seen.receivementUid = r.receivementUid;
                seen.receivementStatus = r.status;
                seen.createdAt = item.createdAt;
                seen.createdBy = item.createdBy;
                seen.lastModifiedAt = item.lastModifiedAt;
                seen.lastModifiedBy = item.lastModifiedBy;
                seen.product = item.product;
                seen.purchaseOrderItemUid = item.purchaseOrderItemUid;
                seen.quantity = item.quantity;
                seen.unitCost = item.unitCost;
                seen.receivementItemUid = item.receivementItemUid;
                seen.serialnumber = item.serialnumber;
                seen.status = item.status;
                seen.note = item.note;
                seen.reservations = item.reservations;
                line.receivementItems << seen;
                if (r.status == api::ReceivementStatusENUM::received) line.quantityReceived += item.quantity;
            }
        }
    }
}

// Received serial numbers are in stock in the receivement's warehouse from then on.
void stockSerialnumbers(DemoTenant &tenant, const api::ReceivementResponseSchema &r) {
    if (r.status != api::ReceivementStatusENUM::received) return;
    for (const api::ReceivementItemResponseSchema &item : r.items) {
        if (!item.serialnumber || item.serialnumber->isEmpty()) continue;
        QStringList &inStock = tenant.serialnumbersInStock[r.warehouse.warehouseUid + u'/' + item.product.productUid];
        if (!inStock.contains(*item.serialnumber)) inStock << *item.serialnumber;
    }
}

api::ReceivementItemResponseSchema newReceivementItem(DemoTenant &tenant, const api::ReceivementResponseSchema &r,
                                                      const api::PurchaseOrderItemResponseSchema &line,
                                                      const DateTime &at, const QString &by) {
    api::ReceivementItemResponseSchema item;
    item.receivementItemUid = tenant.newUid(QStringLiteral("receivement-item"));
    item.purchaseOrderItemUid = line.purchaseOrderItemUid;
    item.product.productUid = line.productUid;
    item.product.name = line.productName;
    item.product.sku = line.productSku;
    item.status = textOf(r.status);
    item.createdAt = at;
    item.lastModifiedAt = at;
    item.createdBy = by;
    item.lastModifiedBy = by;
    item.tenantUserDisplayName = by;
    return item;
}

// The reservations of receivement items that go away return to their purchase order lines.
void returnReservations(DemoTenant &tenant, const api::ReceivementResponseSchema &r,
                        const QList<api::ReceivementItemResponseSchema> &items) {
    api::PurchaseOrderResponseSchema *po = purchaseOrderByUid(tenant, r.purchaseOrderUid.value_or(QString()));
    if (!po) return;
    for (const api::ReceivementItemResponseSchema &item : items) {
        api::PurchaseOrderItemResponseSchema *line = lineOf(*po, item.purchaseOrderItemUid);
        if (!line) continue;
        for (api::OrderItemReservationSchema reservation : item.reservations) {
            reservation.reservationType = api::SalesReservationTypeENUM::purchaseorder;
            line->reservations << reservation;
        }
    }
}

// Where a customer line's reservation sits among the purchase order lines and receivement items.
struct ReservationPlace {
    QList<api::OrderItemReservationSchema> *list = nullptr;
    qsizetype index = -1;
};

QList<ReservationPlace> placesOf(DemoTenant &tenant, const QString &orderUid, const QString &orderItemUid) {
    QList<ReservationPlace> places;
    const auto scan = [&](QList<api::OrderItemReservationSchema> &list) {
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list[i].orderUid == orderUid && list[i].orderItemUid == orderItemUid) places << ReservationPlace{&list, i};
    };
    for (api::PurchaseOrderResponseSchema &po : tenant.purchaseOrders)
        for (api::PurchaseOrderItemResponseSchema &line : po.items) scan(line.reservations);
    for (api::ReceivementResponseSchema &r : tenant.receivements)
        for (api::ReceivementItemResponseSchema &item : r.items) scan(item.reservations);
    return places;
}

QByteArray purchaseOrderPdf(const api::PurchaseOrderResponseSchema &po) {
    const QString title = QStringLiteral("Purchase order ") + po.purchaseNumber;
    return onePagePdf(title, {po.supplierName, title});
}

// The demo suppliers, their entries for the first products, purchase orders in the statuses the
// purchase order dialog tells apart, and their receivements.
void seedPurchasing(DemoTenant &tenant) {
    if (!tenant.suppliers.isEmpty() || tenant.products.size() < 6) return;
    const DateTime at = DemoTenant::recordTime();
    api::SupplierResponseSchema supplier;
    supplier.supplierUid = QStringLiteral("dev-supplier-1");
    supplier.name = QStringLiteral("Supplier AS");
    supplier.email = QStringLiteral("orders@supplier.example");
    supplier.countryCode = QStringLiteral("NO");
    supplier.currency = QStringLiteral("NOK");
    supplier.freightPercentage = 550;
    supplier.active = true;
    supplier.createdAt = at;
    supplier.lastModifiedAt = at;
    tenant.suppliers << supplier;
    supplier.supplierUid = QStringLiteral("dev-supplier-2");
    supplier.name = QStringLiteral("Nordic Parts AB");
    supplier.email.clear();
    supplier.countryCode = QStringLiteral("SE");
    supplier.freightPercentage = 0;
    tenant.suppliers << supplier;
    // More than one page of the register, sorting after the two above.
    supplier.countryCode = QStringLiteral("NO");
    supplier.currency.clear();
    for (int n = 3; n <= 120; ++n) {
        supplier.supplierUid = QStringLiteral("dev-supplier-%1").arg(n);
        supplier.name = QStringLiteral("Supply House %1").arg(n, 3, 10, QLatin1Char('0'));
        tenant.suppliers << supplier;
    }

    for (int i = 0; i < 3; ++i) {
        api::SupplierProductResponseSchema entry;
        entry.supplierProductUid = QStringLiteral("dev-supplier-product-%1").arg(i + 1);
        entry.supplierUid = QStringLiteral("dev-supplier-1");
        entry.productUid = tenant.products[i].record.productUid;
        entry.purchasePrice = tenant.products[i].record.purchasePrice;
        entry.supplierSku = QStringLiteral("SUP-%1").arg(101 + i);
        entry.createdAt = at;
        entry.lastModifiedAt = at;
        tenant.supplierProducts << entry;
    }

    const auto order = [&](int number, PoStatus status, const QString &supplierUid) {
        api::PurchaseOrderResponseSchema po;
        po.purchaseOrderUid = QStringLiteral("dev-po-%1").arg(number);
        po.purchaseNumber = QString::number(number);
        po.status = status;
        po.storeUid = tenant.storeUid;
        po.storeName = tenant.storeName;
        po.supplierUid = supplierUid;
        po.supplierName = supplierOf(tenant, supplierUid)->name;
        po.deliveryName = tenant.storeName;
        po.createdAt = at;
        po.createdBy = tenant.userName;
        po.lastModifiedAt = at;
        po.lastModifiedBy = tenant.userName;
        return po;
    };
    // The line's index in the order.
    const auto line = [&](api::PurchaseOrderResponseSchema &po, int product, qint64 quantity, const QString &uid) {
        api::PurchaseOrderItemResponseSchema l = newLine(tenant, tenant.products[product], quantity, nextSortOrder(po), at);
        l.purchaseOrderItemUid = uid;
        po.items << l;
        return po.items.size() - 1;
    };

    // New, with a package of two components (sort orders 20 and 10 under it).
    api::PurchaseOrderResponseSchema po1001 = order(1001, PoStatus::new_, QStringLiteral("dev-supplier-1"));
    const QString package = QStringLiteral("dev-po-1001-item-1");
    const qsizetype packageLine = line(po1001, 5, 100, package);
    const qsizetype second = line(po1001, 1, 100, QStringLiteral("dev-po-1001-item-2"));
    const qsizetype third = line(po1001, 2, 100, QStringLiteral("dev-po-1001-item-3"));
    po1001.items[packageLine].sortOrder = 5;
    po1001.items[second].sortOrder = 20;
    po1001.items[third].sortOrder = 10;
    for (const qsizetype component : {second, third}) {
        po1001.items[component].purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{package, LinkType::package};
        po1001.items[packageLine].purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{
            po1001.items[component].purchaseOrderItemUid, LinkType::packageComponent};
    }
    recompute(po1001);
    tenant.purchaseOrders << po1001;

    api::PurchaseOrderResponseSchema po1002 = order(1002, PoStatus::sentToSupplier, QStringLiteral("dev-supplier-1"));
    line(po1002, 0, 500, QStringLiteral("dev-po-1002-item-1"));
    recompute(po1002);
    tenant.purchaseOrders << po1002;

    // Partially received, with goods in; and without (only a confirmation of the supplier).
    api::ReceivementResponseSchema received;
    received.receivementUid = QStringLiteral("dev-receivement-1");
    received.status = api::ReceivementStatusENUM::received;
    received.createdAt = at;
    received.lastModifiedAt = at;
    received.receivedAt = at;
    api::ReceivementResponseSchema confirmed = received;
    confirmed.receivementUid = QStringLiteral("dev-receivement-2");
    confirmed.status = api::ReceivementStatusENUM::confirmed;
    confirmed.receivedAt.reset();

    api::PurchaseOrderResponseSchema po1003 = order(1003, PoStatus::partiallyReceived, QStringLiteral("dev-supplier-1"));
    api::PurchaseOrderItemResponseSchema &in = po1003.items[line(po1003, 0, 500, QStringLiteral("dev-po-1003-item-1"))];
    in.quantityReceived = 200;
    received.purchaseOrderUid = po1003.purchaseOrderUid;
    received.purchaseOrder = {po1003.purchaseOrderUid, po1003.purchaseNumber, {}};
    in.receivementItems << receivementItem(received, in, 200);
    line(po1003, 3, 100, QStringLiteral("dev-po-1003-item-2"));
    recompute(po1003);
    tenant.purchaseOrders << po1003;

    api::PurchaseOrderResponseSchema po1004 = order(1004, PoStatus::partiallyReceived, QStringLiteral("dev-supplier-1"));
    api::PurchaseOrderItemResponseSchema &announced =
        po1004.items[line(po1004, 1, 300, QStringLiteral("dev-po-1004-item-1"))];
    confirmed.purchaseOrderUid = po1004.purchaseOrderUid;
    confirmed.purchaseOrder = {po1004.purchaseOrderUid, po1004.purchaseNumber, {}};
    announced.receivementItems << receivementItem(confirmed, announced, 300);
    po1004.hasConfirmedReceivements = true;
    recompute(po1004);
    tenant.purchaseOrders << po1004;

    // Bought by another store's sales order.
    api::PurchaseOrderResponseSchema po1005 = order(1005, PoStatus::new_, QStringLiteral("dev-supplier-2"));
    api::InterStoreSalesOrderResponseSchema sales;
    sales.orderUid = QStringLiteral("dev-inter-store-order-1");
    sales.orderNumber = QStringLiteral("20001");
    sales.orderState = api::OrderOrderStateENUM::open;
    sales.storeUid = QStringLiteral("dev-store-2");
    sales.storeName = QStringLiteral("Second Store");
    po1005.interStoreSalesOrder = sales;
    line(po1005, 4, 200, QStringLiteral("dev-po-1005-item-1"));
    recompute(po1005);
    tenant.purchaseOrders << po1005;

    // Finished: received in full (one receivement), closed and cancelled by the supplier; one whose
    // status the client does not know; and one in Swedish kronor.
    api::ReceivementResponseSchema receivedAll = received;
    receivedAll.receivementUid = QStringLiteral("dev-receivement-3");
    api::PurchaseOrderResponseSchema po1006 = order(1006, PoStatus::received, QStringLiteral("dev-supplier-1"));
    api::PurchaseOrderItemResponseSchema &all = po1006.items[line(po1006, 2, 300, QStringLiteral("dev-po-1006-item-1"))];
    all.quantityReceived = 300;
    receivedAll.purchaseOrderUid = po1006.purchaseOrderUid;
    receivedAll.purchaseOrder = {po1006.purchaseOrderUid, po1006.purchaseNumber, {}};
    all.receivementItems << receivementItem(receivedAll, all, 300);
    line(po1006, 3, 100, QStringLiteral("dev-po-1006-item-2"));
    recompute(po1006);
    tenant.purchaseOrders << po1006;
    for (const auto &[number, status] : {std::pair{1007, PoStatus::closed}, std::pair{1008, PoStatus::cancelledBySupplier},
                                         std::pair{1009, PoStatus::swaggerGeneratedUnknown}}) {
        api::PurchaseOrderResponseSchema po = order(number, status, QStringLiteral("dev-supplier-1"));
        line(po, 1, 100, QStringLiteral("dev-po-%1-item-1").arg(number));
        recompute(po);
        tenant.purchaseOrders << po;
    }
    api::PurchaseOrderResponseSchema po1010 = order(1010, PoStatus::new_, QStringLiteral("dev-supplier-2"));
    po1010.currency = {QStringLiteral("SEK"), 1085};
    line(po1010, 6, 200, QStringLiteral("dev-po-1010-item-1"));
    recompute(po1010);
    tenant.purchaseOrders << po1010;

    for (api::ReceivementResponseSchema *r : {&received, &confirmed, &receivedAll}) {
        r->supplier = {QStringLiteral("dev-supplier-1"), QStringLiteral("Supplier AS")};
        r->store = {tenant.storeUid, tenant.storeName};
        r->expectedArrival = noDate();
        r->expectedDispatch = noDate();
        if (!tenant.warehouses.isEmpty()) {
            r->warehouseUid = tenant.warehouses.first().uid;
            r->warehouse = {tenant.warehouses.first().uid, tenant.warehouses.first().name};
        }
        // The items the purchase order lines show.
        for (const api::PurchaseOrderResponseSchema &po : tenant.purchaseOrders)
            for (const api::PurchaseOrderItemResponseSchema &line : po.items)
                for (const api::PurchaseReceivementItemResponseSchema &seen : line.receivementItems) {
                    if (seen.receivementUid != r->receivementUid) continue;
                    api::ReceivementItemResponseSchema item;
                    item.receivementItemUid = seen.receivementItemUid;
                    item.purchaseOrderItemUid = seen.purchaseOrderItemUid;
                    item.product = seen.product;
                    item.quantity = seen.quantity;
                    item.status = seen.status;
                    item.createdAt = seen.createdAt;
                    item.lastModifiedAt = seen.lastModifiedAt;
                    r->items << item;
                }
        tenant.receivements << *r;
    }
}

// Two products that adding to a purchase order turns away: one the stores may not buy in
// ("Purchase not allowed" in the search) and a configurable product without variants.
void seedPurchaseRefusedProducts(DemoTenant &tenant) {
    if (tenant.products.isEmpty()) return;
    const auto made = [&](const QString &sku, const QString &name) {
        DemoProduct p = tenant.products.first();
        api::StoreProductResponseSchema &r = p.record;
        r.sku = sku;
        r.productUid = QStringLiteral("dev-product-") + sku.toLower();
        r.name = name;
        r.gtins.clear();
        r.links.clear();
        r.storeProductDetails.warehouseStockDetails.clear();
        r.storeProductDetails.quantityStock = 0;
        p.stock.clear();
        p.addonUids.clear();
        p.pictures.clear();
        return p;
    };
    const auto known = [&](const QString &sku) {
        return std::any_of(tenant.products.cbegin(), tenant.products.cend(),
                           [&](const DemoProduct &p) { return p.record.sku == sku; });
    };
    if (!known(QStringLiteral("PUR-001"))) {
        DemoProduct notBought = made(QStringLiteral("PUR-001"), QStringLiteral("Siphon brewer (discontinued)"));
        notBought.record.allowPurchase = false;
        tenant.products << notBought;
    }
    if (!known(QStringLiteral("PUR-002"))) {
        DemoProduct configurable = made(QStringLiteral("PUR-002"), QStringLiteral("Siphon filter set"));
        configurable.record.productType = api::ProductTypeENUM::configurable;
        configurable.record.variantProductUids.clear();
        tenant.products << configurable;
    }
}

} // namespace

// Demo data of the add product form and the paste: a supplier that represents the other store
// (with that store's purchase order 2001 offering a kitchen scale and the scale's stock there), a
// product with commission against another supplier, a product sold in trade units of 12, and an
// active purchase order to the represented store's supplier.
void seedAddProductDemo(DemoTenant &tenant) {
    if (tenant.otherStores.isEmpty() || tenant.products.size() < 29 || supplierOf(tenant, QStringLiteral("dev-supplier-outlet")))
        return;
    const DateTime at = DemoTenant::recordTime();
    const QStringList others = tenant.otherStores.keys();
    const QString outlet = *std::min_element(others.cbegin(), others.cend());
    const QString outletName = tenant.otherStores.value(outlet);

    api::SupplierResponseSchema supplier = tenant.suppliers.first();
    supplier.supplierUid = QStringLiteral("dev-supplier-outlet");
    supplier.name = outletName;
    supplier.email.clear();
    supplier.freightPercentage = 0;
    supplier.representedStoreUid = outlet;
    tenant.suppliers << supplier;

    // Mugs come in boxes of 12.
    tenant.products[17].record.tradeUnit = 1200;
    // The tea strainer is on commission from the second supplier only.
    DemoProduct &strainer = tenant.products[22];
    strainer.record.commission = 1500;
    api::SupplierProductResponseSchema entry;
    entry.supplierProductUid = QStringLiteral("dev-supplier-product-commission");
    entry.supplierUid = QStringLiteral("dev-supplier-2");
    entry.productUid = strainer.record.productUid;
    entry.purchasePrice = strainer.record.purchasePrice;
    entry.supplierSku = QStringLiteral("NP-7");
    entry.createdAt = at;
    entry.lastModifiedAt = at;
    tenant.supplierProducts << entry;

    // The outlet's warehouses (the internal purchase demo uses the same ones when it finds them).
    bool hasWarehouse = false;
    for (const DemoWarehouse &w : tenant.warehouses) hasWarehouse = hasWarehouse || warehouseStoreUid(tenant, w) == outlet;
    if (!hasWarehouse)
        tenant.warehouses << DemoWarehouse{QStringLiteral("dev-warehouse-outlet-main"), QStringLiteral("Outlet main"), outlet}
                          << DemoWarehouse{QStringLiteral("dev-warehouse-outlet-back"), QStringLiteral("Outlet back"), outlet};
    QString outletWarehouse;
    for (const DemoWarehouse &w : tenant.warehouses)
        if (warehouseStoreUid(tenant, w) == outlet && outletWarehouse.isEmpty()) outletWarehouse = w.uid;
    DemoProduct &scale = tenant.products[28];
    scale.stock.insert(outletWarehouse, 1000);
    // 2 of them reserved (the stock search reads "reserved/<warehouse uid>").
    scale.stock.insert(QStringLiteral("reserved/") + outletWarehouse, 200);

    api::PurchaseOrderResponseSchema sold;
    sold.purchaseOrderUid = QStringLiteral("dev-po-2001");
    sold.purchaseNumber = QStringLiteral("2001");
    sold.status = PoStatus::sentToSupplier;
    sold.storeUid = outlet;
    sold.storeName = outletName;
    sold.supplierUid = supplier.supplierUid;
    sold.supplierName = supplier.name;
    sold.deliveryName = outletName;
    sold.createdAt = at;
    sold.createdBy = tenant.userName;
    sold.lastModifiedAt = at;
    sold.lastModifiedBy = tenant.userName;
    api::PurchaseOrderItemResponseSchema line = newLine(tenant, scale, 500, nextSortOrder(sold), at);
    line.purchaseOrderItemUid = QStringLiteral("dev-po-2001-item-1");
    sold.items << line;
    recompute(sold);
    tenant.purchaseOrders << sold;

    api::PurchaseOrderResponseSchema buying = sold;
    buying.purchaseOrderUid = QStringLiteral("dev-po-1011");
    buying.purchaseNumber = QStringLiteral("1011");
    buying.status = PoStatus::new_;
    buying.storeUid = tenant.storeUid;
    buying.storeName = tenant.storeName;
    buying.deliveryName = tenant.storeName;
    buying.items.clear();
    recompute(buying);
    tenant.purchaseOrders << buying;
}

void addPurchaseSearchAndRequestRoutes(DevBackend &backend);
void addInterStorePurchaseRoutes(DevBackend &backend);
void addPurchaseOrderCreationAndSupplierRoutes(DevBackend &backend);
void addReceivementEmailRoute(DevBackend &backend);

void addPurchasingRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    seedPurchasing(tenant);
    seedPurchaseRefusedProducts(tenant);
    if (backend.script().seedOrders) seedAddProductDemo(tenant);
    if (backend.script().seedOrders) seedPurchaseRequestDemo(tenant);
    addPurchaseSearchAndRequestRoutes(backend);
    addInterStorePurchaseRoutes(backend);
    addPurchaseOrderCreationAndSupplierRoutes(backend);
    addReceivementEmailRoute(backend);
    const auto by = [&backend] { return backend.script().userDisplayName; };

    // The suppliers whose name holds the text (letter case ignored), by name when asked, a page at a time.
    backend.serve("listSuppliers", [&tenant](const Call &call) {
        QList<api::SupplierResponseSchema> found;
        const QString name = call.query("supplierName").value_or(QString());
        for (const api::SupplierResponseSchema &s : tenant.suppliers)
            if (s.name.contains(name, Qt::CaseInsensitive)) found << s;
        if (call.query("sortBy") == QStringLiteral("name"))
            std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
        const PageRequest page = pageOf(call);
        api::SupplierListResponse answer;
        answer.items = found.mid(page.offset(), page.size);
        answer.paging = pagingOf(found.size(), page.number, page.size);
        return ok(answer);
    });
    backend.serve("getPurchaseOrder", [&tenant](const Call &call) {
        api::PurchaseOrderResponseSchema *po = purchaseOrderOf(tenant, call);
        return po ? ok(*po) : noPurchaseOrder();
    });
    backend.serve<api::PurchaseOrderUpdateSchema>(
        "updatePurchaseOrder", [&tenant, &backend, by](const Call &call, const api::PurchaseOrderUpdateSchema &body) {
            api::PurchaseOrderResponseSchema *po = purchaseOrderOf(tenant, call);
            if (!po) return noPurchaseOrder();
            if (body.supplierUid != po->supplierUid)
                return badRequest(QStringLiteral("The supplier of a purchase order cannot change"));
            if (body.deliveryAddress) po->deliveryAddress = *body.deliveryAddress;
            if (body.deliveryCity) po->deliveryCity = *body.deliveryCity;
            if (body.deliveryCountryCode) po->deliveryCountryCode = *body.deliveryCountryCode;
            if (body.deliveryName) po->deliveryName = *body.deliveryName;
            if (body.deliveryPostalCode) po->deliveryPostalCode = *body.deliveryPostalCode;
            if (body.note) po->note = *body.note;
            if (body.status) po->status = *body.status;
            if (body.discountRate) po->discountRate = *body.discountRate;
            if (body.freight) po->freight = *body.freight;
            if (body.reserveAfter) po->reserveAfter = body.reserveAfter;
            if (body.invoiceAddress) {
                const api::PurchaseOrderInvoiceAddressUpdateSchema &a = *body.invoiceAddress;
                po->invoiceAddress = {a.companyName, a.address, a.postalCode, a.city, a.countryCode, a.vatNumber, a.email};
            }
            return changed(*po, backend.clock().nowUtc(), by());
        });
    backend.serve("deletePurchaseOrder", [&tenant](const Call &call) {
        api::PurchaseOrderResponseSchema *po = purchaseOrderOf(tenant, call);
        if (!po) return noPurchaseOrder();
        const QString uid = po->purchaseOrderUid;
        tenant.purchaseOrders.removeIf([&](const auto &p) { return p.purchaseOrderUid == uid; });
        return BackendAnswer{204, {}};
    });
    backend.serve<api::PurchaseOrderItemCreateSchema>(
        "addPurchaseOrderItem",
        [&tenant, &backend, by](const Call &call, const api::PurchaseOrderItemCreateSchema &body) {
            api::PurchaseOrderResponseSchema *po = purchaseOrderOf(tenant, call);
            if (!po) return noPurchaseOrder();
            const DemoProduct *product = tenant.product(body.productUid);
            if (!product) return notFound(QStringLiteral("ErrProductNotFound"), QStringLiteral("No such product"));
            const DateTime now = backend.clock().nowUtc();
            api::PurchaseOrderItemResponseSchema line =
                newLine(tenant, *product, body.quantityOrdered, nextSortOrder(*po), now);
            if (body.unitPrice) line.unitPrice = *body.unitPrice;
            line.supplierSku = body.supplierSku.value_or(QString());
            line.note = body.note.value_or(QString());
            if (body.expectedDeliveryDate) line.expectedDeliveryDate = *body.expectedDeliveryDate;
            po->items << line;
            return changed(*po, now, by());
        });
    backend.serve<api::PurchaseOrderItemUpdateSchema>(
        "updatePurchaseOrderItem",
        [&tenant, &backend, by](const Call &call, const api::PurchaseOrderItemUpdateSchema &body) {
            api::PurchaseOrderResponseSchema *po = purchaseOrderOf(tenant, call);
            if (!po) return noPurchaseOrder();
            api::PurchaseOrderItemResponseSchema *line = lineOf(*po, call.param("purchaseOrderItemUid"));
            if (!line) return noLine();
            if (body.quantityOrdered) line->quantityOrdered = *body.quantityOrdered;
            if (body.supplierSku) line->supplierSku = *body.supplierSku;
            if (body.unitPrice) line->unitPrice = *body.unitPrice;
            if (body.note) line->note = *body.note;
            if (body.sortOrder) line->sortOrder = *body.sortOrder;
            if (body.expectedDeliveryDate) line->expectedDeliveryDate = *body.expectedDeliveryDate;
            line->lastModifiedAt = backend.clock().nowUtc();
            return changed(*po, line->lastModifiedAt, by());
        });
    backend.serve("removePurchaseOrderItem", [&tenant, &backend, by](const Call &call) {
        api::PurchaseOrderResponseSchema *po = purchaseOrderOf(tenant, call);
        if (!po) return noPurchaseOrder();
        api::PurchaseOrderItemResponseSchema *line = lineOf(*po, call.param("purchaseOrderItemUid"));
        if (!line) return noLine();
        if (!line->receivementItems.isEmpty())
            return BackendAnswer::error(409, QStringLiteral("ErrPurchaseOrderItemHasReceivements"),
                                        QStringLiteral("Cannot delete items with receivement"));
        const QString uid = line->purchaseOrderItemUid;
        po->items.removeIf([&](const auto &l) { return l.purchaseOrderItemUid == uid; });
        return changed(*po, backend.clock().nowUtc(), by());
    });
    backend.serve<api::InterStorePurchaseLineReservationSchema>(
        "sourcePurchaseOrderItemFromAnotherStoresPurchaseOrder",
        [&tenant, &backend, by](const Call &call, const api::InterStorePurchaseLineReservationSchema &body) {
            api::PurchaseOrderResponseSchema *po = purchaseOrderOf(tenant, call);
            if (!po) return noPurchaseOrder();
            api::PurchaseOrderItemResponseSchema *line = lineOf(*po, call.param("purchaseOrderItemUid"));
            if (!line) return noLine();
            if (!body.sellerPurchaseOrderUid || !body.sellerPurchaseOrderItemUid)
                return badRequest(QStringLiteral("The seller's purchase order line is missing"));
            api::InterStoreSalesOrderItemResponseSchema sold;
            sold.storeUid = body.sellerStoreUid.value_or(QString());
            sold.orderUid = tenant.newUid(QStringLiteral("inter-store-order"));
            sold.orderItemUid = tenant.newUid(QStringLiteral("inter-store-order-item"));
            sold.orderState = api::OrderOrderStateENUM::open;
            sold.reservationType = api::SalesReservationTypeENUM::purchaseorder;
            api::SalesReservationPurchaseOrderSchema from;
            from.purchaseOrderUid = *body.sellerPurchaseOrderUid;
            from.purchaseOrderItemUid = *body.sellerPurchaseOrderItemUid;
            sold.reservationDetails.purchaseOrder = from;
            line->interStoreSalesOrder = sold;
            return changed(*po, backend.clock().nowUtc(), by());
        });
    // One address for two operations: without a body the answer is the document, with
    // {"email"} the backend sends it there.
    backend.serve("getPurchaseOrderAsPdf", [&tenant](const Call &call) {
        api::PurchaseOrderResponseSchema *po = purchaseOrderOf(tenant, call);
        if (!po) return noPurchaseOrder();
        if (!call.request.body.trimmed().isEmpty()) {
            const auto mail = readBody<api::PurchaseOrderEmailNotificationRequestSchema>(parseBody(call.request.body));
            if (!mail.email.contains(u'@')) return badRequest(QStringLiteral("Not an e-mail address"));
            return BackendAnswer{204, {}};
        }
        api::Base64EncodedFileContentSchema file;
        file.content = QString::fromLatin1(purchaseOrderPdf(*po).toBase64());
        file.contentType = QStringLiteral("application/pdf");
        file.filename = QStringLiteral("purchase-order-%1.pdf").arg(po->purchaseNumber);
        return ok(file);
    });
    backend.serve("getSupplier", [&tenant](const Call &call) {
        api::SupplierResponseSchema *supplier = supplierOf(tenant, call.param("supplierUid"));
        return supplier ? ok(*supplier) : noSupplier();
    });
    backend.serve("listSupplierProductsForProduct", [&tenant](const Call &call) {
        api::SupplierProductListResponse page;
        for (const api::SupplierProductResponseSchema &entry : tenant.supplierProducts)
            if (entry.productUid == call.param("productUid")) page.items << entry;
        page.paging = pagingOf(page.items.size(), 1, std::max<qint64>(page.items.size(), 1));
        return ok(page);
    });
    backend.serve<api::SupplierProductUpdateRequestSchema>(
        "updateSupplierProduct",
        [&tenant, &backend](const Call &call, const api::SupplierProductUpdateRequestSchema &body) {
            for (api::SupplierProductResponseSchema &entry : tenant.supplierProducts) {
                if (entry.supplierUid != call.param("supplierUid") ||
                    entry.supplierProductUid != call.param("productUid"))
                    continue;
                entry.purchasePrice = body.purchasePrice;
                entry.supplierSku = body.supplierSku;
                entry.lastModifiedAt = backend.clock().nowUtc();
                return ok(entry);
            }
            return notFound(QStringLiteral("ErrSupplierProductNotFound"), QStringLiteral("No such supplier product"));
        });
    backend.serve("listReceivements", [&tenant](const Call &call) {
        const std::optional<QString> purchaseOrderUid = call.query("receivementPurchaseOrderUid");
        const std::optional<QString> productUid = call.query("receivementProductUid");
        const QStringList statuses = call.query("status").value_or(QString()).split(u',', Qt::SkipEmptyParts);
        const PageRequest page = pageOf(call);
        QList<api::ReceivementResponseSchema> matching;
        for (const api::ReceivementResponseSchema &r : tenant.receivements) {
            if (r.store.storeUid != call.param("storeUid")) continue;
            if (purchaseOrderUid && r.purchaseOrderUid != *purchaseOrderUid) continue;
            if (productUid && std::none_of(r.items.cbegin(), r.items.cend(), [&](const auto &item) {
                    return item.product.productUid == *productUid;
                }))
                continue;
            const api::Json status = api::receivementStatusENUMToJson(r.status);
            if (!statuses.isEmpty() && !(status.is_string() &&
                                         statuses.contains(QString::fromStdString(status.get<std::string>()))))
                continue;
            matching << r;
        }
        // Only the creation time sorts; the order stored otherwise.
        if (call.query("sortBy") == QStringLiteral("createdAt")) {
            const bool descending = call.query("sortDirection") == QStringLiteral("DESC");
            std::stable_sort(matching.begin(), matching.end(), [descending](const auto &a, const auto &b) {
                return descending ? b.createdAt.microsecondsSinceEpoch() < a.createdAt.microsecondsSinceEpoch()
                                  : a.createdAt.microsecondsSinceEpoch() < b.createdAt.microsecondsSinceEpoch();
            });
        }
        api::ReceivementListResponse answer;
        answer.items = matching.mid(page.offset(), page.size);
        answer.paging = pagingOf(matching.size(), page.number, page.size);
        return ok(answer);
    });
    backend.serve("getReceivement", [&tenant](const Call &call) {
        api::ReceivementResponseSchema *r = receivementOf(tenant, call);
        return r ? ok(*r) : noReceivement();
    });
    backend.serve<api::ReceivementCreateRequestSchema>(
        "createReceivement",
        [&tenant, &backend, by](const Call &call, const api::ReceivementCreateRequestSchema &body) {
            api::PurchaseOrderResponseSchema *po = purchaseOrderByUid(tenant, body.purchaseOrderUid);
            if (!po || po->storeUid != call.param("storeUid")) return noPurchaseOrder();
            if (body.status != api::ReceivementStatusENUM::received && body.status != api::ReceivementStatusENUM::confirmed)
                return badRequest(QStringLiteral("A receivement is created received or confirmed"));
            const auto warehouse = std::find_if(tenant.warehouses.cbegin(), tenant.warehouses.cend(),
                                                [&](const DemoWarehouse &w) { return w.uid == body.warehouseUid; });
            if (warehouse == tenant.warehouses.cend()) return badRequest(QStringLiteral("No such warehouse"));
            if (body.items.isEmpty()) return badRequest(QStringLiteral("A receivement needs at least one item"));
            for (const api::ReceivementItemCreateRequestSchema &item : body.items) {
                if (!lineOf(*po, item.purchaseOrderItemUid)) return noLine();
                if (item.quantity <= 0) return badRequest(QStringLiteral("The quantity must exceed zero"));
            }
            const DateTime now = backend.clock().nowUtc();
            api::ReceivementResponseSchema r;
            r.receivementUid = tenant.newUid(QStringLiteral("receivement"));
            r.status = body.status;
            r.createdAt = now;
            r.lastModifiedAt = now;
            r.createdBy = by();
            r.lastModifiedBy = by();
            r.packingList = body.packingList.value_or(QString());
            r.purchaseOrderUid = po->purchaseOrderUid;
            r.purchaseOrder = {po->purchaseOrderUid, po->purchaseNumber, po->externalId};
            r.warehouseUid = warehouse->uid;
            r.warehouse = {warehouse->uid, warehouse->name};
            r.expectedArrival = body.expectedArrival.value_or(noDate());
            r.expectedDispatch = body.expectedDispatch.value_or(noDate());
            r.supplierOrderReference = body.supplierOrderReference.value_or(QString());
            r.supplier = {po->supplierUid, po->supplierName};
            r.store = {po->storeUid, po->storeName};
            if (r.status == api::ReceivementStatusENUM::received) r.receivedAt = now;
            for (const api::ReceivementItemCreateRequestSchema &sent : body.items) {
                api::ReceivementItemResponseSchema item =
                    newReceivementItem(tenant, r, *lineOf(*po, sent.purchaseOrderItemUid), now, by());
                item.quantity = sent.quantity;
                item.serialnumber = sent.serialnumber;
                item.unitCost = sent.unitCost;
                item.note = sent.note.value_or(QString());
                r.items << item;
            }
            tenant.receivements << r;
            stockSerialnumbers(tenant, r);
            followReceivements(tenant, r.purchaseOrderUid.value_or(QString()));
            return ok(r);
        });
    backend.serve<api::ReceivementUpdateRequestSchema>(
        "updateReceivement",
        [&tenant, &backend, by](const Call &call, const api::ReceivementUpdateRequestSchema &body) {
            api::ReceivementResponseSchema *r = receivementOf(tenant, call);
            if (!r) return noReceivement();
            if (body.status != api::ReceivementStatusENUM::received && body.status != api::ReceivementStatusENUM::confirmed)
                return badRequest(QStringLiteral("A receivement is received or confirmed"));
            const DateTime now = backend.clock().nowUtc();
            if (body.packingList) r->packingList = *body.packingList;
            if (body.expectedArrival) r->expectedArrival = *body.expectedArrival;
            if (body.expectedDispatch) r->expectedDispatch = *body.expectedDispatch;
            if (body.supplierOrderReference) r->supplierOrderReference = *body.supplierOrderReference;
            if (body.status == api::ReceivementStatusENUM::received && r->status != body.status) r->receivedAt = now;
            r->status = body.status;
            for (api::ReceivementItemResponseSchema &item : r->items) item.status = textOf(r->status);
            r->lastModifiedAt = now;
            r->lastModifiedBy = by();
            stockSerialnumbers(tenant, *r);
            followReceivements(tenant, r->purchaseOrderUid.value_or(QString()));
            return ok(*r);
        });
    backend.serve("deleteReceivement", [&tenant](const Call &call) {
        api::ReceivementResponseSchema *r = receivementOf(tenant, call);
        if (!r) return noReceivement();
        const QString uid = r->receivementUid;
        const QString purchaseOrderUid = r->purchaseOrderUid.value_or(QString());
        returnReservations(tenant, *r, r->items);
        tenant.receivements.removeIf([&](const auto &x) { return x.receivementUid == uid; });
        followReceivements(tenant, purchaseOrderUid);
        return BackendAnswer{204, {}};
    });
    backend.serve<api::ReceivementItemCreateRequestSchema>(
        "createReceivementItem",
        [&tenant, &backend, by](const Call &call, const api::ReceivementItemCreateRequestSchema &body) {
            api::ReceivementResponseSchema *r = receivementOf(tenant, call);
            if (!r) return noReceivement();
            api::PurchaseOrderResponseSchema *po = purchaseOrderByUid(tenant, r->purchaseOrderUid.value_or(QString()));
            const api::PurchaseOrderItemResponseSchema *line = po ? lineOf(*po, body.purchaseOrderItemUid) : nullptr;
            if (!line) return noLine();
            if (body.quantity <= 0) return badRequest(QStringLiteral("The quantity must exceed zero"));
            const DateTime now = backend.clock().nowUtc();
            api::ReceivementItemResponseSchema item = newReceivementItem(tenant, *r, *line, now, by());
            item.quantity = body.quantity;
            item.serialnumber = body.serialnumber;
            item.unitCost = body.unitCost;
            item.note = body.note.value_or(QString());
            r->items << item;
            r->lastModifiedAt = now;
            stockSerialnumbers(tenant, *r);
            followReceivements(tenant, po->purchaseOrderUid);
            return ok(item);
        });
    backend.serve<api::ReceivementItemUpdateRequestSchema>(
        "updateReceivementItem",
        [&tenant, &backend, by](const Call &call, const api::ReceivementItemUpdateRequestSchema &body) {
            api::ReceivementResponseSchema *r = receivementOf(tenant, call);
            if (!r) return noReceivement();
            api::ReceivementItemResponseSchema *item = receivementItemOf(*r, call.param("itemUid"));
            if (!item) return noReceivementItem();
            if (body.purchaseOrderItemUid != item->purchaseOrderItemUid)
                return badRequest(QStringLiteral("A receivement item stays on its purchase order line"));
            if (body.quantity <= 0) return badRequest(QStringLiteral("The quantity must exceed zero"));
            item->quantity = body.quantity;
            item->serialnumber = body.serialnumber;
            item->unitCost = body.unitCost;
            item->note = body.note.value_or(QString());
            item->lastModifiedAt = backend.clock().nowUtc();
            item->lastModifiedBy = by();
            const api::ReceivementItemResponseSchema answer = *item;
            stockSerialnumbers(tenant, *r);
            followReceivements(tenant, r->purchaseOrderUid.value_or(QString()));
            return ok(answer);
        });
    backend.serve("deleteReceivementItem", [&tenant](const Call &call) {
        api::ReceivementResponseSchema *r = receivementOf(tenant, call);
        if (!r) return noReceivement();
        const QString uid = call.param("itemUid");
        api::ReceivementItemResponseSchema *item = receivementItemOf(*r, uid);
        if (!item) return noReceivementItem();
        returnReservations(tenant, *r, {*item});
        r->items.removeIf([&](const auto &item) { return item.receivementItemUid == uid; });
        followReceivements(tenant, r->purchaseOrderUid.value_or(QString()));
        return BackendAnswer{204, {}};
    });
    // A move puts each named customer line's reservation onto the purchase order line
    // ("PURCHASEORDER") or the receivement item ("PURCHASEORDER_CONFIRMED") with that uid,
    // taking it from wherever it sat; the customer line is reserved that way from then on.
    // A WAREHOUSE move goes to the order routes.
    backend.serve<api::OrderItemsReservationUpdateSchema>(
        "updateSalesOrderReservations",
        [&backend, &tenant](const Call &, const api::OrderItemsReservationUpdateSchema &body) {
            using Type = api::OrderItemsReservationUpdateSchemaReservationType;
            if (body.reservationType == Type::warehouse) {
                BackendAnswer answer = moveReservationsToWarehouse(backend, tenant, body);
                // The purchase order's lines show the moved reservations as handled from then on.
                if (answer.status == 204)
                    for (const api::OrderItemUpdateReservationSchema &pair : body.orders)
                        for (const ReservationPlace &place :
                             placesOf(tenant, pair.orderUid.value_or(QString()), pair.orderItemUid.value_or(QString())))
                            (*place.list)[place.index].reservationType = api::SalesReservationTypeENUM::warehouse;
                return answer;
            }
            const QString target = body.uid.value_or(QString());
            QList<api::OrderItemReservationSchema> *onto = nullptr;
            QString purchaseOrderUid;
            for (api::PurchaseOrderResponseSchema &po : tenant.purchaseOrders)
                for (api::PurchaseOrderItemResponseSchema &line : po.items)
                    if (body.reservationType == Type::purchaseorder && line.purchaseOrderItemUid == target) {
                        onto = &line.reservations;
                        purchaseOrderUid = po.purchaseOrderUid;
                    }
            for (api::ReceivementResponseSchema &r : tenant.receivements)
                for (api::ReceivementItemResponseSchema &item : r.items)
                    if (body.reservationType == Type::purchaseorderConfirmed && item.receivementItemUid == target) {
                        onto = &item.reservations;
                        purchaseOrderUid = r.purchaseOrderUid.value_or(QString());
                    }
            if (body.reservationType != Type::purchaseorder && body.reservationType != Type::purchaseorderConfirmed)
                return badRequest(QStringLiteral("The stand-in moves reservations to warehouses, purchase orders and receivements only"));
            if (!onto)
                return body.reservationType == Type::purchaseorder ? noLine() : noReceivementItem();
            const api::SalesReservationTypeENUM type = body.reservationType == Type::purchaseorder
                                                           ? api::SalesReservationTypeENUM::purchaseorder
                                                           : api::SalesReservationTypeENUM::purchaseorderConfirmed;
            // Every pair is checked before anything moves.
            QList<api::OrderItemReservationSchema> moving;
            for (const api::OrderItemUpdateReservationSchema &pair : body.orders) {
                const QString orderUid = pair.orderUid.value_or(QString());
                const QString orderItemUid = pair.orderItemUid.value_or(QString());
                const QList<ReservationPlace> places = placesOf(tenant, orderUid, orderItemUid);
                api::OrderItemReservationSchema reservation;
                if (!places.isEmpty()) {
                    reservation = (*places.first().list)[places.first().index];
                } else if (api::OrderResponseSchema *order = tenant.order(orderUid)) {
                    const auto line = std::find_if(order->items.cbegin(), order->items.cend(),
                                                   [&](const auto &l) { return l.orderItemUid == orderItemUid; });
                    if (line == order->items.cend())
                        return notFound(QStringLiteral("ErrOrderItemNotFound"), QStringLiteral("No such order line"));
                    reservation = {orderUid, orderItemUid, order->orderNumber, line->quantityOrdered, type};
                } else {
                    return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order"));
                }
                reservation.reservationType = type;
                moving << reservation;
            }
            QSet<QString> touched{purchaseOrderUid};
            for (const api::OrderItemReservationSchema &reservation : moving) {
                // Taken out back to front, so that the places found stay valid.
                QList<ReservationPlace> places = placesOf(tenant, reservation.orderUid, reservation.orderItemUid);
                for (auto it = places.rbegin(); it != places.rend(); ++it) it->list->removeAt(it->index);
                onto->append(reservation);
                if (api::OrderResponseSchema *order = tenant.order(reservation.orderUid))
                    for (api::OrderItemResponseSchema &line : order->items)
                        if (line.orderItemUid == reservation.orderItemUid) line.reservationType = type;
            }
            for (const api::ReceivementResponseSchema &r : tenant.receivements)
                if (r.purchaseOrderUid) touched.insert(*r.purchaseOrderUid);
            for (const QString &uid : touched) followReceivements(tenant, uid);
            return BackendAnswer{204, {}};
        });
}

// ---- The purchase order search over the tenant and the purchase request lists ----

namespace {

QString organizationOfStore(const DemoTenant &tenant, const QString &storeUid) {
    if (storeUid == tenant.storeUid) return tenant.organizationUid;
    return tenant.otherStoreOrganizations.value(storeUid, tenant.organizationUid);
}

bool holdsProduct(const api::PurchaseOrderResponseSchema &po, const QList<QString> &productUids) {
    return std::any_of(po.items.cbegin(), po.items.cend(),
                       [&](const auto &line) { return productUids.contains(line.productUid); });
}

// The purchase order matches the search text by its number, the supplier's reference or name.
bool matchesText(const api::PurchaseOrderResponseSchema &po, const QString &text) {
    if (text.trimmed().isEmpty()) return true;
    const QString t = text.trimmed();
    return po.purchaseNumber.contains(t, Qt::CaseInsensitive) || po.supplierName.contains(t, Qt::CaseInsensitive) ||
           po.supplierReferenceNumber.contains(t, Qt::CaseInsensitive);
}

// Customer lines waiting to be bought in, with their order, in the order of the tenant's orders.
struct WaitingLine {
    const api::OrderResponseSchema *order;
    const api::OrderItemResponseSchema *line;
};

QList<api::PurchaseRequestSupplierSchema> suppliersOfProduct(const DemoTenant &tenant, const QString &productUid) {
    QList<api::PurchaseRequestSupplierSchema> out;
    for (const api::SupplierProductResponseSchema &entry : tenant.supplierProducts) {
        if (entry.productUid != productUid) continue;
        for (const api::SupplierResponseSchema &s : tenant.suppliers)
            if (s.supplierUid == entry.supplierUid) out << api::PurchaseRequestSupplierSchema{s.supplierUid, s.name};
    }
    return out;
}

QList<WaitingLine> waitingLines(const DemoTenant &tenant, const api::PurchaseRequestRequest &body) {
    QList<WaitingLine> out;
    for (const api::OrderResponseSchema &order : tenant.orders) {
        if (!body.organizationUids.isEmpty() &&
            !body.organizationUids.contains(organizationOfStore(tenant, order.storeUid)))
            continue;
        if (!body.storeUids.isEmpty() && !body.storeUids.contains(order.storeUid)) continue;
        if (!body.orderStates.isEmpty() && !body.orderStates.contains(order.orderState)) continue;
        for (const api::OrderItemResponseSchema &line : order.items) {
            if (line.reservationType != api::SalesReservationTypeENUM::requestPurchaseorder) continue;
            if (!body.supplierUids.isEmpty()) {
                const auto suppliers = suppliersOfProduct(tenant, line.productUid);
                if (std::none_of(suppliers.cbegin(), suppliers.cend(),
                                 [&](const auto &s) { return body.supplierUids.contains(s.supplierUid); }))
                    continue;
            }
            out << WaitingLine{&order, &line};
        }
    }
    return out;
}

template <class Group> Group groupOf(const api::OrderResponseSchema &order) {
    Group g;
    g.orderUid = order.orderUid;
    g.orderNumber = order.orderNumber;
    g.orderState = order.orderState;
    g.settleState = order.settleState;
    g.customerDisplayName = order.customerAddress.displayName;
    g.storeUid = order.storeUid;
    g.storeName = order.storeName;
    g.createdAt = order.createdAt;
    return g;
}

} // namespace

void addPurchaseSearchAndRequestRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    // The tenant's purchase orders by every criterion given, newest first; no status list, or an
    // empty one, means every status.
    backend.serve<api::TenantPurchaseOrderSearchSchema>(
        "searchPurchaseOrders", [&tenant](const Call &call, const api::TenantPurchaseOrderSearchSchema &body) {
            QList<api::PurchaseOrderResponseSchema> found;
            for (const api::PurchaseOrderResponseSchema &po : tenant.purchaseOrders) {
                if (body.organizationUids && !body.organizationUids->isEmpty() &&
                    !body.organizationUids->contains(organizationOfStore(tenant, po.storeUid)))
                    continue;
                if (body.storeUids && !body.storeUids->isEmpty() && !body.storeUids->contains(po.storeUid)) continue;
                if (body.orderStatuses && !body.orderStatuses->isEmpty() && !body.orderStatuses->contains(po.status))
                    continue;
                if (body.supplierUid && po.supplierUid != *body.supplierUid) continue;
                if (body.productUids && !body.productUids->isEmpty() && !holdsProduct(po, *body.productUids)) continue;
                if (body.fromDateTime && po.createdAt.microsecondsSinceEpoch() < body.fromDateTime->microsecondsSinceEpoch()) continue;
                if (body.toDateTime && body.toDateTime->microsecondsSinceEpoch() < po.createdAt.microsecondsSinceEpoch()) continue;
                if (body.hasConfirmedReceivements && po.hasConfirmedReceivements != *body.hasConfirmedReceivements)
                    continue;
                if (!matchesText(po, body.query.value_or(QString()))) continue;
                found << po;
            }
            std::stable_sort(found.begin(), found.end(), [&](const auto &a, const auto &b) {
                const bool asc = call.query("sortDirection") == QStringLiteral("ASC");
                const qint64 x = a.createdAt.microsecondsSinceEpoch(), y = b.createdAt.microsecondsSinceEpoch();
                return asc ? x < y : y < x;
            });
            const PageRequest page = pageOf(call);
            api::PurchaseOrderListResponse answer;
            answer.items = found.mid(page.offset(), page.size);
            answer.paging = pagingOf(found.size(), page.number, page.size);
            return ok(answer);
        });

    // Waiting customer lines by product, by name; each product with its suppliers and orders.
    backend.serve<api::PurchaseRequestRequest>(
        "listPurchaseRequests", [&tenant](const Call &call, const api::PurchaseRequestRequest &body) {
            QList<api::PurchaseRequestProductSchema> products;
            for (const WaitingLine &w : waitingLines(tenant, body)) {
                auto product = std::find_if(products.begin(), products.end(),
                                            [&](const auto &p) { return p.productUid == w.line->productUid; });
                if (product == products.end()) {
                    api::PurchaseRequestProductSchema p;
                    p.productUid = w.line->productUid;
                    p.sku = w.line->sku;
                    p.productName = w.line->name;
                    p.oldestOrderCreatedAt = w.order->createdAt;
                    p.suppliers = suppliersOfProduct(tenant, p.productUid);
                    products << p;
                    product = products.end() - 1;
                }
                product->totalQuantityOrdered += w.line->quantityOrdered;
                if (w.order->createdAt.microsecondsSinceEpoch() < product->oldestOrderCreatedAt.microsecondsSinceEpoch())
                    product->oldestOrderCreatedAt = w.order->createdAt;
                auto order = std::find_if(product->orders.begin(), product->orders.end(),
                                          [&](const auto &o) { return o.orderUid == w.order->orderUid; });
                if (order == product->orders.end()) {
                    product->orders << groupOf<api::PurchaseRequestOrderSchema>(*w.order);
                    order = product->orders.end() - 1;
                }
                order->items << api::PurchaseRequestOrderItemSchema{w.line->orderItemUid, w.line->sortOrder,
                                                                    w.line->quantityOrdered, w.line->note};
            }
            std::stable_sort(products.begin(), products.end(),
                             [](const auto &a, const auto &b) { return a.productName < b.productName; });
            const PageRequest page = pageOf(call, 30);
            api::PurchaseRequestListResponse answer;
            answer.items = products.mid(page.offset(), page.size);
            answer.paging = pagingOf(products.size(), page.number, page.size);
            return ok(answer);
        });

    // Waiting customer lines by order, oldest order first; the paging counts orders.
    backend.serve<api::PurchaseRequestRequest>(
        "listPurchaseRequestsByOrders", [&tenant](const Call &call, const api::PurchaseRequestRequest &body) {
            QList<api::PurchaseRequestOrderGroupSchema> orders;
            for (const WaitingLine &w : waitingLines(tenant, body)) {
                if (orders.isEmpty() || orders.last().orderUid != w.order->orderUid)
                    orders << groupOf<api::PurchaseRequestOrderGroupSchema>(*w.order);
                api::PurchaseRequestOrderItemGroupByOrderSchema item;
                item.orderItemUid = w.line->orderItemUid;
                item.sortOrder = w.line->sortOrder;
                item.quantityOrdered = w.line->quantityOrdered;
                item.note = w.line->note;
                item.sku = w.line->sku;
                item.productName = w.line->name;
                item.productUid = w.line->productUid;
                item.suppliers = suppliersOfProduct(tenant, item.productUid);
                orders.last().items << item;
            }
            const PageRequest page = pageOf(call, 30);
            api::PurchaseRequestOrdersListResponse answer;
            answer.items = orders.mid(page.offset(), page.size);
            answer.paging = pagingOf(orders.size(), page.number, page.size);
            return ok(answer);
        });
}

// ---- Other stores' incoming goods -------------------------------------------------------------

namespace {

bool isIncoming(PoStatus status) {
    return status == PoStatus::sentToSupplier || status == PoStatus::inTransit || status == PoStatus::partiallyReceived;
}

} // namespace

void addInterStorePurchaseRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    // The lines of the product on other stores' incoming purchase orders with something left to
    // sell, in the tenant's order; the buying store's own orders are not offered to it.
    backend.serve<api::InterStorePurchaseSearchSchema>(
        "listInterStorePurchaseAvailability", [&tenant](const Call &, const api::InterStorePurchaseSearchSchema &body) {
            api::InterStorePurchaseListResponse answer;
            const QString buyer = body.storeUid.value_or(tenant.storeUid);
            for (const api::PurchaseOrderResponseSchema &po : tenant.purchaseOrders) {
                if (po.storeUid == buyer || !isIncoming(po.status)) continue;
                if (body.supplierUids && !body.supplierUids->isEmpty() && !body.supplierUids->contains(po.supplierUid))
                    continue;
                for (const api::PurchaseOrderItemResponseSchema &line : po.items) {
                    if (body.productUid && line.productUid != *body.productUid) continue;
                    const qint64 available = line.quantityOrdered - line.quantityReceived - line.quantityReserved;
                    if (available <= 0) continue;
                    api::InterStorePurchaseResponseSchema item;
                    item.sellerStoreUid = po.storeUid;
                    item.sellerStoreName = po.storeName;
                    item.sellerPurchaseOrderUid = po.purchaseOrderUid;
                    item.sellerPurchaseOrderNumber = po.purchaseNumber;
                    item.sellerPurchaseOrderItemUid = line.purchaseOrderItemUid;
                    item.status = po.status;
                    item.productUid = line.productUid;
                    item.productName = line.productName;
                    item.sku = line.productSku;
                    item.quantityOrdered = line.quantityOrdered;
                    item.quantityReceived = line.quantityReceived;
                    item.quantityReserved = line.quantityReserved;
                    item.quantityAvailable = available;
                    item.unitPrice = line.unitPrice;
                    item.note = line.note;
                    // A demo line without a date of its own is due two weeks after its order was made.
                    item.expectedDelivery = line.expectedDeliveryDate.microsecondsSinceEpoch() > 0
                                                ? line.expectedDeliveryDate
                                                : po.createdAt.addSeconds(14LL * 24 * 3600);
                    answer.items << item;
                }
            }
            return ok(answer);
        });
}

// New purchase orders and the supplier register: the suppliers' create, change and delete,
// and purchase orders made with their lines (or, for a proposal, without).
void addPurchaseOrderCreationAndSupplierRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    const auto by = [&backend] { return backend.script().userDisplayName; };
    // The device's store takes goods at two doors, the second its default, and is invoiced at
    // its head office; the other stores have no addresses of their own.
    if (tenant.storeAddresses.isEmpty()) {
        const auto address = [&](const QString &uid, const QString &company, const QString &street,
                                 const QString &postalCode, api::StoreAddressTypeENUM type, bool isDefault) {
            api::StoreAddressResponseSchema a;
            a.storeAddressUid = uid;
            a.companyName = company;
            a.address = street;
            a.postalCode = postalCode;
            a.city = QStringLiteral("Oslo");
            a.countryCode = QStringLiteral("NO");
            a.vatNumber = QStringLiteral("999888777");
            a.email = QStringLiteral("goods@store.example");
            a.type = type;
            a.default_ = isDefault;
            a.createdAt = DemoTenant::recordTime();
            a.lastModifiedAt = a.createdAt;
            return a;
        };
        using Type = api::StoreAddressTypeENUM;
        tenant.storeAddresses[tenant.storeUid] = {
            address(QStringLiteral("dev-store-address-1"), QStringLiteral("Demo Store Yard"), QStringLiteral("Lagerveien 1"),
                    QStringLiteral("0580"), Type::deliveryAddress, false),
            address(QStringLiteral("dev-store-address-2"), QStringLiteral("Demo Store Goods In"),
                    QStringLiteral("Storgata 10"), QStringLiteral("0155"), Type::deliveryAddress, true),
            address(QStringLiteral("dev-store-address-3"), QStringLiteral("Demo Store Head Office"),
                    QStringLiteral("Kontorveien 5"), QStringLiteral("0150"), Type::purchaseInvoiceAddress, true)};
    }
    backend.serve("listStoreAddresses", [&tenant](const Call &call) {
        const QString storeUid = call.param("storeUid");
        if (storeUid != tenant.storeUid && !tenant.otherStores.contains(storeUid))
            return notFound(QStringLiteral("ErrStoreNotFound"), QStringLiteral("No such store"));
        api::StoreAddressListResponse list;
        list.items = tenant.storeAddresses.value(storeUid);
        list.paging = pagingOf(list.items.size());
        return ok(list);
    });
    // Name and country are what the register needs of a supplier.
    const auto refused = [](const QString &name, const QString &countryCode) -> std::optional<BackendAnswer> {
        if (name.trimmed().isEmpty()) return badRequest(QStringLiteral("A supplier needs a name"));
        if (countryCode.isEmpty()) return badRequest(QStringLiteral("A supplier needs a country"));
        return std::nullopt;
    };
    backend.serve<api::SupplierCreateRequestSchema>(
        "createSupplier", [&tenant, &backend, refused](const Call &, const api::SupplierCreateRequestSchema &body) {
            if (auto refusal = refused(body.name, body.countryCode)) return *refusal;
            api::SupplierResponseSchema s;
            s.supplierUid = tenant.newUid(QStringLiteral("supplier"));
            s.name = body.name;
            s.countryCode = body.countryCode;
            s.address = body.address.value_or(QString());
            s.city = body.city.value_or(QString());
            s.email = body.email.value_or(QString());
            s.externalId = body.externalId.value_or(QString());
            s.phone = body.phone.value_or(QString());
            s.postalCode = body.postalCode.value_or(QString());
            s.vatNumber = body.vatNumber.value_or(QString());
            s.fixedDiscountRate = body.fixedDiscountRate.value_or(0);
            s.currency = body.currency.value_or(QString());
            s.freightPercentage = body.freightPercentage.value_or(0);
            s.active = true;
            s.createdAt = backend.clock().nowUtc();
            s.lastModifiedAt = s.createdAt;
            tenant.suppliers << s;
            return ok(s, 201);
        });
    backend.serve<api::SupplierUpdateRequestSchema>(
        "updateSupplier", [&tenant, &backend, refused](const Call &call, const api::SupplierUpdateRequestSchema &body) {
            api::SupplierResponseSchema *s = supplierOf(tenant, call.param("supplierUid"));
            if (!s) return noSupplier();
            if (auto refusal = refused(body.name, body.countryCode)) return *refusal;
            // An absent member keeps its value; an empty text clears it.
            s->name = body.name;
            s->countryCode = body.countryCode;
            if (body.address) s->address = *body.address;
            if (body.city) s->city = *body.city;
            if (body.email) s->email = *body.email;
            if (body.externalId) s->externalId = *body.externalId;
            if (body.phone) s->phone = *body.phone;
            if (body.postalCode) s->postalCode = *body.postalCode;
            if (body.vatNumber) s->vatNumber = *body.vatNumber;
            if (body.fixedDiscountRate) s->fixedDiscountRate = *body.fixedDiscountRate;
            if (body.currency) s->currency = *body.currency;
            if (body.freightPercentage) s->freightPercentage = *body.freightPercentage;
            s->lastModifiedAt = backend.clock().nowUtc();
            return ok(*s);
        });
    backend.serve("deleteSupplier", [&tenant](const Call &call) {
        const QString uid = call.param("supplierUid");
        if (!supplierOf(tenant, uid)) return noSupplier();
        tenant.suppliers.removeIf([&](const api::SupplierResponseSchema &s) { return s.supplierUid == uid; });
        return BackendAnswer{204, {}};
    });
    backend.serve<api::PurchaseOrderCreateSchema>(
        "createPurchaseOrder", [&tenant, &backend, by](const Call &call, const api::PurchaseOrderCreateSchema &body) {
            const QString storeUid = call.param("storeUid");
            if (storeUid != tenant.storeUid && !tenant.otherStores.contains(storeUid))
                return notFound(QStringLiteral("ErrStoreNotFound"), QStringLiteral("No such store"));
            const api::SupplierResponseSchema *supplier = supplierOf(tenant, body.supplierUid);
            if (!supplier) return noSupplier();
            const DateTime now = backend.clock().nowUtc();
            qint64 number = 1000;
            for (const api::PurchaseOrderResponseSchema &po : tenant.purchaseOrders)
                number = std::max(number, po.purchaseNumber.toLongLong());
            api::PurchaseOrderResponseSchema po;
            po.purchaseOrderUid = tenant.newUid(QStringLiteral("po"));
            po.purchaseNumber = QString::number(number + 1);
            po.status = PoStatus::new_;
            po.storeUid = storeUid;
            po.storeName = storeUid == tenant.storeUid ? tenant.storeName : tenant.otherStores.value(storeUid);
            po.supplierUid = supplier->supplierUid;
            po.supplierName = supplier->name;
            po.deliveryName = body.deliveryName;
            po.deliveryAddress = body.deliveryAddress;
            po.deliveryCity = body.deliveryCity;
            po.deliveryPostalCode = body.deliveryPostalCode;
            po.currency.code = body.currency.value_or(QString());
            po.currency.exchangeRate = body.exchangeRate.value_or(0);
            if (body.invoiceAddress) {
                const api::PurchaseOrderInvoiceAddressCreateSchema &a = *body.invoiceAddress;
                po.invoiceAddress = {a.companyName.value_or(QString()), a.address.value_or(QString()),
                                     a.postalCode.value_or(QString()), a.city.value_or(QString()),
                                     a.countryCode.value_or(QString()), a.vatNumber.value_or(QString()),
                                     a.email.value_or(QString())};
            }
            po.createdAt = now;
            po.createdBy = by();
            if (body.items)
                for (const api::PurchaseOrderItemCreateSchema &item : *body.items) {
                    const DemoProduct *product = tenant.product(item.productUid);
                    if (!product) return notFound(QStringLiteral("ErrProductNotFound"), QStringLiteral("No such product"));
                    api::PurchaseOrderItemResponseSchema line =
                        newLine(tenant, *product, item.quantityOrdered, nextSortOrder(po), now);
                    if (item.unitPrice) line.unitPrice = *item.unitPrice;
                    line.supplierSku = item.supplierSku.value_or(QString());
                    line.note = item.note.value_or(QString());
                    if (item.expectedDeliveryDate) line.expectedDeliveryDate = *item.expectedDeliveryDate;
                    po.items << line;
                }
            recompute(po);
            po.lastModifiedAt = now;
            po.lastModifiedBy = by();
            tenant.purchaseOrders << po;
            return ok(po, 201);
        });
}

// The e-mail about a goods receipt of the store: every recipient must be an address; the mail
// itself goes nowhere (tests read what was asked from the recorded requests).
void addReceivementEmailRoute(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    backend.serve<api::EmailNotificationRequestSchema>(
        "sendEmailOfReceivement", [&tenant](const Call &call, const api::EmailNotificationRequestSchema &body) {
            if (!receivementOf(tenant, call)) return noReceivement();
            if (auto refused = refusedRecipients(body.recepients.value_or(QList<QString>()))) return *refused;
            return BackendAnswer{204, {}};
        });
}

} // namespace palvik::devbackend
