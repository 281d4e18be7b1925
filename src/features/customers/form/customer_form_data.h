// CustomerFormData: what the customer form shows and edits, built from a stored customer, a
// search text, an order's address or an edited address, and turned into the create and update
// requests; ExistingCustomersFound: the duplicates a save found for one field.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/customer/customer_create.h"
#include "data/models/enums/customers_enums.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct AddressFormData;
struct CustomerFormPrefill;
struct OrderAddress;

struct CustomerFormData {
    // The parts copyWith may replace; one left out keeps its value.
    struct Changes {
        std::optional<CustomerTypeENUM> customerType;
        std::optional<QString> address;
        std::optional<QString> city;
        std::optional<QString> companyName;
        std::optional<QString> countryCode;
        std::optional<QString> email;
        std::optional<QString> firstname;
        std::optional<QString> lastname;
        std::optional<QString> mobile;
        std::optional<QString> postalCode;
        std::optional<QString> vatNumber;
        std::optional<QString> ledgerNumber;
        std::optional<qint64> creditLimit;
        std::optional<qint64> paymentTerms;
        std::optional<QString> internalNote;
        std::optional<CustomerEHF> ehf;
        std::optional<QString> customerParentUid;
        std::optional<QList<CustomerCreateConsentSchema>> createConsents;
        std::optional<QList<QString>> customerGroupUids;
        std::optional<QString> preferredLanguage;
        std::optional<bool> sendWelcomeEmail;
        std::optional<bool> sendWelcomeSms;
    };

    // Empty texts stand for absent ones; an empty uid is a new customer.
    QString customerUid;
    CustomerTypeENUM customerType = CustomerTypeENUM::person;
    QString address;
    QString city;
    QString companyName;
    QString countryCode;
    QString email;
    QString externalId;
    QString firstname;
    QString lastname;
    QString mobile;
    QString postalCode;
    QString vatNumber;
    QString ledgerNumber;
    QString pricelistUid;
    QString origin;
    // An external register hit not stored yet.
    bool isExternal = false;
    // Hundredths.
    qint64 creditLimit = 0;
    // Shown only, never sent.
    qint64 creditBalance = 0;
    qint64 paymentTerms = 0;
    QString internalNote;
    std::optional<CustomerEHF> ehf;
    QString customerParentUid;
    std::optional<QList<CustomerCreateConsentSchema>> createConsents;
    QList<CustomerConsentStatus> consentStatuses;
    QList<QString> customerGroupUids;
    QString preferredLanguage;
    bool sendWelcomeEmail = false;
    bool sendWelcomeSms = false;
    // Made from an order's address: may be saved unchanged. Not part of equality.
    bool isFromOrderAddress = false;

    static CustomerFormData fromCustomer(const Customer &customer);
    static CustomerFormData fromPrefill(const CustomerFormPrefill &prefill);
    static CustomerFormData fromOrderAddress(const OrderAddress &address);
    // A stored customer updated from an address edited on an order.
    static CustomerFormData fromAddressFormData(const Customer &customer, const AddressFormData &address);

    CustomerFormData copyWith(const Changes &changes) const;

    bool isNew() const { return customerUid.isEmpty(); }
    bool isCompanyOrB2B() const { return palvik::isCompanyOrB2B(customerType); }
    // A business customer is never a department.
    bool isDepartment() const { return customerType == CustomerTypeENUM::company && !customerParentUid.isEmpty(); }

    CustomerCreate toCustomerCreate() const;
    // The language goes out only when it differs from the one the form started with.
    CustomerUpdate toCustomerUpdate(const QString &previousPreferredLanguage) const;

    template <int = 0> auto fields() const {
        return std::tie(customerUid, customerType, address, city, companyName, countryCode, email, externalId,
                        firstname, lastname, mobile, postalCode, vatNumber, ledgerNumber, pricelistUid, origin,
                        isExternal, creditLimit, creditBalance, paymentTerms, internalNote, ehf, customerParentUid,
                        createConsents, consentStatuses, customerGroupUids, preferredLanguage, sendWelcomeEmail,
                        sendWelcomeSms);
    }
    bool operator==(const CustomerFormData &other) const { return fields() == other.fields(); }
};

struct ExistingCustomersFound {
    QList<Customer> customers;
    CustomerDuplicateFieldENUM field = CustomerDuplicateFieldENUM::mobile;
    // The trimmed text that was searched.
    QString value;

    bool operator==(const ExistingCustomersFound &) const = default;
};

} // namespace palvik
