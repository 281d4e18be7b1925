// The purchase order status chip.
#include "pages/purchase_and_receivement/purchase_order_status_chip.h"

#include "core/color_theme.h"
#include "core/text_utils.h"
#include "core/ui/global_chip_widget.h"

#include <QLabel>

namespace palvik::PurchaseOrderStatusChip {

namespace {
// The names the computed colours come from; stable from run to run.
QString nameOf(PurchaseOrderStatusENUM status) {
    switch (status) {
    case PurchaseOrderStatusENUM::partiallyReceived: return QStringLiteral("partiallyReceived");
    case PurchaseOrderStatusENUM::sentToSupplier: return QStringLiteral("sentToSupplier");
    case PurchaseOrderStatusENUM::inTransit: return QStringLiteral("inTransit");
    default: return QStringLiteral("unknown");
    }
}
} // namespace

Colors colorsOf(PurchaseOrderStatusENUM status) {
    const bool classic = currentColorTheme().isClassic();
    switch (status) {
    case PurchaseOrderStatusENUM::new_:
        return classic ? Colors{Qt::white, QColor(0xFF4D7EDBu)} : Colors{QColor(0xFF686868u), QColor(0xFFE6EBF1u)};
    case PurchaseOrderStatusENUM::received:
        return {QColor(0xFF066F2Cu), classic ? QColor(0xFF089F3Fu) : QColor(0xFFDAF1E2u)};
    case PurchaseOrderStatusENUM::closed: return {QColor(0xFF9C5302u), QColor(0xFFFCD7AEu)};
    case PurchaseOrderStatusENUM::cancelledBySupplier: return {QColor(0xFFC20A0Au), QColor(0xFFF8DDD7u)};
    default: return {Qt::white, calculateColorFromString(nameOf(status))};
    }
}

GlobalChipWidget *create(PurchaseOrderStatusENUM status, QWidget *parent) {
    const Colors colors = colorsOf(status);
    GlobalChipArgs args;
    args.backgroundColor = colors.background;
    args.foregroundColor = colors.text;
    args.child = GlobalChipWidget::textChild(status == PurchaseOrderStatusENUM::unknown ? QStringLiteral("Unknown")
                                                                                        : label(status));
    auto *chip = new GlobalChipWidget(std::move(args), parent);
    chip->setObjectName(QStringLiteral("purchaseOrderStatusChip"));
    return chip;
}

} // namespace palvik::PurchaseOrderStatusChip
