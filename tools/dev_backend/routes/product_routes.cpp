// Products for the store: the search (an exact code, or text over name and SKU, with paging),
// one product, its add-ons (by link type), its media and their pictures, stock by product and warehouse,
// serial numbers in stock, warehouses, groups and categories; the tenant's catalogue search and its brands.
#include "api/gen/adjust_stock_request_schema.h"
#include "api/gen/brand_list_response.h"
#include "api/gen/category_response_schema.h"
#include "api/gen/cover_image_schema.h"
#include "api/gen/product_addon_list_response.h"
#include "api/gen/product_group_list_response.h"
#include "api/gen/product_list_response.h"
#include "api/gen/product_media_list_response.h"
#include "api/gen/product_package_slot_list_response.h"
#include "api/gen/move_stock_request_schema.h"
#include "api/gen/nullable_stock_response_schema.h"
#include "api/gen/product_search_schema.h"
#include "api/gen/product_search_stock_request_schema.h"
#include "api/gen/product_search_stock_response.h"
#include "api/gen/stock_detail_list_response.h"
#include "api/gen/stock_list_response.h"
#include "api/gen/stock_response_schema.h"
#include "api/gen/store_product_search_list_response.h"
#include "api/gen/store_product_search_schema.h"
#include "api/gen/supply_forecast_list_response.h"
#include "api/gen/supply_forecast_search_schema.h"
#include "api/gen/warehouse_list_response.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QBuffer>
#include <QImage>

