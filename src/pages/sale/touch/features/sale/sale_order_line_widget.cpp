// The touch order line.
#include "pages/sale/touch/features/sale/sale_order_line_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_item.h"
#include "core/ui/orders/global_order_item_service_items_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/sale/sale_cubit.h"
#include "pages/sale/touch/features/sale/sale_order_line_dialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t dragIcon = 0xE945; // drag indicator
constexpr char32_t linkIcon = 0xE157; // link

class IconMark final : public QWidget {
public:
    IconMark(char32_t icon, int size, int degrees, QWidget *parent = nullptr)
        : QWidget(parent), icon_(icon), degrees_(degrees) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(degrees_);
        p.translate(-width() / 2.0, -height() / 2.0);
        p.setPen(currentColorTheme().secondaryText);
        p.setFont(iconFont(height()));
        p.drawText(rect(), Qt::AlignCenter, iconText(icon_));
    }

private:
    char32_t icon_;
    int degrees_;
};

void openLineDialog(QPointer<QWidget> anchor, const OrderLine &line) {
    if (anchor) SaleOrderLineDialog::open(anchor, line);
}

// A package component: its body on the dimmed background, a tap opens its own popover.
GlobalListItem *componentItem(const SaleState &state, const OrderLine &component, QWidget *owner) {
    GlobalListItemBodyOrderItemArgs bodyArgs;
    bodyArgs.settlement = state.getNewestOrderLineReceiptSettlement(component);
    GlobalListItemArgs args;
    args.child = new GlobalListItemBodyOrderItem(component, bodyArgs);
    args.backgroundColor = currentColorTheme().backgroundLight;
    auto anchor = std::make_shared<QPointer<QWidget>>();
    args.onTap = [anchor, component] { openLineDialog(*anchor, component); };
    auto *item = new GlobalListItem(std::move(args), owner);
    *anchor = item;
    item->setObjectName(QStringLiteral("packageComponent"));
    return item;
}

} // namespace

SaleOrderLineWidget::SaleOrderLineWidget(const SaleState &state, OrderLine line, bool draggable, int index,
                                         QWidget *parent)
    : QWidget(parent), line_(std::move(line)), index_(index) {
    setObjectName(QStringLiteral("SaleOrderLineWidget"));
    const OrderItem &item = line_.orderItem;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, topGap, 0, 0);
    outer->setSpacing(0);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (draggable) {
        handle_ = new IconMark(dragIcon, 24, 0);
        handle_->setObjectName(QStringLiteral("dragHandle"));
        handle_->setCursor(Qt::OpenHandCursor);
        handle_->installEventFilter(this);
        row->addWidget(handle_, 0, Qt::AlignVCenter);
    }
    GlobalListItemBodyOrderItemArgs bodyArgs;
    bodyArgs.settlement = state.getNewestOrderLineReceiptSettlement(line_);
    body_ = new GlobalListItemBodyOrderItem(line_, bodyArgs);
    row->addWidget(body_, 1);
    column->addLayout(row);
    if (item.hasServiceItems()) {
        auto *services = new GlobalOrderItemServiceItemsWidget(item.serviceItems, currentTextTheme().bodyMedium);
        services->setContentsMargins(draggable ? 32 : 0, 0, 0, 0);
        column->addWidget(services);
    }
    if (!line_.children.empty()) {
        auto *nested = new QWidget;
        auto *n = new QVBoxLayout(nested);
        n->setContentsMargins(24, 0, 0, 0);
        n->setSpacing(4);
        for (const OrderLine &component : line_.children) {
            GlobalListItem *c = componentItem(state, component, this);
            components_ << c;
            n->addWidget(c);
        }
        column->addWidget(nested);
    }

    GlobalListItemArgs args;
    args.child = content;
    QPointer<SaleOrderLineWidget> self(this);
    args.onTap = [self] { openLineDialog(self.data(), self ? self->line_ : OrderLine{}); };
    args.selectable = line_.isSelectable();
    args.selected = state.isOrderLineSelected(line_);
    args.onSelectionToggle = [self] {
        if (!self) return;
        if (AppScope *scope = AppScope::of(self)) scope->saleCubit().onOrderItemSelected(self->line_);
    };
    if (item.isReturn()) args.backgroundColor = QColor::fromRgba(returnBackground);
    item_ = new GlobalListItem(std::move(args));
    outer->addWidget(item_);

    if (state.getInsuredOrderItem(item)) {
        mark_ = new IconMark(linkIcon, 24, 90, this);
        mark_->setObjectName(QStringLiteral("insuranceMark"));
        mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark_->raise();
    }
}

void SaleOrderLineWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // At the right edge, 8 in, risen 12 over the line's upper edge.
    if (mark_) mark_->move(width() - 8 - mark_->width(), topGap - 12);
}

bool SaleOrderLineWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == handle_ && dragHandler_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            dragHandler_(this, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace palvik
