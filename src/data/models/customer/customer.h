// Customer: one customer of the tenant (a person, a company or a business customer) with its
// addresses, contacts, extensions and settings; and the page of customers.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/customer/customer_account_manager.h"
#include "data/models/customer/customer_address.h"
#include "data/models/customer/customer_consent_status.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/customer/customer_credit.h"
#include "data/models/customer/customer_ehf.h"
#include "data/models/customer/customer_extension.h"
#include "data/models/customer/customer_store.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CustomerResponseSchema;
struct CustomerListResponse;
} // namespace api
struct CustomerExternal;
struct OrderAddressCreate;

struct Customer {
    QString address;
    QString city;
    QString companyName;
    QString countryCode;
    DateTime createdAt;
    // Empty for a customer not stored yet.
    QString customerUid;
    QString customerNumber;
    CustomerTypeENUM customerType = CustomerTypeENUM::unknown;
    QString email;
    QString externalId;
    QString firstname;
    DateTime lastModifiedAt;
    QString lastname;
    QString mobile;
    QString postalCode;
    QString pricelistUid;
    QString vatNumber;
    // Where the record comes from; set on hits of an external register.
    QString origin;
    QString displayName;
    QList<CustomerAddress> addresses;
    QList<CustomerContact> contacts;
    QList<CustomerExtension> extensions;
    CustomerCredit credit;
    CustomerAccountManager accountManager;
    qint64 paymentTerms = 0;
    QString internalNote;
    QList<QString> customerGroupUids;
    CustomerEHF ehf;
    QList<CustomerConsentStatus> consents;
    QString loyaltyId;
    // The company this customer is a department of; empty otherwise.
    QString customerParentUid;
    QString preferredLanguage;
    std::optional<CustomerStore> representedStore;

    static Customer fromTeskalCore(const api::CustomerResponseSchema &schema);
    // An external register hit as a customer: its own fields, everything else empty.
    static Customer fromCustomerExternal(const CustomerExternal &external);

    // A register hit not stored yet: no uid, but an origin.
    bool isExternal() const { return customerUid.isEmpty() && !origin.isEmpty(); }
    bool isCompanyOrB2B() const { return palvik::isCompanyOrB2B(customerType); }
    // In stored order; addresses of another type are in neither list.
    QList<CustomerAddress> deliveryAddresses() const;
    QList<CustomerAddress> invoiceAddresses() const;
    // Street address, postal code and city on one line.
    QString displayAddress() const;
    bool hasTwoInvoiceExtension() const;
    bool isInCustomerGroup(const QString &customerGroupUid) const {
        return customerGroupUids.contains(customerGroupUid);
    }
    OrderAddressCreate toOrderAddressCreate() const;

    template <int = 0> auto fields() const {
        return std::tie(address, city, companyName, countryCode, createdAt, customerUid, customerNumber,
                        customerType, email, externalId, firstname, lastModifiedAt, lastname, mobile,
                        postalCode, pricelistUid, vatNumber, origin, displayName, addresses, contacts,
                        extensions, credit, accountManager, paymentTerms, internalNote, customerGroupUids,
                        ehf, consents, loyaltyId, customerParentUid, preferredLanguage, representedStore);
    }
    bool operator==(const Customer &) const = default;
    template <std::same_as<Customer> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CustomerListResponse : BaseListResponse<Customer> {
    static CustomerListResponse fromTeskalCore(const api::CustomerListResponse &schema);
};

} // namespace palvik
