// The serial number availability checks the serial number dialogs and the change-delivery
// dialog share: against numbers already taken, and against the backend's stock.
#pragma once

#include "data/models/enums/products_enums.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class WarehouseRepository;

// The user's text of a failed availability check of a serial number: the two stock codes give
// the availability type's text whichever of them came.
QString availabilityErrorText(const std::exception_ptr &error, AvailabilityTypeENUM type);
// What a number the stock refuses shows: not in this warehouse for a delivery, already in stock
// for a receipt.
QString stockRefusalText(AvailabilityTypeENUM type);

// True when a taken number equals this one, both trimmed and in lower case.
bool serialnumberIsUnavailable(const QString &serialnumber, const QStringList &unavailableSerialnumbers);

// None when the number may be used, else the text to show; never throws. An empty warehouse is
// refused without a call; no store means the device's.
QCoro::Task<std::optional<QString>>
serialnumberAvailabilityRefusal(AvailabilityTypeENUM availabilityType, QString productUid, QString serialnumber,
                                std::optional<QString> storeUid, WarehouseRepository &warehouseRepository,
                                QString warehouseUid);

} // namespace palvik
