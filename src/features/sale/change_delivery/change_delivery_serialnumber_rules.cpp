// Serial number rules of the change-delivery dialog.
#include "features/sale/change_delivery/change_delivery_serialnumber_rules.h"


namespace palvik {

bool needsSerialnumberCheck(const QString &savedSerialnumber, const QString &savedWarehouseUid,
                            const QString &serialnumber, const QString &warehouseUid) {
    if (serialnumber.isEmpty()) return false;
    if (serialnumber == savedSerialnumber) return warehouseUid != savedWarehouseUid;
    return true;
}

bool serialnumberCheckApplies(const QString &resultSerialnumber, const QString &resultWarehouseUid,
                              const QString &serialnumber, const QString &warehouseUid) {
    return resultSerialnumber == serialnumber && resultWarehouseUid == warehouseUid;
}

QSet<QString> duplicateSerialnumberItemUids(const QList<std::pair<QString, QString>> &serialnumbers) {
    QHash<QString, QList<QString>> byNumber;
    for (const auto &[uid, text] : serialnumbers) {
        const QString key = text.trimmed().toLower();
        if (!key.isEmpty()) byNumber[key] << uid;
    }
    QSet<QString> duplicates;
    for (const QList<QString> &uids : std::as_const(byNumber))
        if (uids.size() > 1)
            for (const QString &uid : uids)
                duplicates.insert(uid);
    return duplicates;
}

QList<QString> orderItemUidsToRevalidate(const QList<std::pair<QString, QString>> &serialnumbers,
                                         const QHash<QString, QString> &currentWarehouseUids,
                                         const QHash<QString, QString> &validatedWarehouseUids) {
    QList<QString> uids;
    for (const auto &[uid, text] : serialnumbers)
        if (!text.trimmed().isEmpty() && validatedWarehouseUids.value(uid) != currentWarehouseUids.value(uid))
            uids << uid;
    return uids;
}

} // namespace palvik
