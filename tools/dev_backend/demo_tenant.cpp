// The demo tenant: loading and checking the seed, and the sums of an order.
#include "dev_backend/demo_tenant.h"

#include "api/gen/customer_type_enum.h"
#include "api/gen/payment_method_code_enum.h"
#include "api/gen/product_type_enum.h"
#include "dev_backend/dev_backend.h"

#include <QFile>
#include <QMap>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace palvik::devbackend {

namespace {

using Json = nlohmann::ordered_json;

qint64 roundedDiv(qint64 numerator, qint64 denominator) {
    // Half away from zero, as the backend rounds amounts.
    const qint64 half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

// Reads the seed's members with errors that name the thing they belong to.
class SeedReader {
public:
    SeedReader(QString file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const QString &what) const { throw SeedError(file_ + QStringLiteral(": ") + what); }

    const Json &member(const Json &object, const char *key, const QString &owner) const {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) fail(owner + QStringLiteral(" has no ") + QString::fromLatin1(key));
        return *it;
    }
    QString text(const Json &object, const char *key, const QString &owner) const {
        const Json &v = member(object, key, owner);
        if (!v.is_string()) fail(owner + QStringLiteral(": ") + QString::fromLatin1(key) + QStringLiteral(" is not a text"));
        return QString::fromStdString(v.get<std::string>());
    }
    QString textOr(const Json &object, const char *key, const QString &owner, const QString &fallback = {}) const {
        return object.contains(key) ? text(object, key, owner) : fallback;
    }
    qint64 whole(const Json &object, const char *key, const QString &owner) const {
        const Json &v = member(object, key, owner);
        if (!v.is_number_integer())
            fail(owner + QStringLiteral(": ") + QString::fromLatin1(key) + QStringLiteral(" is not a whole number"));
        return v.get<qint64>();
    }
    qint64 wholeOr(const Json &object, const char *key, const QString &owner, qint64 fallback) const {
        return object.contains(key) ? whole(object, key, owner) : fallback;
    }
    const Json &list(const Json &object, const char *key, const QString &owner) const {
        const Json &v = member(object, key, owner);
        if (!v.is_array()) fail(owner + QStringLiteral(": ") + QString::fromLatin1(key) + QStringLiteral(" is not a list"));
        return v;
    }

private:
    QString file_;
};

// The line of a byte offset, counting from 1.
int lineOf(const QByteArray &text, std::size_t offset) {
    return int(text.left(qsizetype(std::min<std::size_t>(offset, std::size_t(text.size())))).count('\n')) + 1;
}

template <class E> E enumOf(const SeedReader &seed, const QString &owner, const QString &text) {
    for (const E member : api::enumMembers<E>())
        if (api::enumJsonValue(member) == text) return member;
    seed.fail(owner + QStringLiteral(": unknown value \"") + text + u'"');
}

// One order of the seed: uid, number, store (the demo store when absent), customer, state and
// lines of a product by SKU with a quantity, a warehouse and credit links to lines of other orders.
api::OrderResponseSchema seededOrder(const DemoTenant &t, const SeedReader &read, const Json &o, const DateTime &at) {
    api::OrderResponseSchema order;
    order.orderUid = read.text(o, "uid", QStringLiteral("an order"));
    const QString owner = QStringLiteral("order ") + order.orderUid;
    order.orderNumber = read.text(o, "number", owner);
    order.storeUid = read.textOr(o, "store", owner, t.storeUid);
    if (order.storeUid != t.storeUid && !t.otherStores.contains(order.storeUid))
        read.fail(owner + QStringLiteral(": no store ") + order.storeUid);
    order.storeName = order.storeUid == t.storeUid ? t.storeName : t.otherStores.value(order.storeUid);
    order.tenantUserUid = t.userUid;
    order.tenantUserDisplayName = t.userName;
    order.systemOrigin = QStringLiteral("POS");
    order.type = api::OrderTypeENUM::order;
    order.orderState = enumOf<api::OrderOrderStateENUM>(read, owner, read.textOr(o, "state", owner, QStringLiteral("COMPLETE")));
    order.createdAt = at;
    order.lastModifiedAt = at;
    order.orderDate = at;
    order.tillUid = read.textOr(o, "till", owner);
    if (!order.tillUid.isEmpty() && order.tillUid != t.tillUid && !t.otherTills.contains(order.tillUid))
        read.fail(owner + QStringLiteral(": no till ") + order.tillUid);
    order.customerUid = read.textOr(o, "customer", owner);
    for (const api::CustomerResponseSchema &c : t.customers)
        if (c.customerUid == order.customerUid) order.customerAddress.displayName = c.displayName;
    for (const Json &l : read.list(o, "lines", owner)) {
        api::OrderItemResponseSchema line;
        line.orderItemUid = read.text(l, "uid", owner);
        const QString sku = read.text(l, "sku", owner);
        const DemoProduct *p = t.productByCode(sku);
        if (!p) read.fail(owner + QStringLiteral(": no product ") + sku);
        line.productUid = p->record.productUid;
        line.name = p->record.name;
        line.sku = p->record.sku;
        line.productType = p->record.productType;
        line.itemPrice = read.wholeOr(l, "price", owner, p->record.storeProductDetails.price);
        line.quantityOrdered = read.whole(l, "quantity", owner);
        line.quantityDelivered = line.quantityOrdered;
        line.sortOrder = order.items.size();
        line.warehouseUid = read.textOr(l, "warehouse", owner);
        for (const DemoWarehouse &w : t.warehouses)
            if (w.uid == line.warehouseUid) line.warehouseName = w.name;
        for (const Json &k : l.value("credits", Json::array())) {
            api::OrderLinkTypeSchema link;
            link.orderUid = read.text(k, "order", owner);
            link.orderItemUid = read.text(k, "line", owner);
            link.orderNumber = read.text(k, "number", owner);
            link.storeUid = read.textOr(k, "store", owner, t.storeUid);
            link.type = api::OrderLinkTypeResponseENUM::credit;
            line.orderLinks << link;
        }
        order.items << line;
    }
    t.recompute(order);
    // Paid in full with one settlement of that payment method.
    if (const QString paidWith = read.textOr(o, "paidWith", owner); !paidWith.isEmpty()) {
        const auto method = std::find_if(t.paymentMethods.cbegin(), t.paymentMethods.cend(), [&](const auto &m) {
            return m.storePaymentMethodUid == paidWith;
        });
        if (method == t.paymentMethods.cend()) read.fail(owner + QStringLiteral(": no payment method ") + paidWith);
        api::SettlementResponseSchema settlement;
        settlement.settlementUid = order.orderUid + QStringLiteral("-settlement-1");
        settlement.settlementCode = method->settlementCode;
        settlement.settlementName = method->name;
        settlement.storePaymentMethodUid = paidWith;
        settlement.amount = order.orderTotals.grandTotal;
        settlement.state = api::SettlementStateENUM::complete;
        settlement.createdAt = at;
        settlement.lastModifiedAt = at;
        settlement.settledAt = at;
        settlement.tenantUserUid = t.userUid;
        settlement.tenantUserDisplayName = t.userName;
        order.settlements << settlement;
        t.recompute(order);
    }
    return order;
}

} // namespace

