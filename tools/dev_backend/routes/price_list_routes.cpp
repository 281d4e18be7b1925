// Price lists in the demo tenant: the lists by name a page at a time, one list, creating (an
// external id another list has is refused), renaming and deleting one (only while it holds no
// prices); a list's prices all at once or searched by product name or SKU and by validity, a new
// price, and the batch that changes and deletes prices, refusing those the tenant names in
// priceBatchRefusals with an error entry each.
#include "api/gen/price_batch_request_schema.h"
#include "api/gen/price_batch_response_schema.h"
#include "api/gen/price_create_schema.h"
#include "api/gen/price_list_response.h"
#include "api/gen/price_search_request.h"
#include "api/gen/pricelist_create_request_schema.h"
#include "api/gen/pricelist_list_response.h"
#include "api/gen/pricelist_update_request_schema.h"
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

BackendAnswer noPricelist() {
    return notFound(QStringLiteral("ErrPricelistNotFound"), QStringLiteral("No such price list"));
}

DemoPricelist *pricelistOf(DemoTenant &tenant, const QString &uid) {
    for (DemoPricelist &list : tenant.pricelists)
        if (list.record.pricelistUid == uid) return &list;
    return nullptr;
}

// The price of a product as the backend writes it: the product's name, SKU, brand and group.
api::PriceResponseSchema priceOf(const DemoPricelist &list, const DemoProduct &product, const QString &uid,
                                 qint64 amount, const DateTime &fromDate, const DateTime &at) {
    api::PriceResponseSchema price;
    price.createdAt = at;
    price.lastModifiedAt = at;
    price.fromDate = fromDate.toUtc();
    price.price = amount;
    price.priceUid = uid;
    price.pricelistUid = list.record.pricelistUid;
    price.productExternalId = product.record.externalId;
    price.productUid = product.record.productUid;
    price.productName = product.record.name;
    price.productSku = product.record.sku;
    if (product.record.recommendedRetailPrice > 0)
        price.productRecommendedRetailPrice = product.record.recommendedRetailPrice;
    price.brand.brandUid = product.record.brandUid;
    price.brand.name = product.record.brandName;
    price.productGroup.productGroupUid = product.record.productGroupUid;
    price.productGroup.path = product.record.productGroupPath;
    if (!product.record.productGroupPath.isEmpty()) price.productGroup.name = product.record.productGroupPath.last().name;
    return price;
}

// Valid at some moment of [from, to]: begun by its end and not ended before its start.
bool validWithin(const api::PriceResponseSchema &price, const std::optional<DateTime> &from,
                 const std::optional<DateTime> &to) {
    if (to && price.fromDate.isAfter(*to)) return false;
    if (from && price.toDate && price.toDate->fields().year >= 1000 && price.toDate->isBefore(*from)) return false;
    return true;
}

bool matchesQuery(const api::PriceResponseSchema &price, const QString &query) {
    return query.isEmpty() || price.productName.contains(query, Qt::CaseInsensitive) ||
           price.productSku.contains(query, Qt::CaseInsensitive);
}

// Two lists: the store's ordinary prices for the first ten products, and an empty campaign list.
void seedPricelists(DemoTenant &tenant) {
    if (!tenant.pricelists.isEmpty() || tenant.products.size() < 10) return;
    const DateTime at = DemoTenant::recordTime();
    DemoPricelist standard;
    standard.record.pricelistUid = QStringLiteral("dev-pricelist-1");
    standard.record.name = QStringLiteral("Standard prices");
    standard.record.externalId = QStringLiteral("STD");
    standard.record.createdAt = at;
    standard.record.lastModifiedAt = at;
    // 2025-01-06 10:30 in Oslo.
    const DateTime from = at.addSeconds(30 * 60);
    for (int i = 9; i >= 0; --i) {
        const DemoProduct &product = tenant.products[i];
        standard.prices << priceOf(standard, product, QStringLiteral("dev-price-%1").arg(i + 1),
                                   product.record.storeProductDetails.price, from, at.addSeconds(i));
    }
    tenant.pricelists << standard;
    DemoPricelist campaign;
    campaign.record.pricelistUid = QStringLiteral("dev-pricelist-2");
    campaign.record.name = QStringLiteral("Summer campaign");
    campaign.record.externalId = QStringLiteral("SUMMER");
    campaign.record.createdAt = at;
    campaign.record.lastModifiedAt = at;
    tenant.pricelists << campaign;
}

