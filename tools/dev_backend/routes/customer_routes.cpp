// Customers: the search over names, number, e-mail and mobile (paged, by display name), the
// external register's search, one customer, a new one, a customer's contacts (all or one) and
// the customer's loyalty points; and what the customer form reads and writes beside them: consent
// kinds and a customer's consent answers, message templates and welcome messages, customer
// groups, countries, the company register and the store's ledger numbers.
#include "api/gen/accounting_configs_customer_schema.h"
#include "api/gen/accounting_configs_full_customer_response_schema.h"
#include "api/gen/customer_group_create_request.h"
#include "api/gen/customer_group_customers_update_request.h"
#include "api/gen/customer_group_update_request.h"
#include "api/gen/company_registry_lookup_schema.h"
#include "api/gen/consent_list_response.h"
#include "api/gen/country_list_response.h"
#include "api/gen/customer_consent_change_schema.h"
#include "api/gen/customer_consent_status_schema.h"
#include "api/gen/customer_contact_list_response.h"
#include "api/gen/customer_group_list_response.h"
#include "api/gen/general_notification_request_schema.h"
#include "api/gen/notification_response_schema.h"
#include "api/gen/transaction_templates_response.h"
#include "api/gen/customer_create_schema.h"
#include "api/gen/customer_update_schema.h"
#include "api/gen/customer_address_create_request_schema.h"
#include "api/gen/customer_address_update_request_schema.h"
#include "api/gen/customer_external_list_response.h"
#include "api/gen/customer_list_response.h"
#include "api/gen/customer_loyalty_point_response_schema.h"
#include "api/gen/customer_search_schema.h"
#include "api/gen/customer_extension_request_schema.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/request_body.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

namespace palvik::devbackend {

namespace {

BackendAnswer noCustomer() { return notFound(QStringLiteral("ErrCustomerNotFound"), QStringLiteral("No such customer")); }

bool matches(const api::CustomerResponseSchema &c, const api::CustomerSearchSchema &search) {
    if (search.customerTypes && !search.customerTypes->isEmpty() && !search.customerTypes->contains(c.customerType))
        return false;
    if (search.mobile && !search.mobile->isEmpty() && c.mobile != *search.mobile) return false;
    if (search.email && !search.email->isEmpty() && c.email.compare(*search.email, Qt::CaseInsensitive) != 0)
        return false;
    if (search.customerParentUid && c.customerParentUid != *search.customerParentUid) return false;
    const QString query = search.query.value_or(QString()).trimmed();
    if (query.isEmpty()) return true;
    if (search.exactMatch.value_or(false)) {
        // "CUST#1001" asks for customer number 1001.
        const QString number = query.startsWith(QStringLiteral("CUST#")) ? query.mid(5) : query;
        return c.customerNumber == number || c.mobile == query || c.email.compare(query, Qt::CaseInsensitive) == 0 ||
               (!c.vatNumber.isEmpty() && c.vatNumber == query);
    }
    for (const QString &field : {c.displayName, c.customerNumber, c.email, c.mobile, c.companyName})
        if (field.contains(query, Qt::CaseInsensitive)) return true;
    return false;
}

// By display name, ascending unless DESC is asked.
template <typename Hit> void sortByDisplayName(QList<Hit> &hits, const Call &call, auto displayName) {
    const bool descending = call.query("sortDirection") == QStringLiteral("DESC");
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit &a, const Hit &b) {
        const int order = QString::compare(displayName(a), displayName(b), Qt::CaseInsensitive);
        return descending ? order > 0 : order < 0;
    });
}

// The external register: a few fixed hits, none stored in the tenant.
QList<api::CustomerExternalResponseSchema> externalRegister() {
    QList<api::CustomerExternalResponseSchema> hits;
    const auto hit = [&](const char *first, const char *last, const char *company, const char *mobile) {
        api::CustomerExternalResponseSchema h;
        h.customerType = *company ? api::CustomerTypeENUM::company : api::CustomerTypeENUM::person;
        h.firstname = QString::fromUtf8(first);
        h.lastname = QString::fromUtf8(last);
        h.companyName = QString::fromUtf8(company);
        h.mobile = QString::fromUtf8(mobile);
        h.countryCode = QStringLiteral("NO");
        h.origin = QStringLiteral("external-register");
        hits << h;
    };
    hit("Olav", "Haugen", "", "+4790000001");
    hit("Olga", "Berg", "", "+4790000002");
    hit("", "", "Oljeservice AS", "+4790000003");
    return hits;
}