bool isValidEan13(const QString &code) {
    if (code.size() != 13) return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        if (!code[i].isDigit() || code[i].unicode() > '9') return false;
        const int digit = code[i].unicode() - '0';
        if (i < 12) sum += digit * (i % 2 ? 3 : 1);
        else return (10 - sum % 10) % 10 == digit;
    }
    return false;
}

DateTime DemoTenant::recordTime() { return DateTime::fromMicrosecondsSinceEpoch(1736154000000000LL, true); }

DemoTenant DemoTenant::fromSeedFile(const QString &file, const DevBackendScript &script) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) throw SeedError(file + QStringLiteral(": cannot be read: ") + in.errorString());
    return fromSeedText(in.readAll(), file, script);
}

DemoTenant DemoTenant::fromSeedText(const QByteArray &text, const QString &file, const DevBackendScript &script) {
    Json seed;
    try {
        seed = Json::parse(text.constBegin(), text.constEnd());
    } catch (const Json::parse_error &e) {
        throw SeedError(QStringLiteral("%1:%2: %3").arg(file).arg(lineOf(text, e.byte)).arg(QString::fromUtf8(e.what())));
    }
    const SeedReader read(file);
    if (!seed.is_object()) read.fail(QStringLiteral("the seed is not a JSON object"));
    const QString top = QStringLiteral("the seed");

    DemoTenant t;
    t.tenantUid = script.tenantUid;
    t.storeUid = script.storeUid;
    t.storeName = script.storeName;
    t.userUid = script.tenantUserUid;
    t.userName = script.userDisplayName;
    t.tillUid = script.tillUid;
    const DateTime at = recordTime();

    for (const Json &w : read.list(seed, "warehouses", top))
        t.warehouses << DemoWarehouse{read.text(w, "uid", QStringLiteral("a warehouse")),
                                      read.text(w, "name", QStringLiteral("a warehouse"))};

    QHash<QString, api::ProductGroupResponseSchema> groupByUid;
    for (const Json &g : read.list(seed, "productGroups", top)) {
        api::ProductGroupResponseSchema group;
        group.productGroupUid = read.text(g, "uid", QStringLiteral("a product group"));
        group.name = read.text(g, "name", QStringLiteral("product group ") + group.productGroupUid);
        group.parentUid = read.textOr(g, "parent", QStringLiteral("product group ") + group.productGroupUid);
        group.createdAt = at;
        group.lastModifiedAt = at;
        groupByUid.insert(group.productGroupUid, group);
        t.groups << group;
    }
    for (api::ProductGroupResponseSchema &g : t.groups)
        g.hasChildren = std::any_of(t.groups.cbegin(), t.groups.cend(), [&](const api::ProductGroupResponseSchema &c) {
            return c.parentUid == g.productGroupUid;
        });

    QHash<QString, QStringList> addonSkus;
    for (const Json &p : read.list(seed, "products", top)) {
        const QString sku = read.text(p, "sku", QStringLiteral("a product"));
        const QString owner = QStringLiteral("product ") + sku;
        if (t.byCode_.contains(sku)) read.fail(owner + QStringLiteral(" is there twice"));
        if (!p.contains("price") || p["price"].is_null()) read.fail(owner + QStringLiteral(" has no price"));
        DemoProduct product;
        api::StoreProductResponseSchema &r = product.record;
        r.sku = sku;
        r.productUid = read.textOr(p, "uid", owner, QStringLiteral("dev-product-") + sku.toLower());
        r.name = read.text(p, "name", owner);
        r.description = read.textOr(p, "description", owner);
        r.productGroupUid = read.text(p, "group", owner);
        if (!groupByUid.contains(r.productGroupUid)) read.fail(owner + QStringLiteral(": no product group ") + r.productGroupUid);
        const api::ProductGroupResponseSchema &group = groupByUid[r.productGroupUid];
        r.productGroupPath = {api::ProductGroupPathSchema{group.name, QString(), group.productGroupUid}};
        r.productType = enumOf<api::ProductTypeENUM>(read, owner, read.textOr(p, "type", owner, QStringLiteral("STOCK")));
        r.serialNoRequired = p.value("serialNumbered", false) ? api::SerialNoRequiredENUM::onSale : api::SerialNoRequiredENUM::no;
        r.allowSale = api::AllowSaleENUM::yes;
        r.allowDelivery = api::AllowDeliveryENUM::yes;
        r.allowDiscount = true;
        r.allowQuantity = r.serialNoRequired == api::SerialNoRequiredENUM::no;
        r.allowCredit = true;
        r.allowPurchase = true;
        r.allowAddon = p.value("addon", false);
        r.unitLabel = QStringLiteral("pcs");
        r.calculationFactor = 100;
        r.numberOfPieces = 1;
        // No trade unit unless a seed gives one (hundredths of a piece).
        r.tradeUnit = 0;
        r.createdAt = at;
        r.lastModifiedAt = at;
        r.allowSaleDate = at;
        r.allowDeliveryDate = at;
        r.visibility = api::ProductVisibilityENUM::alwaysVisible;
        r.storeProductDetails.price = read.whole(p, "price", owner);
        if (r.storeProductDetails.price < 0) read.fail(owner + QStringLiteral(": the price is negative"));
        r.storeProductDetails.costPrice = read.wholeOr(p, "cost", owner, r.storeProductDetails.price / 2);
        r.purchasePrice = r.storeProductDetails.costPrice;
        r.recommendedRetailPrice = r.storeProductDetails.price;
        r.storeProductDetails.grossProfitAmount = r.storeProductDetails.price - r.storeProductDetails.costPrice;
        // Hundredths of a percent of the price.
        r.storeProductDetails.grossProfitPercentage =
            r.storeProductDetails.price ? roundedDiv(r.storeProductDetails.grossProfitAmount * 10000, r.storeProductDetails.price) : 0;
        product.vatRate = read.wholeOr(p, "vatRate", owner, 25) * 100;
        if (product.vatRate < 0 || product.vatRate > 10000) read.fail(owner + QStringLiteral(": the VAT rate is not a percentage"));
        r.vatCodeUid = QStringLiteral("dev-vat-%1").arg(product.vatRate / 100);
        bool primary = true;
        for (const Json &b : p.value("barcodes", Json::array())) {
            if (!b.is_string()) read.fail(owner + QStringLiteral(": a barcode is not a text"));
            const QString code = QString::fromStdString(b.get<std::string>());
            if (!isValidEan13(code)) read.fail(owner + QStringLiteral(": ") + code + QStringLiteral(" is not an EAN-13 with a right check digit"));
            if (t.byCode_.contains(code)) read.fail(owner + QStringLiteral(": barcode ") + code + QStringLiteral(" is taken"));
            r.gtins << api::ProductGtinResponseSchema{code, primary, QStringLiteral("EAN13")};
            primary = false;
            t.byCode_.insert(code, t.products.size());
        }
        if (p.contains("stock")) {
            const Json &stock = p["stock"];
            if (!stock.is_object()) read.fail(owner + QStringLiteral(": stock is not an object of warehouse uids"));
            for (auto it = stock.begin(); it != stock.end(); ++it) {
                const QString warehouse = QString::fromStdString(it.key());
                const auto known = std::find_if(t.warehouses.cbegin(), t.warehouses.cend(),
                                                [&](const DemoWarehouse &w) { return w.uid == warehouse; });
                if (known == t.warehouses.cend()) read.fail(owner + QStringLiteral(": no warehouse ") + warehouse);
                if (!it->is_number_integer()) read.fail(owner + QStringLiteral(": the stock is not a whole number"));
                const qint64 quantity = it->get<qint64>() * 100;
                product.stock.insert(warehouse, quantity);
                api::StoreProductWarehouseStockDetailsSchema line;
                line.warehouseUid = known->uid;
                line.warehouseName = known->name;
                line.storeUid = t.storeUid;
                line.storeName = t.storeName;
                line.quantityStock = quantity;
                line.costPrice = r.storeProductDetails.costPrice;
                r.storeProductDetails.warehouseStockDetails << line;
                r.storeProductDetails.quantityStock += quantity;
            }
        }
        for (const Json &slot : p.value("packageSlots", Json::array())) {
            QStringList components;
            for (const Json &c : read.list(slot, "components", owner))
                components << QString::fromStdString(c.get<std::string>());
            product.packageSlots.append({read.text(slot, "name", owner), components});
        }
        for (const Json &picture : p.value("pictures", Json::array())) {
            if (!picture.is_string()) read.fail(owner + QStringLiteral(": a picture is not a name"));
            product.pictures << QString::fromStdString(picture.get<std::string>());
        }
        for (const Json &a : p.value("addons", Json::array()))
            addonSkus[r.productUid] << QString::fromStdString(a.get<std::string>());
        t.byCode_.insert(sku, t.products.size());
        t.products << product;
    }
    for (auto it = addonSkus.cbegin(); it != addonSkus.cend(); ++it) {
        for (const QString &sku : it.value()) {
            const DemoProduct *addon = t.productByCode(sku);
            if (!addon) read.fail(QStringLiteral("an add-on names no product: ") + sku);
            for (DemoProduct &p : t.products) {
                if (p.record.productUid != it.key()) continue;
                p.addonUids << addon->record.productUid;
                api::ProductLinkResponseSchema link;
                link.productLinkUid = QStringLiteral("dev-link-%1").arg(p.addonUids.size());
                link.linkType = api::ProductLinkTypeENUM::accessory;
                link.productUid = addon->record.productUid;
                p.record.links << link;
            }
        }
    }
    for (DemoProduct &p : t.products)
        for (auto &slot : p.packageSlots)
            for (QString &component : slot.second) {
                const DemoProduct *c = t.productByCode(component);
                if (!c) read.fail(QStringLiteral("product ") + p.record.sku + QStringLiteral(": no component ") + component);
                component = c->record.productUid;
            }
    for (api::ProductGroupResponseSchema &g : t.groups)
        g.productCount = std::count_if(t.products.cbegin(), t.products.cend(), [&](const DemoProduct &p) {
            return p.record.productGroupUid == g.productGroupUid;
        });

    for (const Json &c : seed.value("categories", Json::array())) {
        DemoCategory category{read.text(c, "uid", QStringLiteral("a category")),
                              read.text(c, "name", QStringLiteral("a category")), {}, {}};
        category.parentUid = read.textOr(c, "parent", QStringLiteral("category ") + category.name);
        for (const Json &s : c.value("products", Json::array())) {
            const DemoProduct *p = t.productByCode(QString::fromStdString(s.get<std::string>()));
            if (!p) read.fail(QStringLiteral("category ") + category.name + QStringLiteral(" names an unknown product"));
            category.productUids << p->record.productUid;
        }
        for (DemoProduct &p : t.products)
            if (category.productUids.contains(p.record.productUid)) p.record.categoryUids << category.uid;
        t.categories << category;
    }
    t.quicksaleCategoryUid = read.textOr(seed, "quicksaleCategory", top);

    for (const Json &c : read.list(seed, "customers", top)) {
        api::CustomerResponseSchema customer;
        customer.customerUid = read.text(c, "uid", QStringLiteral("a customer"));
        const QString owner = QStringLiteral("customer ") + customer.customerUid;
        customer.customerType = enumOf<api::CustomerTypeENUM>(read, owner, read.text(c, "type", owner));
        customer.customerNumber = read.textOr(c, "number", owner);
        customer.firstname = read.textOr(c, "firstname", owner);
        customer.lastname = read.textOr(c, "lastname", owner);
        customer.companyName = read.textOr(c, "companyName", owner);
        customer.vatNumber = read.textOr(c, "vatNumber", owner);
        customer.email = read.textOr(c, "email", owner);
        customer.mobile = read.textOr(c, "mobile", owner);
        customer.address = read.textOr(c, "address", owner);
        customer.postalCode = read.textOr(c, "postalCode", owner);
        customer.city = read.textOr(c, "city", owner);
        customer.loyaltyId = read.textOr(c, "loyaltyId", owner);
        customer.countryCode = read.textOr(c, "countryCode", owner, QStringLiteral("NO"));
        customer.preferredLanguage = QStringLiteral("nb");
        customer.displayName = customer.companyName.isEmpty() ? customer.firstname + u' ' + customer.lastname
                                                              : customer.companyName;
        customer.createdAt = at;
        customer.lastModifiedAt = at;
        int contactNumber = 0;
        for (const Json &k : c.value("contacts", Json::array())) {
            api::CustomerContactResponseSchema contact;
            contact.customerContactUid = customer.customerUid + QStringLiteral("-contact-%1").arg(++contactNumber);
            contact.firstname = read.textOr(k, "firstname", owner);
            contact.lastname = read.textOr(k, "lastname", owner);
            contact.email = read.textOr(k, "email", owner);
            contact.mobile = read.textOr(k, "mobile", owner);
            contact.displayName = contact.firstname + u' ' + contact.lastname;
            contact.createdAt = at;
            contact.lastModifiedAt = at;
            customer.contacts << contact;
        }
        t.customers << customer;
    }

    for (const Json &s : seed.value("stores", Json::array())) {
        const QString uid = read.text(s, "uid", QStringLiteral("a store"));
        t.otherStores.insert(uid, read.text(s, "name", QStringLiteral("a store")));
        if (const QString organization = read.textOr(s, "organization", QStringLiteral("a store")); !organization.isEmpty())
            t.otherStoreOrganizations.insert(uid, organization);
    }
    for (const Json &k : seed.value("tills", Json::array())) {
        const QString owner = QStringLiteral("a till");
        t.otherTills.insert(read.text(k, "uid", owner), {read.text(k, "name", owner), read.whole(k, "number", owner)});
    }

    t.lastOrderUid = read.textOr(seed, "lastOrderUid", top);
    if (script.seedDevicePrinters) {
        t.devicePrinters = demoDevicePrinters();
        // The store's printers: the device's own and one in the office that prints everything.
        for (const api::BasicPrinterResponseSchema &p : t.devicePrinters)
            t.storePrinters << storePrinter(p.printerUid, p.name, p.type, p.availablePrintActions, script.storeUid);
        t.storePrinters << storePrinter(QStringLiteral("dev-printer-office"), QStringLiteral("Office printer"),
                                        api::PrinterTypeENUM::general,
                                        {api::AvailablePrintActionENUM::receipt, api::AvailablePrintActionENUM::exchangenote,
                                         api::AvailablePrintActionENUM::picknote, api::AvailablePrintActionENUM::shortagenote},
                                        script.storeUid);
    }
    for (const Json &r : seed.value("receipts", Json::array())) {
        api::ReceiptResponseSchema receipt;
        receipt.orderReceiptUid = read.text(r, "uid", QStringLiteral("a receipt"));
        const QString owner = QStringLiteral("receipt ") + receipt.orderReceiptUid;
        receipt.orderUid = read.text(r, "orderUid", owner);
        receipt.orderNumber = read.text(r, "orderNumber", owner);
        receipt.storeUid = read.textOr(r, "storeUid", owner, t.storeUid);
        receipt.storeName = t.storeName;
        receipt.settleState = enumOf<api::ReceiptStateENUM>(read, owner, read.text(r, "state", owner));
        receipt.settledAt = at;
        t.receipts << receipt;
    }

    qint64 position = 0;
    for (const Json &m : read.list(seed, "paymentMethods", top)) {
        api::AvailableOrderPaymentMethodResponseSchema method;
        method.storePaymentMethodUid = read.text(m, "uid", QStringLiteral("a payment method"));
        const QString owner = QStringLiteral("payment method ") + method.storePaymentMethodUid;
        method.paymentCode = enumOf<api::PaymentMethodCodeENUM>(read, owner, read.text(m, "code", owner));
        method.settlementCode = read.text(m, "code", owner);
        method.name = read.text(m, "name", owner);
        method.description = method.name;
        method.receiptText = method.name;
        method.position = read.wholeOr(m, "position", owner, ++position);
        method.visibility = enumOf<api::PaymentMethodVisibilityENUM>(read, owner,
                                                                     read.textOr(m, "visibility", owner, QStringLiteral("LISTED")));
        method.allowCashback = method.paymentCode == api::PaymentMethodCodeENUM::cash;
        method.useRounding = method.paymentCode == api::PaymentMethodCodeENUM::cash;
        method.presentation.selectable = true;
        method.requirements.requireCustomer = method.paymentCode == api::PaymentMethodCodeENUM::invoice;
        t.paymentMethods << method;
    }
    if (script.seedOrders) {
        // After the payment methods: a paid order is settled with one of them and gets its receipt.
        for (const Json &o : seed.value("orders", Json::array())) {
            t.orders << seededOrder(t, read, o, at);
            api::OrderResponseSchema &order = t.orders.last();
            if (!order.settlements.isEmpty()) t.completeIfSettled(order, at);
        }
    }

    if (seed.contains("giftcards")) {
        for (const Json &g : read.list(seed, "giftcards", top)) {
            DemoGiftcard card;
            card.record.cardNumber = read.text(g, "number", QStringLiteral("a gift card"));
            const QString owner = QStringLiteral("gift card ") + card.record.cardNumber;
            card.extensionCode = read.text(g, "extensionCode", owner);
            card.cvc = read.textOr(g, "cvc", owner);
            card.record.balance = read.whole(g, "balance", owner);
            card.record.cardId = t.giftcards.size() + 1;
            card.record.brandName = read.textOr(g, "brandName", owner, QStringLiteral("Gift card"));
            card.record.issuerName = t.storeName;
            card.record.status = api::GiftcardStatusENUM::active;
            card.record.cvcRequired = !card.cvc.isEmpty();
            t.giftcards << card;
        }
    }
    if (seed.contains("currencies")) {
        for (const Json &c : read.list(seed, "currencies", top)) {
            api::CurrencyResponseSchema currency;
            currency.currencyUid = read.text(c, "uid", QStringLiteral("a currency"));
            const QString owner = QStringLiteral("currency ") + currency.currencyUid;
            currency.currencyCode = read.text(c, "code", owner);
            currency.exchangeRate = read.whole(c, "rate", owner);
            currency.createdAt = recordTime();
            currency.lastModifiedAt = recordTime();
            currency.createdBy = QStringLiteral("demo");
            currency.lastModifiedBy = QStringLiteral("demo");
            t.currencies << currency;
        }
    }
    return t;
}

