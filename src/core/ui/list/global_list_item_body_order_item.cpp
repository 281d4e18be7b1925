// The sale line body.
#include "core/ui/list/global_list_item_body_order_item.h"

#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_order_item_delivery_info_widget.h"
#include "core/ui/global_pressable.h"
#include "core/ui/gross_profit_widget.h"
#include "core/ui/kit_sale_line_services.h"
#include "core/ui/order_item_settlement_info.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t minusIcon = 0xE15B;
constexpr char32_t plusIcon = 0xE145;
constexpr char32_t noteIcon = 0xE06F;
const QColor ochreText(0xFF8F6600);
const QColor negativeRed(0xFFD5110F), positiveGreen(0xFF089F3F);
const QColor discountGreen(0xFF066F2C), discountGreenBackground(0xFFDAF1E2);
const QColor discountRed(0xFFC20A0A), discountRedBackground(0xFFF8DDD7);
constexpr int priceColumnWidth = 72;

// A price struck through with a red line 2 thick.
class StruckLabel final : public QLabel {
public:
    explicit StruckLabel(const QString &text) : QLabel(text) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

protected:
    void paintEvent(QPaintEvent *event) override {
        QLabel::paintEvent(event);
        QPainter p(this);
        p.setPen(QPen(negativeRed, 2));
        const int textWidth = fontMetrics().horizontalAdvance(text());
        const int y = height() / 2;
        p.drawLine(width() - textWidth, y, width(), y);
    }
};

// The pressable quantity between minus and plus.
class QuantityButton final : public GlobalPressable {
public:
    explicit QuantityButton(QString text) : text_(std::move(text)) {
        setFixedSize(32, 32);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setFont(currentTextTheme().bodyMedium.withWeight(600).toFont());
        p.setPen(currentColorTheme().mainText);
        p.drawText(rect(), Qt::AlignCenter, text_);
        if (hasFocus()) {
            p.setPen(QPen(currentColorTheme().focusedBorder(), 2));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        }
    }

private:
    QString text_;
};

KitIconPressable *stepButton(char32_t icon, bool enabled) {
    auto *button = new KitIconPressable(icon, 18, true);
    button->setFixedSize(28, 28);
    button->setEnabled(enabled);
    if (!enabled) button->setSymbol(icon, currentColorTheme().disabledBorder);
    return button;
}

// The box of a 1-unit border and radius 6 around the controls.
class ControlsBox final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(currentColorTheme().enabledBorder, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

QWidget *badgeRow(const QString &badge, const QString &value) {
    auto *row = new QWidget;
    auto *r = new QHBoxLayout(row);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(4);
    r->addWidget(new GlobalTextIconWidget(badge.toUpper(), 16));
    r->addWidget(plainLabel(value, currentTextTheme().bodySmall.withColor(currentColorTheme().secondaryText)), 1);
    return row;
}

QString quantityText(const OrderItem &item) { return formatDisplayNumber(item.quantityOrderedDisplayableDecimal()); }

QVBoxLayout *column(QWidget *owner) {
    auto *c = new QVBoxLayout(owner);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    return c;
}

} // namespace

QString GlobalListItemBodyOrderItem::discountText(const OrderItem &item) {
    if (item.itemDiscountPercentage >= 1)
        return QStringLiteral("- ") + Price::fromInt(item.itemDiscountPercentage).displayableRaw() + QStringLiteral("%");
    return QStringLiteral("- ") + Price::fromInt(std::abs(item.totalDiscountAmount)).displayable();
}

