// The order row body.
#include "core/ui/list/global_list_item_body_order_widget.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_amount_text_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_body_customer_type_icon.h"
#include "core/ui/order_item_reservation_info.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/global_order_deviation_chip_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/order/order.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QColor greenText(0xFF066F2C), greenBackground(0xFFDAF1E2), greenClassic(0xFF089F3F);
const QColor redText(0xFFC20A0A), redBackground(0xFFF8DDD7);
const QColor orangeText(0xFF9C5302), orangeBackground(0xFFFCD7AE);
const QColor blueText(0xFF001B9F), blueBackground(0xFFE5E9FC);
const QColor prePaidBrown(0xFFB06612);

TouchChipLook green(const QString &text) {
    return {text, greenText, currentColorTheme().isClassic() ? greenClassic : greenBackground};
}
TouchChipLook red(const QString &text) { return {text, redText, redBackground}; }
TouchChipLook orange(const QString &text) { return {text, orangeText, orangeBackground}; }

QVBoxLayout *stack(QWidget *owner, Qt::Alignment alignment = {}) {
    auto *c = new QVBoxLayout(owner);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(2);
    if (alignment) c->setAlignment(alignment);
    return c;
}

QLabel *small(const QString &text, const std::optional<QColor> &color = {}) {
    TextStyle style = currentTextTheme().bodySmall;
    if (color) style = style.withColor(*color);
    return plainLabel(text, style);
}

// "<label> <amount>" with the amount semi-bold.
QLabel *labelledAmount(const QString &label, qint64 amount, const QColor &color) {
    RichTextBuilder spans{.style = currentTextTheme().bodySmall.withColor(color)};
    spans.spans << SimpleRichTextX::normal(label) << SimpleRichTextX::semiBold(Price::fromInt(amount).displayable());
    QLabel *l = spans.build();
    l->setWordWrap(false);
    l->setAlignment(Qt::AlignRight);
    return l;
}

} // namespace

std::optional<TouchChipLook> GlobalListItemBodyOrderWidget::stockStatusLook(const Order &order) {
    const AppLocalizations &t = AppLocalizations::current();
    if (!order.stockStatus) return std::nullopt;
    switch (*order.stockStatus) {
    case OrderStockStatusENUM::inStock:
        return green(t.orderStockStatusInStock());
    case OrderStockStatusENUM::notInStock:
        return red(t.orderStockStatusNotInStock());
    case OrderStockStatusENUM::partlyInStock:
        return orange(t.orderStockStatusPartlyInStock());
    case OrderStockStatusENUM::awaitingPurchase:
        return orange(t.orderStockStatusAwaitingPurchase());
    case OrderStockStatusENUM::unknown:
        break;
    }
    return std::nullopt;
}

std::optional<TouchChipLook> GlobalListItemBodyOrderWidget::deliveryStateLook(const Order &order) {
    if (!order.hasValidDeliveryState()) return std::nullopt;
    const AppLocalizations &t = AppLocalizations::current();
    switch (order.deliveryState) {
    case OrderDeliveryStateENUM::notStarted:
        return red(t.orderDeliveryStateNotStarted());
    case OrderDeliveryStateENUM::inProgress:
        return orange(t.orderDeliveryStateInProgress());
    case OrderDeliveryStateENUM::complete:
        return green(t.orderDeliveryStateComplete());
    case OrderDeliveryStateENUM::unknown:
        break;
    }
    const ColorTheme &colors = currentColorTheme();
    return TouchChipLook{t.orderDeliveryStateNotStarted(), colors.mainText, colors.backgroundLight};
}

