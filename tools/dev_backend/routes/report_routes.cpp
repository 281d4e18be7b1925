// The turnover reports of the demo tenant: the demo sales of three stores (the device's own, the
// outlet and a seasonal pop-up store that has left the store list but still has turnover), their
// sellers, the product groups with and without sub-groups, the products and the orders, added up
// per level for the requested period. Today's sales and yesterday's count on the backend's clock.
#include "api/gen/cash_control_report_pdf_request_schema.h"
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/order_response_schema.h"
#include "api/gen/settlement_response_schema.h"
#include "api/gen/store_turnover_response.h"
#include "api/gen/tenant_user_report_turnover_response.h"
#include "api/gen/turnover_response.h"
#include "api/gen/turnover_response_product_group.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <nlohmann/json.hpp>

namespace palvik::devbackend {

namespace {

const QString popUpStoreUid = QStringLiteral("dev-store-popup");

struct Figures {
    qint64 turnover = 0;
    qint64 vat = 0;
    qint64 revenue = 0;
    qint64 discount = 0;
    qint64 cost = 0;
    qint64 units = 0;
    QStringList orders;

    void add(const DemoSale &s) {
        turnover += s.turnover;
        vat += s.vat;
        revenue += s.revenue;
        discount += s.discount;
        cost += s.cost;
        units += s.units;
        if (!orders.contains(s.orderUid)) orders << s.orderUid;
    }
    // Revenue of the turnover without VAT, in hundredths of a percent.
    qint64 revenuePercent() const {
        const qint64 net = turnover - vat;
        return net == 0 ? 0 : qint64(std::llround(double(revenue) * 10000.0 / double(net)));
    }
};

template <typename Row> void fill(Row &row, const Figures &f) {
    row.costAmount = f.cost;
    row.count = f.units;
    row.discountAmount = f.discount;
    row.revenueAmount = f.revenue;
    row.revenuePercent = f.revenuePercent();
    row.turnoverAmount = f.turnover;
}

api::ReportTurnoverTotalSchema totalOf(const Figures &f) {
    api::ReportTurnoverTotalSchema t;
    fill(t, f);
    t.orderCount = f.orders.size();
    return t;
}

using Period = RequestPeriod;

Period periodOf(const Call &call) { return requestPeriodOf(call); }

std::optional<QString> sellerOf(const Call &call) {
    const nlohmann::json body = nlohmann::json::parse(call.request.body.toStdString(), nullptr, false);
    if (!body.is_object() || !body.value("tenantUserUid", nlohmann::json()).is_string()) return std::nullopt;
    return QString::fromStdString(body["tenantUserUid"].get<std::string>());
}

// The sales of the period, on the clock's local day they were made (at noon).
QList<DemoSale> salesIn(const DevBackend &backend, const DemoTenant &tenant, const Period &period) {
    const QDate today = QDateTime::fromMSecsSinceEpoch(backend.clock().nowUtc().microsecondsSinceEpoch() / 1000).date();
    QList<DemoSale> out;
    for (const DemoSale &s : tenant.sales) {
        const QDateTime at(today.addDays(-s.daysAgo), QTime(12, 0));
        if (at >= period.from && at <= period.to) out << s;
    }
    return out;
}

// The day rows: one per day of the period dated as the request names its start, and a closing row
// that names its end, as the backend writes them.
QList<api::StoreReportTurnoverDateSchema> dayRows(const Period &period, const QList<DemoSale> &sales,
                                                  const DevBackend &backend) {
    const QDate today = QDateTime::fromMSecsSinceEpoch(backend.clock().nowUtc().microsecondsSinceEpoch() / 1000).date();
    QList<api::StoreReportTurnoverDateSchema> rows;
    for (QDate day = period.from.date(); day <= period.to.date(); day = day.addDays(1)) {
        Figures f;
        for (const DemoSale &s : sales)
            if (today.addDays(-s.daysAgo) == day) f.add(s);
        api::StoreReportTurnoverDateSchema row;
        fill(row, f);
        row.date = day == period.from.date() ? period.fromText : day.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000Z");
        rows << row;
    }
    api::StoreReportTurnoverDateSchema closing;
    closing.date = period.toText;
    rows << closing;
    return rows;
}


// Orders of the demo sales: paid by card, and one by invoice with its due date.
QList<api::OrderResponseSchema> seedSaleOrders(const DemoTenant &tenant) {
    const auto order = [&tenant](const QString &uid, const QString &number, const QString &code) {
        api::OrderResponseSchema o;
        o.orderUid = uid;
        o.orderNumber = number;
        o.storeUid = tenant.storeUid;
        o.storeName = tenant.storeName;
        o.type = api::OrderTypeENUM::order;
        o.orderState = api::OrderOrderStateENUM::complete;
        o.createdAt = DemoTenant::recordTime();
        o.lastModifiedAt = o.createdAt;
        o.settledAt = o.createdAt.addSeconds(120);
        api::SettlementResponseSchema settlement;
        settlement.settlementUid = uid + QStringLiteral("-settlement-1");
        settlement.settlementCode = code;
        settlement.settlementName = code == QLatin1String("INVOICE") ? QStringLiteral("Invoice") : QStringLiteral("Card");
        settlement.state = api::SettlementStateENUM::complete;
        settlement.createdAt = o.createdAt;
        settlement.lastModifiedAt = o.createdAt;
        o.settlements << settlement;
        return o;
    };
    QList<api::OrderResponseSchema> orders{order(QStringLiteral("dev-turnover-order-7001"), QStringLiteral("7001"), QStringLiteral("ADYEN_CARD")),
                                           order(QStringLiteral("dev-turnover-order-7002"), QStringLiteral("7002"), QStringLiteral("INVOICE")),
                                           order(QStringLiteral("dev-turnover-order-7003"), QStringLiteral("7003"), QStringLiteral("ADYEN_CARD"))};
    api::SettlementParameterResponseSchema due;
    due.key = QStringLiteral("DUE_DATE");
    due.name = QStringLiteral("Due date");
    due.value = QStringLiteral("2025-02-06");
    orders[1].settlements[0].parameters << due;
    orders[1].voucherNumber = QStringLiteral("F-7002");
    orders[1].settledAt.reset();
    orders[1].customerAddress.companyName = QStringLiteral("Fjord Café AS");
    orders[1].customerAddress.address = QStringLiteral("Kaigata 4");
    orders[1].customerAddress.postalCode = QStringLiteral("5003");
    orders[1].customerAddress.city = QStringLiteral("Bergen");
    orders[0].customerAddress.firstname = QStringLiteral("Kari");
    orders[0].customerAddress.lastname = QStringLiteral("Nordmann");
    orders[0].customerAddress.address = QStringLiteral("Storgata 1");
    orders[0].customerAddress.postalCode = QStringLiteral("0155");
    orders[0].customerAddress.city = QStringLiteral("Oslo");
    return orders;
}

void addLines(api::OrderResponseSchema &order, const QList<DemoSale> &sales) {
    int n = 0;
    for (const DemoSale &s : sales) {
        if (s.orderUid != order.orderUid) continue;
        api::OrderItemResponseSchema line;
        line.orderItemUid = order.orderUid + QStringLiteral("-line-%1").arg(++n);
        line.productUid = s.productUid;
        line.name = s.productName;
        line.quantityOrdered = s.units * 100;
        line.totalPrice = s.turnover;
        line.totalCost = s.cost;
        line.itemDiscountAmount = s.discount;
        line.itemGrossProfitAmount = s.revenue;
        const qint64 net = s.turnover - s.vat;
        line.itemGrossProfitPercentage = net == 0 ? 0 : qint64(std::llround(double(s.revenue) * 10000.0 / double(net)));
        order.items << line;
        order.orderTotals.grandTotal += s.turnover;
    }
}

void seedSales(DemoTenant &tenant) {
    if (!tenant.sales.isEmpty()) return;
    const QString own = tenant.storeUid;
    const QString ownName = tenant.storeName;
    const QString outlet = tenant.otherStores.isEmpty() ? QStringLiteral("dev-store-2") : tenant.otherStores.keys().first();
    const QString outletName = tenant.otherStores.value(outlet, QStringLiteral("Demo Outlet"));
    const auto sale = [](QString store, QString storeName, QString seller, QString sellerName, QString group,
                         QString groupName, QString parent, QString parentName, QString sku, QString product,
                         QString order, int daysAgo, qint64 turnover, qint64 vat, qint64 revenue, qint64 discount,
                         qint64 cost, qint64 units) {
        return DemoSale{store, storeName, seller, sellerName, group, groupName, parent, parentName,
                        QStringLiteral("dev-product-") + sku.toLower(), product, QStringLiteral("dev-turnover-order-") + order,
                        order, daysAgo, turnover, vat, revenue, discount, cost, units};
    };
    const QString coffee = QStringLiteral("dev-group-coffee"), coffeeName = QStringLiteral("Coffee and tea");
    const QString beans = QStringLiteral("dev-group-coffee-beans"), beansName = QStringLiteral("Coffee");
    const QString tea = QStringLiteral("dev-group-coffee-tea"), teaName = QStringLiteral("Tea");
    const QString bakery = QStringLiteral("dev-group-bakery"), bakeryName = QStringLiteral("Bakery");
    const QString kitchen = QStringLiteral("dev-group-kitchen"), kitchenName = QStringLiteral("Kitchen");
    const QString standA = QStringLiteral("dev-seller-stand-a"), desk = QStringLiteral("dev-seller-danish-desk"),
                  till3 = QStringLiteral("dev-seller-till-3");
    tenant.sales = {
        sale(own, ownName, standA, "Stand A", beans, beansName, coffee, coffeeName, "COF-002", "Espresso beans 1 kg", "7001", 0, 5000, 1000, 1500, 0, 2500, 1),
        sale(own, ownName, standA, "Stand A", bakery, bakeryName, {}, {}, "BAK-002", "Cinnamon bun", "7001", 0, 7500, 1500, 1500, 500, 4500, 2),
        sale(own, ownName, desk, "Danish desk", tea, teaName, coffee, coffeeName, "COF-003", "Green tea 20 bags", "7002", 0, 7500, 1500, 1000, 0, 5000, 1),
        sale(own, ownName, till3, "Till 3", kitchen, kitchenName, {}, {}, "KIT-002", "Ceramic mug", "7003", 0, 14900, 2980, 6000, 0, 5920, 1),
        sale(own, ownName, till3, "Till 3", beans, beansName, coffee, coffeeName, "COF-002", "Espresso beans 1 kg", "7003", 0, 24900, 4980, 8000, 0, 11920, 1),
        sale(own, ownName, standA, "Stand A", bakery, bakeryName, {}, {}, "BAK-004", "Croissant", "7000", 1, 2490, 498, 900, 0, 1092, 1),
        sale(outlet, outletName, QStringLiteral("dev-seller-outlet"), "Outlet till", bakery, bakeryName, {}, {}, "BAK-001", "Sourdough loaf", "7101", 0, 5990, 1198, 2000, 0, 2792, 1),
        sale(popUpStoreUid, "Demo Pop-up", QStringLiteral("dev-seller-popup"), "Pop-up stand", kitchen, kitchenName, {}, {}, "KIT-001", "French press 1 l", "7201", 0, 39900, 7980, 12000, 2000, 19920, 1),
    };
    tenant.saleOrders = seedSaleOrders(tenant);
    for (api::OrderResponseSchema &o : tenant.saleOrders) addLines(o, tenant.sales);
}

// The sales of a store (and seller, when given) in the period.
QList<DemoSale> scoped(const DevBackend &backend, const DemoTenant &tenant, const Period &period, const QString &store,
                       const std::optional<QString> &seller) {
    QList<DemoSale> out;
    for (const DemoSale &s : salesIn(backend, tenant, period))
        if (s.storeUid == store && (!seller || s.sellerUid == *seller)) out << s;
    return out;
}

api::TurnoverResponseProductGroup groupsAnswer(const QList<DemoSale> &sales, const QString &parent) {
    api::TurnoverResponseProductGroup answer;
    QStringList order;
    QHash<QString, Figures> figures;
    QHash<QString, QString> names;
    QSet<QString> withChildren;
    Figures total;
    for (const DemoSale &s : sales) {
        // At the top a sub-group's sale counts for its parent group.
        const bool top = parent.isEmpty();
        QString uid, name;
        if (top) {
            uid = s.parentGroupUid.isEmpty() ? s.groupUid : s.parentGroupUid;
            name = s.parentGroupUid.isEmpty() ? s.groupName : s.parentGroupName;
            if (!s.parentGroupUid.isEmpty()) withChildren << uid;
        } else {
            if (s.parentGroupUid != parent) continue;
            uid = s.groupUid;
            name = s.groupName;
        }
        if (!order.contains(uid)) order << uid;
        figures[uid].add(s);
        names[uid] = name;
        total.add(s);
    }
    for (const QString &uid : order) {
        api::ReportTurnoverProductGroupResponseSchema row;
        fill(row, figures[uid]);
        row.productGroupUid = uid;
        row.text = names[uid];
        row.hasChildren = withChildren.contains(uid);
        answer.items << row;
    }
    answer.total = totalOf(total);
    return answer;
}

} // namespace

void addReportRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    seedSales(tenant);
    const QString reports = QStringLiteral("/tenants/{tenantUid}/reports/turnover/stores");

