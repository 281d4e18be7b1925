// OfferOrderKey: the order an offer dialog changes, with the store and tenant it lives in.
#pragma once

#include <QString>

class QWidget;

namespace palvik {

struct OfferOrderKey {
    QString orderUid;
    QString storeUid;
    QString tenantUid;
};

// The store is the sale's open order's when that is the order, else the signed-in user's; the
// tenant is the device's.
OfferOrderKey offerOrderKeyFor(QWidget *from, const QString &orderUid);

} // namespace palvik
