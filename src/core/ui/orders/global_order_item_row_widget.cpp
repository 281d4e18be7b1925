// The item row of the read-only items sections, its columns and child rows.
#include "core/ui/orders/global_order_item_row_widget.h"

#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/price.h"
#include "core/ui/campaign_name_chip_widget.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/order_item_reservation_info.h"
#include "core/ui/orders/global_order_item_service_items_widget.h"
#include "core/ui/orders/gross_profit_widget.h"
#include "core/ui/orders/hold_press_watcher.h"
#include "core/ui/orders/order_display_functions.h"
#include "core/ui/orders/order_item_settlement_info.h"
#include "core/ui/orders/order_sections_services.h"
#include "core/ui/orders/seller_name_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace palvik {
namespace {

namespace Col = GlobalOrderItemColumns;

constexpr QRgb kRed = 0xFFD5110F;
constexpr QRgb kGreen = 0xFF089F3F;

// Table cells in the row's own text colour (light on the classic theme's rows).
TextStyle baseStyle() {
    const ColorTheme &colors = currentColorTheme();
    return TextThemeX::tableCell(currentTextTheme(), colors, colors.mainText);
}
TextStyle secondaryStyle() { return baseStyle().withColor(currentColorTheme().secondaryText); }

QString amountText(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }
QString numberText(qint64 hundredths) { return formatDisplayNumber(parseNumberFromApi(hundredths)); }

QWidget *column(const QString &name, int spacing = 0) {
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return w;
}

QHBoxLayout *rowLayout(QWidget *owner, int spacing) {
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Copyable values after a badge or an icon: each value copies itself; the whole has the tip.
QWidget *copyableDetail(QWidget *leading, const QStringList &values, const QString &feedback) {
    auto *w = new QWidget;
    QHBoxLayout *row = rowLayout(w, 4);
    row->addWidget(leading, 0, Qt::AlignVCenter);
    QList<SimpleTextSpanItem> spans;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) spans.append(SimpleRichTextX::normal(QStringLiteral(", ")));
        spans.append(SimpleRichTextX::normalCopyable(values[i], feedback));
    }
    QLabel *label = RichTextBuilder{.spans = spans, .style = secondaryStyle(), .addSpaces = false}.build();
    row->addWidget(label, 1);
    w->setToolTip(AppLocalizations::current().clickToCopyTooltipMessage());
    return w;
}

QWidget *textBadge(const QString &text) { return new GlobalTextIconWidget(text, 16); }

QWidget *withSpaceAbove(QWidget *child, int space) {
    auto *w = column(child->objectName());
    static_cast<QVBoxLayout *>(w->layout())->addSpacing(space);
    w->layout()->addWidget(child);
    return w;
}

// A badge and the reason text and note or reference joined by " | ".
QWidget *reasonRow(const QString &badge, const std::optional<QString> &reason, const QString &reference) {
    QStringList parts;
    if (reason && !reason->isEmpty()) parts.append(*reason);
    if (!reference.isEmpty()) parts.append(reference);
    auto *w = new QWidget;
    QHBoxLayout *row = rowLayout(w, 4);
    row->addWidget(textBadge(badge), 0, Qt::AlignVCenter);
    QLabel *text = plainLabel(parts.join(QStringLiteral(" | ")), secondaryStyle());
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return w;
}

// The child rows' rounded, tinted background.
class TintedBox : public QWidget {
public:
    TintedBox() { setObjectName(QStringLiteral("orderItemChildRow")); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(currentColorTheme().backgroundHighlight);
        p.drawRoundedRect(rect(), 6, 6);
    }
};

QString giftCardNumberOf(const OrderItem &item) {
    for (const OrderProductLinePropertyResponse &property : item.properties)
        if (isTeskalGiftcardNumber(property.key)) return property.value;
    return {};
}

} // namespace

GlobalOrderItemsViewMode orderItemsViewModeFromAvailableWidth(double width) {
    if (std::isnan(width) || width < 920) return GlobalOrderItemsViewMode::compact;
    return GlobalOrderItemsViewMode::normal;
}

QString maskedGiftCardNumber(const QString &number) {
    const qsizetype n = number.size();
    const qsizetype shown = std::min(n, std::max<qsizetype>(1, n / 4));
    return QString(n - shown, u'*') + number.right(shown);
}

