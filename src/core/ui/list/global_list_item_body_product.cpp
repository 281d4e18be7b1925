// The store product row body.
#include "core/ui/list/global_list_item_body_product.h"

#include "api/device_context.h"
#include "core/color_theme.h"
#include "core/global_assets.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/store_product_campaign_info_chip.h"
#include "data/models/product/store_product.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace palvik {

namespace {

constexpr char32_t locationIcon = 0xE55F;
const QColor negativeRed(0xFFD5110F), positiveGreen(0xFF089F3F), reservedBrown(0xFFB06612);
const QColor packageText(0xFFE5E9FC), packageBackground(0xFF001B9F);
const QColor propertyText(0xFF8F6600), propertyBackground(0xFFF7E8D3);
constexpr int chipRadius = 6;

QVBoxLayout *column(QWidget *owner, int spacing = 0) {
    auto *c = new QVBoxLayout(owner);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

QHBoxLayout *row(QWidget *owner, int spacing = 0) {
    auto *r = new QHBoxLayout(owner);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    return r;
}

// The asset drawn size by size in one colour.
QLabel *tintedSvg(const QString &assetPath, int size, const QColor &color) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        QSvgRenderer(GlobalAssets::resourcePath(assetPath)).render(&p, QRectF(0, 0, size, size));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(pixmap.rect(), color);
    }
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    label->setFixedSize(size, size);
    return label;
}

QWidget *textChip(const QString &text, const QColor &foreground, const QColor &background, int weight = 400) {
    QLabel *label = plainLabel(text, currentTextTheme().bodySmall.withWeight(weight).withColor(foreground));
    return new GlobalChipWidget({.backgroundColor = background, .foregroundColor = foreground, .child = label, .dense = true});
}

// One warehouse of the segmented stock strip: top, left and bottom edges; the last also its
// right edge; the outer corners rounded.
class StockChip final : public QWidget {
public:
    StockChip(bool first, bool last, QWidget *parent = nullptr) : QWidget(parent), first_(first), last_(last) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(currentColorTheme().enabledBorder, 1));
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double left = first_ ? chipRadius : 0, right = last_ ? chipRadius : 0;
        QPainterPath path;
        path.moveTo(r.left() + left, r.top());
        path.lineTo(r.right() - right, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + right));
        path.lineTo(r.right(), r.bottom() - right);
        path.quadTo(r.bottomRight(), QPointF(r.right() - right, r.bottom()));
        path.lineTo(r.left() + left, r.bottom());
        path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - left));
        path.lineTo(r.left(), r.top() + left);
        path.quadTo(r.topLeft(), QPointF(r.left() + left, r.top()));
        // The next chip's left edge is this one's right edge.
        if (!last_) p.setClipRect(QRectF(rect()).adjusted(0, 0, -1, 0));
        p.drawPath(path);
    }

private:
    bool first_, last_;
};

// Lets the mouse drag the strip sideways as a finger would.
class DragScroll final : public QObject {
public:
    explicit DragScroll(QScrollArea *area) : QObject(area), area_(area) { area->viewport()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() != Qt::LeftButton) return false;
            lastX_ = e->position().x();
            dragging_ = true;
            return false;
        }
        case QEvent::MouseMove:
            if (dragging_) {
                const double x = static_cast<QMouseEvent *>(event)->position().x();
                QScrollBar *bar = area_->horizontalScrollBar();
                bar->setValue(bar->value() - int(std::lround(x - lastX_)));
                lastX_ = x;
            }
            return false;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    QScrollArea *area_;
    double lastX_ = 0;
    bool dragging_ = false;
};

SimpleTextSpanItem coloured(SimpleTextSpanItem item, const QColor &color) { return item.color(color); }

SimpleTextSpanItem light(const QString &text) {
    SimpleTextSpanItem item = SimpleRichTextX::normal(text);
    item.style = SpanStyle{.weight = 300};
    return item;
}