api::PriceListResponse pageOfPrices(const QList<api::PriceResponseSchema> &prices, const PageRequest &page) {
    api::PriceListResponse answer;
    for (qint64 i = page.offset(); i < prices.size() && i < page.offset() + page.size; ++i) answer.items << prices[i];
    answer.paging = pagingOf(prices.size(), page.number, page.size);
    return answer;
}

} // namespace

void addPricelistRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    seedPricelists(tenant);

    // By name, matched anywhere in any case; sorted by name when asked.
    backend.serve("listPricelists", [&tenant](const Call &call) {
        const PageRequest page = pageOf(call, 100);
        const QString name = call.query("pricelistName").value_or(QString());
        QList<api::PricelistResponseSchema> hits;
        for (const DemoPricelist &list : tenant.pricelists)
            if (name.isEmpty() || list.record.name.contains(name, Qt::CaseInsensitive)) hits << list.record;
        if (call.query("sortBy") == QStringLiteral("name"))
            std::stable_sort(hits.begin(), hits.end(), [](const auto &a, const auto &b) {
                return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
            });
        api::PricelistListResponse answer;
        for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i) answer.items << hits[i];
        answer.paging = pagingOf(hits.size(), page.number, page.size);
        return ok(answer);
    });

    backend.serve("getPricelist", [&tenant](const Call &call) {
        const DemoPricelist *list = pricelistOf(tenant, call.param("pricelistUid"));
        return list ? ok(list->record) : noPricelist();
    });

    backend.serve<api::PricelistCreateRequestSchema>(
        "createPricelist", [&backend, &tenant](const Call &, const api::PricelistCreateRequestSchema &body) {
            if (body.name.trimmed().isEmpty()) return badRequest(QStringLiteral("A price list needs a name"));
            for (const DemoPricelist &list : tenant.pricelists)
                if (!body.externalId.isEmpty() && list.record.externalId == body.externalId)
                    return BackendAnswer::error(409, QStringLiteral("ErrPricelistExternalIdExists"),
                                                QStringLiteral("A price list with that external id exists"));
            DemoPricelist list;
            list.record.pricelistUid = tenant.newUid(QStringLiteral("pricelist"));
            list.record.name = body.name;
            list.record.externalId = body.externalId;
            list.record.createdAt = backend.clock().now().toUtc();
            list.record.lastModifiedAt = list.record.createdAt;
            tenant.pricelists << list;
            return ok(list.record, 201);
        });

    backend.serve<api::PricelistUpdateRequestSchema>(
        "updatePricelist", [&backend, &tenant](const Call &call, const api::PricelistUpdateRequestSchema &body) {
            DemoPricelist *list = pricelistOf(tenant, call.param("pricelistUid"));
            if (!list) return noPricelist();
            list->record.name = body.name;
            list->record.lastModifiedAt = backend.clock().now().toUtc();
            return ok(list->record);
        });

    backend.serve("deletePricelist", [&tenant](const Call &call) {
        DemoPricelist *list = pricelistOf(tenant, call.param("pricelistUid"));
        if (!list) return noPricelist();
        if (!list->prices.isEmpty())
            return BackendAnswer::error(409, QStringLiteral("ErrPricelistHasPrices"),
                                        QStringLiteral("A price list with prices can not be deleted"));
        tenant.pricelists.removeIf([&](const DemoPricelist &l) { return &l == list; });
        return BackendAnswer{204, {}};
    });

    backend.serve("listPrice", [&tenant](const Call &call) {
        const DemoPricelist *list = pricelistOf(tenant, call.param("pricelistUid"));
        if (!list) return noPricelist();
        return ok(pageOfPrices(list->prices, pageOf(call, 100)));
    });

    // Newest first: a new price goes to the front.
    backend.serve<api::PriceCreateSchema>(
        "createPrice", [&backend, &tenant](const Call &call, const api::PriceCreateSchema &body) {
            DemoPricelist *list = pricelistOf(tenant, call.param("pricelistUid"));
            if (!list) return noPricelist();
            const DemoProduct *product = tenant.product(body.productUid);
            if (!product)
                return notFound(QStringLiteral("ErrProductNotFound"), QStringLiteral("No such product"));
            const api::PriceResponseSchema price = priceOf(*list, *product, tenant.newUid(QStringLiteral("price")),
                                                           body.price, body.fromDate, backend.clock().now().toUtc());
            list->prices.prepend(price);
            return ok(price, 201);
        });

    // The search the client builds by hand: text over product name and SKU, and the prices valid
    // within the given dates; sorted newest first whatever is asked.
    backend.userRoute("POST", QStringLiteral("/tenants/{tenantUid}/pricelists/{pricelistUid}/prices/search"),
                      [&tenant](const Call &call) {
                          const DemoPricelist *list = pricelistOf(tenant, call.param("pricelistUid"));
                          if (!list) return noPricelist();
                          api::PriceSearchRequest search;
                          try {
                              const nlohmann::ordered_json body =
                                  nlohmann::ordered_json::parse(call.request.body.toStdString());
                              if (body.contains("query")) search.query = QString::fromStdString(body["query"].get<std::string>());
                              if (body.contains("fromDate"))
                                  search.fromDate = DateTime::parseIso8601(QString::fromStdString(body["fromDate"].get<std::string>()));
                              if (body.contains("toDate"))
                                  search.toDate = DateTime::parseIso8601(QString::fromStdString(body["toDate"].get<std::string>()));
                          } catch (const std::exception &e) {
                              return badRequest(QString::fromUtf8(e.what()));
                          }
                          const QString query = search.query.value_or(QString()).trimmed();
                          QList<api::PriceResponseSchema> hits;
                          for (const api::PriceResponseSchema &price : list->prices)
                              if (matchesQuery(price, query) && validWithin(price, search.fromDate, search.toDate))
                                  hits << price;
                          return ok(pageOfPrices(hits, pageOf(call, 30)));
                      });

    // Every change that is not refused is made; the refused ones come back as error entries.
    backend.serve<api::PriceBatchRequestSchema>(
        "batchCreatePrices", [&backend, &tenant](const Call &call, const api::PriceBatchRequestSchema &body) {
            DemoPricelist *list = pricelistOf(tenant, call.param("pricelistUid"));
            if (!list) return noPricelist();
            api::PriceBatchResponseSchema answer;
            const auto refuse = [&](api::PriceBatchResponseItemPriceSchema &part, const QString &uid,
                                    const QString &code, const QString &message) {
                api::PriceBatchErrorPriceSchema error;
                error.priceUid = uid;
                error.errorCode = code;
                error.message = message;
                part.errors << error;
            };
            const DateTime now = backend.clock().now().toUtc();
            for (const api::PriceUpdateBatchSchema &update : body.update.value_or(QList<api::PriceUpdateBatchSchema>{})) {
                auto found = std::find_if(list->prices.begin(), list->prices.end(),
                                          [&](const auto &p) { return p.priceUid == update.priceUid; });
                if (tenant.priceBatchRefusals.contains(update.priceUid)) {
                    refuse(answer.update, update.priceUid, QStringLiteral("ErrPriceRefused"),
                           tenant.priceBatchRefusals.value(update.priceUid));
                } else if (found == list->prices.end()) {
                    refuse(answer.update, update.priceUid, QStringLiteral("ErrPriceNotFound"), QStringLiteral("No such price"));
                } else {
                    found->price = update.price;
                    found->fromDate = update.fromDate.toUtc();
                    found->lastModifiedAt = now;
                    ++answer.update.success;
                }
            }
            for (const api::PriceDeleteBatchSchema &removal : body.delete_.value_or(QList<api::PriceDeleteBatchSchema>{})) {
                const qsizetype before = list->prices.size();
                if (tenant.priceBatchRefusals.contains(removal.priceUid)) {
                    refuse(answer.delete_, removal.priceUid, QStringLiteral("ErrPriceRefused"),
                           tenant.priceBatchRefusals.value(removal.priceUid));
                    continue;
                }
                list->prices.removeIf([&](const auto &p) { return p.priceUid == removal.priceUid; });
                if (list->prices.size() < before) ++answer.delete_.success;
                else refuse(answer.delete_, removal.priceUid, QStringLiteral("ErrPriceNotFound"), QStringLiteral("No such price"));
            }
            return ok(answer);
        });
}

} // namespace palvik::devbackend
