// The service item rows of an order line.
#include "core/ui/orders/global_order_item_service_items_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

GlobalOrderItemServiceItemsWidget::GlobalOrderItemServiceItemsWidget(const QList<OrderItemServiceItem> &items,
                                                                     const TextStyle &style, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalOrderItemServiceItems"));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (items.isEmpty()) {
        hide();
        return;
    }
    const TextStyle text = style.withColor(currentColorTheme().secondaryText);
    for (const OrderItemServiceItem &item : items) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *wrap = new QHBoxLayout;
        wrap->setSpacing(8);
        wrap->addWidget(
            plainLabel(item.quantityDisplayableDecimal() + QStringLiteral("x ") + item.name, text), 0,
            Qt::AlignVCenter);
        if (!item.serialNumber.isEmpty()) {
            auto *serial = new QHBoxLayout;
            serial->setSpacing(4);
            serial->addWidget(new GlobalTextIconWidget(QStringLiteral("sn"), 16));
            serial->addWidget(plainLabel(item.serialNumber, text));
            wrap->addLayout(serial);
        }
        wrap->addStretch(1);
        row->addLayout(wrap, 1);
        row->addWidget(plainLabel(item.totalPriceDisplayableClean(), text), 0, Qt::AlignTop);
        column->addLayout(row);
    }
}

} // namespace palvik