namespace {
// The entry of the list whose key member is uid, or nullptr.
template <typename List, typename Member> auto findByUid(List &list, Member key, const QString &uid) {
    for (auto &entry : list)
        if (entry.*key == uid) return &entry;
    return static_cast<decltype(&*list.begin())>(nullptr);
}
} // namespace

QList<api::BasicPrinterResponseSchema> DemoTenant::demoDevicePrinters() {
    api::BasicPrinterResponseSchema receipt;
    receipt.printerUid = QStringLiteral("dev-printer-receipt");
    receipt.name = QStringLiteral("Front desk receipt printer");
    receipt.type = api::PrinterTypeENUM::receipt;
    receipt.availablePrintActions = {api::AvailablePrintActionENUM::receipt, api::AvailablePrintActionENUM::giftcardBarcode,
                                     api::AvailablePrintActionENUM::exchangenote};
    api::BasicPrinterResponseSchema label;
    label.printerUid = QStringLiteral("dev-printer-label");
    label.name = QStringLiteral("Back office label printer");
    label.type = api::PrinterTypeENUM::label;
    label.availablePrintActions = {api::AvailablePrintActionENUM::pickupLabel, api::AvailablePrintActionENUM::product};
    return {receipt, label};
}

QList<api::BasicPrinterResponseSchema> DemoTenant::receiptChoicePrinters() {
    QList<api::BasicPrinterResponseSchema> out;
    for (const char *name : {"b", "A"}) {
        api::BasicPrinterResponseSchema p;
        p.printerUid = QStringLiteral("dev-printer-") + QString::fromLatin1(name);
        p.name = QString::fromLatin1(name);
        p.type = api::PrinterTypeENUM::receipt;
        p.availablePrintActions = {api::AvailablePrintActionENUM::receipt};
        out << p;
    }
    return out;
}

