// Campaigns in the demo tenant: a search over name and display name by type, discount type,
// status and validity period; one campaign; creating one (a draft), changing the members a
// change carries, deleting one, and adding to and removing from its selection, each answered
// with the whole campaign. The seed holds a draft, an active and a closed campaign and a draft
// price-list campaign; the draft includes and excludes products, brands and product groups.
#include "api/gen/campaign_create_request_schema.h"
#include "api/gen/campaign_list_response.h"
#include "api/gen/campaign_response_schema.h"
#include "api/gen/campaign_search_request_schema.h"
#include "api/gen/campaign_selection_request_schema.h"
#include "api/gen/campaign_update_request_schema.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/gen/body_readers.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <algorithm>
#include <memory>

namespace palvik::devbackend {

namespace {

BackendAnswer noCampaign() { return notFound(QStringLiteral("ErrCampaignNotFound"), QStringLiteral("No such campaign")); }

using Campaigns = QList<api::CampaignResponseSchema>;

api::CampaignResponseSchema *campaignOf(Campaigns &campaigns, const QString &uid) {
    for (api::CampaignResponseSchema &c : campaigns)
        if (c.campaignUid == uid) return &c;
    return nullptr;
}

QString storeNameOf(DevBackend &backend, const QString &uid) {
    if (uid == backend.script().storeUid) return backend.script().storeName;
    return backend.tenant().otherStores.value(uid, uid);
}

QList<api::CampaignStoreSchema> storesOf(DevBackend &backend, const QList<QString> &uids) {
    QList<api::CampaignStoreSchema> out;
    for (const QString &uid : uids) {
        api::CampaignStoreSchema s;
        s.storeUid = uid;
        s.name = storeNameOf(backend, uid);
        out << s;
    }
    return out;
}

api::CampaignProductSchema productEntry(const DemoTenant &tenant, const QString &uid) {
    api::CampaignProductSchema p;
    p.productUid = uid;
    if (const DemoProduct *product = tenant.product(uid)) {
        p.name = product->record.name;
        p.sku = product->record.sku;
    } else {
        p.name = uid;
    }
    return p;
}

api::CampaignBrandSchema brandEntry(const DemoTenant &tenant, const QString &uid) {
    api::CampaignBrandSchema b;
    b.brandUid = uid;
    b.name = uid;
    for (const api::BrandResponseSchema &brand : tenant.brands)
        if (brand.brandUid == uid) b.name = brand.name;
    return b;
}

api::CampaignProductGroupSchema groupEntry(const DemoTenant &tenant, const QString &uid) {
    api::CampaignProductGroupSchema g;
    g.productGroupUid = uid;
    g.name = uid;
    for (const api::ProductGroupResponseSchema &group : tenant.groups)
        if (group.productGroupUid == uid) g.name = group.name;
    return g;
}

template <typename Entry, typename Make>
void addEntries(QList<Entry> &list, const std::optional<QList<QString>> &uids, QString Entry::*uid, Make make) {
    if (!uids) return;
    for (const QString &u : *uids)
        if (std::none_of(list.cbegin(), list.cend(), [&](const Entry &e) { return e.*uid == u; })) list << make(u);
}

template <typename Entry>
void removeEntries(QList<Entry> &list, const std::optional<QList<QString>> &uids, QString Entry::*uid) {
    if (uids) list.removeIf([&](const Entry &e) { return uids->contains(e.*uid); });
}

void addTo(const DemoTenant &tenant, api::CampaignProductSelectionResponseSchema &side,
           const std::optional<api::CampaignProductSelectionSchema> &request) {
    if (!request) return;
    addEntries(side.products, request->productUids, &api::CampaignProductSchema::productUid,
               [&](const QString &u) { return productEntry(tenant, u); });
    addEntries(side.brands, request->brandUids, &api::CampaignBrandSchema::brandUid,
               [&](const QString &u) { return brandEntry(tenant, u); });
    addEntries(side.productGroups, request->productGroupUids, &api::CampaignProductGroupSchema::productGroupUid,
               [&](const QString &u) { return groupEntry(tenant, u); });
}

void removeFrom(api::CampaignProductSelectionResponseSchema &side,
                const std::optional<api::CampaignProductSelectionSchema> &request) {
    if (!request) return;
    removeEntries(side.products, request->productUids, &api::CampaignProductSchema::productUid);
    removeEntries(side.brands, request->brandUids, &api::CampaignBrandSchema::brandUid);
    removeEntries(side.productGroups, request->productGroupUids, &api::CampaignProductGroupSchema::productGroupUid);
}

api::CampaignResponseSchema demoCampaign(const QString &uid, const QString &name, api::CampaignStatusENUM status,
                                         api::CampaignTypeENUM type, const DateTime &from, const DateTime &to) {
    api::CampaignResponseSchema c;
    c.campaignUid = uid;
    c.name = name;
    c.displayName = name;
    c.status = status;
    c.type = type;
    c.discountType = api::CampaignDiscountTypeENUM::qualifiedProduct;
    c.validFrom = from;
    c.validTo = to;
    return c;
}

void seedCampaigns(DevBackend &backend, Campaigns &campaigns) {
    DemoTenant &tenant = backend.tenant();
    const DateTime from = DateTime::parseIso8601(u"2025-12-01T00:00:00Z").value();
    const DateTime to = DateTime::parseIso8601(u"2026-01-31T22:59:59Z").value();
    const QList<QString> ownStore{backend.script().storeUid};

    api::CampaignResponseSchema draft = demoCampaign(QStringLiteral("campaign-draft"), QStringLiteral("Winter coffee"),
                                                     api::CampaignStatusENUM::new_, api::CampaignTypeENUM::campaign, from, to);
    draft.discountPercent = 1500;
    draft.stores = storesOf(backend, ownStore);
    const auto uidAt = [&](int i) { return i < tenant.products.size() ? tenant.products[i].record.productUid : QString(); };
    if (tenant.products.size() >= 3) {
        draft.selection.include.products << productEntry(tenant, uidAt(0)) << productEntry(tenant, uidAt(1));
        draft.selection.exclude.products << productEntry(tenant, uidAt(2));
    }
    api::CampaignBrandSchema brand;
    brand.brandUid = QStringLiteral("dev-brand-nordic");
    brand.name = QStringLiteral("Nordic Roast");
    draft.selection.include.brands << brand;
    brand.brandUid = QStringLiteral("dev-brand-budget");
    brand.name = QStringLiteral("Budget Beans");
    draft.selection.exclude.brands << brand;
    if (tenant.groups.size() >= 2) {
        draft.selection.include.productGroups << groupEntry(tenant, tenant.groups[0].productGroupUid);
        draft.selection.exclude.productGroups << groupEntry(tenant, tenant.groups[1].productGroupUid);
    }
    campaigns << draft;

    api::CampaignResponseSchema active = demoCampaign(QStringLiteral("campaign-active"), QStringLiteral("Bakery week"),
                                                      api::CampaignStatusENUM::active, api::CampaignTypeENUM::campaign, from, to);
    active.discountType = api::CampaignDiscountTypeENUM::cheapestProduct;
    active.stores = storesOf(backend, ownStore);
    if (tenant.products.size() >= 9) active.selection.include.products << productEntry(tenant, uidAt(8));
    if (tenant.groups.size() >= 2) active.selection.include.productGroups << groupEntry(tenant, tenant.groups[1].productGroupUid);
    campaigns << active;

    api::CampaignResponseSchema closed = demoCampaign(QStringLiteral("campaign-closed"), QStringLiteral("Autumn sale"),
                                                      api::CampaignStatusENUM::closed, api::CampaignTypeENUM::campaign,
                                                      DateTime::parseIso8601(u"2025-09-01T00:00:00Z").value(),
                                                      DateTime::parseIso8601(u"2025-10-31T22:59:59Z").value());
    closed.discountType = api::CampaignDiscountTypeENUM::orderDiscount;
    campaigns << closed;

    api::CampaignResponseSchema prices = demoCampaign(QStringLiteral("campaign-pricelist"), QStringLiteral("Member prices"),
                                                      api::CampaignStatusENUM::new_, api::CampaignTypeENUM::pricelist, from, to);
    if (!tenant.pricelists.isEmpty()) {
        prices.pricelist.pricelistUid = tenant.pricelists.last().record.pricelistUid;
        prices.pricelist.name = tenant.pricelists.last().record.name;
    }
    prices.stores = storesOf(backend, ownStore);
    campaigns << prices;
}

} // namespace

void addCampaignRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    // Held by the routes, for the backend's lifetime.
    auto campaigns = std::make_shared<Campaigns>();
    seedCampaigns(backend, *campaigns);

