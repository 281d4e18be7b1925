// The store product chips.
#include "core/ui/store_product_campaign_info_chip.h"

#include "core/price.h"
#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/product/store_product.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

namespace {

const QColor blueText(0xFF001B9F), blueBackground(0xFFE5E9FC);

// One line of runs, cut when too long.
QLabel *oneLine(QList<SimpleTextSpanItem> spans, const TextStyle &style) {
    RichTextBuilder text;
    text.spans = std::move(spans);
    text.style = style;
    text.maxLines = 1;
    text.addSpaces = false;
    QLabel *label = text.build();
    label->setObjectName(QStringLiteral("chipText"));
    return label;
}

QList<SimpleTextSpanItem> campaignSpans(const StoreProduct &product) {
    const StoreProductDetails &details = product.storeProductDetails;
    QList<SimpleTextSpanItem> spans{SimpleRichTextX::normal(details.campaignName)};
    if (details.campaignPrice > 0) {
        spans << SimpleRichTextX::normal(QStringLiteral(": "));
        spans << SimpleRichTextX::semiBold(Price::fromInt(details.campaignPrice).displayable());
    }
    return spans;
}

} // namespace

StoreProductCampaignInfoChip::StoreProductCampaignInfoChip(const StoreProduct &product, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = blueBackground,
                        .foregroundColor = blueText,
                        .child = oneLine(campaignSpans(product), currentTextTheme().bodySmall.withColor(blueText)),
                        .dense = true},
                       parent) {}

StoreProductSubsidyChip::StoreProductSubsidyChip(const StoreProduct &product, QWidget *parent)
    : GlobalChipWidget(
          {.backgroundColor = currentColorTheme().primaryBright(),
           .foregroundColor = Qt::white,
           .child = oneLine({SimpleRichTextX::normal(AppLocalizations::current().activeSubsidies() + u':'),
                             SimpleRichTextX::normal(QStringLiteral(" ")),
                             SimpleRichTextX::bold(QString::number(product.storeProductDetails.soaAmounts.size()))},
                            currentTextTheme().bodySmall.withColor(Qt::white)),
           .dense = false},
          parent) {
    setObjectName(QStringLiteral("storeProductSubsidyChip"));
}

} // namespace palvik