api::PrinterResponseSchema DemoTenant::storePrinter(const QString &uid, const QString &name, api::PrinterTypeENUM type,
                                                    QList<api::AvailablePrintActionENUM> actions,
                                                    const QString &storeUid) {
    api::PrinterResponseSchema p;
    p.printerUid = uid;
    p.storeUid = storeUid;
    p.name = name;
    p.type = type;
    p.path = QStringLiteral("/printers/") + uid;
    p.availablePrintActions = std::move(actions);
    p.createdBy = QStringLiteral("dev-user-1");
    p.lastModifiedBy = QStringLiteral("dev-user-1");
    p.createdAt = *DateTime::parseIso8601(u"2026-01-05T08:00:00.000Z");
    p.lastModifiedAt = p.createdAt;
    return p;
}

bool DemoTenant::hasDevicePrinter(const QString &printerUid) const {
    return std::any_of(devicePrinters.begin(), devicePrinters.end(),
                       [&](const api::BasicPrinterResponseSchema &p) { return p.printerUid == printerUid; });
}

const DemoProduct *DemoTenant::product(const QString &uid) const {
    for (const DemoProduct &p : products)
        if (p.record.productUid == uid) return &p;
    return nullptr;
}

const DemoProduct *DemoTenant::productByCode(const QString &code) const {
    const auto it = byCode_.constFind(code);
    return it == byCode_.cend() ? nullptr : &products[*it];
}

