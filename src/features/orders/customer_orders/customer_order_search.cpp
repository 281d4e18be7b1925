// The customer order search.
#include "features/orders/customer_orders/customer_order_search.h"

// Complete types for the QPointer members of the headers below.
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_text_field_widget.h"

#include "api/device_context.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/global_popover.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/global_touch_user_initials_widget.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/global_list_item_body_customer_type_icon.h"
#include "core/ui/order_item_reservation_info.h"
#include "core/ui/rich_text_builder.h"
#include "features/notifications/notification_services.h"
#include "features/orders/order_handling_list/order_handling_list_widgets.h"
#include "features/orders/order_selection_dialog.h"
#include "features/orders/order_services.h"
#include "features/orders/search/order_search_filter_dialog.h"
#include "features/orders/ui_functions/open_order_search_dialog.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace palvik {

namespace CustomerOrdersTableColumnConfig {
ListColumnConfig orderNumber() { return columnWidth(120).centeredLeft(); }
ListColumnConfig customer() { return columnFlex(100).centeredLeft(); }
ListColumnConfig orderPaymentStatus() { return columnWidth(130).centered(); }
ListColumnConfig products() { return columnFlex(300).centeredLeft(); }
} // namespace CustomerOrdersTableColumnConfig

namespace {

namespace C = CustomerOrdersTableColumnConfig;

const QColor darkGreen = QColor::fromRgba(0xFF066F2C);
const QColor green = QColor::fromRgba(0xFF089F3F);
const QColor paleGreen = QColor::fromRgba(0xFFDAF1E2);
const QColor red = QColor::fromRgba(0xFFD5110F);
const QColor darkRed = QColor::fromRgba(0xFFC20A0A);
const QColor paleRed = QColor::fromRgba(0xFFF8DDD7);

QColor inStockFill() { return currentColorTheme().isClassic() ? green : paleGreen; }

QWidget *column(const ListColumnConfig &config, QWidget *child) { return GlobalListItemBodyColumnWidget::of(config, child); }

QWidget *stack(QList<QWidget *> children, int gap, Qt::Alignment align = {}) {
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(gap);
    for (QWidget *c : children) col->addWidget(c, 0, align);
    return box;
}

QWidget *rowOf(QList<std::pair<QWidget *, int>> children) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const auto &[child, gapBefore] : children) {
        if (gapBefore > 0) row->addSpacing(gapBefore);
        row->addWidget(child);
    }
    row->addStretch(1);
    return box;
}

// A round 12 by 12 mark and its text in the legend's colour.
class LegendDot final : public QWidget {
public:
    LegendDot(QColor border, QColor fill) : border_(border), fill_(fill) { setFixedSize(12, 12); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border_, 1));
        p.setBrush(fill_);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor border_, fill_;
};

QWidget *colorCodedInfo(const QString &text, QColor border, QColor fill, QColor textColor, const QString &name) {
    QWidget *entry = rowOf({{new LegendDot(border, fill), 0},
                            {plainLabel(text, currentTextTheme().bodySmall.withColor(textColor)), 4}});
    entry->setObjectName(name);
    return entry;
}

QWidget *creatorCell(const Order &order) { return userChipWithTime(order.tenantUserDisplayName, order.createdAt()); }

QWidget *customerCell(const Order &order) {
    const ColorTheme &theme = currentColorTheme();
    if (order.customerUid.isEmpty()) {
        QLabel *none = plainLabel(AppLocalizations::current().noCustomer(),
                                  currentTextTheme().bodyMedium.withColor(theme.secondaryText));
        none->setObjectName(QStringLiteral("noCustomer"));
        return none;
    }
    QList<std::pair<QWidget *, int>> parts;
    auto *icon = new GlobalListItemBodyCustomerTypeIcon(order.customerAddress.type());
    icon->setObjectName(QStringLiteral("customerTypeIcon"));
    parts.append({icon, 0});
    if (order.interStorePurchaseOrder) {
        auto *interStore = new GlobalInterStoreIconWidget;
        interStore->setObjectName(QStringLiteral("interStoreIcon"));
        parts.append({interStore, 8});
    }
    QString text = order.customerAddress.displayName;
    if (order.hasCustomerContact()) text += QStringLiteral(" - ") + order.customerContact.displayName;
    auto *name = new GlobalElidedLabel(text, 2);
    applyTextStyle(name, currentTextTheme().bodyMedium);
    name->setObjectName(QStringLiteral("customerName"));
    parts.append({name, 8});
    return rowOf(parts);
}