// The device store's default warehouse and the central warehouse; none before the device
// information is read.
QString deviceDefaultWarehouse() {
    DeviceContext *device = DeviceContext::current();
    if (!device) return {};
    try {
        return device->defaultWarehouseUid();
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<QString> centralWarehouse() {
    DeviceContext *device = DeviceContext::current();
    if (!device) return std::nullopt;
    try {
        return device->centralWarehouseUid();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

namespace ProductRowStock {

QList<StoreProductWarehouseStockDetailsSchema>
sortedWarehouses(QList<StoreProductWarehouseStockDetailsSchema> stock, const QString &defaultWarehouseUid,
                 const std::optional<QString> &centralWarehouseUid) {
    const auto rank = [&](const StoreProductWarehouseStockDetailsSchema &w) {
        if (!defaultWarehouseUid.isEmpty() && w.warehouseUid == defaultWarehouseUid) return 0;
        if (centralWarehouseUid && w.warehouseUid == *centralWarehouseUid) return 1;
        return 2;
    };
    std::stable_sort(stock.begin(), stock.end(), [&](const auto &a, const auto &b) {
        const int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        return ra == 2 && a.warehouseName < b.warehouseName;
    });
    return stock;
}

QString numberText(const ApiNumber &number) {
    if (const auto *whole = std::get_if<qint64>(&number)) return QString::number(*whole);
    const double value = std::get<double>(number);
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value)) + QStringLiteral(".0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

ApiNumber difference(const ApiNumber &a, const ApiNumber &b) {
    const auto *wa = std::get_if<qint64>(&a);
    const auto *wb = std::get_if<qint64>(&b);
    if (wa && wb) return *wa - *wb;
    const auto asDouble = [](const ApiNumber &n) {
        return std::visit([](auto v) { return double(v); }, n);
    };
    return asDouble(a) - asDouble(b);
}

Numbers numbersOf(const StoreProductWarehouseStockDetailsSchema &warehouse) {
    const ApiNumber stock = parseNumberFromApi(warehouse.quantityStock);
    const ApiNumber reserved = parseNumberFromApi(warehouse.quantityReserved);
    const ApiNumber available = difference(stock, reserved);
    return {numberText(available), numberText(reserved), numberText(stock),
            warehouse.quantityStock - warehouse.quantityReserved > 0};
}

} // namespace ProductRowStock

QString grossProfitPercentageText(qint64 percentage) {
    return Price::fromInt(percentage).displayableRawNoDecicmasIfZero() + QStringLiteral("%");
}

GlobalListItemBodyProduct::GlobalListItemBodyProduct(const StoreProduct &product, GlobalListItemBodyProductArgs args,
                                                     QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = currentTextTheme();
    QHBoxLayout *line = row(this);
    line->addWidget(new GlobalImageWidget(product.coverImage.thumbnailUrl, 72), 0, Qt::AlignTop);
    line->addSpacing(8);

    auto *info = new QWidget;
    QVBoxLayout *infoColumn = column(info);
    infoColumn->addWidget(new GlobalElidedLabel(product.name, 2));
    applyTextStyle(infoColumn->itemAt(0)->widget(), text.titleMedium);
    if (product.isConfigurable()) {
        auto *chip = new QWidget;
        QHBoxLayout *chipRow = row(chip, 4);
        chipRow->addWidget(tintedSvg(GlobalAssets::svg().variantsIcon, 16, colors.secondaryText));
        chipRow->addWidget(plainLabel(t.configurable(), text.bodySmall.withColor(colors.secondaryText)));
        chipRow->addStretch(1);
        infoColumn->addWidget(chip);
    }
    infoColumn->addWidget(plainLabel(product.sku, text.bodyMedium.withWeight(700)));
    if (product.isPackageProduct())
        infoColumn->addWidget(textChip(t.packageProduct(), packageText, packageBackground), 0, Qt::AlignLeft);
    if (!args.properties.isEmpty()) {
        auto *wrap = new QWidget;
        auto *flow = new KitFlowLayout(wrap, 4, 4);
        for (const ProductProperty &property : args.properties)
            flow->addWidget(textChip(property.propertyOptionName, propertyText, propertyBackground, 500));
        infoColumn->addWidget(wrap);
    }
    if (product.hasStockInfo()) {
        infoColumn->addSpacing(4);
        stockBlock_ = buildStockBlock(product);
        infoColumn->addWidget(stockBlock_);
    }
    QStringList gtins;
    for (const ProductGtin &gtin : product.gtins)
        if (gtin.gtin && !gtin.gtin->isEmpty()) gtins << *gtin.gtin;
    if (!gtins.isEmpty()) {
        infoColumn->addSpacing(4);
        auto *barcodeLine = new QWidget;
        QHBoxLayout *barcodeRow = row(barcodeLine, 4);
        barcodeRow->addWidget(iconLabel(Icons::barcodeScanner, 16, colors.secondaryText));
        barcodes_ = plainLabel(gtins.join(QStringLiteral(", ")), text.bodySmall);
        barcodes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        barcodeRow->addWidget(barcodes_, 1);
        infoColumn->addWidget(barcodeLine);
    }
    infoColumn->addStretch(1);
    line->addWidget(info, 1);

    line->addSpacing(16);
    auto *right = new QWidget;
    QVBoxLayout *rightColumn = column(right, 4);
    rightColumn->addStretch(1);
    const StoreProductDetails &details = product.storeProductDetails;
    if (!details.campaignName.isEmpty()) {
        campaign_ = new StoreProductCampaignInfoChip(product);
        rightColumn->addWidget(campaign_, 0, Qt::AlignRight);
    }
    auto *priceBlock = new QWidget;
    QHBoxLayout *priceRow = row(priceBlock);
    if (args.showGrossProfit && product.hasStoreDetails) {
        auto *gp = new QWidget;
        QVBoxLayout *gpColumn = column(gp);
        const QColor percentageColor = details.grossProfitPercentage < 0 ? negativeRed : positiveGreen;
        const QColor amountColor = details.grossProfitAmount < 0 ? negativeRed : positiveGreen;
        grossProfitPercentage_ =
            plainLabel(grossProfitPercentageText(details.grossProfitPercentage), text.bodySmall.withColor(percentageColor));
        grossProfitAmount_ = plainLabel(Price::fromInt(details.grossProfitAmount).displayable(),
                                        text.bodySmall.withColor(amountColor));
        grossProfitPercentage_->setAlignment(Qt::AlignRight);
        grossProfitAmount_->setAlignment(Qt::AlignRight);
        gpColumn->addWidget(grossProfitPercentage_);
        gpColumn->addWidget(grossProfitAmount_);
        priceRow->addWidget(gp);
        priceRow->addSpacing(12);
    }
    price_ = plainLabel(
        Price::fromInt(product.hasStoreDetails ? details.price : product.recommendedRetailPrice).displayable(),
        text.titleMedium.withWeight(700));
    priceRow->addWidget(price_);
    rightColumn->addWidget(priceBlock, 0, Qt::AlignRight);
    if (product.hasSubsidies()) {
        subsidy_ = new StoreProductSubsidyChip(product);
        rightColumn->addWidget(subsidy_, 0, Qt::AlignRight);
        rightColumn->addSpacing(4);
    }
    rightColumn->addStretch(1);
    line->addWidget(right);
}

QWidget *GlobalListItemBodyProduct::buildStockBlock(const StoreProduct &product) {
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = currentTextTheme();
    const StoreProductDetails &details = product.storeProductDetails;
    auto *block = new QWidget;
    QHBoxLayout *blockRow = row(block);

    if (details.quantityOrdered > 0) {
        RichTextBuilder spans{.style = text.bodySmall, .addSpaces = false};
        spans.spans << SimpleRichTextX::normal(t.inOrder() + QStringLiteral(": "))
                    << SimpleRichTextX::semiBold(ProductRowStock::numberText(parseNumberFromApi(details.quantityOrdered)));
        if (details.quantityReserved > 0)
            spans.spans << SimpleRichTextX::normal(QStringLiteral(" ("))
                        << SimpleRichTextX::semiBold(
                               ProductRowStock::numberText(parseNumberFromApi(details.quantityReserved)))
                        << SimpleRichTextX::normal(QStringLiteral(" ") + t.reserved().toLower() + QStringLiteral(")"));
        inOrder_ = spans.build();
        inOrder_->setWordWrap(false);
        blockRow->addWidget(new GlobalChipWidget({.backgroundColor = colors.primaryBright(), .child = inOrder_}),
                            0, Qt::AlignTop);
        blockRow->addSpacing(8);
    }

    const auto warehouses =
        ProductRowStock::sortedWarehouses(details.warehouseStockDetails, deviceDefaultWarehouse(), centralWarehouse());
    const bool anyLocation = std::any_of(warehouses.begin(), warehouses.end(),
                                         [](const auto &w) { return w.hasLocationLabel(); });
    auto *chipsRow = new QWidget;
    QHBoxLayout *chipsLayout = row(chipsRow);
    for (qsizetype i = 0; i < warehouses.size(); ++i) {
        const StoreProductWarehouseStockDetailsSchema &w = warehouses[i];
        const ProductRowStock::Numbers n = ProductRowStock::numbersOf(w);
        auto *chip = new StockChip(i == 0, i == warehouses.size() - 1);
        QVBoxLayout *chipColumn = column(chip);
        chipColumn->setContentsMargins(8, 4, 8, 4);
        RichTextBuilder spans{.style = text.bodySmall, .addSpaces = false};
        spans.spans << SimpleRichTextX::normal(w.warehouseName + QStringLiteral(": "))
                    << coloured(SimpleRichTextX::semiBold(n.available), n.availableAboveZero ? positiveGreen : negativeRed)
                    << light(QStringLiteral("/")) << coloured(SimpleRichTextX::semiBold(n.reserved), reservedBrown)
                    << light(QStringLiteral("/")) << SimpleRichTextX::semiBold(n.stock);
        QLabel *numbers = spans.build();
        numbers->setWordWrap(false);
        chipColumn->addWidget(numbers);
        if (w.hasLocationLabel()) {
            auto *location = new QWidget;
            QHBoxLayout *locationRow = row(location, 2);
            locationRow->addWidget(iconLabel(locationIcon, 12, colors.secondaryText));
            locationRow->addWidget(plainLabel(w.locationLabel, text.bodySmall.withColor(colors.secondaryText)));
            locationRow->addStretch(1);
            chipColumn->addWidget(location);
        } else if (anyLocation) {
            // The same height as the chips with a location.
            chipColumn->addWidget(plainLabel(QStringLiteral(" "), text.bodySmall));
        }
        chipsLayout->addWidget(chip);
        chips_ << chip;
        chipUids_ << w.warehouseUid;
    }
    chipsLayout->addStretch(1);

    strip_ = new QScrollArea;
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setWidgetResizable(true);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setFocusPolicy(Qt::NoFocus);
    strip_->setWidget(chipsRow);
    strip_->viewport()->setAutoFillBackground(false);
    chipsRow->setAutoFillBackground(false);
    strip_->setFixedHeight(chipsRow->sizeHint().height());
    new DragScroll(strip_);
    const QString tip = QStringList{t.available(), t.reserved(), t.total()}.join(QStringLiteral(" / ")) +
                        QStringLiteral(" ") + t.inStock().toLower();
    blockRow->addWidget(GlobalTooltip::custom(strip_, tip), 1);
    return block;
}

} // namespace palvik
