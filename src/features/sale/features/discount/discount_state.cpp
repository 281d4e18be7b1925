// The derived values of the discount dialog's state.
#include "features/sale/features/discount/discount_state.h"

#include "core/api_number_helpers.h"
#include "features/sale/features/discount/package_price_discount_util.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace palvik {
namespace {

// The typed value in hundredths; 0 when it does not read as one number.
qint64 typedValue(const QString &input) {
    try {
        return parseStringToApiDecimalValue(input);
    } catch (...) {
        return 0;
    }
}

} // namespace

QString DiscountTypeX::label(DiscountType type) {
    const AppLocalizations &l = AppLocalizations::current();
    switch (type) {
    case DiscountType::amount:
        return l.amount();
    case DiscountType::percentage:
        return l.percentage();
    case DiscountType::packagePrice:
        return l.packagePrice();
    }
    return {};
}

DiscountState DiscountState::next() const {
    DiscountState s = *this;
    s.orderDiscountUpdateState = {};
    s.orderDiscountRemoveState = {};
    s.orderCampaignCodeActivationState = {};
    s.orderCampaignCodeRemoveState = {};
    return s;
}

QList<OrderItem> DiscountState::selectableOrderItems() const {
    QList<OrderItem> lines;
    if (!order) return lines;
    for (const OrderItem &line : order->items)
        if (line.isDiscountAllowed()) lines.append(line);
    return lines;
}

QList<OrderItem> DiscountState::selectedOrderItems() const {
    QList<OrderItem> lines;
    if (!order) return lines;
    for (const OrderItem &line : order->items)
        if (selectedItems.contains(line.orderItemUid)) lines.append(line);
    return lines;
}

bool DiscountState::isItemSelected(const OrderItem &line) const { return selectedItems.contains(line.orderItemUid); }

bool DiscountState::hasSelectableOrderItems() const { return !selectableOrderItems().isEmpty(); }

bool DiscountState::isAllSelected() const {
    return !selectedItems.isEmpty() && selectedItems.size() == selectableOrderItems().size();
}

QList<OrderDiscount> DiscountState::campaignCodeDiscounts() const {
    QList<OrderDiscount> discounts;
    if (!order) return discounts;
    for (const OrderDiscount &d : order->discounts)
        if (!d.discountCode.isEmpty()) discounts.append(d);
    return discounts;
}

std::optional<OrderDiscount> DiscountState::getOrderItemCampaignDiscount(const OrderItem &line) const {
    if (!order) return std::nullopt;
    for (const OrderDiscount &d : order->discounts)
        if (d.origin == DiscountOriginENUM::campaign && d.orderItemUids.contains(line.orderItemUid)) return d;
    return std::nullopt;
}

std::optional<OrderDiscount> DiscountState::orderItemDiscount(const QString &orderItemUid) const {
    if (!order) return std::nullopt;
    for (const OrderDiscount &d : order->discounts)
        if (d.orderItemUids.contains(orderItemUid)) return d;
    return std::nullopt;
}

bool DiscountState::requireReasonReference() const {
    if (!reasonCode.value) return false;
    for (const DeviceReason &r : discountReasons)
        if (r.code == *reasonCode.value) return r.requiresReference;
    return false;
}

bool DiscountState::missingReasonCode() const { return !discountReasons.isEmpty() && !reasonCode.value; }

bool DiscountState::missingReasonReference() const {
    return requireReasonReference() && (!reasonReference.value || reasonReference.value->isEmpty());
}

qint64 DiscountState::maxDiscountAmount() const {
    if (type == DiscountType::packagePrice) {
        qint64 total = 0;
        for (const OrderItem &line : selectedOrderItems())
            total += PackagePriceDiscountUtil::lineAmount(line.itemPrice, line.quantityOrdered);
        return total;
    }
    const QList<OrderItem> lines = selectedItems.isEmpty() ? selectableOrderItems() : selectedOrderItems();
    if (lines.isEmpty()) return 0;
    QList<qint64> prices;
    for (const OrderItem &line : lines) prices.append(line.itemPrice);
    std::sort(prices.begin(), prices.end());
    // An amount off each unit may not exceed the cheapest selected unit.
    return selectedItems.isEmpty() ? prices.last() : prices.first();
}

bool DiscountState::isConfirmAllowed() const {
    if (selectedItems.isEmpty() || discountInput.isEmpty()) return false;
    if (type == DiscountType::packagePrice &&
        (packagePriceItemDiscounts.isEmpty() || typedValue(discountInput) > maxDiscountAmount()))
        return false;
    return !missingReasonCode() && !missingReasonReference() && !orderDiscountRemoveState.isInProgress();
}

bool DiscountState::isDeleteAllowed() const {
    return !selectedItems.isEmpty() && !orderDiscountUpdateState.isInProgress();
}

Price DiscountState::getNewDiscountAmount(const OrderItem &line) const {
    switch (type) {
    case DiscountType::amount: {
        bool ok = false;
        const double value = QString(discountInput).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? Price::fromDouble(value) : Price();
    }
    case DiscountType::percentage:
        return Price::fromInt(line.itemPrice * typedValue(discountInput) / 10000);
    case DiscountType::packagePrice:
        return Price::fromInt(getPackagePriceDiscountAmount(line));
    }
    return {};
}

qint64 DiscountState::getPackagePriceDiscountAmount(const OrderItem &line) const {
    return packagePriceItemDiscounts.value(line.orderItemUid, 0);
}

qint64 DiscountState::getNewPriceAfterDiscount(const OrderItem &line) const {
    if (discountInput.isEmpty()) return line.totalPrice;
    return PackagePriceDiscountUtil::lineAmount(line.itemPrice, line.quantityOrdered) -
           PackagePriceDiscountUtil::lineAmount(getNewDiscountAmount(line).asIntApiValue(), line.quantityOrdered);
}

qint64 DiscountState::getNewItemPrice(const OrderItem &line) const {
    return isItemSelected(line) ? getNewPriceAfterDiscount(line) : line.totalPrice;
}

qint64 DiscountState::getOriginalItemPriceWithoutDiscount(const OrderItem &line) const {
    return line.itemPrice * line.quantityOrdered / 100;
}

bool DiscountState::isItemSelectedWithDiscountInput(const OrderItem &line) const {
    return isItemSelected(line) && !discountInput.isEmpty();
}

bool DiscountState::showItemDiscount(const OrderItem &line) const {
    return line.totalDiscountAmount != 0 || isItemSelected(line);
}

bool DiscountState::showItemOriginalTotalPrice(const OrderItem &line) const {
    return line.totalDiscountAmount != 0 || isItemSelectedWithDiscountInput(line);
}

QString DiscountState::getNewItemDiscountDisplayable(const OrderItem &line) const {
    const QString minus = QStringLiteral("- ");
    switch (type) {
    case DiscountType::amount:
        return minus + getNewDiscountAmount(line).displayable();
    case DiscountType::percentage:
        return minus + Price::fromInt(typedValue(discountInput)).displayableRawNoDecicmasIfZero() +
               QStringLiteral("%");
    case DiscountType::packagePrice:
        return minus + Price::fromInt(getPackagePriceDiscountAmount(line)).displayable();
    }
    return {};
}

QString DiscountState::getOriginalItemDiscountDisplayable(const OrderItem &line) const {
    if (line.itemDiscountPercentage < 1)
        return QStringLiteral("- ") + Price::fromInt(line.itemDiscountAmount).displayable();
    return QStringLiteral("- ") + Price::fromInt(line.itemDiscountPercentage).displayableRawNoDecicmasIfZero() +
           QStringLiteral("%");
}

} // namespace palvik