    // Text over name and display name in any case; type, discount type, statuses and period when
    // given. The answer is the whole list, with its total; no paging is read.
    backend.serve<api::CampaignSearchRequestSchema>(
        "searchForCampaigns", [campaigns](const Call &, const api::CampaignSearchRequestSchema &search) {
            const QString query = search.query.value_or(QString()).trimmed();
            api::CampaignListResponse answer;
            for (const api::CampaignResponseSchema &c : *campaigns) {
                if (!query.isEmpty() && !c.name.contains(query, Qt::CaseInsensitive) &&
                    !c.displayName.contains(query, Qt::CaseInsensitive))
                    continue;
                if (search.type && *search.type != c.type) continue;
                if (search.discountType && *search.discountType != c.discountType) continue;
                if (search.statuses && !search.statuses->isEmpty() && !search.statuses->contains(c.status)) continue;
                // A period keeps the campaigns valid at some time inside it.
                if (search.validFrom && c.validTo.isBefore(*search.validFrom)) continue;
                if (search.validTo && c.validFrom.isAfter(*search.validTo)) continue;
                answer.items << c;
            }
            answer.paging = pagingOf(answer.items.size(), 1, std::max<qint64>(answer.items.size(), 1));
            return ok(answer);
        });

    backend.serve("getCampaign", [campaigns](const Call &call) {
        const api::CampaignResponseSchema *c = campaignOf(*campaigns, call.param("campaignUid"));
        return c ? ok(*c) : noCampaign();
    });