QString externalName(const api::CustomerExternalResponseSchema &h) {
    return h.companyName.isEmpty() ? (h.firstname + u' ' + h.lastname).trimmed() : h.companyName;
}

// What a fresh stand-in offers the customer form: two consent kinds, both welcome templates, two
// customer groups, four countries and one company in the register.
void seedCustomerFormData(DemoTenant &tenant) {
    const DateTime at = DemoTenant::recordTime();
    const auto consent = [&](const char *uid, const char *name) {
        api::ConsentSchema c;
        c.consentUid = QString::fromLatin1(uid);
        c.name = QString::fromUtf8(name);
        c.active = true;
        c.createdAt = at;
        c.lastModifiedAt = at;
        tenant.consentKinds << c;
    };
    consent("consent-newsletter", "Newsletter");
    consent("consent-sms", "SMS offers");
    for (const char *type : {"EMAIL_WELCOME_CUSTOMER", "SMS_WELCOME_CUSTOMER"}) {
        api::TransactionTemplateResponseSchema t;
        t.type = QString::fromLatin1(type);
        t.name = t.type;
        t.templateUid = "template-" + t.type.toLower();
        t.createdAt = at;
        t.lastModifiedAt = at;
        tenant.templates << t;
    }
    const auto group = [&](const char *uid, const char *name) {
        api::CustomerGroupResponseSchema g;
        g.customerGroupUid = QString::fromLatin1(uid);
        g.name = QString::fromUtf8(name);
        g.createdAt = at;
        g.lastModifiedAt = at;
        tenant.customerGroups << g;
    };
    group("group-regular", "Regular customers");
    group("group-staff", "Staff");
    const auto country = [&](const char *code, const char *name, const char *prefix) {
        api::CountrySchema c;
        c.code = QString::fromLatin1(code);
        c.countryUid = "country-" + c.code.toLower();
        c.name = QString::fromUtf8(name);
        c.phonePrefix = QString::fromLatin1(prefix);
        c.createdAt = at;
        c.lastModifiedAt = at;
        tenant.countries << c;
    };
    country("DK", "Denmark", "+45");
    country("FI", "Finland", "+358");
    country("NO", "Norway", "+47");
    country("SE", "Sweden", "+46");
    api::CustomerResponseSchema company;
    company.customerType = api::CustomerTypeENUM::company;
    company.companyName = QStringLiteral("Fjordtre AS");
    company.displayName = company.companyName;
    company.vatNumber = QStringLiteral("912345678");
    company.address = QStringLiteral("Kaigata 1");
    company.postalCode = QStringLiteral("5003");
    company.city = QStringLiteral("Bergen");
    company.countryCode = QStringLiteral("NO");
    company.email = QStringLiteral("post@fjordtre.no");
    company.externalId = QStringLiteral("brreg-912345678");
    tenant.companyRegister << company;
}