// Our icon font lacks the symbols' freight, service and package glyphs: the same meanings from it.
char32_t orderItemChildIcon(const OrderItem &child) {
    if (child.isFreightService()) return 0xE558; // local shipping
    if (child.isInsurance()) return 0xF013;
    if (child.isService()) return 0xE869;          // build
    if (child.isPackageComponent()) return 0xE1A1; // inventory
    return 0xF03A;
}

StruckThroughLabel::StruckThroughLabel(const QString &text, bool struck, QWidget *parent)
    : QLabel(parent), struck_(struck) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

void StruckThroughLabel::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (!struck_) return;
    const QRect text = style()->itemTextRect(fontMetrics(), contentsRect(), alignment(), true, this->text());
    QPainter p(this);
    p.setPen(QPen(QColor(kRed), 2));
    const int y = text.center().y() + 1;
    p.drawLine(text.left(), y, text.right(), y);
}

OrderItemColumnsWidget::OrderItemColumnsWidget(const GlobalOrderItemRowArgs &args, const OrderItem &item,
                                               bool isChild, QWidget *parent)
    : QWidget(parent), item_(item) {
    setObjectName(QStringLiteral("orderItemColumns"));
    // The leading cell: the line's picture, or for a child line its icon and a smaller picture.
    QWidget *leading = nullptr;
    if (isChild) {
        icon_ = orderItemChildIcon(item_);
        leading = new QWidget;
        QHBoxLayout *row = rowLayout(leading, 4);
        row->addWidget(iconLabel(icon_, 20, currentColorTheme().secondaryText), 0, Qt::AlignVCenter);
        row->addWidget(productImage(24), 0, Qt::AlignVCenter);
    } else {
        leading = productImage(32);
    }
    QWidget *details = productDetails(args);
    quantity_ = plainLabel(formatDisplayNumber(item_.quantityOrderedDisplayableDecimal()), baseStyle());
    QWidget *warehouse = warehouseCell(args);
    QWidget *delivered = deliveredCell();
    QWidget *price = priceCell(args);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    using Columns = GlobalTouchListItemBodyColumnsWidget;
    using Column = GlobalListItemBodyColumnWidget;
    if (args.viewMode == GlobalOrderItemsViewMode::normal) {
        layout->addWidget(new Columns({Column::of(Col::image, leading), Column::of(Col::product, details),
                                       Column::of(Col::quantity, quantity_), Column::of(Col::warehouse, warehouse),
                                       Column::of(Col::delivered, delivered), Column::of(Col::price, price)}));
        return;
    }
    auto *top = new QWidget;
    QHBoxLayout *topRow = rowLayout(top, 12);
    topRow->addWidget(leading, 0, Qt::AlignTop);
    topRow->addWidget(details, 1);
    layout->addWidget(top);
    layout->addSpacing(12);
    layout->addWidget(new Columns({Column::of(Col::quantity, quantity_), Column::of(Col::warehouseCompact, warehouse),
                                   Column::of(Col::deliveredCompact, delivered),
                                   Column::of(Col::priceCompact, price)}));
}

QWidget *OrderItemColumnsWidget::productImage(int size) {
    auto *image = new GlobalImageWidget(item_.coverImage.thumbnailUrl, size);
    image->setFixedSize(size, size);
    image_ = image;
    if (item_.hasProductCoverImage()) {
        const QString name = item_.name;
        const QString productUid = item_.productUid;
        new TapWatcher(image, [image, name, productUid] {
            if (OrderSectionsServices *services = OrderSectionsServices::current())
                services->openProductImageGallery(image, name, productUid);
        });
    }
    return image;
}