    backend.userRoute("POST", reports, [&backend, &tenant](const Call &call) {
        const Period period = periodOf(call);
        if (!period.valid) return badPeriod();
        const QList<DemoSale> sales = salesIn(backend, tenant, period);
        api::StoreTurnoverResponse answer;
        QStringList order;
        QHash<QString, Figures> figures;
        QHash<QString, QString> names;
        Figures total;
        for (const DemoSale &s : sales) {
            if (!order.contains(s.storeUid)) order << s.storeUid;
            figures[s.storeUid].add(s);
            names[s.storeUid] = s.storeName;
            total.add(s);
        }
        for (const QString &uid : order) {
            api::StoreReportTurnoverItemSchema row;
            fill(row, figures[uid]);
            row.storeUid = uid;
            row.name = names[uid];
            answer.stores << row;
        }
        answer.dates = dayRows(period, sales, backend);
        answer.total = totalOf(total);
        return ok(answer);
    });

    // The sellers of a store, in the order of their first sale.
    backend.userRoute("POST", reports + QStringLiteral("/{storeUid}/users"), [&backend, &tenant](const Call &call) {
        const Period period = periodOf(call);
        if (!period.valid) return badPeriod();
        api::TenantUserReportTurnoverResponse answer;
        QStringList order;
        QHash<QString, Figures> figures;
        QHash<QString, QString> names;
        for (const DemoSale &s : scoped(backend, tenant, period, call.param("storeUid"), std::nullopt)) {
            if (!order.contains(s.sellerUid)) order << s.sellerUid;
            figures[s.sellerUid].add(s);
            names[s.sellerUid] = s.sellerName;
        }
        qint64 position = 0;
        for (const QString &uid : order) {
            const Figures &f = figures[uid];
            api::TenantUserReportTurnoverSchema row;
            row.position = ++position;
            row.costAmount = f.cost;
            row.orderCount = f.orders.size() * 100;
            row.discountAmount = f.discount;
            row.revenueAmount = f.revenue;
            row.revenuePercent = f.revenuePercent();
            row.turnoverAmount = f.turnover;
            row.vatAmount = f.vat;
            row.displayName = names[uid];
            row.firstName = names[uid].section(QLatin1Char(' '), 0, 0);
            row.lastName = names[uid].section(QLatin1Char(' '), 1);
            row.tenantUserUid = uid;
            answer.items << row;
        }
        return ok(answer);
    });

