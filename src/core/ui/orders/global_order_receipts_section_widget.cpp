// The receipts section and its receipt rows.
#include "core/ui/orders/global_order_receipts_section_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/price.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {
namespace {

constexpr QRgb kRed = 0xFFD5110F;

QString amountText(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

QList<Settlement> paidSettlements(const ReceiptResponse &receipt) {
    QList<Settlement> out;
    for (const Settlement &settlement : receipt.settlements)
        if (settlement.isComplete() && !settlement.isCancelled()) out.append(settlement);
    return out;
}

// Runs of the payment line: each settlement's name and amount, an open invoice's balance red.
QList<SimpleTextSpanItem> paymentSpans(const ReceiptResponse &receipt) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QList<SimpleTextSpanItem> spans;
    const QList<Settlement> settlements = paidSettlements(receipt);
    for (qsizetype i = 0; i < settlements.size(); ++i) {
        const Settlement &settlement = settlements[i];
        QString text = settlement.settlementName + QLatin1Char(' ') + amountText(settlement.amount);
        if (i + 1 < settlements.size() && !(settlement.isInvoice() && settlement.balanceAmount() > 0))
            text += QStringLiteral(" · ");
        spans.append(SimpleRichTextX::normal(text));
        if (settlement.isInvoice() && settlement.balanceAmount() > 0) {
            SimpleTextSpanItem outstanding = SimpleRichTextX::semiBold(
                QStringLiteral(" (") + amountText(settlement.balanceAmount()) + QLatin1Char(' ') +
                l10n.outstanding().toLower() + QLatin1Char(')'));
            outstanding = outstanding.color(QColor(kRed));
            spans.append(outstanding);
            if (i + 1 < settlements.size()) spans.append(SimpleRichTextX::normal(QStringLiteral(" · ")));
        }
    }
    return spans;
}

QWidget *receiptBody(const ReceiptResponse &receipt) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = currentTextTheme();
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(iconLabel(0xEF6E, 24, colors.primary), 0, Qt::AlignVCenter); // receipt long
    row->addSpacing(16);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(
        plainLabel(l10n.receipt() + QLatin1Char(' ') + receipt.voucherNumber,
                   text.titleMedium.withWeight(700).withColor(colors.mainText)));
    if (receipt.isSettled()) {
        QString settled = DateTimeX::toUserFacedTime(std::optional<DateTime>(receipt.settledAt));
        if (!receipt.sellerDisplayName.isEmpty()) settled += QStringLiteral(" · ") + receipt.sellerDisplayName;
        column->addWidget(plainLabel(settled, text.bodyMedium.withColor(colors.secondaryText)));
    } else {
        column->addWidget(new GlobalChipWidget({.backgroundColor = colors.backgroundHighlight,
                                                .foregroundColor = colors.onSurface,
                                                .child = plainLabel(label(receipt.settleState)),
                                                .dense = true}),
                          0, Qt::AlignLeft);
    }
    const QList<SimpleTextSpanItem> spans = paymentSpans(receipt);
    if (!spans.isEmpty()) {
        QLabel *payments = RichTextBuilder{.spans = spans, .style = text.bodyMedium.withColor(colors.mainText),
                                           .addSpaces = false}
                               .build();
        payments->setObjectName(QStringLiteral("receiptPaymentLine"));
        column->addWidget(payments);
    }
    row->addLayout(column, 1);

    if (receipt.orderReceiptState == OrderReceiptStateENUM::failed) {
        auto *failed = new GlobalChipWidget({.backgroundColor = QColor(0xFFF8DDD7),
                                             .foregroundColor = QColor(0xFFC20A0A),
                                             .child = plainLabel(l10n.receiptFailedTask()),
                                             .dense = true});
        failed->setObjectName(QStringLiteral("receiptFailedTaskChip"));
        row->addWidget(failed, 0, Qt::AlignVCenter);
        row->addSpacing(16);
    }
    TextStyle total = text.bodyMedium.withWeight(700).withColor(colors.mainText);
    if (receipt.grandTotal < 0) total = total.withColor(QColor(kRed));
    QLabel *totalLabel = plainLabel(amountText(receipt.grandTotal), total);
    totalLabel->setObjectName(QStringLiteral("receiptTotal"));
    row->addWidget(totalLabel, 0, Qt::AlignVCenter);
    return body;
}

} // namespace

QString GlobalOrderReceiptsSectionWidget::paymentLine(const ReceiptResponse &receipt) {
    QString out;
    for (const SimpleTextSpanItem &span : paymentSpans(receipt))
        out += span.text;
    return out;
}

GlobalOrderReceiptsSectionWidget::GlobalOrderReceiptsSectionWidget(GlobalOrderReceiptsSectionArgs args,
                                                                   QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalOrderReceiptsSection"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const AsyncData<QList<ReceiptResponse>> &receipts = args_.receipts;
    QWidget *content = nullptr;
    switch (receipts.status) {
    case AsyncStatus::idle:
        break;
    case AsyncStatus::inProgress:
        title_ = l10n.receipts();
        content = new GlobalWorkingIndicatorWidget(50);
        break;
    case AsyncStatus::error:
        title_ = l10n.receipts();
        error_ = plainLabel(receipts.error && !receipts.error->isEmpty() ? *receipts.error : l10n.somethingWentWrong(),
                            currentTextTheme().bodyMedium);
        error_->setWordWrap(true);
        content = error_;
        break;
    case AsyncStatus::complete: {
        const QList<ReceiptResponse> &list = receipts.value();
        if (list.isEmpty()) break;
        title_ = l10n.receipts() + QStringLiteral(" (") + QString::number(list.size()) + QLatin1Char(')');
        content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (const ReceiptResponse &receipt : list) {
            auto *item = new GlobalListItem({.child = receiptBody(receipt), .onTap = [this, receipt] {
                                                 if (args_.onReceipt) args_.onReceipt(receipt);
                                             }});
            rows_.append(item);
            column->addWidget(item);
        }
        break;
    }
    }
    if (!content) {
        hide();
        return;
    }
    outer->addWidget(new GlobalSectionWidget(title_, content));
}

QString GlobalOrderReceiptsSectionWidget::errorText() const { return error_ ? error_->text() : QString(); }

} // namespace palvik
