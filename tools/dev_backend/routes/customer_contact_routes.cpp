// Contact persons of the demo tenant: the search over names and e-mail (paged, by first name),
// a contact made alone or directly on a customer, its change (on every customer it is linked
// to), its deletion, links to customers and their removal, and the TWO invoice activation of a
// customer's contact, whose extension shows once the contact has been read a few times.
#include "api/gen/customer_contact_add_customer_request_schema.h"
#include "api/gen/customer_contact_create_request_schema.h"
#include "api/gen/customer_contact_extension_request_schema.h"
#include "api/gen/customer_contact_search_request_schema.h"
#include "api/gen/customer_contact_update_request_schema.h"
#include "api/gen/customer_contacts_create_request_schema.h"
#include "api/gen/customer_contacts_list_response.h"
#include "api/gen/customer_contacts_list_schema.h"
#include "api/gen/customer_contacts_with_customers_response_schema.h"

#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <algorithm>

namespace palvik::devbackend {

namespace {

using Contact = api::CustomerContactResponseSchema;

BackendAnswer noCustomer() { return notFound(QStringLiteral("ErrCustomerNotFound"), QStringLiteral("No such customer")); }
BackendAnswer noContact() {
    return notFound(QStringLiteral("ErrCustomerContactNotFound"), QStringLiteral("No such contact"));
}

QString displayNameOf(const Contact &c) { return (c.firstname + u' ' + c.lastname).trimmed(); }

// The contact's record as held first: by a customer, else among the unlinked ones.
const Contact *findContact(const DemoTenant &tenant, const QString &uid) {
    for (const api::CustomerResponseSchema &customer : tenant.customers)
        for (const Contact &c : customer.contacts)
            if (c.customerContactUid == uid) return &c;
    for (const Contact &c : tenant.unlinkedContacts)
        if (c.customerContactUid == uid) return &c;
    return nullptr;
}

// Every contact once, linked ones first.
QList<Contact> allContacts(const DemoTenant &tenant) {
    QList<Contact> out;
    QStringList seen;
    const auto take = [&](const Contact &c) {
        if (seen.contains(c.customerContactUid)) return;
        seen << c.customerContactUid;
        out << c;
    };
    for (const api::CustomerResponseSchema &customer : tenant.customers)
        for (const Contact &c : customer.contacts) take(c);
    for (const Contact &c : tenant.unlinkedContacts) take(c);
    return out;
}

api::CustomerContactsWithCustomersResponseSchema withCustomers(const DemoTenant &tenant, const Contact &c) {
    api::CustomerContactsWithCustomersResponseSchema out;
    out.firstname = c.firstname;
    out.lastname = c.lastname;
    out.email = c.email;
    out.mobile = c.mobile;
    out.address = c.address;
    out.postalCode = c.postalCode;
    out.city = c.city;
    out.createdAt = c.createdAt;
    out.lastModifiedAt = c.lastModifiedAt;
    out.customerContactUid = c.customerContactUid;
    out.displayName = c.displayName;
    for (const api::CustomerResponseSchema &customer : tenant.customers)
        for (const Contact &k : customer.contacts)
            if (k.customerContactUid == c.customerContactUid) {
                api::CustomerContactCustomersSchema link;
                link.customerUid = customer.customerUid;
                link.displayName = customer.displayName;
                link.extensions = k.extensions;
                out.customers << link;
            }
    return out;
}

// Every copy of the contact, on customers and among the unlinked ones.
template <typename F> void forEachCopy(DemoTenant &tenant, const QString &uid, F change) {
    for (api::CustomerResponseSchema &customer : tenant.customers)
        for (Contact &c : customer.contacts)
            if (c.customerContactUid == uid) change(c);
    for (Contact &c : tenant.unlinkedContacts)
        if (c.customerContactUid == uid) change(c);
}

template <typename Body> Contact newContact(DevBackend &backend, DemoTenant &tenant, const Body &body) {
    Contact c;
    c.customerContactUid = tenant.newUid(QStringLiteral("customer-contact"));
    c.firstname = body.firstname.value_or(QString());
    c.lastname = body.lastname.value_or(QString());
    c.email = body.email.value_or(QString());
    c.mobile = body.mobile.value_or(QString());
    c.address = body.address.value_or(QString());
    c.postalCode = body.postalCode.value_or(QString());
    c.city = body.city.value_or(QString());
    c.displayName = displayNameOf(c);
    c.createdAt = backend.clock().nowUtc();
    c.lastModifiedAt = c.createdAt;
    return c;
}

template <typename Body> std::optional<BackendAnswer> refusedName(const Body &body) {
    if (body.firstname.value_or(QString()).trimmed().isEmpty() || body.lastname.value_or(QString()).trimmed().isEmpty())
        return badRequest(QStringLiteral("A contact needs a firstname and a lastname"));
    return std::nullopt;
}

QString activationKey(const QString &customerUid, const QString &contactUid) { return customerUid + u'/' + contactUid; }

} // namespace

void advanceTwoInvoiceActivation(DemoTenant &tenant, const QString &customerUid, const QString &contactUid) {
    const QString key = activationKey(customerUid, contactUid);
    const auto pending = tenant.pendingTwoInvoiceActivations.find(key);
    if (pending == tenant.pendingTwoInvoiceActivations.end()) return;
    if (--pending.value() > 0) return;
    tenant.pendingTwoInvoiceActivations.erase(pending);
    api::CustomerResponseSchema *customer = tenant.customer(customerUid);
    if (!customer) return;
    for (Contact &c : customer->contacts) {
        if (c.customerContactUid != contactUid) continue;
        const bool has = std::any_of(c.extensions.begin(), c.extensions.end(), [](const auto &e) {
            return e.extensionCode == api::CustomerExtensionCodeENUM::twoInvoice;
        });
        if (has) return;
        api::CustomerContactExtensionResponseSchema extension;
        extension.extensionCode = api::CustomerExtensionCodeENUM::twoInvoice;
        extension.organizationUid = QStringLiteral("dev-organization-1");
        c.extensions << extension;
    }
}

void addCustomerContactRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    // Names hold the query; the e-mail, when given, is the contact's in any letter case.
    backend.serve<api::CustomerContactSearchRequestSchema>(
        "searchCustomerContacts", [&tenant](const Call &call, const api::CustomerContactSearchRequestSchema &search) {
            const PageRequest page = pageOf(call, 30);
            const QString query = search.query.value_or(QString()).trimmed();
            const QString email = search.email.value_or(QString()).trimmed();
            QList<Contact> hits;
            for (const Contact &c : allContacts(tenant)) {
                if (!email.isEmpty() && c.email.compare(email, Qt::CaseInsensitive) != 0) continue;
                if (!query.isEmpty() && !c.displayName.contains(query, Qt::CaseInsensitive) &&
                    !c.firstname.contains(query, Qt::CaseInsensitive) && !c.lastname.contains(query, Qt::CaseInsensitive))
                    continue;
                hits << c;
            }
            const bool descending = call.query("sortDirection") == QStringLiteral("DESC");
            std::stable_sort(hits.begin(), hits.end(), [&](const Contact &a, const Contact &b) {
                const int order = QString::compare(a.firstname, b.firstname, Qt::CaseInsensitive);
                return descending ? order > 0 : order < 0;
            });
            api::CustomerContactsListResponse answer;
            for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i)
                answer.items << withCustomers(tenant, hits[i]);
            answer.paging = pagingOf(hits.size(), page.number, page.size);
            return ok(answer);
        });

    backend.serve<api::CustomerContactsCreateRequestSchema>(
        "createCustomerContact",
        [&backend, &tenant](const Call &, const api::CustomerContactsCreateRequestSchema &body) {
            if (auto refused = refusedName(body)) return *refused;
            tenant.unlinkedContacts << newContact(backend, tenant, body);
            return ok(withCustomers(tenant, tenant.unlinkedContacts.last()));
        });

    backend.serve<api::CustomerContactCreateRequestSchema>(
        "createCustomerContactAndAddItToACustomer",
        [&backend, &tenant](const Call &call, const api::CustomerContactCreateRequestSchema &body) {
            api::CustomerResponseSchema *customer = tenant.customer(call.param("customerUid"));
            if (!customer) return noCustomer();
            if (auto refused = refusedName(body)) return *refused;
            customer->contacts << newContact(backend, tenant, body);
            return ok(customer->contacts.last());
        });

    // The fields the body carries replace the stored ones on every copy; those it leaves out stay.
    backend.serve<api::CustomerContactUpdateRequestSchema>(
        "updateCustomerContact",
        [&backend, &tenant](const Call &call, const api::CustomerContactUpdateRequestSchema &body) {
            const QString uid = call.param("customerContactUid");
            if (!findContact(tenant, uid)) return noContact();
            const DateTime now = backend.clock().nowUtc();
            forEachCopy(tenant, uid, [&](Contact &c) {
                const auto take = [](QString &field, const std::optional<QString> &value) {
                    if (value) field = *value;
                };
                take(c.firstname, body.firstname);
                take(c.lastname, body.lastname);
                take(c.email, body.email);
                take(c.mobile, body.mobile);
                take(c.address, body.address);
                take(c.postalCode, body.postalCode);
                take(c.city, body.city);
                c.displayName = displayNameOf(c);
                c.lastModifiedAt = now;
            });
            return ok(withCustomers(tenant, *findContact(tenant, uid)));
        });

    // Gone for every customer.
    backend.serve("deleteCustomerContact", [&tenant](const Call &call) {
        const QString uid = call.param("customerContactUid");
        if (!findContact(tenant, uid)) return noContact();
        for (api::CustomerResponseSchema &customer : tenant.customers)
            customer.contacts.removeIf([&](const Contact &c) { return c.customerContactUid == uid; });
        tenant.unlinkedContacts.removeIf([&](const Contact &c) { return c.customerContactUid == uid; });
        return BackendAnswer::json(200, QByteArrayLiteral("{}"));
    });

    // A customer already linked stays linked once.
    backend.serve<api::CustomerContactAddCustomerRequestSchema>(
        "addCustomersToContactCustomer",
        [&tenant](const Call &call, const api::CustomerContactAddCustomerRequestSchema &body) {
            const QString uid = call.param("customerContactUid");
            const Contact *found = findContact(tenant, uid);
            if (!found) return noContact();
            const QList<api::CustomerContactLinkRequestSchema> links =
                body.customers.value_or(QList<api::CustomerContactLinkRequestSchema>{});
            for (const auto &link : links)
                if (!tenant.customer(link.customerUid.value_or(QString()))) return noCustomer();
            Contact copy = *found;
            copy.extensions.clear();
            for (const auto &link : links) {
                api::CustomerResponseSchema *customer = tenant.customer(link.customerUid.value_or(QString()));
                const bool linked = std::any_of(customer->contacts.begin(), customer->contacts.end(),
                                                [&](const Contact &c) { return c.customerContactUid == uid; });
                if (!linked) customer->contacts << copy;
            }
            tenant.unlinkedContacts.removeIf([&](const Contact &c) { return c.customerContactUid == uid; });
            api::CustomerContactsListSchema answer;
            answer.items = withCustomers(tenant, copy).customers;
            return ok(answer);
        });

    // The contact stays, without this customer.
    backend.serve("removeCustomerContactFromACustomer", [&tenant](const Call &call) {
        api::CustomerResponseSchema *customer = tenant.customer(call.param("customerUid"));
        if (!customer) return noCustomer();
        const QString uid = call.param("customerContactUid");
        const auto at = std::find_if(customer->contacts.begin(), customer->contacts.end(),
                                     [&](const Contact &c) { return c.customerContactUid == uid; });
        if (at == customer->contacts.end()) return noContact();
        Contact removed = *at;
        customer->contacts.erase(at);
        if (!findContact(tenant, uid)) {
            removed.extensions.clear();
            tenant.unlinkedContacts << removed;
        }
        return BackendAnswer::json(200, QByteArrayLiteral("{}"));
    });

    // The link goes out by SMS; the contact confirms after a few reads of it.
    backend.serve<api::CustomerContactExtensionRequestSchema>(
        "createCustomerContactExtension",
        [&tenant](const Call &call, const api::CustomerContactExtensionRequestSchema &body) {
            api::CustomerResponseSchema *customer = tenant.customer(call.param("customerUid"));
            if (!customer) return noCustomer();
            if (body.storeUid.value_or(QString()).isEmpty()) return badRequest(QStringLiteral("storeUid is required"));
            const QString uid = call.param("customerContactUid");
            for (const Contact &c : customer->contacts) {
                if (c.customerContactUid != uid) continue;
                tenant.pendingTwoInvoiceActivations.insert(activationKey(customer->customerUid, uid),
                                                           std::max(1, tenant.twoInvoiceActivationReads));
                return ok(c);
            }
            return noContact();
        });
}

} // namespace palvik::devbackend