GlobalListItemBodyOrderWidget::GlobalListItemBodyOrderWidget(const Order &order, GlobalListItemBodyOrderArgs args,
                                                             QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = currentTextTheme();
    QList<QWidget *> columns;
    const auto add = [&columns](const ListColumnConfig &config, QWidget *child) {
        columns << GlobalListItemBodyColumnWidget::of(config, child);
    };

    if (args.showType) {
        auto *cell = new QWidget;
        QVBoxLayout *c = stack(cell, Qt::AlignCenter);
        const QString typeText = label(order.type);
        const TouchChipLook look = order.type == OrderTypeENUM::order ? TouchChipLook{typeText, blueText, blueBackground}
                                                                       : green(typeText);
        c->addWidget(new TouchStateChip(look, args.dense), 0, Qt::AlignHCenter);
        if (order.validUntil) c->addWidget(small(formatDate(*order.validUntil)), 0, Qt::AlignHCenter);
        add(OrderColumns::orderType, cell);
    }
    if (args.showState)
        add(OrderColumns::orderState, new GlobalTouchOrderStateChipWidget(order.orderState, order.orderNumber,
                                                                          order.isSoldNotDelivered(), args.dense));

    {
        auto *cell = new QWidget;
        QVBoxLayout *c = stack(cell);
        QString number = order.orderNumber;
        if (!order.voucherNumber.isEmpty()) number += QStringLiteral("\n") + order.voucherNumber;
        c->addWidget(plainLabel(number, text.bodyMedium));
        if (order.hasDeviations()) c->addWidget(new GlobalOrderDeviationChipWidget(std::nullopt, true), 0, Qt::AlignLeft);
        add(OrderColumns::orderNumber, cell);
    }
    {
        auto *cell = new QWidget;
        QVBoxLayout *c = stack(cell);
        auto *name = new GlobalElidedLabel(order.tenantUserDisplayName, 2);
        if (args.dense) applyTextStyle(name, text.bodySmall);
        c->addWidget(GlobalChipWidget::colorByNameHash(name, order.tenantUserDisplayName, args.dense), 0, Qt::AlignLeft);
        c->addWidget(small(formatDateTime(order.createdAt())));
        add(OrderColumns::createdBy, cell);
    }
    if (args.showSettledAt) add(OrderColumns::settledDate, small(order.settledAt ? formatDateTime(*order.settledAt) : QString()));
    if (args.showValidUntil) add(OrderColumns::validUntilDate, small(order.validUntil ? formatDate(*order.validUntil) : QString()));
    if (args.showCustomer) {
        auto *cell = new QWidget;
        auto *r = new QHBoxLayout(cell);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(8);
        if (order.hasCustomerAny()) {
            r->addWidget(new GlobalListItemBodyCustomerTypeIcon(order.customerAddress.companyName.isEmpty()
                                                                    ? CustomerTypeENUM::person
                                                                    : CustomerTypeENUM::company));
            if (order.interStorePurchaseOrder) r->addWidget(new GlobalInterStoreIconWidget);
            QString name = order.customerAddress.displayName;
            if (order.hasCustomerContact()) name += QStringLiteral(" - ") + order.customerContact.displayName;
            customer_ = new GlobalElidedLabel(name, 2);
            r->addWidget(customer_, 1);
            if (order.hasGuestCustomer()) {
                guest_ = new OrderGuestCustomerChip(args.dense);
                r->addWidget(guest_);
            }
        } else {
            customer_ = plainLabel(t.noCustomer(), text.bodyMedium.withColor(colors.hint));
            r->addWidget(customer_, 1);
        }
        add(OrderColumns::customer, cell);
    }
    if (args.showStore) add(OrderColumns::store, new GlobalElidedLabel(order.storeName, 2));
    if (args.showReservations) {
        auto *cell = new QWidget;
        QVBoxLayout *c = stack(cell);
        for (const OrderItem &item : order.items) {
            if (item.quantityReserved < 1 || !item.isReserved()) continue;
            RichTextBuilder spans{.spans = reservationInfoSpans(this, item, {.allowMultipleLines = false}),
                                  .style = text.bodySmall.withColor(colors.secondaryText)};
            c->addWidget(spans.build());
        }
        add(OrderColumns::customer, cell);
    }
    if (args.showStockStatus) {
        auto *cell = new QWidget;
        QVBoxLayout *c = stack(cell, Qt::AlignCenter);
        if (const auto look = stockStatusLook(order)) {
            const bool partly = *order.stockStatus == OrderStockStatusENUM::partlyInStock;
            const QString missing = t.orderStockStatusMissingCount(int(order.waitingItemsCount()));
            if (partly) {
                // An invisible twin above keeps the chip centred.
                QLabel *twin = small(missing);
                QSizePolicy policy = twin->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                twin->setSizePolicy(policy);
                twin->hide();
                c->addWidget(twin, 0, Qt::AlignHCenter);
            }
            stockStatus_ = new TouchStateChip(*look, args.dense);
            c->addWidget(stockStatus_, 0, Qt::AlignHCenter);
            if (partly) {
                missing_ = small(missing);
                c->addWidget(missing_, 0, Qt::AlignHCenter);
            }
        }
        add(OrderColumns::stockStatus, cell);
    }
    if (args.showDeliveryState) {
        auto *cell = new QWidget;
        QVBoxLayout *c = stack(cell, Qt::AlignCenter);
        if (const auto look = deliveryStateLook(order)) {
            deliveryState_ = new TouchStateChip(*look, args.dense);
            c->addWidget(deliveryState_, 0, Qt::AlignHCenter);
        }
        add(OrderColumns::deliveryState, cell);
    }
    if (args.showTotal) {
        auto *cell = new QWidget;
        QVBoxLayout *c = stack(cell, Qt::AlignVCenter | Qt::AlignRight);
        const qint64 total =
            order.type == OrderTypeENUM::payment ? order.settlementTotals.totals : order.orderTotals.grandTotal;
        c->addWidget(new GlobalAmountTextWidget(total), 0, Qt::AlignRight);
        if (order.settlementTotals.remainingPrePayment > 0) {
            c->addWidget(labelledAmount(t.prePaid(), order.totalPrePaidAmount(), prePaidBrown), 0, Qt::AlignRight);
            c->addWidget(labelledAmount(t.prePaidRemaining(), order.remainingAfterPrePayment(), colors.secondaryText), 0,
                         Qt::AlignRight);
        }
        add(OrderColumns::total, cell);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalTouchListItemBodyColumnsWidget(columns));
}

} // namespace palvik