GlobalListItemBodyOrderItem::GlobalListItemBodyOrderItem(const OrderLine &line, GlobalListItemBodyOrderItemArgs args,
                                                         QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const OrderItem &item = line.orderItem;
    KitSaleLineServices *sale = args.sale ? args.sale : KitSaleLineServices::current();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new GlobalImageWidget(item.coverImage.thumbnailUrl, 64), 0, Qt::AlignTop);

    auto *middle = new QWidget;
    QVBoxLayout *m = column(middle);
    auto *name = new GlobalElidedLabel(item.name, 2);
    applyTextStyle(name, text.titleMedium);
    m->addWidget(name);
    m->addWidget(plainLabel(item.sku, text.bodyMedium.withWeight(700)));
    m->addWidget(new GlobalOrderItemDeliveryInfoWidget(item, line.delivery));
    if (!item.note.isEmpty()) {
        auto *note = new QWidget;
        auto *n = new QHBoxLayout(note);
        n->setContentsMargins(0, 0, 0, 0);
        n->setSpacing(4);
        n->addWidget(iconLabel(noteIcon, 14, ochreText));
        auto *noteText = new GlobalElidedLabel(item.note, 1);
        applyTextStyle(noteText, text.bodySmall.withColor(ochreText));
        n->addWidget(noteText, 1);
        m->addWidget(note);
    }
    if (const QList<OrderLinkType> credits = item.creditLinks(); !credits.isEmpty()) {
        RichTextBuilder spans{.style = text.bodySmall.withColor(ochreText)};
        spans.spans << SimpleRichTextX::normal(t.orderItemCreditLinkLabel())
                    << SimpleRichTextX::semiBold(credits.first().orderNumber);
        m->addWidget(spans.build());
    }
    if (!item.serialnumber.isEmpty()) m->addWidget(badgeRow(QStringLiteral("sn"), item.serialnumber));
    if (const QString reference = item.reference(); !reference.isEmpty())
        m->addWidget(badgeRow(QStringLiteral("ref"), reference));
    if (const auto code = item.digitalActivationCode(); code && !code->isEmpty())
        m->addWidget(badgeRow(QStringLiteral("ac"), *code));
    if (args.settlement) m->addWidget(new OrderItemSettlementInfo(*args.settlement));
    m->addStretch(1);
    QSizePolicy middlePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    middlePolicy.setHorizontalStretch(6);
    middle->setSizePolicy(middlePolicy);
    row->addWidget(middle, 6);

    // Right: the gross profit over the prices, which keep their room while hidden.
    auto *right = new QWidget;
    auto *stack = new QGridLayout(right);
    stack->setContentsMargins(0, 0, 0, 0);
    const bool showGrossProfit = sale && sale->displayGrossProfit();
    if (showGrossProfit) {
        grossProfit_ = new GrossProfitWidget(item.totalGrossProfitAmount, item.itemGrossProfitPercentage,
                                             item.totalCost, 176);
        stack->addWidget(grossProfit_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    }

    prices_ = new QWidget;
    auto *p = new QHBoxLayout(prices_);
    p->setContentsMargins(0, 0, 0, 0);
    p->setSpacing(0);
    p->addStretch(1);
    const bool controlsShown = sale && sale->canEditQuantity(line);
    if (controlsShown) {
        controls_ = new ControlsBox;
        auto *c = new QHBoxLayout(controls_);
        c->setContentsMargins(2, 2, 2, 2);
        c->setSpacing(0);
        minus_ = stepButton(minusIcon, sale->canDecreaseQuantity(line));
        quantity_ = new QuantityButton(quantityText(item));
        plus_ = stepButton(plusIcon, sale->canIncreaseQuantity(line));
        connect(minus_, &QAbstractButton::clicked, this, [sale, item] { sale->decreaseQuantity(item); });
        connect(plus_, &QAbstractButton::clicked, this, [sale, item] { sale->increaseQuantity(item); });
        connect(quantity_, &QAbstractButton::clicked, this, [this, sale, line] { sale->openChangeQuantity(this, line); });
        c->addWidget(minus_);
        c->addWidget(quantity_);
        c->addWidget(plus_);
        p->addWidget(controls_, 0, Qt::AlignVCenter);
        p->addSpacing(8);
    }
    const bool discounted = line.hasDiscount();
    const bool several = std::abs(item.quantityOrdered) > 100;
    if (discounted) {
        const bool positive = item.totalDiscountAmount > 0;
        QLabel *label = plainLabel(discountText(item), text.bodySmall.withColor(positive ? discountGreen : discountRed));
        discount_ = new GlobalChipWidget({.backgroundColor = positive ? discountGreenBackground : discountRedBackground,
                                          .foregroundColor = positive ? discountGreen : discountRed,
                                          .child = label,
                                          .dense = true});
        p->addWidget(discount_, 0, Qt::AlignVCenter);
    }
    {
        auto *unit = new QWidget;
        unit->setFixedWidth(priceColumnWidth);
        QVBoxLayout *u = column(unit);
        if (discounted) {
            auto *struck = new StruckLabel(Price::fromInt(item.itemPrice).displayable());
            applyTextStyle(struck, text.bodySmall);
            u->addWidget(struck);
        }
        if (!controlsShown && several) {
            times_ = plainLabel(quantityText(item) + QStringLiteral(" x"), text.bodySmall);
            times_->setAlignment(Qt::AlignRight);
            u->addWidget(times_);
        }
        QLabel *price = plainLabel(Price::fromInt(item.itemPriceWithDiscount()).displayable(),
                                   text.bodyMedium.withWeight(several ? 400 : 600));
        price->setAlignment(Qt::AlignRight);
        u->addWidget(price);
        p->addWidget(unit, 0, Qt::AlignVCenter);
    }
    if (several) {
        auto *total = new QWidget;
        total->setFixedWidth(priceColumnWidth);
        QVBoxLayout *tl = column(total);
        if (discounted) {
            auto *struck = new StruckLabel(Price::fromInt(item.itemPrice * item.quantityOrdered / 100).displayable());
            applyTextStyle(struck, text.bodySmall);
            tl->addWidget(struck);
        }
        if (!controlsShown) tl->addWidget(plainLabel(QStringLiteral(" "), text.bodySmall));
        QLabel *sum = plainLabel(Price::fromInt(item.totalPrice).displayable(), text.bodyMedium.withWeight(600));
        sum->setAlignment(Qt::AlignRight);
        tl->addWidget(sum);
        p->addWidget(total, 0, Qt::AlignVCenter);
    }
    if (discounted && line.discount && line.discount->origin == DiscountOriginENUM::campaign) {
        p->addSpacing(8);
        p->addWidget(new CampaignNameChipWidget(line.discount->name), 0, Qt::AlignVCenter);
    }
    QSizePolicy pricesPolicy = prices_->sizePolicy();
    pricesPolicy.setRetainSizeWhenHidden(true);
    prices_->setSizePolicy(pricesPolicy);
    stack->addWidget(prices_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    prices_->setVisible(!showGrossProfit);
    row->addWidget(right, 0);
}

} // namespace palvik
