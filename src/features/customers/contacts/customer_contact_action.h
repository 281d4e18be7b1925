// CustomerContactAction: what the contact dialogs tell their caller happened to a contact:
// created on its own, created directly on the customer, chosen in the search, updated or
// deleted. Exactly one of them.
#pragma once

#include "data/models/customer/customer_contact.h"
#include "data/models/customer/customer_contact_with_customers.h"

#include <optional>

namespace palvik {

class CustomerContactAction {
public:
    enum class Kind { created, createdAndAdded, selected, updated, deleted };

    static CustomerContactAction created(CustomerContactWithCustomers contact) {
        return {Kind::created, std::move(contact), std::nullopt};
    }
    static CustomerContactAction createdAndAdded(CustomerContact contact) {
        return {Kind::createdAndAdded, std::nullopt, std::move(contact)};
    }
    static CustomerContactAction selected(CustomerContactWithCustomers contact) {
        return {Kind::selected, std::move(contact), std::nullopt};
    }
    static CustomerContactAction updated(CustomerContactWithCustomers contact) {
        return {Kind::updated, std::move(contact), std::nullopt};
    }
    static CustomerContactAction deleted() { return {Kind::deleted, std::nullopt, std::nullopt}; }

    Kind kind() const { return kind_; }
    bool is(Kind kind) const { return kind_ == kind; }
    // The contact of created, selected and updated.
    const std::optional<CustomerContactWithCustomers> &withCustomers() const { return withCustomers_; }
    // The contact of createdAndAdded.
    const std::optional<CustomerContact> &onCustomer() const { return onCustomer_; }

    bool operator==(const CustomerContactAction &) const = default;

private:
    CustomerContactAction(Kind kind, std::optional<CustomerContactWithCustomers> withCustomers,
                          std::optional<CustomerContact> onCustomer)
        : kind_(kind), withCustomers_(std::move(withCustomers)), onCustomer_(std::move(onCustomer)) {}

    Kind kind_;
    std::optional<CustomerContactWithCustomers> withCustomers_;
    std::optional<CustomerContact> onCustomer_;
};

} // namespace palvik
