// The gross profit chip.
#include "core/ui/orders/gross_profit_widget.h"

#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

GrossProfitWidget::Colors GrossProfitWidget::colorsFor(qint64 amount) {
    const ColorTheme &colors = currentColorTheme();
    if (amount < 0) return {QColor(0xFFC20A0A), QColor(0xFFF8DDD7)};
    if (amount == 0) return {colors.onSurface, colors.backgroundHighlight};
    return {QColor(0xFF066F2C), colors.isClassic() ? QColor(0xFF089F3F) : QColor(0xFFDAF1E2)};
}

GrossProfitWidget::GrossProfitWidget(qint64 amount, qint64 percentage, std::optional<qint64> cost,
                                     std::optional<int> width, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("grossProfit"));
    const Colors colors = colorsFor(amount);
    const TextStyle body = currentTextTheme().bodyMedium.withColor(colors.text);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    amount_ = plainLabel(Price::fromInt(amount).displayable() + QStringLiteral(" (") +
                             formatDisplayNumber(parseNumberFromApi(percentage)) + QStringLiteral("%)"),
                         body.withWeight(600));
    column->addWidget(amount_, 0, Qt::AlignRight);
    if (cost) {
        cost_ = plainLabel(AppLocalizations::current().costPriceSaleLabel() + QLatin1Char(' ') +
                               Price::fromInt(*cost).displayable(),
                           body);
        column->addWidget(cost_, 0, Qt::AlignRight);
    }
    auto *chip = new GlobalChipWidget({.backgroundColor = colors.background, .child = content});
    amount_->setFont(body.withWeight(600).toFont()); // the chip sets its children's font
    if (width) chip->setFixedWidth(*width);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chip, 0, Qt::AlignRight);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

} // namespace palvik