QWidget *OrderItemColumnsWidget::productDetails(const GlobalOrderItemRowArgs &args) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QWidget *details = column(QStringLiteral("productDetails"));
    auto *layout = static_cast<QVBoxLayout *>(details->layout());
    const auto add = [&](QWidget *part, int spaceAbove = 0) {
        details_.append(part);
        if (spaceAbove > 0) layout->addSpacing(spaceAbove);
        layout->addWidget(part);
    };

    QLabel *name = RichTextBuilder{.spans = {SimpleRichTextX::normalCopyable(
                                       item_.name, l10n.copiedFeedbackText(l10n.productName()))},
                                   .style = baseStyle()}
                       .build();
    name->setToolTip(l10n.clickToCopyTooltipMessage());
    add(name);
    if (!item_.sku.isEmpty()) add(copyableDetail(textBadge(QStringLiteral("sku")), {item_.sku}, l10n.productSkuCopied()));
    if (!item_.serialnumber.isEmpty())
        add(copyableDetail(textBadge(QStringLiteral("sn")), {item_.serialnumber},
                           l10n.copiedFeedbackText(l10n.serialnumber())));
    if (const QString reference = item_.reference(); !reference.isEmpty()) {
        auto *w = new QWidget;
        QHBoxLayout *row = rowLayout(w, 4);
        row->addWidget(textBadge(QStringLiteral("ref")), 0, Qt::AlignVCenter);
        row->addWidget(plainLabel(reference, secondaryStyle()), 1);
        add(w, 4);
    }
    QStringList codes;
    for (const ProductGtin &gtin : item_.gtins)
        if (gtin.gtin && !gtin.gtin->isEmpty()) codes.append(*gtin.gtin);
    if (!codes.isEmpty())
        add(copyableDetail(iconLabel(0xF206, 16, currentColorTheme().secondaryText), codes, // barcode scanner
                           l10n.copiedFeedbackText(l10n.gtin())),
            4);
    if (item_.hasServiceItems()) add(new GlobalOrderItemServiceItemsWidget(item_.serviceItems, baseStyle()), 4);
    if (item_.hasGiftCardNumber()) add(plainLabel(maskedGiftCardNumber(giftCardNumberOf(item_)), baseStyle()), 4);
    if (const std::optional<Settlement> settlement = args.order.getLastOrderItemReceiptSettlement(item_))
        add(new OrderItemSettlementInfo(*settlement));
    if (!item_.tenantUserDisplayName.isEmpty()) {
        auto *seller = new SellerNameWidget(item_.tenantUserDisplayName);
        QSizePolicy keep = seller->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        seller->setSizePolicy(keep);
        seller->setVisible(args.showSellerName);
        seller_ = seller;
        add(seller);
    }
    if (QWidget *credits = creditLinks(args)) add(credits);
    if (!item_.note.isEmpty()) {
        auto *w = new QWidget;
        QHBoxLayout *row = rowLayout(w, 10);
        QLabel *icon = iconLabel(0xF1FC, 16, currentColorTheme().secondaryText);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto *note = new GlobalElidedLabel(item_.note, 1);
        applyTextStyle(note, currentTextTheme().bodyMedium);
        note->setToolTip(l10n.clickToCopyTooltipMessage());
        const QString text = item_.note;
        const QString feedback = l10n.copiedFeedbackText(l10n.note());
        new TapWatcher(note, [text, feedback] { GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(text, feedback); });
        row->addWidget(note, 1);
        add(w);
    }

    // The line's discount names the campaign, or the reason and reference.
    const std::optional<OrderDiscount> discount = args.order.getOrderItemDiscount(item_.orderItemUid);
    const bool fromCampaign = discount && discount->isCampaign();
    if (item_.totalDiscountAmount != 0 && fromCampaign) {
        auto *chip = new CampaignNameChipWidget(discount->name);
        chip->setMaximumWidth(300);
        auto *w = new QWidget;
        rowLayout(w, 0)->addWidget(chip, 0, Qt::AlignLeft);
        add(w);
    }
    if (!fromCampaign) {
        const QString code = !item_.discountReasonCode.isEmpty() ? item_.discountReasonCode
                                                                 : (discount ? discount->discountReasonCode : QString());
        const std::optional<QString> reason = discountReasonText(code, orderSectionsReasons());
        const QString reference = discount ? discount->discountReference : QString();
        if ((reason && !reason->isEmpty()) || !reference.isEmpty())
            add(reasonRow(l10n.discount().toLower(), reason, reference), 4);
    }
    const std::optional<QString> returnReason = returnReasonText(item_.returnReasonCode, orderSectionsReasons());
    if ((returnReason && !returnReason->isEmpty()) || !item_.returnReference.isEmpty())
        add(reasonRow(l10n.returnn().toLower(), returnReason, item_.returnReference), 4);
    return details;
}

