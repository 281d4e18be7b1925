// The touch tile bodies.
#include "core/ui/wrap/global_wrap_item_bodies.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/store_product_campaign_info_chip.h"
#include "data/models/category/category.h"
#include "data/models/order/order_item_addon.h"
#include "data/models/product/store_product.h"
#include "data/models/product_group/product_group.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t folderIcon = 0xE2C7;

QVBoxLayout *columnOf(QWidget *body) {
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QLabel *centred(const QString &text, int maxLines, const std::optional<TextStyle> &style = {}) {
    auto *label = new GlobalElidedLabel(text, maxLines);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (style) applyTextStyle(label, *style);
    return label;
}

QLabel *priceLine(qint64 price) {
    auto *label = new GlobalElidedLabel(Price::fromInt(price).displayable(), 1);
    label->setAlignment(Qt::AlignCenter);
    applyTextStyle(label, currentTextTheme().titleMedium.withWeight(500));
    return label;
}

// Image, name and price: the add-on and store-product bodies.
void imageNamePrice(QWidget *body, const QString &imageUrl, const QString &name, qint64 price) {
    QVBoxLayout *column = columnOf(body);
    column->addWidget(new GlobalImageWidget(imageUrl, 40), 0, Qt::AlignHCenter);
    column->addSpacing(4);
    column->addWidget(centred(name, 2));
    column->addStretch(1);
    column->addWidget(priceLine(price));
}

void folder(QWidget *body, const QString &name) {
    QVBoxLayout *column = columnOf(body);
    column->addSpacing(36);
    column->addWidget(iconLabel(folderIcon, 56, currentColorTheme().hint), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(centred(name, 2));
    column->addStretch(1);
}

} // namespace

GlobalWrapItemBodyFeature::GlobalWrapItemBodyFeature(GlobalWrapItemBodyFeatureArgs args, QWidget *parent)
    : QWidget(parent) {
    QVBoxLayout *column = columnOf(this);
    column->addStretch(1);
    QWidget *slot = args.leading;
    if (!slot && args.iconData) slot = iconLabel(*args.iconData, iconSize, currentColorTheme().primary);
    if (!slot) {
        // The slot keeps its room without an icon.
        slot = new QWidget;
        slot->setFixedSize(iconSize, iconSize);
    }
    column->addWidget(slot, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    title_ = centred(args.title, 2);
    column->addWidget(title_);
    subtitle_ = centred(args.subtitle.value_or(QString()), 1,
                        currentTextTheme().bodySmall.withColor(currentColorTheme().secondaryText));
    column->addWidget(subtitle_);
    column->addStretch(1);
}

GlobalWrapItemBodyOrderItemAddon::GlobalWrapItemBodyOrderItemAddon(const OrderItemAddon &addon, QWidget *parent)
    : QWidget(parent) {
    imageNamePrice(this, addon.coverImage.thumbnailUrl, addon.name, addon.price);
}

GlobalWrapItemBodyStoreProduct::GlobalWrapItemBodyStoreProduct(const StoreProduct &product, QWidget *parent)
    : QWidget(parent) {
    imageNamePrice(this, product.coverImage.thumbnailUrl, product.name, product.storeProductDetails.price);
}

GlobalWrapItemBodyQuickSaleProduct::GlobalWrapItemBodyQuickSaleProduct(const StoreProduct &product, QWidget *parent)
    : QWidget(parent) {
    const bool hasCampaign = product.hasStoreDetails && !product.storeProductDetails.campaignName.isEmpty();
    QVBoxLayout *column = columnOf(this);
    column->addSpacing(12);
    column->addWidget(new GlobalImageWidget(product.coverImage.thumbnailUrl, 56), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    name_ = centred(product.name, hasCampaign ? 1 : 2);
    column->addWidget(name_);
    column->addStretch(1);
    if (hasCampaign) {
        campaign_ = new StoreProductCampaignInfoChip(product);
        column->addWidget(campaign_, 0, Qt::AlignHCenter);
        column->addSpacing(4);
    }
    price_ = priceLine(product.hasStoreDetails ? product.storeProductDetails.price : product.recommendedRetailPrice);
    column->addWidget(price_);
}

GlobalWrapItemBodyQuickSaleCategory::GlobalWrapItemBodyQuickSaleCategory(const ChildCategory &category,
                                                                         QWidget *parent)
    : QWidget(parent) {
    folder(this, category.name);
}

GlobalWrapItemBodyProductGroup::GlobalWrapItemBodyProductGroup(const ProductGroup &group, QWidget *parent)
    : QWidget(parent) {
    folder(this, group.name);
}

} // namespace palvik
