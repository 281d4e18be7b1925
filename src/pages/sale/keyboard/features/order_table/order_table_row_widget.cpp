// The row of one order line.
#include "pages/sale/keyboard/features/order_table/order_table_row_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/campaign_icon_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_order_item_delivery_info_widget.h"
#include "core/ui/orders/global_order_item_service_items_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/text_theme.h"
#include "core/ui/list/global_list_selection_box.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/products/product_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/change_delivery.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"
#include "pages/sale/keyboard/features/order_table/order_table_dimensions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdlib>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QColor profitRed(0xD5, 0x11, 0x0F);
const QColor profitGreen(0x08, 0x9F, 0x3F);

QLabel *text(const QString &value, Qt::Alignment alignment = Qt::AlignLeft, std::optional<QColor> color = {}) {
    auto *label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (color) label->setStyleSheet(QStringLiteral("color: %1").arg(color->name()));
    return label;
}

QString amount(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

QWidget *focusable(QWidget *content, std::function<void()> onTap = {}, Qt::Alignment alignment = Qt::AlignLeft) {
    GlobalFocusableTableCellArgs a;
    a.alignment = alignment | Qt::AlignVCenter;
    a.content = content;
    a.onTap = std::move(onTap);
    return new GlobalFocusableTableCellWidget(std::move(a));
}

// A click on a label runs its action.
class ClickWatch final : public QObject {
public:
    ClickWatch(QWidget *target, std::function<void()> onClick) : QObject(target), onClick_(std::move(onClick)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        onClick_();
        return true;
    }

private:
    std::function<void()> onClick_;
};

// Icons of the icon font.
constexpr char32_t iconReturn = 0xE5DA;     // subdirectory arrow
constexpr char32_t iconService = 0xE869;    // build
constexpr char32_t iconFreight = 0xE558;    // local shipping
constexpr char32_t iconLink = 0xE157;       // link
constexpr char32_t iconNote = 0xE26C;       // notes
constexpr char32_t iconNotAllowed = 0xE033; // not interested

QLabel *icon(char32_t symbol, const QColor &color, double size = 16) {
    auto *label = new QLabel;
    setIcon(label, symbol, size, color);
    return label;
}

QWidget *chip(const QString &value, const QColor &background, const QColor &foreground) {
    return new GlobalChipWidget(
        {.backgroundColor = background, .foregroundColor = foreground, .child = GlobalChipWidget::textChild(value), .dense = true});
}

// "sn", "ref" or "ac" and the value, in the secondary colour.
QLabel *detail(const QString &tag, const QString &value) {
    return text(tag + QStringLiteral(" ") + value, Qt::AlignLeft, currentColorTheme().secondaryText);
}

QString discountText(const OrderLine &line) {
    const OrderItem &item = line.orderItem;
    if (item.totalDiscountAmount == 0 || !line.discount) return QStringLiteral("-");
    if (item.itemDiscountPercentage > 0)
        return QStringLiteral("- ") + Price::fromInt(item.itemDiscountPercentage).displayableRawNoDecicmasIfZero() + u'%';
    return QStringLiteral("- ") + amount(std::abs(item.totalDiscountAmount));
}

} // namespace

OrderTableRowWidget::OrderTableRowWidget(AppScope &scope, OrderLine line, bool displayGrossProfit, QWidget *parent)
    : QWidget(parent), scope_(&scope), line_(std::move(line)), displayGrossProfit_(displayGrossProfit) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GlobalTableRowArgs args;
    args.canRequestFocus = false;
    row_ = new GlobalTableRowWidget(std::move(args), this);
    layout->addWidget(row_);
    const OrderLine first = line_;
    rebuild(first, displayGrossProfit_);
    // Left and Right walk the row's cells and stop at its ends.
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *e) {
        if (e->type() != QEvent::KeyPress || e->modifiers() != Qt::NoModifier) return KeyResult::ignored;
        if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) return KeyResult::ignored;
        return moveAcross(e->key() == Qt::Key_Left ? -1 : 1) ? KeyResult::handled : KeyResult::ignored;
    });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { onFocusWithin(now && isAncestorOf(now)); });
}

OrderTableRowWidget::~OrderTableRowWidget() { disconnect(qApp, nullptr, this, nullptr); }