QWidget *productsCell(const Order &order) {
    QList<QWidget *> chips;
    for (const OrderItem &item : order.items) chips << new ProductAvailabilityChip(item);
    return stack(chips, 2, Qt::AlignLeft);
}

// Show purchase order: the choice of the order's purchase orders, then that one.
QCoro::Task<> onShowPurchaseOrder(QPointer<QWidget> context, Order order) {
    const std::optional<SalesReservationPurchaseOrder> picked = co_await OrderPurchaseOrderSelectionDialog::open(context, order);
    if (!picked || !context) co_return;
    const QString purchaseOrderUid = picked->purchaseOrderUid;
    const QString storeUid = order.storeUid;
    co_await PurchaseOrderServices::get().onOpenPurchaseOrderEditDialog(context, purchaseOrderUid, storeUid);
}

bool tenantHasSms() {
    try {
        return DeviceManager::instance().deviceInfo().tenantHasSMSExtension();
    } catch (...) {
        return false;
    }
}

QCoro::Task<> onSendSms(QPointer<QWidget> context, Order order) {
    if (!context) co_return;
    if (!tenantHasSms()) {
        auto shown = GlobalPopover::show<bool>(
            context,
            [](QWidget *) -> QWidget * {
                QLabel *text = plainLabel(AppLocalizations::current().smsExtensionNotConfigured(),
                                          currentTextTheme().bodyMedium);
                text->setAlignment(Qt::AlignCenter);
                text->setObjectName(QStringLiteral("smsExtensionNotConfigured"));
                return text;
            },
            PopoverDirection::top);
        co_await std::move(shown);
        co_return;
    }
    CreateSmsNotificationArgs args;
    args.recipientMobileNumber = order.customerAddress.mobile.trimmed();
    args.recipientName = order.customerAddress.displayName;
    args.orderUid = order.orderUid;
    args.customerUid = order.customerUid;
    args.initialMessage = customerOrderArrivedSmsText(order);
    if (NotificationServices *n = NotificationServices::current()) co_await n->openCreateSmsNotificationDialog(context, args);
}

} // namespace

std::vector<GlobalListItemAction> customerOrderRowActions(QWidget *context, const Order &order) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<QWidget> ctx(context);
    GlobalButtonOptionsItem purchase;
    purchase.label = t.showPurchaseOrderButton();
    purchase.icon = Icons::infoOutline;
    purchase.disabled = !OrderPurchaseOrderSelectionDialog::hasAvailablePurchaseOrders(order);
    purchase.onPressed = [ctx, order] {
        if (ctx) startUnawaited(onShowPurchaseOrder(ctx, order), ctx);
    };
    GlobalButtonOptionsItem show;
    show.label = t.showOrderButton();
    show.icon = Icons::infoOutline;
    show.onPressed = [ctx, order] {
        if (!ctx) return;
        auto run = [](QPointer<QWidget> from, Order o) -> QCoro::Task<> {
            co_await palvik::onOpenOrderDetailsDialog(from, std::move(o));
        };
        startUnawaited(run(ctx, order), ctx);
    };
    GlobalButtonOptionsItem sms;
    sms.label = t.sendSms();
    sms.icon = char32_t(0xE0CD); // phone
    sms.disabled = order.customerAddress.mobile.trimmed().isEmpty();
    sms.onPressed = [ctx, order] {
        if (ctx) startUnawaited(onSendSms(ctx, order), ctx);
    };
    std::vector<GlobalListItemAction> actions;
    actions.push_back(GlobalListItemAction::more({purchase, show, sms}));
    return actions;
}