namespace palvik::devbackend {

namespace {

BackendAnswer noProduct() {
    return notFound(QStringLiteral("ErrProductNotFound"), QStringLiteral("No such product"));
}

// An empty list narrows nothing.
template <typename T> bool listAllows(const std::optional<QList<T>> &list, const T &value) {
    return !list || list->isEmpty() || list->contains(value);
}

bool matchesText(const api::StoreProductResponseSchema &p, const QString &query) {
    return query.isEmpty() || p.name.contains(query, Qt::CaseInsensitive) || p.sku.contains(query, Qt::CaseInsensitive);
}

bool hasCode(const api::StoreProductResponseSchema &p, const QString &code) {
    if (code.isEmpty()) return false;
    if (p.sku == code) return true;
    return std::any_of(p.gtins.cbegin(), p.gtins.cend(),
                       [&](const api::ProductGtinResponseSchema &g) { return g.gtin == code; });
}

bool matchesFilters(const DemoProduct &p, const api::StoreProductSearchSchema &search) {
    if (!listAllows(search.productUids, p.record.productUid)) return false;
    if (!listAllows(search.brandUids, p.record.brandUid)) return false;
    if (search.productGroupUids && !search.productGroupUids->isEmpty() &&
        !search.productGroupUids->contains(p.record.productGroupUid))
        return false;
    if (search.productTypes && !search.productTypes->isEmpty() && !search.productTypes->contains(p.record.productType))
        return false;
    if (search.onlyInStock.value_or(false)) {
        // In stock in the named warehouses, else anywhere in the store.
        qint64 stock = 0;
        if (search.warehouseUids && !search.warehouseUids->isEmpty()) {
            for (const QString &w : *search.warehouseUids) stock += p.stock.value(w);
        } else {
            stock = p.record.storeProductDetails.quantityStock;
        }
        if (stock <= 0) return false;
    }
    if (search.hideVariants.value_or(false) && !p.record.variantParentProductUid.isEmpty()) return false;
    if (search.hasSoaAmounts.value_or(false) && p.record.storeProductDetails.soaAmounts.isEmpty()) return false;
    return true;
}

// The product's stock in one warehouse of the store; none held is 0.
api::StockResponseSchema stockOf(const DemoTenant &tenant, const DemoProduct &p, const DemoWarehouse &w) {
    api::StockResponseSchema stock;
    stock.productUid = p.record.productUid;
    stock.productName = p.record.name;
    stock.productSku = p.record.sku;
    stock.price = p.record.storeProductDetails.price;
    stock.averageCost = p.record.storeProductDetails.costPrice;
    stock.quantityStock = p.stock.value(w.uid);
    stock.warehouseUid = w.uid;
    stock.warehouseName = w.name;
    stock.storeUid = warehouseStoreUid(tenant, w);
    stock.storeName = warehouseStoreName(tenant, w);
    return stock;
}

// The address of a picture of the product on the server the call came to; the client reads
// pictures by their full address.
QString pictureUrl(const Call &call, const QString &productUid, const QString &file) {
    const QString host = QString::fromLatin1(findHeader(call.request.headers, "host").value_or("localhost"));
    return QStringLiteral("http://") + host + QStringLiteral("/pictures/") + productUid + u'/' + file;
}

// A plain PNG in a colour of its own per name, so that two pictures differ.
QByteArray picturePng(const QString &file) {
    const bool thumbnail = file.contains(QStringLiteral("-thumb"));
    QImage image(thumbnail ? 64 : 480, thumbnail ? 64 : 360, QImage::Format_RGB32);
    // A picture and its thumbnail share the colour.
    const QString name = file.section(u'.', 0, 0).remove(QStringLiteral("-thumb"));
    image.fill(QColor::fromHsv(int(qHash(name) % 360), 120, 220));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

api::CoverImageSchema demoCoverImage(const Call &call, const DemoProduct &product) {
    api::CoverImageSchema cover;
    if (product.pictures.isEmpty()) return cover;
    const QString uid = product.record.productUid;
    cover.productMediaUid = uid + QStringLiteral("-media-1");
    cover.mainUrl = pictureUrl(call, uid, product.pictures.first() + QStringLiteral(".png"));
    cover.thumbnailUrl = pictureUrl(call, uid, product.pictures.first() + QStringLiteral("-thumb.png"));
    return cover;
}

// The store product search; also what the benchmark measures.
api::StoreProductSearchListResponse searchStoreProducts(const DemoTenant &tenant,
                                                        const api::StoreProductSearchSchema &search,
                                                        qint64 pageNumber, qint64 pageSize) {
    const QString query = search.query.value_or(QString()).trimmed();
    QList<const DemoProduct *> hits;
    if (search.exactMatch.value_or(false)) {
        // A scanned bar code or a typed SKU; a bar code that tests gave two products finds both.
        for (const DemoProduct &p : tenant.products)
            if (matchesFilters(p, search) && hasCode(p.record, query)) hits << &p;
    } else {
        for (const DemoProduct &p : tenant.products)
            if (matchesFilters(p, search) && matchesText(p.record, query)) hits << &p;
    }
    api::StoreProductSearchListResponse page;
    const qint64 first = (pageNumber - 1) * pageSize;
    for (qint64 i = first; i < hits.size() && i < first + pageSize; ++i) page.items << hits[i]->record;
    page.paging = pagingOf(hits.size(), pageNumber, pageSize);
    return page;
}

void addProductRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    backend.serve<api::StoreProductSearchSchema>(
        "searchProductsForStore", [&tenant](const Call &call, const api::StoreProductSearchSchema &search) {
            const PageRequest page = pageOf(call);
            return ok(searchStoreProducts(tenant, search, page.number, page.size));
        });

    // The catalogue without store figures: text over name and SKU, or one exact code.
    backend.serve<api::ProductSearchSchema>(
        "searchProducts", [&tenant](const Call &call, const api::ProductSearchSchema &search) {
            const PageRequest page = pageOf(call);
            const QString query = search.query.value_or(QString()).trimmed();
            QList<const DemoProduct *> hits;
            for (const DemoProduct &p : tenant.products) {
                if (!listAllows(search.productUids, p.record.productUid)) continue;
                if (search.hideVariants.value_or(false) && !p.record.variantParentProductUid.isEmpty()) continue;
                const bool matches = search.exactMatch.value_or(false)
                                         ? tenant.productByCode(query) == &p
                                         : matchesText(p.record, query);
                if (matches) hits << &p;
            }
            api::ProductListResponse answer;
            for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i)
                answer.items << api::ProductResponseSchema::fromJson(hits[i]->record.toJson());
            answer.paging = pagingOf(hits.size(), page.number, page.size);
            return ok(answer);
        });

