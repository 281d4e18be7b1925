// The totals row and its values.
#include "core/ui/orders/global_order_totals_row_widget.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_vat_free_chip_widget.h"
#include "core/ui/orders/gross_profit_widget.h"
#include "core/ui/orders/hold_press_watcher.h"
#include "core/ui/orders/order_display_functions.h"
#include "core/ui/orders/order_sections_services.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace palvik {
namespace {

using Kind = GlobalOrderTotalsLineKind;

constexpr QRgb kRed = 0xFFD5110F;
constexpr QRgb kGreen = 0xFF089F3F;
constexpr QRgb kPaid = 0xFF066F2C;
constexpr QRgb kPrePaid = 0xFFB06612;

QString amountText(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

TextStyle totalStyle() { return currentTextTheme().titleMedium; }

// The style each kind of line is drawn in, its colour aside.
TextStyle styleOf(Kind kind) {
    switch (kind) {
    case Kind::totalDiscount:
    case Kind::discountReason:
    case Kind::prePaidRemaining:
    case Kind::change:
        return currentTextTheme().bodyMedium.withWeight(600);
    default:
        return totalStyle();
    }
}

// Label in the line's normal weight, the amount bold (semi-bold where the line is).
QWidget *lineView(const GlobalOrderTotalsLine &line) {
    const TextStyle style = styleOf(line.kind).withColor(line.color);
    if (line.kind == Kind::discountReason) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addStretch(1);
        layout->addWidget(new GlobalTextIconWidget(AppLocalizations::current().discount().toLower(), 16), 0,
                          Qt::AlignVCenter);
        auto *reason = new GlobalElidedLabel(line.label, 2);
        applyTextStyle(reason, style);
        reason->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // As wide as the text up to a limit, then two lines.
        reason->setMinimumWidth(std::min(QFontMetrics(reason->font()).horizontalAdvance(line.label) + 2, 320));
        layout->addWidget(reason, 0);
        return row;
    }
    const bool semiBoldAmount = line.kind == Kind::prePaidRemaining;
    QLabel *label =
        RichTextBuilder{.spans = {SimpleRichTextX::normal(line.label),
                                  semiBoldAmount ? SimpleRichTextX::semiBold(line.amount)
                                                 : SimpleRichTextX::bold(line.amount)},
                        .style = style}
            .build();
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

std::optional<QString> orderDiscountReasonLine(const Order &order, const DeviceReasons &reasons) {
    for (const OrderDiscount &discount : order.discounts) {
        if (discount.scope != DiscountScopeENUM::wholeOrder || discount.isCampaign()) continue;
        if (discount.discountReasonCode.isEmpty() && discount.discountReference.isEmpty()) continue;
        QStringList parts;
        if (const std::optional<QString> text = discountReasonText(discount.discountReasonCode, reasons);
            text && !text->isEmpty())
            parts.append(*text);
        if (!discount.discountReference.isEmpty()) parts.append(discount.discountReference);
        return parts.join(QStringLiteral(" | "));
    }
    return std::nullopt;
}

GlobalOrderTotalsValues GlobalOrderTotalsValues::fromOrder(const Order &order, const DeviceReasons &reasons) {
    return {.total = order.type == OrderTypeENUM::payment ? order.settlementTotals.totals
                                                          : order.orderTotals.grandTotal,
            .totalDiscount = order.orderTotals.totalDiscount,
            .totalPrePaid = order.totalPrePaidAmount(),
            .grossProfitAmount = order.orderTotals.grossProfitAmount,
            .grossProfitPercentage = order.orderTotals.grossProfitPercentage,
            .costTotal = order.orderTotals.costTotal,
            .vatFree = order.vatFree,
            .orderDiscountReasonLine = palvik::orderDiscountReasonLine(order, reasons)};
}

GlobalOrderTotalsValues GlobalOrderTotalsValues::fromOrder(const Order &order) {
    return fromOrder(order, orderSectionsReasons());
}

GlobalOrderTotalsValues GlobalOrderTotalsValues::fromReceipt(const ReceiptResponse &receipt, bool vatFree) {
    return {.total = receipt.grandTotal,
            .totalDiscount = receipt.totals.totalDiscount,
            .totalPrePaid = 0,
            .grossProfitAmount = receipt.totals.grossProfitAmount,
            .grossProfitPercentage = receipt.totals.grossProfitPercentage,
            .costTotal = receipt.totals.costTotal,
            .vatFree = vatFree,
            .orderDiscountReasonLine = std::nullopt};
}

QList<GlobalOrderTotalsLine> GlobalOrderTotalsRowWidget::linesFor(const GlobalOrderTotalsRowArgs &args) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const GlobalOrderTotalsValues &v = args.values;
    const QColor normal = totalStyle().color;
    const QColor secondary = currentColorTheme().secondaryText;
    QList<GlobalOrderTotalsLine> lines;
    lines.append({Kind::total, l10n.total(), amountText(v.total), v.total < 0 ? QColor(kRed) : normal});
    if (v.totalDiscount > 0)
        lines.append({Kind::totalDiscount, l10n.totalDiscount(), amountText(v.totalDiscount), QColor(kGreen)});
    if (v.orderDiscountReasonLine)
        lines.append({Kind::discountReason, *v.orderDiscountReasonLine, QString(), secondary});
    if (args.paid && *args.paid != 0)
        lines.append({Kind::paid, *args.paid < 0 ? l10n.refunded() : l10n.paid(), amountText(*args.paid),
                      QColor(kPaid)});
    if (args.outstanding && *args.outstanding > 0)
        lines.append({Kind::outstanding, l10n.outstanding(), amountText(*args.outstanding), QColor(kRed)});
    if (v.totalPrePaid > 0) {
        lines.append({Kind::prePaid, l10n.prePaid(), amountText(v.totalPrePaid), QColor(kPrePaid)});
        if (args.prePaidRemaining)
            lines.append({Kind::prePaidRemaining, l10n.prePaidRemaining(), amountText(*args.prePaidRemaining),
                          secondary});
    }
    if (args.remaining)
        lines.append({Kind::remaining, l10n.remainingAmount(), amountText(*args.remaining), normal});
    if (args.change) lines.append({Kind::change, l10n.back(), amountText(*args.change), secondary});
    return lines;
}

GlobalOrderTotalsRowWidget::GlobalOrderTotalsRowWidget(GlobalOrderTotalsRowArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)), lines_(linesFor(args_)) {
    setObjectName(QStringLiteral("globalOrderTotalsRow"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(12);

    auto *buttons = new QWidget;
    auto *wrap = new KitFlowLayout(buttons, 12, 8);
    auto *grossProfit = new GlobalButtonText(
        {.label = l10n.contributionMarginAbbr().toUpper(),
         .shortcutHint = ShortcutConfig{Qt::Key_M, true, false}.label()});
    grossProfitButton_ = grossProfit;
    new HoldPressWatcher(grossProfit, [this](bool held) {
        if (args_.onShowGrossProfit) args_.onShowGrossProfit(held);
    });
    auto *seller = new GlobalButtonText({.label = l10n.seller()});
    sellerButton_ = seller;
    new HoldPressWatcher(seller, [this](bool held) {
        if (args_.onShowSellerName) args_.onShowSellerName(held);
    });
    wrap->addWidget(grossProfit);
    wrap->addWidget(seller);
    row->addWidget(buttons, 1, Qt::AlignTop);

    if (args_.values.vatFree) {
        vatFreeChip_ = new GlobalVatFreeChipWidget;
        row->addWidget(vatFreeChip_, 0, Qt::AlignTop);
        row->addSpacing(16 - row->spacing());
    }
    auto *column = new QWidget;
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(2);
    for (const GlobalOrderTotalsLine &line : lines_)
        column_->addWidget(lineView(line), 0, Qt::AlignRight);
    row->addWidget(column, 0, Qt::AlignTop);
    setShowGrossProfit(args_.showGrossProfit);
}

void GlobalOrderTotalsRowWidget::setShowGrossProfit(bool show) {
    args_.showGrossProfit = show;
    if (show == (grossProfit_ != nullptr)) return;
    if (!show) {
        delete column_->takeAt(column_->count() - 1);
        grossProfit_->hide();
        grossProfit_->deleteLater();
        grossProfit_ = nullptr;
        delete column_->takeAt(column_->count() - 1); // the spacing above it
        return;
    }
    const GlobalOrderTotalsValues &v = args_.values;
    column_->addSpacing(8);
    grossProfit_ = new GrossProfitWidget(v.grossProfitAmount, v.grossProfitPercentage, v.costTotal);
    column_->addWidget(grossProfit_, 0, Qt::AlignRight);
}

} // namespace palvik