    backend.userRoute("POST", reports + QStringLiteral("/{storeUid}/product-groups"), [&backend, &tenant](const Call &call) {
        const Period period = periodOf(call);
        if (!period.valid) return badPeriod();
        return ok(groupsAnswer(scoped(backend, tenant, period, call.param("storeUid"), sellerOf(call)), QString()));
    });
    backend.userRoute("POST", reports + QStringLiteral("/{storeUid}/product-groups/{productGroupUid}"),
                      [&backend, &tenant](const Call &call) {
                          const Period period = periodOf(call);
                          if (!period.valid) return badPeriod();
                          return ok(groupsAnswer(scoped(backend, tenant, period, call.param("storeUid"), sellerOf(call)),
                                                 call.param("productGroupUid")));
                      });

    // The products of a group (a top group without sub-groups, or a sub-group).
    backend.userRoute("POST", reports + QStringLiteral("/{storeUid}/product-groups/{productGroupUid}/products"),
                      [&backend, &tenant](const Call &call) {
                          const Period period = periodOf(call);
                          if (!period.valid) return badPeriod();
                          api::TurnoverResponse answer;
                          QStringList order;
                          QHash<QString, Figures> figures;
                          QHash<QString, QString> names;
                          Figures total;
                          for (const DemoSale &s : scoped(backend, tenant, period, call.param("storeUid"), sellerOf(call))) {
                              if (s.groupUid != call.param("productGroupUid")) continue;
                              if (!order.contains(s.productUid)) order << s.productUid;
                              figures[s.productUid].add(s);
                              names[s.productUid] = s.productName;
                              total.add(s);
                          }
                          for (const QString &uid : order) {
                              api::ReportTurnoverItemSchema row;
                              fill(row, figures[uid]);
                              row.id = uid;
                              row.text = names[uid];
                              answer.items << row;
                          }
                          answer.total = totalOf(total);
                          return ok(answer);
                      });

