// The store product chips.
#include "core/ui/store_product_campaign_info_chip.h"

#include "core/price.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/product/store_product.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

namespace {

constexpr char32_t campaignIcon = 0xE54E;
const QColor blueText(0xFF001B9F), blueBackground(0xFFE5E9FC);
const QColor ochreText(0xFF8F6600), ochreBackground(0xFFF7E8D3);

QWidget *iconAndText(char32_t icon, const QString &text, const QColor &color) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (icon) row->addWidget(iconLabel(icon, 14, color));
    auto *label = new GlobalElidedLabel(text, 1);
    applyTextStyle(label, currentTextTheme().bodySmall.withWeight(500).withColor(color));
    row->addWidget(label, 1);
    return box;
}

QString subsidyText(const StoreProduct &product) {
    const auto &soas = product.storeProductDetails.soaAmounts;
    if (soas.isEmpty()) return {};
    return soas.first().soaName + QStringLiteral(": ") + Price::fromInt(soas.first().amount).displayable();
}

} // namespace

StoreProductCampaignInfoChip::StoreProductCampaignInfoChip(const StoreProduct &product, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = blueBackground,
                        .foregroundColor = blueText,
                        .child = iconAndText(campaignIcon, product.storeProductDetails.campaignName, blueText),
                        .dense = true},
                       parent) {}

StoreProductSubsidyChip::StoreProductSubsidyChip(const StoreProduct &product, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = ochreBackground,
                        .foregroundColor = ochreText,
                        .child = iconAndText(0, subsidyText(product), ochreText),
                        .dense = true},
                       parent) {}

} // namespace palvik