// A group made, renamed and deleted, and its members page by page in the register's order; a
// deleted group leaves the customers' group lists.
void addCustomerGroupRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    const auto groupOf = [&tenant](const QString &uid) -> api::CustomerGroupResponseSchema * {
        for (api::CustomerGroupResponseSchema &g : tenant.customerGroups)
            if (g.customerGroupUid == uid) return &g;
        return nullptr;
    };
    const auto noGroup = [] { return notFound(QStringLiteral("ErrCustomerGroupNotFound"), QStringLiteral("No such customer group")); };

    backend.serve<api::CustomerGroupCreateRequest>(
        "createCustomerGroup", [&backend, &tenant](const Call &, const api::CustomerGroupCreateRequest &body) {
            const QString name = body.name.value_or(QString());
            if (name.trimmed().isEmpty()) return badRequest(QStringLiteral("A customer group needs a name"));
            api::CustomerGroupResponseSchema g;
            g.customerGroupUid = tenant.newUid(QStringLiteral("customer-group"));
            g.name = name;
            g.createdAt = backend.clock().now().toUtc();
            g.lastModifiedAt = g.createdAt;
            tenant.customerGroups << g;
            return ok(g, 201);
        });

    backend.serve<api::CustomerGroupUpdateRequest>(
        "updateCustomerGroup",
        [&backend, groupOf, noGroup](const Call &call, const api::CustomerGroupUpdateRequest &body) {
            api::CustomerGroupResponseSchema *g = groupOf(call.param("customerGroupUid"));
            if (!g) return noGroup();
            const QString name = body.name.value_or(QString());
            if (name.trimmed().isEmpty()) return badRequest(QStringLiteral("A customer group needs a name"));
            g->name = name;
            g->lastModifiedAt = backend.clock().now().toUtc();
            return ok(*g);
        });

    backend.serve("deleteCustomerGroup", [&tenant, groupOf, noGroup](const Call &call) {
        const QString uid = call.param("customerGroupUid");
        if (!groupOf(uid)) return noGroup();
        tenant.customerGroups.removeIf([&](const api::CustomerGroupResponseSchema &g) { return g.customerGroupUid == uid; });
        for (api::CustomerResponseSchema &c : tenant.customers) c.customerGroupUids.removeAll(uid);
        return BackendAnswer::json(200, QByteArrayLiteral("{}"));
    });

    backend.serve("listCustomerGroupCustomers", [&tenant, groupOf, noGroup](const Call &call) {
        const QString uid = call.param("customerGroupUid");
        if (!groupOf(uid)) return noGroup();
        const PageRequest page = pageOf(call, 30);
        QList<api::CustomerResponseSchema> members;
        for (const api::CustomerResponseSchema &c : tenant.customers)
            if (c.customerGroupUids.contains(uid)) members << c;
        api::CustomerListResponse answer;
        answer.items = members.mid(page.offset(), page.size);
        answer.paging = pagingOf(members.size(), page.number, page.size);
        return ok(answer);
    });
}

} // namespace

void addCustomerRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    backend.serve<api::CustomerSearchSchema>(
        "searchCustomers", [&tenant](const Call &call, const api::CustomerSearchSchema &search) {
            const PageRequest page = pageOf(call, 25);
            QList<const api::CustomerResponseSchema *> hits;
            for (const api::CustomerResponseSchema &c : tenant.customers)
                if (matches(c, search)) hits << &c;
            sortByDisplayName(hits, call, [](const api::CustomerResponseSchema *c) { return c->displayName; });
            api::CustomerListResponse answer;
            for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i) answer.items << *hits[i];
            answer.paging = pagingOf(hits.size(), page.number, page.size);
            return ok(answer);
        });

    // Names, company and mobile; an empty query lists the whole register. Always 30 a page.
    backend.serve<api::CustomerSearchSchema>(
        "searchCustomersExternal", [](const Call &call, const api::CustomerSearchSchema &search) {
            const PageRequest page = pageOf(call, 30);
            const QString query = search.query.value_or(QString()).trimmed();
            QList<api::CustomerExternalResponseSchema> hits;
            for (const api::CustomerExternalResponseSchema &h : externalRegister())
                if (query.isEmpty() || externalName(h).contains(query, Qt::CaseInsensitive) || h.mobile == query)
                    hits << h;
            sortByDisplayName(hits, call, externalName);
            api::CustomerExternalListResponse answer;
            answer.items = hits.mid(page.offset(), page.size);
            answer.paging = pagingOf(hits.size(), page.number, page.size);
            return ok(answer);
        });

    backend.serve("getCustomer", [&tenant](const Call &call) {
        const api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
        return c ? ok(*c) : noCustomer();
    });

    backend.serve<api::CustomerCreateSchema>(
        "createCustomer", [&backend, &tenant](const Call &, const api::CustomerCreateSchema &body) {
            if (body.customerType == api::CustomerTypeENUM::company && body.companyName.value_or(QString()).isEmpty())
                return badRequest(QStringLiteral("A company customer needs a companyName"));
            if (body.customerType != api::CustomerTypeENUM::company && body.firstname.value_or(QString()).isEmpty() &&
                body.lastname.value_or(QString()).isEmpty())
                return badRequest(QStringLiteral("A customer needs a name"));
            api::CustomerResponseSchema c;
            c.customerUid = tenant.newUid(QStringLiteral("customer"));
            c.customerNumber = QString::number(1000 + tenant.customers.size() + 1);
            c.customerType = body.customerType;
            c.firstname = body.firstname.value_or(QString());
            c.lastname = body.lastname.value_or(QString());
            c.companyName = body.companyName.value_or(QString());
            c.email = body.email.value_or(QString());
            c.mobile = body.mobile.value_or(QString());
            c.address = body.address.value_or(QString());
            c.postalCode = body.postalCode.value_or(QString());
            c.city = body.city.value_or(QString());
            c.countryCode = body.countryCode.value_or(QStringLiteral("NO"));
            c.vatNumber = body.vatNumber.value_or(QString());
            c.preferredLanguage = body.preferredLanguage.value_or(QStringLiteral("nb"));
            c.customerParentUid = body.customerParentUid.value_or(QString());
            c.displayName = c.companyName.isEmpty() ? (c.firstname + u' ' + c.lastname).trimmed() : c.companyName;
            c.credit.limit = body.credit.limit.value_or(0);
            c.createdAt = backend.clock().nowUtc();
            c.lastModifiedAt = c.createdAt;
            tenant.customers << c;
            return ok(c);
        });

    // The fields the body carries replace the stored ones; those it leaves out stay.
    backend.serve<api::CustomerUpdateSchema>(
        "updateCustomer", [&backend, &tenant](const Call &call, const api::CustomerUpdateSchema &body) {
            api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
            if (!c) return noCustomer();
            if (body.email && !body.email->isEmpty() && !body.email->contains(u'@'))
                return badRequest(QStringLiteral("email is not an e-mail address"));
            const auto take = [](QString &field, const std::optional<QString> &value) {
                if (value) field = *value;
            };
            take(c->email, body.email);
            take(c->firstname, body.firstname);
            take(c->lastname, body.lastname);
            take(c->companyName, body.companyName);
            take(c->mobile, body.mobile);
            take(c->address, body.address);
            take(c->postalCode, body.postalCode);
            take(c->city, body.city);
            take(c->countryCode, body.countryCode);
            take(c->vatNumber, body.vatNumber);
            if (body.credit && body.credit->limit) c->credit.limit = *body.credit->limit;
            c->displayName = c->companyName.isEmpty() ? (c->firstname + u' ' + c->lastname).trimmed() : c->companyName;
            c->lastModifiedAt = backend.clock().nowUtc();
            return ok(*c);
        });

    backend.serve("getCustomerContactOnCustomer", [&tenant](const Call &call) {
        const api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
        if (!c) return noCustomer();
        advanceTwoInvoiceActivation(tenant, call.param("customerUid"), call.param("customerContactUid"));
        for (const api::CustomerContactResponseSchema &k : c->contacts)
            if (k.customerContactUid == call.param("customerContactUid")) return ok(k);
        return notFound(QStringLiteral("ErrCustomerContactNotFound"), QStringLiteral("No such contact"));
    });

    // A loyalty member's balance; 100,00 unless the tenant holds another.
    backend.serve("getCustomerLoyaltyPoints", [&tenant](const Call &call) {
        const api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
        if (!c) return noCustomer();
        if (c->loyaltyId.isEmpty())
            return notFound(QStringLiteral("ErrLoyaltyMemberNotFound"), QStringLiteral("The customer is no loyalty member"));
        api::CustomerLoyaltyPointResponseSchema points;
        points.customerUid = c->customerUid;
        points.balance = tenant.loyaltyBalances.value(c->customerUid, 10000);
        points.currency = QStringLiteral("NOK");
        return ok(points);
    });

    // The balance of the order's customer, written by hand in the client.
    backend.userRoute("GET", QStringLiteral("/tenants/{tenantUid}/orders/{orderUid}/loyalty"), [&tenant](const Call &call) {
        const api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order) return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order"));
        const api::CustomerResponseSchema *c = tenant.customer(order->customerUid);
        if (!c || c->loyaltyId.isEmpty())
            return notFound(QStringLiteral("ErrLoyaltyMemberNotFound"), QStringLiteral("The customer is no loyalty member"));
        return BackendAnswer::json(200, QByteArrayLiteral("{\"balance\":10000}"));
    });

    backend.serve("listContactsForACustomer", [&tenant](const Call &call) {
        const api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
        if (!c) return noCustomer();
        api::CustomerContactListResponse answer;
        answer.items = c->contacts;
        answer.paging = pagingOf(answer.items.size());
        return ok(answer);
    });

    seedCustomerFormData(tenant);

    backend.serve("listConsents", [&tenant](const Call &) {
        api::ConsentListResponse answer;
        answer.items = tenant.consentKinds;
        answer.paging = pagingOf(answer.items.size());
        return ok(answer);
    });

    // A customer's new answer to one consent kind, kept on the customer.
    backend.serve<api::CustomerConsentChangeSchema>(
        "addConsentChangeForCustomer",
        [&backend, &tenant](const Call &call, const api::CustomerConsentChangeSchema &body) {
            api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
            if (!c) return noCustomer();
            const auto kind = std::find_if(tenant.consentKinds.begin(), tenant.consentKinds.end(),
                                           [&](const api::ConsentSchema &k) { return k.consentUid == call.param("consentUid"); });
            if (kind == tenant.consentKinds.end())
                return notFound(QStringLiteral("ErrConsentNotFound"), QStringLiteral("No such consent"));
            api::CustomerConsentStatusSchema status;
            status.consentUid = kind->consentUid;
            status.name = kind->name;
            status.status = body.status.value_or(false);
            status.source = body.source.value_or(QString());
            status.createdAt = backend.clock().nowUtc();
            c->consents.removeIf([&](const api::CustomerConsentStatusSchema &s) { return s.consentUid == status.consentUid; });
            c->consents << status;
            return ok(status);
        });

    // Only the type asked for when the query names one.
    backend.serve("listTransactionTemplates", [&tenant](const Call &call) {
        const std::optional<QString> type = call.query("templateType");
        api::TransactionTemplatesResponse answer;
        for (const api::TransactionTemplateResponseSchema &t : tenant.templates)
            if (!type || t.type == *type) answer.items << t;
        answer.paging = pagingOf(answer.items.size());
        return ok(answer);
    });

    // The register's companies with that VAT number (and country, when given).
    backend.serve<api::CompanyRegistryLookupSchema>(
        "companyRegistryLookup", [&tenant](const Call &, const api::CompanyRegistryLookupSchema &body) {
            const QString identifier = body.identifier.value_or(QString()).trimmed();
            const QString country = body.countryCode.value_or(QString());
            api::CustomerListResponse answer;
            for (const api::CustomerResponseSchema &c : tenant.companyRegister)
                if (!identifier.isEmpty() && c.vatNumber == identifier && (country.isEmpty() || c.countryCode == country))
                    answer.items << c;
            answer.paging = pagingOf(answer.items.size());
            return ok(answer);
        });

    backend.serve<api::AccountingConfigsCustomerSchema>(
        "updateAccountingConfigCustomer",
        [&tenant](const Call &call, const api::AccountingConfigsCustomerSchema &body) {
            if (!tenant.customer(call.param("customerUid"))) return noCustomer();
            tenant.ledgerNumbers.insert(call.param("storeUid") + u'/' + call.param("customerUid"), body.ledgerNumber);
            return ok(body);
        });

    backend.serve("getAccountingConfigCustomer", [&tenant](const Call &call) {
        if (!tenant.customer(call.param("customerUid"))) return noCustomer();
        api::AccountingConfigsCustomerSchema answer;
        answer.ledgerNumber = tenant.ledgerNumbers.value(call.param("storeUid") + u'/' + call.param("customerUid"));
        return ok(answer);
    });

    // By name (descending when DESC is asked), one page of the size asked, 100 unless told.
    backend.serve("listCustomerGroups", [&tenant](const Call &call) {
        const PageRequest page = pageOf(call, 100);
        QList<api::CustomerGroupResponseSchema> groups = tenant.customerGroups;
        sortByDisplayName(groups, call, [](const api::CustomerGroupResponseSchema &g) { return g.name; });
        api::CustomerGroupListResponse answer;
        answer.items = groups.mid(page.offset(), page.size);
        answer.paging = pagingOf(groups.size(), page.number, page.size);
        return ok(answer);
    });

    backend.serve("listCountries", [&tenant](const Call &) {
        api::CountryListResponse answer;
        answer.items = tenant.countries;
        answer.paging = pagingOf(answer.items.size());
        return ok(answer);
    });

    // A customer's stored delivery and invoice addresses: made with their kind, which an update
    // never changes. The display name is formed as the customer's is.
    const auto displayNameOf = [](const api::CustomerAddressResponseSchema &a) {
        return a.companyName.isEmpty() ? (a.firstname + u' ' + a.lastname).trimmed() : a.companyName;
    };
    backend.serve<api::CustomerAddressCreateRequestSchema>(
        "createCustomerAddress",
        [&tenant, displayNameOf](const Call &call, const api::CustomerAddressCreateRequestSchema &body) {
            api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
            if (!c) return noCustomer();
            if (body.type != api::CustomerAddressTypeENUM::deliveryAddress &&
                body.type != api::CustomerAddressTypeENUM::invoiceAddress)
                return badRequest(QStringLiteral("type must be DELIVERY_ADDRESS or INVOICE_ADDRESS"));
            api::CustomerAddressResponseSchema a;
            a.customerAddressUid = tenant.newUid(QStringLiteral("customer-address"));
            a.type = body.type;
            a.address = body.address.value_or(QString());
            a.city = body.city.value_or(QString());
            a.companyName = body.companyName.value_or(QString());
            a.firstname = body.firstname.value_or(QString());
            a.lastname = body.lastname.value_or(QString());
            a.countryCode = body.countryCode.value_or(QString());
            a.email = body.email.value_or(QString());
            a.phone = body.phone.value_or(QString());
            a.postalCode = body.postalCode.value_or(QString());
            a.displayName = displayNameOf(a);
            c->addresses << a;
            return ok(a);
        });

    // The fields the body carries replace the stored ones; those it leaves out stay.
    backend.serve<api::CustomerAddressUpdateRequestSchema>(
        "updateCustomerAddress",
        [&tenant, displayNameOf](const Call &call, const api::CustomerAddressUpdateRequestSchema &body) {
            api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
            if (!c) return noCustomer();
            for (api::CustomerAddressResponseSchema &a : c->addresses) {
                if (a.customerAddressUid != call.param("addressUid")) continue;
                const auto take = [](QString &field, const std::optional<QString> &value) {
                    if (value) field = *value;
                };
                take(a.address, body.address);
                take(a.city, body.city);
                take(a.companyName, body.companyName);
                take(a.firstname, body.firstname);
                take(a.lastname, body.lastname);
                take(a.countryCode, body.countryCode);
                take(a.email, body.email);
                take(a.phone, body.phone);
                take(a.postalCode, body.postalCode);
                a.displayName = displayNameOf(a);
                return ok(a);
            }
            return notFound(QStringLiteral("ErrCustomerAddressNotFound"), QStringLiteral("No such customer address"));
        });
    // What the customer information dialog reads and changes: the customer with its ledger
    // number in a store, one group, a group's members (kept on the customers' group lists), and
    // deleting a customer or one of its addresses.
    backend.serve("getAccountingConfigCustomerFull", [&tenant](const Call &call) {
        const api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
        if (!c) return noCustomer();
        api::AccountingConfigsFullCustomerResponseSchema answer;
        answer.accounting.ledgerNumber = tenant.ledgerNumbers.value(call.param("storeUid") + u'/' + c->customerUid);
        answer.customer = *c;
        return ok(answer);
    });

    backend.serve("getCustomerGroup", [&tenant](const Call &call) {
        for (const api::CustomerGroupResponseSchema &g : tenant.customerGroups)
            if (g.customerGroupUid == call.param("customerGroupUid")) return ok(g);
        return notFound(QStringLiteral("ErrCustomerGroupNotFound"), QStringLiteral("No such customer group"));
    });

    backend.serve<api::CustomerGroupCustomersUpdateRequest>(
        "updateCustomerGroupCustomers",
        [&tenant](const Call &call, const api::CustomerGroupCustomersUpdateRequest &body) {
            const QString groupUid = call.param("customerGroupUid");
            const bool known = std::any_of(tenant.customerGroups.begin(), tenant.customerGroups.end(),
                                           [&](const auto &g) { return g.customerGroupUid == groupUid; });
            if (!known) return notFound(QStringLiteral("ErrCustomerGroupNotFound"), QStringLiteral("No such customer group"));
            for (const QString &uid : body.addCustomerUids.value_or(QList<QString>()))
                if (!tenant.customer(uid)) return noCustomer();
            for (const QString &uid : body.addCustomerUids.value_or(QList<QString>())) {
                api::CustomerResponseSchema *c = tenant.customer(uid);
                if (!c->customerGroupUids.contains(groupUid)) c->customerGroupUids << groupUid;
            }
            for (const QString &uid : body.removeCustomerUids.value_or(QList<QString>()))
                if (api::CustomerResponseSchema *c = tenant.customer(uid)) c->customerGroupUids.removeAll(groupUid);
            return BackendAnswer::json(200, QByteArrayLiteral("{}"));
        });

    backend.serve("deleteCustomer", [&tenant](const Call &call) {
        const QString uid = call.param("customerUid");
        if (!tenant.customer(uid)) return noCustomer();
        tenant.customers.removeIf([&](const api::CustomerResponseSchema &c) { return c.customerUid == uid; });
        return BackendAnswer::json(200, QByteArrayLiteral("{}"));
    });

    addCustomerGroupRoutes(backend);

    backend.serve("deleteCustomerAddress", [&tenant](const Call &call) {
        api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
        if (!c) return noCustomer();
        const qsizetype removed = c->addresses.removeIf(
            [&](const api::CustomerAddressResponseSchema &a) { return a.customerAddressUid == call.param("addressUid"); });
        if (!removed) return notFound(QStringLiteral("ErrCustomerAddressNotFound"), QStringLiteral("No such customer address"));
        return BackendAnswer::json(200, QByteArrayLiteral("{}"));
    });

    // The two-invoice extension switched on for a customer in the device's store; the customer
    // needs an e-mail and an organisation number. Switching it on twice keeps one.
    backend.serve<api::CustomerExtensionRequestSchema>(
        "createCustomerExtension", [&backend, &tenant](const Call &call, const api::CustomerExtensionRequestSchema &body) {
            api::CustomerResponseSchema *c = tenant.customer(call.param("customerUid"));
            if (!c) return noCustomer();
            if (body.storeUid.value_or(QString()) != tenant.storeUid)
                return badRequest(QStringLiteral("storeUid is not the device's store"));
            if (c->email.isEmpty() || c->vatNumber.isEmpty())
                return badRequest(QStringLiteral("The customer needs an e-mail and an organization number"));
            const bool has = std::any_of(c->extensions.begin(), c->extensions.end(), [](const auto &e) {
                return e.extensionCode == api::CustomerExtensionCodeENUM::twoInvoice;
            });
            if (!has) {
                api::CustomerExtensionResponseSchema extension;
                extension.extensionCode = api::CustomerExtensionCodeENUM::twoInvoice;
                extension.organizationUid = tenant.organizationUid;
                c->extensions << extension;
                c->lastModifiedAt = backend.clock().nowUtc();
            }
            return ok(*c);
        });

    // The membership card printed on one of the device's printers.
    backend.userRoute("POST", QStringLiteral("/tenants/{tenantUid}/customers/{customerUid}/print"), [&tenant](const Call &call) {
        if (!tenant.customer(call.param("customerUid"))) return noCustomer();
        QString printerUid;
        try {
            const nlohmann::ordered_json body = parseBody(call.request.body);
            if (body.contains("printerUid") && body["printerUid"].is_string())
                printerUid = QString::fromStdString(body["printerUid"].get<std::string>());
        } catch (const std::exception &e) {
            return badRequest(QString::fromUtf8(e.what()));
        }
        if (!tenant.hasDevicePrinter(printerUid)) return badRequest(QStringLiteral("printerUid is not a printer of the device"));
        return BackendAnswer{204, {}};
    });
}

} // namespace palvik::devbackend