    // By name, the name matched anywhere in any case.
    backend.serve("listBrands", [&tenant](const Call &call) {
        const PageRequest page = pageOf(call, 30);
        const QString name = call.query("brandName").value_or(QString());
        QList<api::BrandResponseSchema> hits;
        for (const api::BrandResponseSchema &b : tenant.brands)
            if (name.isEmpty() || b.name.contains(name, Qt::CaseInsensitive)) hits << b;
        std::stable_sort(hits.begin(), hits.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
        api::BrandListResponse answer;
        for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i) answer.items << hits[i];
        answer.paging = pagingOf(hits.size(), page.number, page.size);
        return ok(answer);
    });

    backend.serve("getProductForStore", [&tenant](const Call &call) {
        const DemoProduct *p = tenant.product(call.param("productUid"));
        return p ? ok(p->record) : noProduct();
    });

    backend.serve("listProductAddons", [&tenant](const Call &call) {
        const DemoProduct *p = tenant.product(call.param("productUid"));
        if (!p) return noProduct();
        // Add-ons are products in the flat form, with the kind of their link; a link type asked
        // for narrows them to links of that kind.
        const std::optional<QString> asked = call.query("productLinkType");
        api::ProductAddonListResponse page;
        for (const api::ProductLinkResponseSchema &link : p->record.links) {
            const QString type = api::enumJsonValue(link.linkType).value_or(QString());
            if (asked && !asked->isEmpty() && *asked != type) continue;
            const DemoProduct *addon = tenant.product(link.productUid);
            if (!addon) continue;
            api::Json flat = addon->record.toJson();
            flat["productLinkType"] = type.toStdString();
            page.items << api::ProductAddonResponseSchema::fromJson(flat);
        }
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    backend.serve("listProductMedia", [&tenant](const Call &call) {
        const DemoProduct *p = tenant.product(call.param("productUid"));
        if (!p) return noProduct();
        api::ProductMediaListResponse page;
        qint64 position = 0;
        for (const QString &name : p->pictures) {
            api::ProductMediaSchema media;
            media.productMediaUid = p->record.productUid + QStringLiteral("-media-%1").arg(++position);
            media.mainUrl = pictureUrl(call, p->record.productUid, name + QStringLiteral(".png"));
            media.thumbnailUrl = pictureUrl(call, p->record.productUid, name + QStringLiteral("-thumb.png"));
            media.position = position;
            media.width = 480;
            media.height = 360;
            media.isCoverImage = position == 1;
            media.createdAt = DemoTenant::recordTime();
            media.lastModifiedAt = DemoTenant::recordTime();
            page.items << media;
        }
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    // The pictures themselves are public, as on a CDN: no token.
    backend.server().route("GET", QStringLiteral("/pictures/{productUid}/{file}"),
                           [&tenant](const BackendRequest &, const PathParams &params) {
        const DemoProduct *p = tenant.product(params.value(QStringLiteral("productUid")));
        const QString file = params.value(QStringLiteral("file"));
        const QString name = file.section(u'.', 0, 0).remove(QStringLiteral("-thumb"));
        if (!p || !p->pictures.contains(name) || !file.endsWith(QStringLiteral(".png")))
            return BackendAnswer::error(404, QStringLiteral("ErrNotFound"), QStringLiteral("No such picture"));
        BackendAnswer answer;
        answer.body = picturePng(file);
        answer.contentType = "image/png";
        return answer;
    });

    backend.serve("listProductPackageSlots", [&tenant](const Call &call) {
        const DemoProduct *p = tenant.product(call.param("productUid"));
        if (!p) return noProduct();
        api::ProductPackageSlotListResponse page;
        qint64 position = 0;
        for (const auto &[name, components] : p->packageSlots) {
            api::ProductPackageSlotResponseSchema slot;
            slot.productPackageSlotUid = p->record.productUid + QStringLiteral("-slot-%1").arg(++position);
            slot.name = name;
            slot.position = position;
            slot.minComponentsAllowed = 1;
            slot.maxComponentsAllowed = 1;
            slot.createdAt = DemoTenant::recordTime();
            slot.lastModifiedAt = DemoTenant::recordTime();
            qint64 n = 0;
            for (const QString &uid : components) {
                const DemoProduct *c = tenant.product(uid);
                api::ProductPackageComponentSchema component;
                component.productPackageComponentUid = slot.productPackageSlotUid + QStringLiteral("-%1").arg(++n);
                component.product.productUid = uid;
                component.product.name = c->record.name;
                component.product.sku = c->record.sku;
                component.position = n;
                component.quantity = p->packageComponentQuantities.value(uid, 100);
                component.createdAt = DemoTenant::recordTime();
                component.lastModifiedAt = DemoTenant::recordTime();
                slot.components << component;
            }
            slot.normPrice = p->record.storeProductDetails.price;
            page.items << slot;
        }
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    backend.serve<api::ProductSearchStockRequestSchema>(
        "getStockListForProductsAndLocations",
        [&tenant](const Call &, const api::ProductSearchStockRequestSchema &request) {
            api::ProductSearchStockResponse page;
            for (const DemoProduct &p : tenant.products) {
                if (request.productUids && !request.productUids->contains(p.record.productUid)) continue;
                api::ProductSearchStockDetailsSchema line;
                line.productUid = p.record.productUid;
                line.productName = p.record.name;
                line.productSku = p.record.sku;
                for (const DemoWarehouse &w : tenant.warehouses) {
                    if (!p.stock.contains(w.uid)) continue;
                    if (request.warehouseUids && !request.warehouseUids->isEmpty() &&
                        !request.warehouseUids->contains(w.uid))
                        continue;
                    api::WarehouseStockDetailsResponseSchema stock;
                    stock.warehouseUid = w.uid;
                    stock.warehouseName = w.name;
                    stock.storeUid = warehouseStoreUid(tenant, w);
                    stock.storeName = warehouseStoreName(tenant, w);
                    stock.quantityStock = p.stock.value(w.uid);
                    line.totalQuantityStock += stock.quantityStock;
                    // Reserved stock is held under "reserved/<warehouse uid>" beside the stock itself.
                    stock.quantityReserved = p.stock.value(QStringLiteral("reserved/") + w.uid);
                    line.totalQuantityReserved += stock.quantityReserved;
                    line.warehouseStockDetails << stock;
                }
                page.items << line;
            }
            page.paging = pagingOf(page.items.size(), 1, std::max<qint64>(page.items.size(), 1));
            return ok(page);
        });

    // The forecasts the tenant holds for the products asked about, in the order asked.
    backend.serve<api::SupplyForecastSearchSchema>(
        "GetSupplyForecastForProducts", [&tenant](const Call &, const api::SupplyForecastSearchSchema &search) {
            api::SupplyForecastListResponse answer;
            for (const api::SupplyForecastProductSchema &asked : search.products) {
                const auto found = tenant.supplyForecasts.constFind(asked.productUid);
                if (found != tenant.supplyForecasts.cend()) answer.items << *found;
            }
            return ok(answer);
        });

    backend.serve("listStockForStore", [&tenant](const Call &call) {
        const DemoProduct *p = tenant.product(call.param("productUid"));
        if (!p) return noProduct();
        api::StockListResponse page;
        for (const DemoWarehouse &w : tenant.warehouses)
            if (p->stock.contains(w.uid)) page.items << stockOf(tenant, *p, w);
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    backend.serve("getStockForProductInWarehouse", [&tenant](const Call &call) {
        const DemoProduct *p = tenant.product(call.param("productUid"));
        if (!p) return noProduct();
        const QString warehouseUid = call.param("warehouseUid");
        const auto w = std::find_if(tenant.warehouses.cbegin(), tenant.warehouses.cend(),
                                    [&](const DemoWarehouse &d) { return d.uid == warehouseUid; });
        if (w == tenant.warehouses.cend())
            return notFound(QStringLiteral("ErrWarehouseNotFound"), QStringLiteral("No such warehouse"));
        return ok(stockOf(tenant, *p, *w));
    });

    // A product's stock in one warehouse changed by a signed quantity, set to a new level, or its
    // cost set; the answer carries no price and no product name.
    const auto warehouseOf = [&tenant](const QString &uid) -> const DemoWarehouse * {
        for (const DemoWarehouse &w : tenant.warehouses)
            if (w.uid == uid) return &w;
        return nullptr;
    };
    const auto productAt = [&tenant](const QString &uid) -> DemoProduct * {
        for (DemoProduct &p : tenant.products)
            if (p.record.productUid == uid) return &p;
        return nullptr;
    };
    backend.serve<api::AdjustStockRequestSchema>(
        "setProductWarehouseStock",
        [&tenant, warehouseOf, productAt](const Call &call, const api::AdjustStockRequestSchema &body) {
            DemoProduct *p = productAt(call.param("productUid"));
            if (!p) return noProduct();
            const DemoWarehouse *w = warehouseOf(call.param("warehouseUid"));
            if (!w) return notFound(QStringLiteral("ErrWarehouseNotFound"), QStringLiteral("No such warehouse"));
            if (!body.quantity && !body.changeQuantity && !body.averageCost)
                return badRequest(QStringLiteral("nothing to change"));
            qint64 &held = p->stock[w->uid];
            if (body.quantity) held = *body.quantity;
            if (body.changeQuantity) held += *body.changeQuantity;
            if (body.averageCost) p->record.storeProductDetails.costPrice = *body.averageCost;
            const api::StockResponseSchema full = stockOf(tenant, *p, *w);
            api::NullableStockResponseSchema answer;
            answer.averageCost = full.averageCost;
            answer.productUid = full.productUid;
            answer.productSku = full.productSku;
            answer.quantityStock = full.quantityStock;
            answer.quantityReserved = full.quantityReserved;
            return ok(answer);
        });

    // Moves stock (and the serial numbers given) to another warehouse, of any store.
    backend.serve<api::MoveStockRequestSchema>(
        "moveProductWarehouseStock",
        [&tenant, warehouseOf, productAt](const Call &call, const api::MoveStockRequestSchema &body) {
            DemoProduct *p = productAt(call.param("productUid"));
            if (!p) return noProduct();
            const DemoWarehouse *from = warehouseOf(call.param("warehouseUid"));
            const DemoWarehouse *to = warehouseOf(body.warehouseUid);
            if (!from || !to) return notFound(QStringLiteral("ErrWarehouseNotFound"), QStringLiteral("No such warehouse"));
            if (from == to) return badRequest(QStringLiteral("the target is the source warehouse"));
            if (body.quantity <= 0) return badRequest(QStringLiteral("quantity must be positive"));
            if (p->stock.value(from->uid) < body.quantity)
                return badRequest(QStringLiteral("not enough in stock to move"));
            p->stock[from->uid] -= body.quantity;
            p->stock[to->uid] += body.quantity;
            const QString productUid = p->record.productUid;
            for (const QString &serial : body.serialnumbers) {
                tenant.serialnumbersInStock[from->uid + u'/' + productUid].removeAll(serial);
                tenant.serialnumbersInStock[to->uid + u'/' + productUid] << serial;
            }
            return ok(stockOf(tenant, *p, *from));
        });

    // The serial numbers in stock of a product in one warehouse, by serial number, a page at a time.
    backend.serve("listSerialNumbersForProductInWarehouse", [&tenant](const Call &call) {
        if (!tenant.product(call.param("productUid"))) return noProduct();
        QStringList serials = tenant.serialnumbersInStock.value(call.param("warehouseUid") + u'/' + call.param("productUid"));
        std::sort(serials.begin(), serials.end());
        const PageRequest page = pageOf(call);
        api::StockDetailListResponse answer;
        for (const QString &serial : serials.mid(page.offset(), page.size)) {
            api::StockDetailResponseSchema unit;
            unit.serialnumber = serial;
            unit.createdAt = DemoTenant::recordTime();
            unit.lastModifiedAt = DemoTenant::recordTime();
            unit.receivedAt = DemoTenant::recordTime();
            answer.items << unit;
        }
        answer.paging = pagingOf(serials.size(), page.number, page.size);
        return ok(answer);
    });

    // The named store's warehouses, a page at a time.
    backend.serve("listWarehouses", [&tenant](const Call &call) {
        QList<const DemoWarehouse *> ofStore;
        for (const DemoWarehouse &w : tenant.warehouses)
            if (warehouseStoreUid(tenant, w) == call.param("storeUid")) ofStore << &w;
        const PageRequest page = pageOf(call);
        api::WarehouseListResponse answer;
        for (const DemoWarehouse *w : ofStore.mid(page.offset(), page.size)) {
            api::WarehouseResponseSchema warehouse;
            warehouse.warehouseUid = w->uid;
            warehouse.name = w->name;
            warehouse.createdAt = DemoTenant::recordTime();
            warehouse.lastModifiedAt = DemoTenant::recordTime();
            answer.items << warehouse;
        }
        answer.paging = pagingOf(ofStore.size(), page.number, page.size);
        return ok(answer);
    });

    // One warehouse of the named store.
    backend.serve("getWarehouse", [&tenant](const Call &call) {
        for (const DemoWarehouse &w : tenant.warehouses) {
            if (w.uid != call.param("warehouseUid") || warehouseStoreUid(tenant, w) != call.param("storeUid")) continue;
            api::WarehouseResponseSchema warehouse;
            warehouse.warehouseUid = w.uid;
            warehouse.name = w.name;
            warehouse.createdAt = DemoTenant::recordTime();
            warehouse.lastModifiedAt = DemoTenant::recordTime();
            return ok(warehouse);
        }
        return notFound(QStringLiteral("ErrWarehouseNotFound"), QStringLiteral("No such warehouse"));
    });

    backend.serve("listProductGroups", [&tenant](const Call &call) {
        const PageRequest page = pageOf(call, 500);
        api::ProductGroupListResponse answer;
        for (qint64 i = page.offset(); i < tenant.groups.size() && i < page.offset() + page.size; ++i)
            answer.items << tenant.groups[i];
        answer.paging = pagingOf(tenant.groups.size(), page.number, page.size);
        return ok(answer);
    });

    backend.serve("getCategory", [&tenant](const Call &call) {
        for (const DemoCategory &c : tenant.categories) {
            if (c.uid != call.param("categoryUid")) continue;
            api::CategoryResponseSchema category;
            category.categoryUid = c.uid;
            category.name = c.name;
            category.createdAt = DemoTenant::recordTime();
            category.lastModifiedAt = DemoTenant::recordTime();
            category.parentUid = c.parentUid;
            for (const DemoCategory &child : tenant.categories) {
                if (child.parentUid != c.uid || child.uid == c.uid) continue;
                api::ChildCategoryResponseSchema reference;
                reference.categoryUid = child.uid;
                reference.name = child.name;
                reference.createdAt = DemoTenant::recordTime();
                reference.lastModifiedAt = DemoTenant::recordTime();
                category.categories << reference;
            }
            for (const QString &uid : c.productUids) category.products << tenant.product(uid)->record;
            return ok(category);
        }
        return notFound(QStringLiteral("ErrCategoryNotFound"), QStringLiteral("No such category"));
    });
}

} // namespace palvik::devbackend