CustomerOrdersTableColumnsWidget::CustomerOrdersTableColumnsWidget(QWidget *parent)
    : GlobalTouchListItemBodyColumnsWidget(buildColumns(), false, parent) {}

QList<QWidget *> CustomerOrdersTableColumnsWidget::buildColumns(QWidget *) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle style = currentTextTheme().bodySmall.withWeight(600);
    const auto label = [&](const QString &text) { return plainLabel(text, style); };
    QWidget *products = rowOf({{label(t.products()), 0},
                               {colorCodedInfo(t.customerOrdersReadyForHandOutLegend(), darkGreen, inStockFill(), green,
                                               QStringLiteral("readyLegend")),
                                16},
                               {colorCodedInfo(t.notEnoughInStock(), red, paleRed, red, QStringLiteral("missingLegend")), 8}});
    return {column(C::orderNumber(), label(t.orderNumber())), column(C::orderNumber(), label(t.createdBy())),
            column(C::customer(), label(t.customer())), column(C::orderPaymentStatus(), label(t.paymentStatus())),
            column(C::products(), products)};
}

ListItemBodyOrderWithProductsWidget::ListItemBodyOrderWithProductsWidget(const Order &order, QWidget *parent)
    : GlobalTouchListItemBodyColumnsWidget(buildCells(order), false, parent) {}

QList<QWidget *> ListItemBodyOrderWithProductsWidget::buildCells(const Order &order) {
    auto *settle = new GlobalTouchOrderSettleStateChipWidget(order.settleState, order.unpaidInvoiceSettlement().has_value());
    settle->setObjectName(QStringLiteral("settleChip"));
    return {column(C::orderNumber(), orderNumberWithDeviationCell(order)), column(C::orderNumber(), creatorCell(order)),
            column(C::customer(), customerCell(order)), column(C::orderPaymentStatus(), settle),
            column(C::products(), productsCell(order))};
}

// The chip's rounded fill, drawn at the pulse's opacity behind the text.
class AvailabilityChipFrame final : public QWidget {
public:
    AvailabilityChipFrame(QColor fill, QWidget *child) : fill_(fill) {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 2, 6, 2);
        layout->addWidget(child);
    }
    void setOpacity(double opacity) {
        opacity_ = opacity;
        update();
    }
    QColor currentFill() const {
        QColor c = fill_;
        c.setAlphaF(fill_.alphaF() * opacity_);
        return c;
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(currentFill());
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    QColor fill_;
    double opacity_ = 1.0;
};

QColor ProductAvailabilityChip::currentBackground() const { return frame_->currentFill(); }

ProductAvailabilityChip::Kind ProductAvailabilityChip::kindOf(const OrderItem &item) {
    if (item.quantityReserved == 0) return Kind::handedOut;
    if (!item.stockStatus || *item.stockStatus == OrderStockStatusENUM::unknown) return Kind::noStockStatus;
    if (*item.stockStatus == OrderStockStatusENUM::inStock) return Kind::inStock;
    return Kind::missing;
}

QString ProductAvailabilityChip::text() const { return label_->text(); }

