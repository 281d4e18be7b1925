// SelectCustomerAddressResult: what the stored-address choice answered: one of the addresses,
// type one by hand, look up another customer, or remove the address in use.
#pragma once

#include "data/models/customer/customer_address.h"

#include <optional>

namespace palvik {

struct SelectCustomerAddressResult {
    enum class Kind { address, enterAddress, searchForCustomer, removeAddress };
    Kind kind = Kind::address;
    // Only with Kind::address.
    std::optional<CustomerAddress> address;

    bool operator==(const SelectCustomerAddressResult &) const = default;
};

} // namespace palvik
