// The gross profit figure and the campaign name chip.
#include "core/ui/gross_profit_widget.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {
const QColor negativeRed(0xFFD5110F), positiveGreen(0xFF089F3F);
const QColor blueText(0xFF001B9F), blueBackground(0xFFE5E9FC);
constexpr char32_t campaignIcon = 0xE54E;

QWidget *campaignContent(const QString &name) {
    auto *box = new QWidget;
    auto *r = new QHBoxLayout(box);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(4);
    r->addWidget(iconLabel(campaignIcon, 14, blueText), 0, Qt::AlignTop);
    auto *label = new GlobalElidedLabel(name, 3);
    r->addWidget(label, 1);
    return box;
}
} // namespace

GrossProfitWidget::GrossProfitWidget(qint64 amount, qint64 percentage, std::optional<qint64> cost, int width,
                                     QWidget *parent)
    : QWidget(parent) {
    setFixedWidth(width);
    const ColorTheme &colors = currentColorTheme();
    const QColor color = amount < 0 ? negativeRed : amount == 0 ? colors.secondaryText : positiveGreen;
    auto *c = new QVBoxLayout(this);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(2);
    amount_ = plainLabel(Price::fromInt(amount).displayable() + QStringLiteral(" (") +
                             Price::fromInt(percentage).displayableRaw() + QStringLiteral("%)"),
                         currentTextTheme().bodyMedium.withWeight(600).withColor(color));
    c->addWidget(new GlobalChipWidget({.backgroundColor = ColorUtils::withOpacity(color, 0.12),
                                       .foregroundColor = color,
                                       .child = amount_,
                                       .dense = true}),
                 0, Qt::AlignRight);
    if (cost)
        c->addWidget(plainLabel(AppLocalizations::current().costPriceSaleLabel() + QStringLiteral(" ") +
                                    Price::fromInt(*cost).displayable(),
                                currentTextTheme().bodySmall.withColor(colors.secondaryText)),
                     0, Qt::AlignRight);
}

CampaignNameChipWidget::CampaignNameChipWidget(const QString &name, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = blueBackground, .foregroundColor = blueText, .child = campaignContent(name), .dense = true},
                       parent) {}

} // namespace palvik