api::OrderResponseSchema *DemoTenant::order(const QString &uid) {
    return findByUid(orders, &api::OrderResponseSchema::orderUid, uid);
}

api::CustomerResponseSchema *DemoTenant::customer(const QString &uid) {
    return findByUid(customers, &api::CustomerResponseSchema::customerUid, uid);
}

const api::AvailableOrderPaymentMethodResponseSchema *DemoTenant::paymentMethod(const QString &uid) const {
    return findByUid(paymentMethods, &api::AvailableOrderPaymentMethodResponseSchema::storePaymentMethodUid, uid);
}

api::ReceiptResponseSchema *DemoTenant::receipt(const QString &uid) {
    return findByUid(receipts, &api::ReceiptResponseSchema::orderReceiptUid, uid);
}

const DemoDeliveryProvider *DemoTenant::deliveryProvider(const QString &uid) const {
    for (const DemoDeliveryProvider &p : deliveryProviders)
        if (p.record.deliveryProviderUid == uid) return &p;
    return nullptr;
}

const DemoDeliveryMethod *DemoTenant::deliveryMethod(const QString &providerUid, const QString &methodUid) const {
    if (const DemoDeliveryProvider *p = deliveryProvider(providerUid))
        for (const DemoDeliveryMethod &m : p->methods)
            if (m.record.deliveryProviderMethodUid == methodUid) return &m;
    return nullptr;
}

