// PackagePriceDiscountUtil: one package price for several order lines, split into a unit
// discount per line so that the lines together cost the package price wherever whole
// hundredths allow it.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace palvik {

// One selected order line; amounts and quantities in hundredths.
struct PackagePriceLine {
    qint64 itemPrice = 0;
    QString orderItemUid;
    qint64 quantityOrdered = 0;

    bool operator==(const PackagePriceLine &) const = default;
};

class PackagePriceDiscountUtil {
public:
    // The unit discount of every line (between 0 and its item price), keyed by line uid; empty
    // when there is nothing to split. Lines with a price or quantity below 1 get 0, their own
    // amount counting against the package price.
    static QMap<QString, qint64> calculateUnitDiscounts(const QList<PackagePriceLine> &lines, qint64 packagePrice);

    // A unit value times a quantity in hundredths, rounded half away from zero: how a line's
    // amount and its discount amount are rounded.
    static qint64 lineAmount(qint64 unitValue, qint64 quantity);

    // The unit value whose line amount for the quantity comes closest to the target.
    static qint64 _unitDiscountClosestTo(qint64 targetAmount, qint64 quantity);
};

} // namespace palvik
