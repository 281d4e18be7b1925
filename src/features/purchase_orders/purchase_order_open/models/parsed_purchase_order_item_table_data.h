// ParsedPurchaseOrderItemTableData: one accepted row of a table pasted from a spreadsheet.
#pragma once

#include "core/date_time.h"

#include <QString>
#include <optional>

namespace palvik {

struct ParsedPurchaseOrderItemTableData {
    // The store product found for the row's item code.
    QString productUid;
    QString supplierSku;
    // Whole pieces, not hundredths.
    qint64 quantity = 0;
    // Minor units; 0 for an empty price cell.
    qint64 unitPrice = 0;
    std::optional<DateTime> expectedDeliveryDate;
};

} // namespace palvik
