// SupplierProductPurchasePriceUpdatePrompt: what the user is asked when a line's new unit price
// differs from the supplier's purchase price of the product.
#pragma once

#include <QString>
#include <optional>

namespace palvik {

struct SupplierProductPurchasePriceUpdatePrompt {
    QString supplierProductUid;
    std::optional<QString> supplierSku;
    // Minor units.
    qint64 currentPurchasePrice = 0;
    qint64 unitPrice = 0;

    bool operator==(const SupplierProductPurchasePriceUpdatePrompt &) const = default;
};

} // namespace palvik
