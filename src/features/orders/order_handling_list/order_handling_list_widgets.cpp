// The order handling list's header and rows.
#include "features/orders/order_handling_list/order_handling_list_widgets.h"

#include "core/day_boundaries.h"
#include "core/text_theme.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/list/global_list_item_body_customer_type_icon.h"
#include "core/ui/orders/global_order_deviation_chip_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace OrderHandlingListColumnConfig {
ListColumnConfig orderNumber() { return columnWidth(120).centeredLeft(); }
ListColumnConfig createdAt() { return columnWidth(160).centeredLeft(); }
ListColumnConfig customer() { return columnFlex(3).centeredLeft(); }
ListColumnConfig payment() { return columnWidth(150).centered(); }
ListColumnConfig delivery() { return columnWidth(150).centered(); }
} // namespace OrderHandlingListColumnConfig

namespace {

namespace C = OrderHandlingListColumnConfig;

QWidget *column(const ListColumnConfig &config, QWidget *child) { return GlobalListItemBodyColumnWidget::of(config, child); }

QWidget *stack(QList<QWidget *> children, int gap, Qt::Alignment align = {}) {
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(gap);
    for (QWidget *c : children) col->addWidget(c, 0, align);
    return box;
}

QWidget *customerCell(const Order &order) {
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!order.customerUid.isEmpty()) {
        auto *icon = new GlobalListItemBodyCustomerTypeIcon(order.customerAddress.type());
        icon->setObjectName(QStringLiteral("customerTypeIcon"));
        row->addWidget(icon);
    }
    if (order.interStorePurchaseOrder) {
        auto *icon = new GlobalInterStoreIconWidget;
        icon->setObjectName(QStringLiteral("interStoreIcon"));
        row->addWidget(icon);
    }
    auto *name = new GlobalElidedLabel(order.customerAddress.displayName, 2);
    applyTextStyle(name, currentTextTheme().bodyMedium);
    name->setObjectName(QStringLiteral("customerName"));
    row->addWidget(name, 1);
    return cell;
}

QWidget *paymentCell(const Order &order) {
    auto *settle = new GlobalTouchOrderSettleStateChipWidget(order.settleState, order.unpaidInvoiceSettlement().has_value());
    settle->setObjectName(QStringLiteral("settleChip"));
    if (order.orderState != OrderOrderStateENUM::canceled) return stack({settle}, 0, Qt::AlignHCenter);
    auto *canceled = new GlobalTouchOrderStateChipWidget(OrderOrderStateENUM::canceled, order.orderNumber, false);
    canceled->setObjectName(QStringLiteral("orderStateChip"));
    return stack({settle, canceled}, 4, Qt::AlignHCenter);
}

} // namespace

QWidget *orderNumberWithDeviationCell(const Order &order) {
    auto *number = new GlobalElidedLabel(order.orderNumber, 2);
    applyTextStyle(number, currentTextTheme().bodyMedium);
    number->setObjectName(QStringLiteral("orderNumber"));
    if (!order.hasDeviations()) return stack({number}, 0);
    auto *chip = new GlobalOrderDeviationChipWidget;
    chip->setObjectName(QStringLiteral("deviationChip"));
    return stack({number, chip}, 4, Qt::AlignLeft);
}

OrderHandlingListColumnsWidget::OrderHandlingListColumnsWidget(QWidget *parent)
    : GlobalTouchListItemBodyColumnsWidget(buildColumns(), false, parent) {}

QList<QWidget *> OrderHandlingListColumnsWidget::buildColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle style = currentTextTheme().bodySmall.withWeight(600);
    const auto label = [&](const QString &text) { return plainLabel(text, style); };
    return {column(C::orderNumber(), label(t.order())),         column(C::createdAt(), label(t.created())),
            column(C::customer(), label(t.customer())),         column(C::payment(), label(t.orderHandlingStatus())),
            column(C::payment(), label(t.payment())),           column(C::delivery(), label(t.extradition()))};
}

ListItemBodyOrderHandlingListWidget::ListItemBodyOrderHandlingListWidget(const Order &order, QWidget *parent)
    : GlobalTouchListItemBodyColumnsWidget(buildCells(order), false, parent) {}

QList<QWidget *> ListItemBodyOrderHandlingListWidget::buildCells(const Order &order) {
    const TextTheme text = currentTextTheme();
    QLabel *created = plainLabel(DateTimeX::toUserFacedTime(order.createdAt(), {.includeDate = true}), text.bodyMedium);
    created->setObjectName(QStringLiteral("createdAt"));
    auto *handling = new GlobalTouchOrderHandlingStateChipWidget(order.orderhandlingState, false);
    handling->setObjectName(QStringLiteral("handlingChip"));
    auto *delivery = new GlobalTouchOrderDeliveryStateChipWidget(order.deliveryState);
    delivery->setObjectName(QStringLiteral("deliveryChip"));
    return {column(C::orderNumber(), orderNumberWithDeviationCell(order)),  column(C::createdAt(), created),
            column(C::customer(), customerCell(order)),   column(C::payment(), handling),
            column(C::payment(), paymentCell(order)),     column(C::delivery(), delivery)};
}

} // namespace palvik