    backend.serve<api::CampaignCreateRequestSchema>(
        "createCampaign", [&backend, &tenant, campaigns](const Call &, const api::CampaignCreateRequestSchema &body) {
            if (body.name.value_or(QString()).trimmed().isEmpty())
                return badRequest(QStringLiteral("A campaign needs a name"));
            if (!body.validTo.isAfter(body.validFrom))
                return badRequest(QStringLiteral("A campaign must end after it starts"));
            api::CampaignResponseSchema c =
                demoCampaign(tenant.newUid(QStringLiteral("campaign")), body.name.value_or(QString()),
                             api::CampaignStatusENUM::new_, body.type, body.validFrom, body.validTo);
            c.displayName = body.displayName.value_or(QString());
            c.discountType = body.discountType;
            c.stores = storesOf(backend, body.storeUids.value_or(QList<QString>{}));
            c.campaignCode = body.campaignCode.value_or(QString());
            if (body.pricelistUid) {
                c.pricelist.pricelistUid = *body.pricelistUid;
                for (const DemoPricelist &list : tenant.pricelists)
                    if (list.record.pricelistUid == *body.pricelistUid) c.pricelist.name = list.record.name;
            }
            if (body.customerGroupUid) {
                api::CampaignCustomerGroupSchema group;
                group.customerGroupUid = *body.customerGroupUid;
                for (const auto &g : tenant.customerGroups)
                    if (g.customerGroupUid == group.customerGroupUid) group.name = g.name;
                c.customerGroup = group;
            }
            *campaigns << c;
            return ok(c, 201);
        });

    // Only the members the change carries; an empty customer group uid removes the limitation.
    backend.serve<api::CampaignUpdateRequestSchema>(
        "updateCampaign", [&backend, &tenant, campaigns](const Call &call, const api::CampaignUpdateRequestSchema &body) {
            api::CampaignResponseSchema *c = campaignOf(*campaigns, call.param("campaignUid"));
            if (!c) return noCampaign();
            if (c->status == api::CampaignStatusENUM::closed && body.status && *body.status != c->status)
                return BackendAnswer::error(409, QStringLiteral("ErrCampaignClosed"), QStringLiteral("A closed campaign stays closed"));
            if (body.name) c->name = *body.name;
            if (body.displayName) c->displayName = *body.displayName;
            if (body.status) c->status = *body.status;
            if (body.validFrom) c->validFrom = *body.validFrom;
            if (body.validTo) c->validTo = *body.validTo;
            if (body.storeUids) c->stores = storesOf(backend, *body.storeUids);
            if (body.quantityThreshold) c->quantityThreshold = *body.quantityThreshold;
            if (body.amountThreshold) c->amountThreshold = *body.amountThreshold;
            if (body.discountAmount) c->discountAmount = *body.discountAmount;
            if (body.discountPercent) c->discountPercent = *body.discountPercent;
            if (body.maxUsage) c->maxUsage = *body.maxUsage;
            if (body.priority) c->priority = *body.priority;
            if (body.campaignCode) c->campaignCode = *body.campaignCode;
            if (body.discountType) c->discountType = *body.discountType;
            if (body.preventCombinations) c->preventCombinations = *body.preventCombinations;
            if (body.customerGroupUid) {
                if (body.customerGroupUid->isEmpty()) {
                    c->customerGroup.reset();
                } else {
                    api::CampaignCustomerGroupSchema group;
                    group.customerGroupUid = *body.customerGroupUid;
                    for (const auto &g : tenant.customerGroups)
                        if (g.customerGroupUid == group.customerGroupUid) group.name = g.name;
                    c->customerGroup = group;
                }
            }
            return ok(*c);
        });

    backend.serve("deleteCampaign", [campaigns](const Call &call) {
        if (!campaignOf(*campaigns, call.param("campaignUid"))) return noCampaign();
        campaigns->removeIf([&](const api::CampaignResponseSchema &c) { return c.campaignUid == call.param("campaignUid"); });
        return BackendAnswer{204, {}};
    });

    // The additions first, then the removals; only a draft's selection changes.
    backend.serve<api::CampaignSelectionRequestSchema>(
        "setSelectionsOnCampaign", [&tenant, campaigns](const Call &call, const api::CampaignSelectionRequestSchema &body) {
            api::CampaignResponseSchema *c = campaignOf(*campaigns, call.param("campaignUid"));
            if (!c) return noCampaign();
            if (c->status != api::CampaignStatusENUM::new_)
                return BackendAnswer::error(409, QStringLiteral("ErrCampaignNotDraft"),
                                            QStringLiteral("Only a draft campaign's selection can change"));
            if (body.create) {
                addTo(tenant, c->selection.include, body.create->include);
                addTo(tenant, c->selection.exclude, body.create->exclude);
            }
            if (body.delete_) {
                removeFrom(c->selection.include, body.delete_->include);
                removeFrom(c->selection.exclude, body.delete_->exclude);
            }
            return ok(*c);
        });
}

} // namespace palvik::devbackend
