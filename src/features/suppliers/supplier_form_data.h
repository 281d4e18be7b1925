// SupplierFormData: what the supplier panel edits, and the create and change requests made from
// it.
#pragma once

#include "data/models/supplier/supplier.h"

#include <QString>
#include <optional>

namespace palvik {

struct SupplierFormData {
    // Nothing for a new supplier; never changed by the form.
    std::optional<QString> supplierUid;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> countryCode;
    std::optional<QString> email;
    // Taken over from an existing supplier; never changed by the form.
    std::optional<QString> externalId;
    std::optional<QString> mobile;
    std::optional<QString> postalCode;
    std::optional<QString> vatNumber;
    // Hundredths of a percent (1250 = 12.5 %).
    std::optional<qint64> fixedDiscountRate;
    std::optional<qint64> freightPercentage;
    std::optional<QString> currencyCode;

    static SupplierFormData fromSupplier(const Supplier &supplier);

    // Empty texts are left out; name and country code go as they are. A rate of 0 is left out.
    SupplierCreate toSupplierCreate() const;
    // Texts go as they are, also when empty; only a rate of 0 is left out.
    SupplierUpdate toSupplierUpdate() const;

    bool operator==(const SupplierFormData &) const = default;
};

} // namespace palvik
