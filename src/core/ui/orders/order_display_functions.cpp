// Pairing of an order's settlements and the reason code texts.
#include "core/ui/orders/order_display_functions.h"

#include <algorithm>

namespace palvik {

QList<GroupedOrderSettlement> getGroupedOrderSettlements(const QList<Settlement> &settlements) {
    // Groups in the order their first settlement was met; no receipt means a group of its own.
    QList<QString> keys;
    QHash<QString, QList<Settlement>> groups;
    for (const Settlement &settlement : settlements) {
        const QString key = settlement.orderReceiptUid.isEmpty()
                                ? QStringLiteral("settlement:") + settlement.settlementUid
                                : QStringLiteral("receipt:") + settlement.orderReceiptUid;
        if (!groups.contains(key)) keys.append(key);
        groups[key].append(settlement);
    }

    QList<GroupedOrderSettlement> entries;
    for (const QString &key : keys) {
        const QList<Settlement> &group = groups[key];
        if (group.size() == 1) {
            entries.append({group.first(), std::nullopt});
            continue;
        }
        QList<Settlement> prePayments;
        QList<Settlement> others;
        for (const Settlement &settlement : group)
            (settlement.settlementCode == SettlementCodeENUM::prePayment ? prePayments : others)
                .append(settlement);
        if (!prePayments.isEmpty() && !others.isEmpty()) {
            for (qsizetype p = 0; p < prePayments.size();) {
                const Settlement &prePayment = prePayments[p];
                qsizetype match = -1;
                if (prePayment.amount < 0) {
                    for (qsizetype o = 0; o < others.size(); ++o) {
                        if (others[o].amount + prePayment.amount == 0 && others[o].isComplete()) {
                            match = o;
                            break;
                        }
                    }
                }
                if (match < 0) {
                    ++p;
                    continue;
                }
                entries.append({others.takeAt(match), prePayments.takeAt(p)});
            }
        }
        for (const Settlement &other : others)
            entries.append({other, std::nullopt});
        for (const Settlement &prePayment : prePayments)
            entries.append({prePayment, std::nullopt});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GroupedOrderSettlement &a, const GroupedOrderSettlement &b) {
                         return a.settlement.createdAt.isBefore(b.settlement.createdAt);
                     });
    return entries;
}

std::optional<QString> reasonText(const QString &code, const QList<DeviceReason> &reasons) {
    if (code.isEmpty()) return std::nullopt;
    const auto it =
        std::find_if(reasons.begin(), reasons.end(), [&](const DeviceReason &r) { return r.code == code; });
    if (it == reasons.end() || it->description.isEmpty()) return code;
    return it->description;
}

std::optional<QString> discountReasonText(const QString &code, const DeviceReasons &reasons) {
    return reasonText(code, reasons.discountReasons);
}

std::optional<QString> returnReasonText(const QString &code, const DeviceReasons &reasons) {
    return reasonText(code, reasons.returnReasons);
}

} // namespace palvik