    // The orders of a product; they join the tenant's orders here, so the order can be read.
    backend.userRoute(
        "POST", reports + QStringLiteral("/{storeUid}/product-groups/{productGroupUid}/products/{productUid}/orders"),
        [&backend, &tenant](const Call &call) {
            const Period period = periodOf(call);
            if (!period.valid) return badPeriod();
            api::TurnoverResponse answer;
            QStringList order;
            QHash<QString, Figures> figures;
            QHash<QString, QString> numbers;
            Figures total;
            for (const DemoSale &s : scoped(backend, tenant, period, call.param("storeUid"), sellerOf(call))) {
                if (s.groupUid != call.param("productGroupUid") || s.productUid != call.param("productUid")) continue;
                if (!order.contains(s.orderUid)) order << s.orderUid;
                figures[s.orderUid].add(s);
                numbers[s.orderUid] = s.orderNumber;
                total.add(s);
            }
            for (const QString &uid : order) {
                api::ReportTurnoverItemSchema row;
                fill(row, figures[uid]);
                row.id = uid;
                row.text = numbers[uid];
                answer.items << row;
                if (tenant.order(uid)) continue;
                for (const api::OrderResponseSchema &o : tenant.saleOrders)
                    if (o.orderUid == uid) tenant.orders << o;
            }
            answer.total = totalOf(total);
            return ok(answer);
        });

