// The rules behind the serial number checks of the change-delivery dialog: when the backend must
// be asked, when a remembered answer still holds, which lines share a serial number, and which
// lines must be asked again after their warehouse changed.
#pragma once

#include "data/models/enums/products_enums.h"
#include "features/serialnumber/serialnumber_availability.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <exception>
#include <utility>

namespace palvik {

// An entered serial number needs the backend unless it is empty, or it is the line's saved one in
// the line's saved warehouse.
bool needsSerialnumberCheck(const QString &savedSerialnumber, const QString &savedWarehouseUid,
                            const QString &serialnumber, const QString &warehouseUid);
// A remembered answer holds for the very serial number and warehouse it was given for.
bool serialnumberCheckApplies(const QString &resultSerialnumber, const QString &resultWarehouseUid,
                              const QString &serialnumber, const QString &warehouseUid);
// The lines whose serial number, trimmed and in any case, another line holds too; empty ones never.
QSet<QString> duplicateSerialnumberItemUids(const QList<std::pair<QString, QString>> &serialnumbers);
// In the order of serialnumbers (line uid, text): the lines with a serial number whose validated
// warehouse is not their current one.
QList<QString> orderItemUidsToRevalidate(const QList<std::pair<QString, QString>> &serialnumbers,
                                         const QHash<QString, QString> &currentWarehouseUids,
                                         const QHash<QString, QString> &validatedWarehouseUids);

} // namespace palvik
