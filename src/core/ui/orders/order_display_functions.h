// Pure presentation helpers of the read-only order views: the payments section's pairing of
// settlements, and the texts of discount and return reason codes.
#pragma once

#include "data/models/device/device_info.h"
#include "data/models/payment/settlement.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct GroupedOrderSettlement {
    Settlement settlement;
    std::optional<Settlement> prePaymentSettlement;

    bool operator==(const GroupedOrderSettlement &) const = default;
};

// Settlements grouped by receipt, a negative pre-payment paired with the completed settlement that
// cancels it, oldest first.
QList<GroupedOrderSettlement> getGroupedOrderSettlements(const QList<Settlement> &settlements);

// The description of the reason with that code, the code itself when unknown, nothing for no code.
std::optional<QString> reasonText(const QString &code, const QList<DeviceReason> &reasons);
std::optional<QString> discountReasonText(const QString &code, const DeviceReasons &reasons);
std::optional<QString> returnReasonText(const QString &code, const DeviceReasons &reasons);

} // namespace palvik