    // The till-day documents: a one-page PDF naming the store, the till and the day asked for.
    const auto reportFile = [](const QString &title, const QStringList &lines, const QString &fileName) {
        api::Base64EncodedFileContentSchema file;
        file.content = QString::fromLatin1(onePagePdf(title, lines).toBase64());
        file.contentType = QStringLiteral("application/pdf");
        file.filename = fileName;
        return ok(file);
    };
    const auto dayOf = [](const Call &call) -> std::optional<QString> {
        const nlohmann::json body = nlohmann::json::parse(call.request.body.toStdString(), nullptr, false);
        if (!body.is_object() || !body.value("date", nlohmann::json()).is_string()) return std::nullopt;
        return QString::fromStdString(body["date"].get<std::string>());
    };
    backend.userRoute("POST", QStringLiteral("/tenants/{tenantUid}/stores/{storeUid}/tills/{tillUid}/xzreport/download"),
                      [reportFile, dayOf](const Call &call) {
                          const std::optional<QString> day = dayOf(call);
                          if (!day) return badRequest(QStringLiteral("date is required"));
                          return reportFile(QStringLiteral("Z report"), {call.param("storeUid"), call.param("tillUid"), *day},
                                            QStringLiteral("z-report-") + *day + QStringLiteral(".pdf"));
                      });
    backend.serve<api::CashControlReportPDFRequestSchema>(
        "getCashControlPerTillAndPaymentmethodAsFile",
        [reportFile, dayOf](const Call &call, const api::CashControlReportPDFRequestSchema &) {
        const std::optional<QString> day = dayOf(call);
        if (!day) return badRequest(QStringLiteral("date is required"));
        return reportFile(QStringLiteral("Cash control report"), {call.param("storeUid"), *day},
                          QStringLiteral("cash-control-") + *day + QStringLiteral(".pdf"));
    });
}

} // namespace palvik::devbackend