QString DemoTenant::newUid(const QString &kind) { return QStringLiteral("dev-%1-%2").arg(kind).arg(++serial_); }

QString DemoTenant::newOrderNumber() { return QString::number(++orderNumber_); }

void DemoTenant::recompute(api::OrderResponseSchema &order) const {
    api::OrderTotalsResponseSchema totals;
    QMap<qint64, qint64> vatByRate; // rate in hundredths of a percent -> VAT
    for (api::OrderItemResponseSchema &line : order.items) {
        const DemoProduct *p = product(line.productUid);
        const qint64 rate = p ? p->vatRate : 2500;
        // Prices include VAT; quantities are hundredths of a unit.
        const qint64 gross = roundedDiv(line.itemPrice * line.quantityOrdered, 100);
        const qint64 discount = roundedDiv(line.itemDiscountAmount * line.quantityOrdered, 100) +
                                roundedDiv(gross * line.itemDiscountPercentage, 10000);
        line.totalDiscountAmount = discount;
        line.totalPrice = gross - discount;
        line.totalVatAmount = roundedDiv(line.totalPrice * rate, 10000 + rate);
        line.itemVatAmount = roundedDiv(line.itemPrice * rate, 10000 + rate);
        line.totalCost = roundedDiv(line.itemCost * line.quantityOrdered, 100);
        line.totalGrossProfitAmount = line.totalPrice - line.totalVatAmount - line.totalCost;
        line.itemGrossProfitAmount = line.itemPrice - line.itemVatAmount - line.itemCost;
        totals.subtotal += gross;
        totals.totalDiscount += discount;
        totals.totalVat += line.totalVatAmount;
        totals.costTotal += line.totalCost;
        vatByRate[rate] += line.totalVatAmount;
    }
    totals.grandTotal = totals.subtotal - totals.totalDiscount;
    totals.grossProfitAmount = totals.grandTotal - totals.totalVat - totals.costTotal;
    const qint64 net = totals.grandTotal - totals.totalVat;
    totals.grossProfitPercentage = net ? roundedDiv(totals.grossProfitAmount * 10000, net) : 0;
    for (auto it = vatByRate.cbegin(); it != vatByRate.cend(); ++it)
        totals.specifiedVat << api::OrderTotalsVatSpecificationSchema{
            it.value(), QStringLiteral("VAT %1 %").arg(it.key() / 100), it.key()};
    order.orderTotals = totals;

    qint64 paid = 0;
    qint64 prePaid = 0; // pre-payments are negative on the order, pay-backs positive
    for (const api::SettlementResponseSchema &s : order.settlements) {
        if (s.state != api::SettlementStateENUM::complete) continue;
        paid += s.amount;
        if (s.settlementCode == QLatin1String("PREPAYMENT")) prePaid -= s.amount;
    }
    api::OrderSettlementTotalsSchema &settled = order.settlementTotals;
    // What the complete settlements add up to, as the client shows it ("Paid").
    settled.totals = paid;
    settled.remaining = std::max<qint64>(0, totals.grandTotal - paid);
    settled.remainingRounded = settled.remaining;
    settled.change = std::max<qint64>(0, paid - totals.grandTotal);
    settled.remainingPrePayment = std::max<qint64>(0, prePaid);
    order.settleState = paid == 0 ? api::OrderSettleStateENUM::notStarted
                        : settled.remaining > 0 ? api::OrderSettleStateENUM::inProgress
                                                : api::OrderSettleStateENUM::complete;
}