QWidget *OrderItemColumnsWidget::creditLinks(const GlobalOrderItemRowArgs &args) {
    const QList<Order> linked = creditedOrdersForOrderItem(args.creditedOrders, item_);
    if (linked.isEmpty()) return nullptr;
    const AppLocalizations &l10n = AppLocalizations::current();
    const TextStyle secondary = secondaryStyle();
    QWidget *w = column(QStringLiteral("creditLinks"));
    auto *layout = static_cast<QVBoxLayout *>(w->layout());
    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(iconLabel(0xE860, 16, secondary.color), 0, Qt::AlignVCenter); // return
    QString title;
    if (item_.quantityOrdered < 0)
        title = l10n.sale();
    else if (std::all_of(linked.begin(), linked.end(), [](const Order &o) { return o.isSettled(); }))
        title = l10n.credited();
    else
        title = l10n.creditingStarted();
    heading->addWidget(plainLabel(title, secondary.withWeight(600)), 1);
    layout->addLayout(heading);
    layout->addSpacing(4);
    for (const Order &order : linked) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 0, 0, 0);
        row->setSpacing(4);
        const std::optional<OrderItem> creditLine = order.getOrderItemCreditLinkedTo(item_.orderItemUid);
        const qint64 quantity = creditLine ? std::abs(creditLine->quantityOrdered) : 0;
        row->addWidget(plainLabel(numberText(quantity) + QLatin1Char('x'), secondary), 0, Qt::AlignVCenter);
        const auto onOpen = args.onOpenOrder;
        auto *button = new GlobalButtonText({.label = order.orderNumber,
                                             .onPressed = onOpen ? std::function<void()>([onOpen, order] { onOpen(order); })
                                                                 : std::function<void()>(),
                                             .compact = true,
                                             .disabled = !onOpen});
        creditButtons_.append(button);
        row->addWidget(button, 0, Qt::AlignVCenter);
        const QString when =
            order.settledAt ? DateTimeX::toUserFacedTime(order.settledAt) + QLatin1Char(' ') + l10n.outOf().toLower() +
                                  QLatin1Char(' ') + order.tenantUserDisplayName
                            : order.tenantUserDisplayName;
        auto *text = new GlobalElidedLabel(QStringLiteral("(") + when + QStringLiteral(")"), 1);
        applyTextStyle(text, secondary);
        row->addWidget(text, 1);
        layout->addLayout(row);
        layout->addSpacing(8);
    }
    return w;
}

QWidget *OrderItemColumnsWidget::warehouseCell(const GlobalOrderItemRowArgs &args) {
    if (args.stockInfo.isInProgress()) {
        warehouse_ = new GlobalWorkingIndicatorWidget(16);
        return warehouse_;
    }
    ReservationInfoSpansOptions options;
    if (args.stockInfo.isComplete())
        if (const std::optional<ItemStockInfo> stock = findItemStockInfo(args.stockInfo.value(), item_))
            options.stockQuantity = stock->quantity;
    auto *info = new OrderItemReservationInfo(reservationInfoSpans(this, item_, options), baseStyle(), true);
    warehouse_ = info;
    return info;
}

QWidget *OrderItemColumnsWidget::deliveredCell() {
    if (item_.isAllDeliveredToCustomer()) {
        deliveredCheck_ = true;
        return iconLabel(0xE5CA, 16, QColor(kGreen)); // check
    }
    QString text;
    if (!item_.isDeliverable() || item_.quantityDelivered == item_.quantityOrdered ||
        item_.quantityDelivered == item_.quantityOrdered - item_.quantityCredited)
        text = QStringLiteral("-");
    else
        text = QString::number(item_.quantityDeliveredDisplayable()) + QStringLiteral(" / ") +
               QString::number(item_.quantityTotalToDeliverDisplayable());
    delivered_ = plainLabel(text, baseStyle());
    return delivered_;
}