QList<QWidget *> OrderTableRowWidget::buildCells() {
    const SaleState &state = scope_->saleCubit().state();
    const AppLocalizations &t = AppLocalizations::current();
    const OrderItem &item = line_.orderItem;
    const bool note = line_.type == OrderLineType::note;
    const bool component = line_.isPackageComponent();
    QPointer<OrderTableRowWidget> self(this);
    SaleCubit *sale = &scope_->saleCubit();
    QList<QWidget *> cells;

    // 0: select.
    if (note || component) {
        cells << new QWidget;
    } else {
        const OrderLine line = line_;
        auto toggle = [sale, line] { sale->onOrderItemSelected(line); };
        auto *box = new GlobalListSelectionBox(
            [sale, line]() -> std::optional<bool> { return sale->state().isOrderLineSelected(line); }, toggle);
        box->setFocusPolicy(Qt::NoFocus);
        cells << focusable(box, toggle, Qt::AlignHCenter);
    }
    // 1: delete.
    if (component) {
        cells << focusable(new QWidget);
    } else {
        GlobalDeleteButtonCellArgs del;
        del.disabled = !state.orderItemCanDelete(item);
        del.onDelete = [sale, item, note, self] {
            startUnawaited(note ? sale->onOrderItemNoteDeleted(item) : sale->onOrderItemDeleted(item), self);
        };
        cells << new GlobalDeleteButtonCellWidget(std::move(del));
    }
    if (note) {
        // A note line shows its note across the description column and nothing else.
        cells << new QWidget << new QWidget;
        auto *noteBox = new QWidget;
        auto *noteRow = new QHBoxLayout(noteBox);
        noteRow->setContentsMargins(4, 2, 4, 2);
        noteRow->addWidget(icon(iconNote, currentColorTheme().secondaryText));
        auto *noteText = text(item.note);
        noteText->setWordWrap(true);
        noteRow->addWidget(noteText, 1);
        cells << focusable(noteBox, [self, item] {
            if (self) startUnawaited(onOpenOrderItemNoteDialog(self, item), self);
        });
        for (int i = 5; i < 10; ++i) cells << new QWidget;
        return cells;
    }
    // 2: quantity.
    {
        GlobalEditableAmountTableCellArgs q;
        q.type = GlobalEditableAmountTableCellWidgetType::quantity;
        q.value = item.quantityOrdered;
        q.allowNegative = true;
        q.allowZero = false;
        q.editable = state.orderLineCanEditQuantity(line_);
        if (state.orderLineQuantityLimitedToOne(line_)) {
            q.minQuantity = -1;
            q.maxQuantity = 1;
        }
        q.onSubmit = [sale, item, self](qint64 quantity) {
            startUnawaited(sale->onOrderItemQuantityChanged(item, quantity, item.serialnumber), self);
        };
        cells << new GlobalEditableAmountTableCellWidget(std::move(q));
    }
    // 3: image, for product lines only.
    if (line_.type == OrderLineType::product) {
        const OrderTableDimensions d = OrderTableDimensions::current();
        auto *thumbnail = new GlobalImageWidget(item.coverImage.thumbnailUrl, int(d.image) - 12);
        const QString name = item.name;
        const QString productUid = item.productUid;
        const bool gallery = !item.coverImage.mainUrl.isEmpty();
        cells << focusable(
            thumbnail,
            [self, name, productUid, gallery] {
                if (!self || !gallery) return;
                QVariantMap args;
                args.insert(QStringLiteral("productName"), name);
                args.insert(QStringLiteral("productUid"), productUid);
                startUnawaited(AppViewRegistry::instance().openDialog(self, QStringLiteral("ProductImageGalleryDialog"),
                                                                      name, std::move(args)),
                               self);
            },
            Qt::AlignHCenter);
    } else {
        cells << new QWidget;
    }
    // 4: description.
    {
        const QString productUid = item.productUid;
        cells << focusable(descriptionCell(), [self, productUid, item] {
            if (self) startUnawaited(ProductServices::get().openProductInfoDialog(self, productUid, true, item), self);
        });
    }
    // 5: item code.
    {
        GlobalFocusableCopyableTableCellArgs c;
        c.copyText = item.sku;
        c.content = text(item.sku);
        cells << new GlobalFocusableCopyableTableCellWidget(std::move(c));
    }
    // 6: price.
    {
        GlobalEditableAmountTableCellArgs p;
        p.value = item.itemPrice;
        p.allowZero = true;
        p.allowNegative = item.isAllowed(AllowedActionENUM::negativePrice);
        p.multiplier = double(item.itemCost) / 100.0;
        p.editable = state.orderLineCanEditPrice(line_);
        p.onSubmit = [self](qint64 price) {
            if (self) self->onPriceEntered(price);
        };
        cells << new GlobalEditableAmountTableCellWidget(std::move(p));
    }
    const Qt::Alignment right = Qt::AlignRight;
    if (displayGrossProfit_) {
        const QColor pc = item.itemGrossProfitPercentage < 0 ? profitRed : profitGreen;
        const QColor ac = item.itemGrossProfitAmount < 0 ? profitRed : profitGreen;
        cells << focusable(text(amount(item.itemCost), right), {}, right);
        cells << focusable(text(QString::number(double(item.itemGrossProfitPercentage) / 100.0, 'f', 2) + u'%', right, pc),
                           {}, right);
        cells << focusable(text(amount(item.itemGrossProfitAmount), right, ac), {}, right);
    } else {
        cells << discountCell();
        {
            const bool itemFlow = state.orderItemCanHaveItemFlow(item);
            cells << focusable(new GlobalOrderItemDeliveryInfoWidget(item, line_.delivery), [self, item, itemFlow] {
                if (self && itemFlow) startUnawaited(onOpenChangeDeliveryDialog(self, item), self);
            });
        }
        cells << focusable(text(amount(item.totalPrice), right), {}, right);
    }
    return cells;
}

