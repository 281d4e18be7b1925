// PurchaseOrderGeneralFormData: a change of a purchase order's general data; a field left empty
// leaves that value as it is.
#pragma once

#include "core/date_time.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QString>
#include <optional>

namespace palvik {

struct PurchaseOrderGeneralFormData {
    std::optional<QString> deliveryAddress;
    std::optional<QString> deliveryCity;
    std::optional<QString> deliveryCountryCode;
    std::optional<QString> deliveryName;
    std::optional<QString> deliveryPostalCode;
    std::optional<PurchaseOrderInvoiceAddress> invoiceAddress;
    std::optional<QString> note;
    // Minor units.
    std::optional<qint64> freight;
    // Hundredths of a percent.
    std::optional<qint64> discountRate;
    // A date: sent as its last second, local time.
    std::optional<DateTime> reserveAfter;

    bool operator==(const PurchaseOrderGeneralFormData &) const = default;
};

} // namespace palvik
