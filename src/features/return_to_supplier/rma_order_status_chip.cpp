// The RMA order status chip.
#include "features/return_to_supplier/rma_order_status_chip.h"

#include "core/color_theme.h"
#include "core/ui/global_chip_widget.h"
#include "data/models/enums/products_enum_operations.h"

namespace palvik::RMAOrderStatusChip {

Colors colorsOf(RMAOrderStatusResponseENUM status) {
    const ColorTheme &theme = currentColorTheme();
    switch (status) {
    case RMAOrderStatusResponseENUM::waitingForApproval: return {QColor(0xFF9C5302u), QColor(0xFFFCD7AEu)};
    case RMAOrderStatusResponseENUM::declinedBySupplier: return {QColor(0xFFC20A0Au), QColor(0xFFF8DDD7u)};
    case RMAOrderStatusResponseENUM::sentToSupplier:
    case RMAOrderStatusResponseENUM::complete:
        return {QColor(0xFF066F2Cu), theme.isClassic() ? QColor(0xFF089F3Fu) : QColor(0xFFDAF1E2u)};
    default: return {theme.onSecondary, theme.secondary};
    }
}

QString labelOf(RMAOrderStatusResponseENUM status) {
    return status == RMAOrderStatusResponseENUM::unknown ? QString() : label(status);
}

GlobalChipWidget *create(RMAOrderStatusResponseENUM status, QWidget *parent) {
    const Colors colors = colorsOf(status);
    GlobalChipArgs args;
    args.backgroundColor = colors.background;
    args.foregroundColor = colors.text;
    args.child = GlobalChipWidget::textChild(labelOf(status));
    auto *chip = new GlobalChipWidget(std::move(args), parent);
    chip->setObjectName(QStringLiteral("rmaOrderStatusChip"));
    return chip;
}

} // namespace palvik::RMAOrderStatusChip