QWidget *OrderTableRowWidget::descriptionCell() {
    const SaleState &state = scope_->saleCubit().state();
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const OrderItem &item = line_.orderItem;
    const std::optional<OrderItem> insured = state.getInsuredOrderItem(item);
    auto *box = new QWidget;
    box->setAccessibleName(QStringLiteral("OrderItemDescriptionCell ") + item.name);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    if (insured || line_.isPackageComponent()) {
        QLabel *arrow = icon(iconReturn, colors.secondaryText);
        arrow->setObjectName(QStringLiteral("componentArrow"));
        row->addWidget(arrow, 0, Qt::AlignTop);
    }
    if (item.isService()) row->addWidget(icon(iconService, colors.secondaryText), 0, Qt::AlignTop);
    if (item.isFreightService()) row->addWidget(icon(iconFreight, colors.secondaryText), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    // Two lines for the name unless details share the row's height.
    const bool details = !item.serialnumber.isEmpty() || !item.reference().isEmpty() ||
                         item.digitalActivationCode().has_value() || insured ||
                         item.productType == ProductTypeENUM::packageFixed ||
                         item.productType == ProductTypeENUM::packageDynamic || !item.creditLinks().isEmpty();
    column->addWidget(new GlobalElidedLabel(item.name, details ? 1 : 2));
    if (!item.serialnumber.isEmpty()) column->addWidget(detail(QStringLiteral("sn"), item.serialnumber));
    if (!item.reference().isEmpty()) column->addWidget(detail(QStringLiteral("ref"), item.reference()));
    if (const std::optional<QString> code = item.digitalActivationCode()) {
        QLabel *ac = detail(QStringLiteral("ac"), *code);
        ac->setObjectName(QStringLiteral("activationCode"));
        ac->setCursor(Qt::PointingHandCursor);
        QPointer<OrderTableRowWidget> self(this);
        const OrderItem asked = item;
        auto *watch = new ClickWatch(ac, [self, asked] {
            if (self) startUnawaited(onRequestDigitalProductActivationCode(self, asked), self);
        });
        Q_UNUSED(watch);
        column->addWidget(ac);
    }
    auto *marks = new QHBoxLayout;
    marks->setSpacing(4);
    if (item.productType == ProductTypeENUM::packageFixed || item.productType == ProductTypeENUM::packageDynamic)
        marks->addWidget(chip(t.packageProduct(), colors.backgroundHighlight, colors.mainText));
    if (insured) {
        marks->addWidget(chip(t.insurance(), colors.backgroundHighlight, colors.mainText));
        marks->addWidget(chip(insured->sku, colors.backgroundHighlight, colors.mainText));
    }
    const QList<OrderLinkType> credits = item.creditLinks();
    if (!credits.isEmpty()) {
        auto *credited = new QLabel(t.isCreditedAgainst() + QStringLiteral(" <b>") + credits.first().orderNumber.toHtmlEscaped() +
                                    QStringLiteral("</b>"));
        credited->setTextFormat(Qt::RichText);
        marks->addWidget(new GlobalChipWidget({.backgroundColor = colors.backgroundHighlight, .child = credited, .dense = true}));
    }
    if (marks->count() > 0) {
        marks->addStretch(1);
        column->addLayout(marks);
    } else {
        delete marks;
    }
    row->addLayout(column, 1);
    // Joins an insured line to its insurance below it.
    if (item.hasInsurance()) {
        QLabel *link = icon(iconLink, colors.secondaryText);
        link->setObjectName(QStringLiteral("insuranceLink"));
        row->addWidget(link, 0, Qt::AlignBottom);
    }
    return box;
}

QWidget *OrderTableRowWidget::discountCell() {
    const OrderItem &item = line_.orderItem;
    const bool allowed = item.isAllowed(AllowedActionENUM::discount);
    const bool discounted = item.totalDiscountAmount != 0 && line_.discount.has_value();
    QPointer<OrderTableRowWidget> self(this);
    std::function<void()> onTap;
    if (allowed || line_.hasDiscount()) {
        const OrderItem line = item;
        onTap = [self, line] {
            if (!self) return;
            QVariantMap args;
            args.insert(QStringLiteral("orderItemUid"), line.orderItemUid);
            startUnawaited(AppViewRegistry::instance().openDialog(self, QStringLiteral("SaleDiscountDialog"),
                                                                  AppLocalizations::current().discount(), std::move(args)),
                           self);
        };
    }
    if (!allowed && !discounted) {
        QLabel *none = icon(iconNotAllowed, currentColorTheme().secondaryText);
        none->setObjectName(QStringLiteral("noDiscount"));
        return focusable(none, onTap, Qt::AlignRight);
    }
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    if (item.totalDiscountAmount != 0 && line_.discount && line_.discount->isCampaign()) {
        auto *campaign = new CampaignIconWidget;
        campaign->setObjectName(QStringLiteral("campaignDiscount"));
        row->addWidget(campaign);
    }
    QLabel *value = text(discountText(line_), Qt::AlignRight);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (item.totalDiscountAmount != 0) {
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
    }
    row->addWidget(value);
    return focusable(box, onTap, Qt::AlignRight);
}

void OrderTableRowWidget::syncServiceItems() {
    const OrderItem &item = line_.orderItem;
    const bool shown = line_.type != OrderLineType::note && item.hasServiceItems();
    delete serviceItems_;
    serviceItems_ = nullptr;
    if (!shown) return;
    const OrderTableDimensions d = OrderTableDimensions::current();
    serviceItems_ = new QWidget(this);
    auto *row = new QHBoxLayout(serviceItems_);
    row->setContentsMargins(int(d.select + d.remove + d.quantity + d.image), 0, 0, 8);
    row->setSpacing(0);
    const ColorTheme &colors = currentColorTheme();
    row->addWidget(new GlobalOrderItemServiceItemsWidget(item.serviceItems,
                                                         TextThemeX::tableCell(currentTextTheme(), colors, colors.mainText)),
                   OrderTableDimensions::descriptionFlex);
    row->addStretch(OrderTableDimensions::skuFlex + OrderTableDimensions::priceFlex + OrderTableDimensions::discountFlex +
                    OrderTableDimensions::itemFlowFlex + OrderTableDimensions::totalFlex);
    layout()->addWidget(serviceItems_);
}

void OrderTableRowWidget::onFocusWithin(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    QWidget::update();
    Q_EMIT focusWithinChanged(focused);
    if (!focused || !serviceItems_) return;
    // A row with service items is brought fully into view: to the top when it is taller.
    OrderViewFocus *focus = OrderViewFocus::of(this);
    auto *area = focus ? qobject_cast<QScrollArea *>(focus->orderItemsScrollArea.data()) : nullptr;
    if (!area || !area->widget() || !area->widget()->isAncestorOf(this)) return;
    const int top = mapTo(area->widget(), QPoint(0, 0)).y();
    const int visible = area->viewport()->height();
    QScrollBar *bar = area->verticalScrollBar();
    if (height() > visible) bar->setValue(top);
    else if (top + height() > bar->value() + visible) bar->setValue(top + height() - visible);
    else if (top < bar->value()) bar->setValue(top);
}

namespace {

// The widget of a cell that takes the focus: the cell itself or the first inside it.
QWidget *focusTarget(QWidget *cell) {
    if (!cell || !cell->isVisible() || !cell->isEnabled()) return nullptr;
    if (cell->focusPolicy() & Qt::TabFocus) return cell;
    for (QWidget *w : cell->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return w;
    return nullptr;
}

} // namespace

bool OrderTableRowWidget::moveAcross(int step) {
    QWidget *focused = QApplication::focusWidget();
    int from = -1;
    for (int c = 0; c < 10 && from < 0; ++c)
        if (QWidget *w = cell(c); w && (w == focused || w->isAncestorOf(focused))) from = c;
    if (from < 0) return false;
    for (int c = from + step; c >= 0 && c < 10; c += step)
        if (QWidget *target = focusTarget(cell(c))) {
            target->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    // At the row's end the focus stays.
    return true;
}

void OrderTableRowWidget::setMoved(bool moved) {
    if (moved == moved_) return;
    moved_ = moved;
    // The green at 20 % over the row's surface.
    const QColor surface = currentColorTheme().surface;
    const QColor green(0xFF089F3F);
    row_->setBackgroundColor(moved ? std::optional<QColor>(QColor::fromRgbF(
                                         surface.redF() * 0.8f + green.redF() * 0.2f,
                                         surface.greenF() * 0.8f + green.greenF() * 0.2f,
                                         surface.blueF() * 0.8f + green.blueF() * 0.2f))
                                   : std::nullopt);
    QWidget::update();
}

void OrderTableRowWidget::paintEvent(QPaintEvent *) {
    if (moved_) {
        QColor green(0xFF089F3F);
        green.setAlphaF(0.2);
        QPainter(this).fillRect(rect(), green);
        return;
    }
    if (!focused_) return;
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlphaF(0.2);
    QPainter(this).fillRect(rect(), tint);
}

void OrderTableRowWidget::update(const OrderLine &line, bool displayGrossProfit) {
    if (!scope_) return;
    const SaleState &state = scope_->saleCubit().state();
    const QList<bool> rules{state.orderItemCanDelete(line.orderItem), state.orderLineCanEditQuantity(line),
                            state.orderLineQuantityLimitedToOne(line), state.orderLineCanEditPrice(line)};
    if (line == line_ && displayGrossProfit == displayGrossProfit_ && rules == rules_) {
        // The selection is read by the box when it paints: painted again only when it changed,
        // so a long order does not repaint every row for one line.
        const bool selected = state.isOrderLineSelected(line);
        if (selected != selected_) {
            selected_ = selected;
            row_->QWidget::update();
        }
        return;
    }
    rebuild(line, displayGrossProfit);
}

void OrderTableRowWidget::rebuild(const OrderLine &line, bool displayGrossProfit) {
    const SaleState &state = scope_->saleCubit().state();
    const QList<bool> rules{state.orderItemCanDelete(line.orderItem), state.orderLineCanEditQuantity(line),
                            state.orderLineQuantityLimitedToOne(line), state.orderLineCanEditPrice(line)};
    line_ = line;
    displayGrossProfit_ = displayGrossProfit;
    rules_ = rules;
    selected_ = state.isOrderLineSelected(line);
    const OrderTableDimensions d = OrderTableDimensions::current();
    const QList<QWidget *> c = buildCells();
    row_->setCells({
        GlobalTableCell::ofWidth(d.select, c[0]),
        GlobalTableCell::ofWidth(d.remove, c[1]),
        GlobalTableCell::ofWidth(d.quantity, c[2]),
        GlobalTableCell::ofWidth(d.image, c[3]),
        GlobalTableCell::ofFlex(OrderTableDimensions::descriptionFlex, c[4]),
        GlobalTableCell::ofFlex(OrderTableDimensions::skuFlex, c[5]),
        GlobalTableCell::ofFlex(OrderTableDimensions::priceFlex, c[6]),
        GlobalTableCell::ofFlex(OrderTableDimensions::discountFlex, c[7]),
        GlobalTableCell::ofFlex(OrderTableDimensions::itemFlowFlex, c[8]),
        GlobalTableCell::ofFlex(OrderTableDimensions::totalFlex, c[9]),
    });
    syncServiceItems();
}

QWidget *OrderTableRowWidget::cell(int column) const {
    const auto &cells = row_->cells();
    return column >= 0 && column < cells.size() ? cells[column].content : nullptr;
}

void OrderTableRowWidget::onPriceEntered(qint64 price) {
    if (!scope_) return;
    const OrderItem item = line_.orderItem;
    // A price below the original asks for the reason of the reduction instead.
    if (scope_->deviceManager().hasDiscountReasons() && item.originalItemPrice != 0 && price < item.originalItemPrice) {
        QVariantMap args;
        args.insert(QStringLiteral("orderItemUid"), item.orderItemUid);
        args.insert(QStringLiteral("price"), price);
        startUnawaited(AppViewRegistry::instance().openDialog(this, QStringLiteral("PriceReductionDialog"),
                                                              AppLocalizations::current().price(), std::move(args)),
                       this);
        return;
    }
    startUnawaited(scope_->saleCubit().onOrderItemPriceChanged(item, price), this);
}

} // namespace palvik
