// Reading price lists and prices, and writing their requests.
#include "data/models/price/pricelist.h"

#include "api/gen/price_batch_request_schema.h"
#include "api/gen/price_batch_response_schema.h"
#include "api/gen/price_brand_response_schema.h"
#include "api/gen/price_create_schema.h"
#include "api/gen/price_delete_batch_schema.h"
#include "api/gen/price_list_response.h"
#include "api/gen/price_product_group_response_schema.h"
#include "api/gen/price_response_schema.h"
#include "api/gen/price_search_request.h"
#include "api/gen/price_update_batch_schema.h"
#include "api/gen/pricelist_create_request_schema.h"
#include "api/gen/pricelist_list_response.h"
#include "api/gen/pricelist_response_schema.h"
#include "api/gen/pricelist_update_request_schema.h"
#include "core/day_boundaries.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

namespace {
std::optional<DateTime> utcIfGiven(const std::optional<DateTime> &d) {
    if (!d) return std::nullopt;
    return d->toUtc();
}
} // namespace

Pricelist Pricelist::fromTeskalCore(const api::PricelistResponseSchema &s) {
    return {s.createdAt, s.externalId, s.lastModifiedAt, s.name, s.pricelistUid};
}

PriceBrand PriceBrand::fromTeskalCore(const api::PriceBrandResponseSchema &s) { return {s.brandUid, s.name}; }

PriceProductGroup PriceProductGroup::fromTeskalCore(const api::PriceProductGroupResponseSchema &s) {
    return {s.productGroupUid, s.name, fromTeskalCoreList<ProductGroupPath>(s.path)};
}

QString PriceProductGroup::pathString() const { return productGroupPathFromRoot(path); }

PricelistPrice PricelistPrice::fromTeskalCore(const api::PriceResponseSchema &s) {
    std::optional<DateTime> toDate = nullIfApiMinDate(s.toDate);
    if (toDate) toDate = toDate->toLocal();
    return {s.createdAt.toLocal(),
            s.fromDate.toLocal(),
            toDate,
            s.lastModifiedAt.toLocal(),
            s.price,
            s.priceUid,
            s.pricelistUid,
            s.productExternalId,
            s.productUid,
            s.productName,
            s.productRecommendedRetailPrice,
            s.productSku,
            PriceBrand::fromTeskalCore(s.brand),
            PriceProductGroup::fromTeskalCore(s.productGroup)};
}

PricelistListResponse PricelistListResponse::fromTeskalCore(const api::PricelistListResponse &schema) {
    return {{fromTeskalCoreList<Pricelist>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

PricelistPriceListResponse PricelistPriceListResponse::fromTeskalCore(const api::PriceListResponse &schema) {
    return {{fromTeskalCoreList<PricelistPrice>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::PricelistCreateRequestSchema PricelistCreate::toTeskalCore() const { return {externalId, name}; }

api::PricelistUpdateRequestSchema PricelistUpdate::toTeskalCore() const { return {name}; }

api::PriceCreateSchema PricelistPriceCreate::toTeskalCore() const {
    return {fromDate.toUtc(), price, productUid};
}

api::PriceSearchRequest PricelistPriceSearch::toTeskalCore() const {
    return {query, utcIfGiven(fromDate), utcIfGiven(toDate)};
}

api::PriceUpdateBatchSchema PriceUpdateBatch::toTeskalCore() const { return {fromDate, price, priceUid}; }

api::PriceDeleteBatchSchema PriceDeleteBatch::toTeskalCore() const { return {priceUid}; }

api::PriceBatchRequestSchema PriceBatchCreate::toTeskalCore() const {
    api::PriceBatchRequestSchema body;
    if (update) body.update = toTeskalCoreList(*update);
    if (delete_) body.delete_ = toTeskalCoreList(*delete_);
    return body;
}

namespace {

QList<PriceBatchError> batchErrorsOf(const QList<api::PriceBatchErrorPriceSchema> &errors) {
    QList<PriceBatchError> out;
    for (const api::PriceBatchErrorPriceSchema &e : errors) out << PriceBatchError{e.priceUid, e.errorCode, e.message};
    return out;
}

} // namespace

PriceBatchResult PriceBatchResult::fromTeskalCore(const api::PriceBatchResponseSchema &schema) {
    return {schema.update.success, batchErrorsOf(schema.update.errors), schema.delete_.success,
            batchErrorsOf(schema.delete_.errors)};
}

} // namespace palvik
