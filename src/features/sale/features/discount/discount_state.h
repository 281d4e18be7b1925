// DiscountState: what the discount dialog shows and writes: the selected lines, the type and
// typed value, the reason, the package split, the dialog's copy of the order and the statuses
// of its four backend actions; with the values the dialog derives from them.
#pragma once

#include "core/async_data.h"
#include "core/price.h"
#include "core/wrapped.h"
#include "data/models/device/device_info.h"
#include "data/models/order/order.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace palvik {

enum class DiscountType { amount, percentage, packagePrice };

namespace DiscountTypeX {
QString label(DiscountType type);
} // namespace DiscountTypeX

struct DiscountState {
    std::optional<Order> order;
    QList<QString> selectedItems;
    DiscountType type = DiscountType::percentage;
    // Decimal point, no blanks.
    QString discountInput;
    Wrapped<QString> reasonCode;
    Wrapped<QString> reasonReference;
    // Unit discount per selected line, in hundredths.
    QMap<QString, qint64> packagePriceItemDiscounts;
    AsyncState<> orderDiscountUpdateState;
    AsyncState<> orderDiscountRemoveState;
    AsyncState<> orderCampaignCodeActivationState;
    AsyncState<> orderCampaignCodeRemoveState;
    // The device's discount reasons, read once when the dialog opens.
    QList<DeviceReason> discountReasons;

    bool operator==(const DiscountState &) const = default;

    // A copy with the four statuses back at idle.
    DiscountState next() const;

    QList<OrderItem> selectableOrderItems() const;
    QList<OrderItem> selectedOrderItems() const;
    bool isItemSelected(const OrderItem &line) const;
    bool hasSelectableOrderItems() const;
    bool isAllSelected() const;
    QList<OrderDiscount> campaignCodeDiscounts() const;
    std::optional<OrderDiscount> getOrderItemCampaignDiscount(const OrderItem &line) const;
    // The first discount of the order on the line, whatever its origin.
    std::optional<OrderDiscount> orderItemDiscount(const QString &orderItemUid) const;

    bool requireReasonReference() const;
    bool missingReasonCode() const;
    bool missingReasonReference() const;
    qint64 maxDiscountAmount() const;
    bool isConfirmAllowed() const;
    bool isDeleteAllowed() const;

    Price getNewDiscountAmount(const OrderItem &line) const;
    qint64 getPackagePriceDiscountAmount(const OrderItem &line) const;
    qint64 getNewPriceAfterDiscount(const OrderItem &line) const;
    qint64 getNewItemPrice(const OrderItem &line) const;
    qint64 getOriginalItemPriceWithoutDiscount(const OrderItem &line) const;
    bool isItemSelectedWithDiscountInput(const OrderItem &line) const;
    bool showItemDiscount(const OrderItem &line) const;
    bool showItemOriginalTotalPrice(const OrderItem &line) const;
    QString getNewItemDiscountDisplayable(const OrderItem &line) const;
    QString getOriginalItemDiscountDisplayable(const OrderItem &line) const;
};

} // namespace palvik
