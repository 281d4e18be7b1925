// Labels that take arguments or combine messages, and the lenient status reading, of the
// product, purchasing and label printing enumerations.
#pragma once

#include "data/models/enums/products_enums.h"

#include <QString>
#include <optional>

namespace palvik {

// The main purchase order button; receive shows the number of confirmed receivements on a
// second line once there is at least one.
QString label(PurchaseOrderActiveActionENUM action, int confirmedReceivements);

// The size and the content of a label ("40 x 50 Barcode, name, sku"), and the content alone.
QString label(LabelENUM label);
QString labelWithoutSize(LabelENUM label);

// Trimmed and compared without letter case; nothing for an empty or unmatched text.
std::optional<ReceivementStatusENUM> receivementStatusFromString(const QString &text);

} // namespace palvik
