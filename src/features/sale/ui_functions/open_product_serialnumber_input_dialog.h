// onOpenProductSerialnumberInputDialog: the serial number of one unit, with "Shall not be
// delivered now" under the field and a barcode typed by mistake searched as a product instead.
#pragma once

#include "features/products/product_services.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// quantity: its sign alone is used (a return below 0). validate: the dialog checks duplicates
// and availability.
QCoro::Task<std::optional<SerialnumberInputDialogResult>>
onOpenProductSerialnumberInputDialog(QWidget *from, bool validate, QString productName, QString productUid,
                                     double quantity, QList<QString> unavailableSerialnumbers = {},
                                     std::optional<QString> warehouseUid = std::nullopt);

} // namespace palvik