QWidget *OrderItemColumnsWidget::priceCell(const GlobalOrderItemRowArgs &args) {
    if (args.showGrossProfit) {
        grossProfit_ =
            new GrossProfitWidget(item_.totalGrossProfitAmount, item_.itemGrossProfitPercentage, item_.totalCost);
        return grossProfit_;
    }
    QWidget *w = column(QStringLiteral("price"));
    auto *layout = static_cast<QVBoxLayout *>(w->layout());
    const auto add = [&](QLabel *label) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        price_.append(label);
        layout->addWidget(label, 0, Qt::AlignRight);
    };
    const qint64 quantity = item_.quantityOrdered;
    if (quantity != 0 && std::abs(quantity) != 100) {
        auto *each = new GlobalElidedLabel(formatDisplayNumber(item_.quantityOrderedDisplayableDecimal()) +
                                               QStringLiteral(" × ") + amountText(item_.itemPrice),
                                           1);
        applyTextStyle(each, secondaryStyle());
        add(each);
    }
    // Toward zero, as the backend rounds the line.
    const Price::Wide undiscounted = Price::Wide(quantity) * Price::Wide(item_.itemPrice) / 100;
    const bool discounted = item_.totalDiscountAmount != 0;
    undiscounted_ = new StruckThroughLabel(Price::fromInt(qint64(undiscounted)).displayable(), discounted);
    applyTextStyle(undiscounted_, baseStyle());
    add(undiscounted_);
    if (discounted) {
        const TextStyle green = baseStyle().withColor(QColor(kGreen));
        auto *discount = new QWidget;
        QLabel *prefix = plainLabel(item_.discountPrefix(), green);
        QLabel *amount = plainLabel(amountText(item_.totalDiscountAmount), green);
        const int columnWidth =
            *(args.viewMode == GlobalOrderItemsViewMode::normal ? Col::price : Col::priceCompact).width;
        if (prefix->sizeHint().width() + 8 + amount->sizeHint().width() > columnWidth) {
            // Too narrow for one line: the amount under the prefix.
            auto *stack = new QVBoxLayout(discount);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(0);
            stack->addWidget(prefix, 0, Qt::AlignRight);
            stack->addWidget(amount, 0, Qt::AlignRight);
        } else {
            QHBoxLayout *row = rowLayout(discount, 8);
            row->addStretch(1);
            row->addWidget(prefix);
            row->addWidget(amount);
        }
        price_.append(prefix);
        price_.append(amount);
        layout->addWidget(discount);
        add(plainLabel(amountText(item_.totalPrice), baseStyle()));
    }
    return w;
}

QStringList OrderItemColumnsWidget::detailTexts() const {
    QStringList out;
    for (const QWidget *part : details_) {
        QStringList texts;
        if (const auto *label = qobject_cast<const QLabel *>(part)) texts.append(labelPlainText(label));
        for (const QWidget *child : part->findChildren<QWidget *>()) {
            QString text;
            if (const auto *button = qobject_cast<const GlobalButtonBody *>(child))
                text = button->label();
            else if (const auto *elided = qobject_cast<const GlobalElidedLabel *>(child))
                text = elided->fullText();
            else if (const auto *label = qobject_cast<const QLabel *>(child))
                text = labelPlainText(label);
            // Icon glyphs are single private-use characters.
            if (text.size() == 1 && text.at(0).unicode() >= 0xE000 && text.at(0).unicode() <= 0xF8FF) continue;
            if (!text.isEmpty()) texts.append(text);
        }
        out.append(texts.join(QLatin1Char(' ')));
    }
    return out;
}

QString OrderItemColumnsWidget::quantityText() const { return quantity_->text(); }

QString OrderItemColumnsWidget::deliveredText() const { return delivered_ ? delivered_->text() : QString(); }

QStringList OrderItemColumnsWidget::priceTexts() const {
    QStringList out;
    for (const QLabel *label : price_) {
        const auto *elided = qobject_cast<const GlobalElidedLabel *>(label);
        out.append(elided ? elided->fullText() : label->text());
    }
    return out;
}

GlobalOrderItemRowWidget::GlobalOrderItemRowWidget(GlobalOrderItemRowArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalOrderItemRow"));
    auto *body = column(QStringLiteral("orderItemRowBody"));
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    columns_ = new OrderItemColumnsWidget(args_, args_.line.item, false);
    layout->addWidget(columns_);
    for (const OrderItem &child : args_.line.children) {
        auto *tinted = new TintedBox;
        auto *inner = new QVBoxLayout(tinted);
        inner->setContentsMargins(8, 4, 8, 4);
        auto *childColumns = new OrderItemColumnsWidget(args_, child, true);
        children_.append(childColumns);
        inner->addWidget(childColumns);
        auto *indent = new QHBoxLayout;
        indent->setContentsMargins(16, 4, 0, 0);
        indent->addWidget(tinted);
        layout->addLayout(indent);
    }
    item_ = new GlobalListItem({.child = body});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(item_);
}

} // namespace palvik
