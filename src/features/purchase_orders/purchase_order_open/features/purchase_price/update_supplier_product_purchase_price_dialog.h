// The question whether the supplier's standard purchase price of a product should follow a
// purchase order line's new unit price: the current price struck through, an arrow, the new one.
#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct Supplier;

// True when the user confirms; false on cancel or any other way of closing. Prices in minor units.
QCoro::Task<bool> openUpdateSupplierProductPurchasePriceDialog(QWidget *from, QString currencyCode, qint64 newPrice,
                                                               qint64 currentPrice, Supplier supplier);

} // namespace palvik