std::optional<QString> DemoTenant::completeIfSettled(api::OrderResponseSchema &order, const DateTime &now) {
    recompute(order);
    if (order.items.isEmpty() || order.settlementTotals.remaining > 0) return std::nullopt;
    for (const api::ReceiptResponseSchema &r : receipts)
        if (r.orderUid == order.orderUid) return r.orderReceiptUid;
    order.orderState = api::OrderOrderStateENUM::complete;
    order.settledAt = now;
    api::ReceiptResponseSchema receipt;
    receipt.orderReceiptUid = newUid(QStringLiteral("receipt"));
    receipt.orderUid = order.orderUid;
    receipt.orderNumber = order.orderNumber;
    receipt.storeUid = order.storeUid;
    receipt.storeName = order.storeName;
    receipt.voucherNumber = order.orderNumber;
    receipt.sellerDisplayName = order.tenantUserDisplayName;
    receipt.settledAt = now;
    receipt.settleState = api::ReceiptStateENUM::complete;
    receipt.orderReceiptState = api::OrderReceiptStateENUM::complete;
    receipt.grandTotal = order.orderTotals.grandTotal;
    receipt.totals = order.orderTotals;
    receipt.settlementTotals = order.settlementTotals;
    receipt.customerUid = order.customerUid;
    receipt.customerContact = order.customerContact;
    receipt.address = order.customerAddress;
    receipt.note = order.note;
    for (api::SettlementResponseSchema &s : order.settlements) s.orderReceiptUid = receipt.orderReceiptUid;
    for (api::OrderItemResponseSchema &line : order.items) line.orderReceiptUid = receipt.orderReceiptUid;
    receipt.settlements = order.settlements;
    receipt.items = order.items;
    if (!newReceiptTasks.isEmpty()) receiptTasks[receipt.orderReceiptUid] = newReceiptTasks;
    receipts << receipt;
    return receipt.orderReceiptUid;
}

} // namespace palvik::devbackend
