// Texts and colours of the order state chips.
#include "core/ui/global_touch_order_state_chip_widget.h"

#include "core/color_theme.h"
#include "l10n/app_localizations.h"

#include <QLabel>

namespace palvik {

namespace {

const AppLocalizations &texts() { return AppLocalizations::current(); }

const QColor amberText(0xFF8F6600), amberFill(0xFFF7E8D3);
const QColor orangeText(0xFF9C5302), orangeFill(0xFFFCD7AE);
const QColor blueText(0xFF001B9F), blueFill(0xFFE5E9FC);
const QColor redText(0xFFC20A0A), redFill(0xFFF8DDD7);
const QColor greenText(0xFF066F2C), greenFill(0xFFDAF1E2);
const QColor classicGreen(0xFF089F3F);

TouchChipLook neutral(const QString &text) {
    const ColorTheme &theme = currentColorTheme();
    return {text, theme.onSurface, theme.surface};
}

TouchChipLook complete(const QString &text) {
    const bool classic = currentColorTheme().setting == RetailThemeSetting::quelanClassic;
    return {text, greenText, classic ? classicGreen : greenFill};
}

} // namespace

namespace TouchChipLooks {

TouchChipLook orderState(OrderOrderStateENUM state, const QString &orderNumber, bool soldNotDelivered) {
    if (soldNotDelivered) return {texts().soldNotDelivered(), amberText, amberFill};
    switch (state) {
    case OrderOrderStateENUM::unknown: return neutral(texts().touchChipOrderStateUnknown());
    case OrderOrderStateENUM::open:
        if (!orderNumber.isEmpty()) return {label(state), orangeText, orangeFill};
        return {texts().touchChipOrderStateNew(), Qt::white, QColor(0xFF212121)};
    case OrderOrderStateENUM::parked: return {texts().orderStateParked(), blueText, blueFill};
    case OrderOrderStateENUM::confirmed: return {label(state), blueText, blueFill};
    case OrderOrderStateENUM::canceled: return {texts().orderStateCanceled(), redText, redFill};
    case OrderOrderStateENUM::complete: return complete(label(state));
    }
    return neutral(texts().touchChipOrderStateUnknown());
}

TouchChipLook settleState(OrderSettleStateENUM state, bool unpaidInvoice) {
    if (unpaidInvoice) return {texts().orderSearchFilterOnlyShowUnpaidToggleLabelText(), orangeText, orangeFill};
    switch (state) {
    case OrderSettleStateENUM::unknown: return neutral(texts().touchChipSettleStateUnknown());
    case OrderSettleStateENUM::notStarted: return {texts().orderSettleStateNotStarted(), blueText, blueFill};
    case OrderSettleStateENUM::inProgress: return {texts().touchChipSettleStateInProgress(), orangeText, orangeFill};
    case OrderSettleStateENUM::complete: return complete(texts().touchChipSettleStateComplete());
    }
    return neutral(texts().touchChipSettleStateUnknown());
}

TouchChipLook handlingState(HandlingStateENUM state, bool filled) {
    const ColorTheme &theme = currentColorTheme();
    TouchChipLook look;
    QColor strong;
    switch (state) {
    case HandlingStateENUM::notStarted:
        look = {texts().handlingStateNotStarted(), orangeText, orangeFill};
        strong = QColor(0xFFF78707);
        break;
    case HandlingStateENUM::inProgress:
        look = {texts().handlingStateInProgress(), blueText, blueFill};
        strong = QColor(0xFF0F00E3);
        break;
    case HandlingStateENUM::onHold:
        look = neutral(texts().onHold());
        strong = theme.secondaryText;
        break;
    case HandlingStateENUM::complete:
        look = complete(texts().handlingStateComplete());
        strong = classicGreen;
        break;
    case HandlingStateENUM::unknown:
    default:
        look = neutral(texts().unknown());
        strong = theme.secondaryText;
        break;
    }
    if (filled) return {look.text, Qt::white, strong};
    return look;
}

TouchChipLook deliveryState(OrderDeliveryStateENUM state) {
    switch (state) {
    case OrderDeliveryStateENUM::notStarted: return {texts().orderDeliveryStateNotStarted(), blueText, blueFill};
    case OrderDeliveryStateENUM::inProgress:
        return {texts().orderDeliveryStateInProgress(), orangeText, orangeFill};
    case OrderDeliveryStateENUM::complete: return complete(texts().orderDeliveryStateComplete());
    case OrderDeliveryStateENUM::unknown: break;
    }
    return neutral(texts().unknown());
}

} // namespace TouchChipLooks

namespace {
QWidget *centredText(const QString &text) {
    QWidget *child = GlobalChipWidget::textChild(text);
    if (auto *label = qobject_cast<QLabel *>(child)) label->setAlignment(Qt::AlignCenter);
    return child;
}
} // namespace

TouchStateChip::TouchStateChip(const TouchChipLook &look, bool dense, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = look.background, .foregroundColor = look.foreground,
                        .child = centredText(look.text), .dense = dense},
                       parent),
      look_(look) {}

GlobalTouchOrderStateChipWidget::GlobalTouchOrderStateChipWidget(OrderOrderStateENUM state, const QString &orderNumber,
                                                                 bool soldNotDelivered, bool dense, QWidget *parent)
    : TouchStateChip(TouchChipLooks::orderState(state, orderNumber, soldNotDelivered), dense, parent) {}

GlobalTouchOrderSettleStateChipWidget::GlobalTouchOrderSettleStateChipWidget(OrderSettleStateENUM state,
                                                                             bool unpaidInvoice, QWidget *parent)
    : TouchStateChip(TouchChipLooks::settleState(state, unpaidInvoice), false, parent) {}

GlobalTouchOrderHandlingStateChipWidget::GlobalTouchOrderHandlingStateChipWidget(HandlingStateENUM state, bool filled,
                                                                                 QWidget *parent)
    : TouchStateChip(TouchChipLooks::handlingState(state, filled), false, parent) {}

GlobalTouchOrderDeliveryStateChipWidget::GlobalTouchOrderDeliveryStateChipWidget(OrderDeliveryStateENUM state,
                                                                                 QWidget *parent)
    : TouchStateChip(TouchChipLooks::deliveryState(state), false, parent) {}

} // namespace palvik
