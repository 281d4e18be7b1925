// The keyboard sale's settlement section.
#include "pages/sale/keyboard/features/open_sale/settlement_section_widget.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/ui_functions/keyboard_sale_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace palvik {

namespace {

QLabel *text(QWidget *parent, bool semiBold = false, bool small = false) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    if (semiBold) font.setWeight(QFont::DemiBold);
    if (small) font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

// A label at the left and its value at the right.
QHBoxLayout *line(QLabel *label, QLabel *value) {
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addStretch(1);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    return row;
}

void setColors(QWidget *box, const QColor &background, const QColor &foreground) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, foreground);
    box->setPalette(palette);
}

void setTextColor(QLabel *label, const QColor &color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QString amount(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

} // namespace

QString settlementGrossProfitText(qint64 hundredthsOfPercent) {
    const qint64 magnitude = hundredthsOfPercent < 0 ? -hundredthsOfPercent : hundredthsOfPercent;
    return (hundredthsOfPercent < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.' +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0')) + u'%';
}

SettlementSectionWidget::SettlementSectionWidget(SaleCubit &sale, QWidget *parent) : QWidget(parent), sale_(&sale) {
    setObjectName(QStringLiteral("SettlementSectionWidget"));
    setFixedWidth(sectionWidth);
    setCursor(Qt::PointingHandCursor);
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &theme = currentColorTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    grossProfitBox_ = new QWidget;
    grossProfitBox_->setAutoFillBackground(true);
    setColors(grossProfitBox_, theme.backgroundHighlight, theme.secondaryText);
    auto *profitColumn = new QVBoxLayout(grossProfitBox_);
    profitColumn->setContentsMargins(12, 8, 12, 8);
    profitColumn->setSpacing(8);
    QLabel *cm = text(grossProfitBox_, false, true);
    cm->setText(t.dg());
    percentage_ = text(grossProfitBox_, false, true);
    profitColumn->addLayout(line(cm, percentage_));
    QLabel *profitLabel = text(grossProfitBox_, false, true);
    profitLabel->setText(t.grossProfitAmountLabel());
    profit_ = text(grossProfitBox_, false, true);
    profitColumn->addLayout(line(profitLabel, profit_));
    column->addWidget(grossProfitBox_);

    totalBox_ = new QWidget;
    totalBox_->setAutoFillBackground(true);
    auto *totalColumn = new QVBoxLayout(totalBox_);
    totalColumn->setContentsMargins(12, 10, 12, 10);
    totalColumn->setSpacing(8);
    totalLabel_ = text(totalBox_);
    totalValue_ = text(totalBox_, true);
    totalColumn->addLayout(line(totalLabel_, totalValue_));
    prePaidLines_ = new QWidget;
    auto *prePaid = new QVBoxLayout(prePaidLines_);
    prePaid->setContentsMargins(0, 0, 0, 0);
    prePaid->setSpacing(4);
    prePaidLabel_ = text(prePaidLines_);
    prePaidLabel_->setText(t.prePaid());
    prePaidValue_ = text(prePaidLines_, true);
    prePaid->addLayout(line(prePaidLabel_, prePaidValue_));
    remainingLabel_ = text(prePaidLines_);
    remainingLabel_->setText(t.prePaidRemaining());
    remainingValue_ = text(prePaidLines_);
    prePaid->addLayout(line(remainingLabel_, remainingValue_));
    totalColumn->addWidget(prePaidLines_);
    column->addWidget(totalBox_);

    sync(sale.state());
    sale.listen(this, [this](const SaleState &, const SaleState &current) { sync(current); });
}

void SettlementSectionWidget::sync(const SaleState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &theme = currentColorTheme();
    const std::optional<Order> &order = state.order.data;
    const qint64 grandTotal = order ? order->orderTotals.grandTotal : 0;

    grossProfitBox_->setVisible(order && state.displayGrossProfit);
    if (order) {
        percentage_->setText(settlementGrossProfitText(order->orderTotals.grossProfitPercentage));
        profit_->setText(amount(order->orderTotals.grossProfitAmount));
    }

    totalLabel_->setText(grandTotal < 0 ? t.refund() : t.toPay());
    totalValue_->setText(amount(grandTotal));
    // Selected lines take the section out of use, whatever the total.
    const bool selected = state.isAnyOrderItemSelected();
    boxColor_ = selected ? theme.backgroundHighlight : grandTotal < 0 ? QColor(refundColor) : theme.primary;
    const QColor foreground = selected ? theme.secondaryText : theme.white;
    setColors(totalBox_, boxColor_, foreground);
    setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);

    const qint64 prePaidAmount = order ? order->totalPrePaidAmount() : 0;
    prePaidLines_->setVisible(prePaidAmount > 0);
    if (prePaidAmount > 0) {
        prePaidValue_->setText(amount(prePaidAmount));
        remainingValue_->setText(amount(order->remainingAfterPrePayment()));
        setTextColor(prePaidLabel_, QColor(prePaidColor));
        setTextColor(prePaidValue_, QColor(prePaidColor));
        QColor faded = foreground;
        faded.setAlphaF(0.7);
        setTextColor(remainingLabel_, faded);
        setTextColor(remainingValue_, faded);
    }
}

void SettlementSectionWidget::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SettlementSectionWidget::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (!click || !sale_ || sale_->state().isAnyOrderItemSelected()) return;
    startUnawaited(onOpenExitModal(this), this);
}

} // namespace palvik
