// The order and receipt information sections and their labelled rows.
#include "core/ui/orders/global_order_info_section_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/price.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/orders/global_external_id_value_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/enums/sale_enum_operations.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {
namespace {

const char *kRowLabelProperty = "orderInfoRowLabel";

// Label one share, value three shares, 4 pixels in on each side.
QWidget *labelledRow(const QString &label, QWidget *value) {
    auto *row = new QWidget;
    row->setProperty(kRowLabelProperty, label);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(plainLabel(label, currentTextTheme().bodyMedium), 1);
    auto *cell = new QWidget;
    auto *cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->addWidget(value, 0, Qt::AlignLeft | Qt::AlignVCenter);
    cellLayout->addStretch(1);
    layout->addWidget(cell, 3);
    return row;
}

QLabel *boldValue(const QString &text, std::optional<QColor> color = {}) {
    TextStyle style = currentTextTheme().bodyMedium.withWeight(700);
    if (color) style = style.withColor(*color);
    return plainLabel(text, style);
}

QLabel *copyableBoldValue(const QString &text) {
    RichTextBuilder builder{.spans = {SimpleRichTextX::boldCopyable(text)},
                            .style = currentTextTheme().bodyMedium.withWeight(700)};
    return builder.build();
}

QWidget *stateChip(const QString &text, bool complete, bool deliveryInProgress) {
    const OrderStateChipColors colors = orderStateChipColors(complete, deliveryInProgress);
    return new GlobalChipWidget({.backgroundColor = colors.background,
                                 .foregroundColor = colors.text,
                                 .child = plainLabel(text),
                                 .dense = true});
}

QString dateAndTime(const DateTime &time) {
    return DateTimeX::toUserFacedTime(std::optional<DateTime>(time));
}

QString amount(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

void addExternalIdRows(QVBoxLayout *column, const QList<OrderExternalId> &ids) {
    for (const OrderExternalId &id : ids) {
        if (!id.value.isEmpty())
            column->addWidget(labelledRow(id.displayLabel(), new GlobalExternalIdValueWidget(id)));
    }
}

QStringList labelsOf(const QWidget *section) {
    QStringList labels;
    for (const QWidget *row : section->findChildren<QWidget *>()) {
        const QVariant label = row->property(kRowLabelProperty);
        if (label.isValid()) labels.append(label.toString());
    }
    return labels;
}

QVBoxLayout *sectionColumn(QWidget *owner, const QString &title, QWidget **content) {
    *content = new QWidget;
    auto *column = new QVBoxLayout(*content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalSectionWidget(title, *content));
    return column;
}

} // namespace

OrderStateChipColors orderStateChipColors(bool complete, bool deliveryInProgress) {
    const ColorTheme &colors = currentColorTheme();
    if (complete) return {colors.isClassic() ? QColor(0xFF089F3F) : QColor(0xFFDAF1E2), QColor(0xFF066F2C)};
    if (deliveryInProgress) return {QColor(0xFFF7E8D3), QColor(0xFF8F6600)};
    return {colors.backgroundHighlight, colors.onSurface};
}

GlobalOrderInfoSectionWidget::GlobalOrderInfoSectionWidget(const Order &order,
                                                           const QList<GlobalOrderInfoRow> &rows,
                                                           QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalOrderInfoSection"));
    const AppLocalizations &l10n = AppLocalizations::current();
    QWidget *content = nullptr;
    QVBoxLayout *column = sectionColumn(this, l10n.orderInfo(), &content);
    using R = GlobalOrderInfoRow;
    for (const R row : rows) {
        switch (row) {
        case R::orderNumber:
            column->addWidget(labelledRow(l10n.order(), copyableBoldValue(order.orderNumber)));
            break;
        case R::paymentState:
            column->addWidget(labelledRow(
                l10n.payment(), stateChip(label(asReceiptState(order.settleState)),
                                          order.settleState == OrderSettleStateENUM::complete, false)));
            break;
        case R::deliveryState:
            column->addWidget(labelledRow(
                l10n.delivery(),
                stateChip(label(order.deliveryState), order.deliveryState == OrderDeliveryStateENUM::complete,
                          order.deliveryState == OrderDeliveryStateENUM::inProgress)));
            break;
        case R::total:
            column->addWidget(labelledRow(l10n.total(), boldValue(amount(order.orderTotals.grandTotal))));
            break;
        case R::prePaid:
            if (order.totalPrePaidAmount() > 0)
                column->addWidget(labelledRow(
                    l10n.prePaid(), boldValue(amount(order.totalPrePaidAmount()), QColor(0xFFB06612))));
            break;
        case R::seller:
            column->addWidget(labelledRow(l10n.seller(), boldValue(order.tenantUserDisplayName)));
            break;
        case R::created:
            column->addWidget(labelledRow(l10n.created(), boldValue(dateAndTime(order.createdAt()))));
            break;
        case R::store:
            column->addWidget(labelledRow(l10n.store(), boldValue(order.storeName)));
            break;
        case R::validUntil:
            if (order.type == OrderTypeENUM::offer && order.validUntil)
                column->addWidget(labelledRow(l10n.validTo(), boldValue(dateAndTime(*order.validUntil))));
            break;
        case R::externalIds:
            addExternalIdRows(column, order.externalIds);
            break;
        }
    }
}

QStringList GlobalOrderInfoSectionWidget::rowLabels() const { return labelsOf(this); }

GlobalReceiptInfoSectionWidget::GlobalReceiptInfoSectionWidget(const ReceiptResponse &receipt,
                                                               QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalReceiptInfoSection"));
    const AppLocalizations &l10n = AppLocalizations::current();
    QWidget *content = nullptr;
    QVBoxLayout *column = sectionColumn(this, l10n.receiptInfo(), &content);
    column->addWidget(labelledRow(l10n.order(), copyableBoldValue(receipt.orderNumber)));
    if (!receipt.storeName.isEmpty())
        column->addWidget(labelledRow(l10n.store(), boldValue(receipt.storeName)));
    column->addWidget(
        labelledRow(l10n.settlement(), stateChip(label(receipt.settleState),
                                                 receipt.settleState == ReceiptStateENUM::complete, false)));
    column->addWidget(
        labelledRow(l10n.delivery(), stateChip(label(receipt.deliveryState),
                                               receipt.deliveryState == OrderDeliveryStateENUM::complete,
                                               receipt.deliveryState == OrderDeliveryStateENUM::inProgress)));
    column->addWidget(labelledRow(
        l10n.total(),
        boldValue(amount(receipt.grandTotal),
                  receipt.grandTotal < 0 ? std::optional<QColor>(QColor(0xFFD5110F)) : std::nullopt)));
    if (receipt.isSettled()) {
        column->addWidget(labelledRow(l10n.seller(), boldValue(receipt.sellerDisplayName)));
        column->addWidget(labelledRow(l10n.settledAt(), boldValue(dateAndTime(receipt.settledAt))));
    }
    addExternalIdRows(column, receipt.externalIds);
}

QStringList GlobalReceiptInfoSectionWidget::rowLabels() const { return labelsOf(this); }

} // namespace palvik