ProductAvailabilityChip::ProductAvailabilityChip(const OrderItem &item, QWidget *parent)
    : QWidget(parent), kind_(kindOf(item)) {
    setObjectName(QStringLiteral("ProductAvailabilityChip"));
    const ColorTheme &theme = currentColorTheme();
    switch (kind_) {
    case Kind::handedOut:
        background_ = darkGreen;
        foreground_ = Qt::white;
        break;
    case Kind::noStockStatus:
        background_ = theme.backgroundLight;
        foreground_ = theme.mainText;
        break;
    case Kind::inStock:
        background_ = inStockFill();
        foreground_ = darkGreen;
        break;
    case Kind::missing:
        background_ = paleRed;
        foreground_ = darkRed;
        break;
    }
    const QString text = formatDisplayNumber(item.quantityOrderedDisplayableDecimal()) + QStringLiteral("x ") + item.name;
    label_ = new GlobalElidedLabel(text, 1);
    applyTextStyle(label_, currentTextTheme().bodySmall.withColor(foreground_));
    auto *chip = new AvailabilityChipFrame(background_, label_);
    chip->setObjectName(QStringLiteral("availabilityChip"));
    frame_ = chip;

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(chip);
    if (kind_ == Kind::inStock) {
        // Between the fill and half of it, one way in 750 ms.
        pulse_ = new QVariantAnimation(this);
        pulse_->setStartValue(1.0);
        pulse_->setKeyValueAt(0.5, 0.5);
        pulse_->setEndValue(1.0);
        pulse_->setDuration(2 * pulseDurationMs);
        pulse_->setEasingCurve(QEasingCurve::InOutQuad);
        pulse_->setLoopCount(-1);
        QPointer<AvailabilityChipFrame> target(chip);
        connect(pulse_, &QVariantAnimation::valueChanged, this, [target](const QVariant &v) {
            if (target) target->setOpacity(v.toDouble());
        });
        pulse_->start();
    }
    if (kind_ == Kind::handedOut) {
        row->addSpacing(8);
        row->addWidget(iconLabel(Icons::check, 16, darkGreen));
        row->addSpacing(4);
        QLabel *out = plainLabel(AppLocalizations::current().deliveredOut(),
                                 currentTextTheme().bodySmall.withColor(darkGreen));
        out->setObjectName(QStringLiteral("deliveredOut"));
        row->addWidget(out);
    } else {
        ReservationInfoSpansOptions options;
        options.allowMultipleLines = false;
        options.showColorsForPurchaseOrderStatus = true;
        options.stockQuantity = item.quantityStock;
        const QList<SimpleTextSpanItem> spans = reservationInfoSpans(this, item, options);
        if (!spans.isEmpty() && !spans.first().text.isEmpty()) {
            row->addSpacing(4);
            auto *info = new OrderItemReservationInfo(spans, currentTextTheme().bodySmall.withSize(12), false);
            info->setObjectName(QStringLiteral("reservationInfo"));
            row->addWidget(info);
        }
    }
    row->addStretch(1);
}

QString customerOrderArrivedSmsText(const Order &order) {
    QStringList lines;
    for (const OrderItem &item : order.deliverableOrderItems()) lines << QStringLiteral("- ") + item.name;
    return AppLocalizations::current().notificationTemplateOrderedProductsArrivedAtStore(
        order.customerAddress.displayName, order.storeName, lines.join(u'\n'), order.customerAddress.mobile.trimmed());
}

QCoro::Task<std::optional<Order>> onOpenCustomerOrderSearchDialog(QWidget *context) {
    OrderSearchDialogArgs args;
    args.title = AppLocalizations::current().customerOrders();
    OrderSearchViewArgs &v = args.view;
    v.filter = OrderSearchFilter::customerOrders({requireDeviceContext().storeUid()});
    v.sortBy = QStringLiteral("createdAt");
    v.withProductStockInfo = true;
    v.onFilterPressed = [](QWidget *from) { startUnawaited(OrderSearchFilterDialog::open(from), from); };
    v.itemActionsBuilder = customerOrderRowActions;
    v.itemBodyBuilder = [](QWidget *, const Order &order) -> QWidget * {
        return new ListItemBodyOrderWithProductsWidget(order);
    };
    v.listHeaderColumns = [] { return new CustomerOrdersTableColumnsWidget; };
    co_return co_await openOrderSearchDialog(context, std::move(args));
}

void registerCustomerOrderSearchViews() {
    AppViewRegistry::instance().registerDialog(QStringLiteral("CustomerOrderSearchDialog"),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
                                                   co_await onOpenCustomerOrderSearchDialog(from);
                                               });
}

} // namespace palvik
