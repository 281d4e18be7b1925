// The order table's rows and their keys.
#include "pages/sale/keyboard/features/order_table/order_table_rows_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/sort_order_calculator.h"
#include "core/time_source.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "features/products/product_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/add_addon_to_order_item.h"
#include "features/sale/ui_functions/change_delivery.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"
#include "pages/sale/keyboard/features/order_table/order_item_row_shortcuts_hint_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_row_widget.h"
#include "pages/sale/touch/features/sale/order_item_change_price_dialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The drop marker: a full-width line 2 high.
QWidget *dropMarkerLine(QRgb color) {
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("dropMarker"));
    line->setFixedHeight(2);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(color));
    line->setPalette(palette);
    line->setProperty("dropColor", QVariant::fromValue(color));
    return line;
}

} // namespace

OrderTableRowsWidget::OrderTableRowsWidget(AppScope &scope, OrderViewFocus &focus, QWidget *parent)
    : QWidget(parent), scope_(&scope), focus_(&focus) {
    setObjectName(QStringLiteral("OrderTableRows"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    hintsHost_ = new QWidget;
    new QVBoxLayout(hintsHost_);
    hintsHost_->layout()->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(hintsHost_);
    layout_->addStretch(1);

    QPointer<OrderTableRowsWidget> self(this);
    const auto run = [self](void (OrderTableRowsWidget::*action)()) {
        return [self, action] {
            if (self) (self.data()->*action)();
        };
    };
    rowShortcutBindings_ = createShortcutBindings(
        run(&OrderTableRowsWidget::onAddons),
        [self] {
            if (self) self->onOrderItemMoveShortcutActivated(self->focusedLine(), self->lines_);
        },
        run(&OrderTableRowsWidget::onDelete), run(&OrderTableRowsWidget::onItemFlow),
        run(&OrderTableRowsWidget::onProductInfo), run(&OrderTableRowsWidget::onNote),
        run(&OrderTableRowsWidget::onPrice), run(&OrderTableRowsWidget::refocusProductSearch));
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *e) { return onKey(e); });
    // While a line is moved its keys come before the focused cell's own (Enter drops the line).
    earlyHandler_ = KeyRouter::instance().addEarlyHandler([self](QKeyEvent *e) {
        if (!self || !self->isKeyboardDragging()) return KeyResult::ignored;
        QWidget *focused = QApplication::focusWidget();
        if (!focused || !self->isAncestorOf(focused)) return KeyResult::ignored;
        return self->handleKeyboardDragKeyEvent(
            *e, self->focusedLine(), [self](int index) { return self && self->canDropAt(index); },
            [self] {
                if (self) self->onDrop();
            },
            self->lines_);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Leaving the rows clears the focused line; a row that gains the focus sets it.
        if (!now || !isAncestorOf(now)) setFocusedLine(std::nullopt);
    });

    qApp->installEventFilter(this);

    focusLastVisible_ = [self] { return self && self->focusLastVisibleOrderLine(); };
    focus.onFocusLastVisibleOrderLine = focusLastVisible_;

    SaleCubit &sale = scope.saleCubit();
    sale.listen(this, [this](const SaleState &previous, const SaleState &current) {
        if (current.orderItemRemoveState.status != previous.orderItemRemoveState.status &&
            current.orderItemRemoveState.isComplete())
            refocusProductSearch();
    });
}

OrderTableRowsWidget::~OrderTableRowsWidget() {
    if (holdTimer_) TimeSource::current().cancel(holdTimer_);
    KeyRouter::instance().removeEarlyHandler(earlyHandler_);
    // The slot is cleared only while it is still ours.
    if (focus_ && focus_->onFocusLastVisibleOrderLine &&
        focus_->onFocusLastVisibleOrderLine.target_type() == focusLastVisible_.target_type()) {
        focus_->onFocusLastVisibleOrderLine = nullptr;
        focus_->focusedOrderLine.reset();
    }
    for (FocusNode *node : std::as_const(lineFocusNodes_)) {
        node->attach(nullptr);
        delete node;
    }
}

QList<OrderTableRowWidget *> OrderTableRowsWidget::rows() const {
    QList<OrderTableRowWidget *> out;
    for (int i = 0; i < layout_->count(); ++i)
        if (auto *row = qobject_cast<OrderTableRowWidget *>(layout_->itemAt(i)->widget())) out << row;
    return out;
}

QWidget *OrderTableRowsWidget::dropMarker() const { return marker_; }

void OrderTableRowsWidget::setLines(const QList<OrderLine> &lines, bool displayGrossProfit) {
    if (!scope_) return;
    lines_ = lines;
    if (marker_) {
        layout_->removeWidget(marker_);
        marker_->deleteLater();
        marker_ = nullptr;
    }
    QHash<QString, OrderTableRowWidget *> kept;
    for (int i = 0; i < lines.size(); ++i) {
        const QString id = lines[i].uniqueId();
        OrderTableRowWidget *row = rowsById_.take(id);
        if (row) {
            row->update(lines[i], displayGrossProfit);
        } else {
            row = new OrderTableRowWidget(*scope_, lines[i], displayGrossProfit);
            QPointer<OrderTableRowWidget> held(row);
            connect(row, &OrderTableRowWidget::focusWithinChanged, this, [this, held](bool focused) {
                if (focused && held) setFocusedLine(held->line());
            });
        }
        FocusNode *&node = lineFocusNodes_[id];
        if (!node) {
            node = new FocusNode;
            node->setObjectName(QStringLiteral("OrderLineDescription"));
        }
        // The description cell is made anew when the row rebuilds.
        if (node->widget() != row->cell(4)) node->attach(row->cell(4));
        // Moved only when it is not already in its place.
        if (layout_->indexOf(row) != i) {
            layout_->removeWidget(row);
            layout_->insertWidget(i, row);
        }
        kept.insert(id, row);
    }
    for (OrderTableRowWidget *gone : std::as_const(rowsById_)) {
        layout_->removeWidget(gone);
        gone->deleteLater();
        gone->hide();
    }
    // The nodes of lines that went are dropped after the next frame.
    for (auto it = lineFocusNodes_.begin(); it != lineFocusNodes_.end();) {
        if (kept.contains(it.key())) {
            ++it;
            continue;
        }
        FocusNode *node = it.value();
        node->attach(nullptr);
        QTimer::singleShot(0, node, &QObject::deleteLater);
        it = lineFocusNodes_.erase(it);
    }
    rowsById_ = std::move(kept);
    // The focused line follows its row's new value.
    if (const std::optional<OrderLine> focused = focusedLine()) {
        std::optional<OrderLine> now;
        for (const OrderLine &line : lines_)
            if (line.uniqueId() == focused->uniqueId()) now = line;
        if (!now) {
            QWidget *f = QApplication::focusWidget();
            if (!f || !isAncestorOf(f)) setFocusedLine(std::nullopt);
        } else if (!(*now == *focused)) {
            setFocusedLine(now);
        }
    }
    syncMoveMarks();
    syncHints();
}

std::optional<OrderLine> OrderTableRowsWidget::focusedLine() const {
    return focus_ ? focus_->focusedOrderLine : std::nullopt;
}

void OrderTableRowsWidget::setFocusedLine(const std::optional<OrderLine> &line) {
    if (!focus_) return;
    const std::optional<OrderLine> before = focus_->focusedOrderLine;
    if (before == line) return;
    focus_->focusedOrderLine = line;
    syncHints();
}

void OrderTableRowsWidget::onKeyboardDragChanged() {
    syncMoveMarks();
    syncHints();
}

void OrderTableRowsWidget::syncMoveMarks() {
    const std::optional<OrderLine> focused = focusedLine();
    QString movedUid = isKeyboardDragging() && focused ? focused->orderItem.orderItemUid : QString();
    if (mouseFrom_ >= 0 && mouseFrom_ < lines_.size()) movedUid = lines_[mouseFrom_].orderItem.orderItemUid;
    for (OrderTableRowWidget *row : rows()) row->setMoved(!movedUid.isEmpty() && row->line().orderItem.orderItemUid == movedUid);
    if (marker_) {
        layout_->removeWidget(marker_);
        delete marker_;
        marker_ = nullptr;
    }
    std::optional<int> at = isKeyboardDragging() ? keyboardDragIndex() : std::nullopt;
    if (mouseFrom_ >= 0 && mouseTo_ >= 0) at = mouseTo_;
    if (!at) return;
    const int index = *at;
    const bool allowed = index >= lines_.size() || lines_[index].isReordable();
    marker_ = dropMarkerLine(allowed ? allowedDropColor : refusedDropColor);
    marker_->setObjectName(index >= lines_.size() ? QStringLiteral("last-item-drag-line") : QStringLiteral("dropMarker"));
    // Before the row at index, or after the last row.
    layout_->insertWidget(qMin(index, int(lines_.size())), marker_);
}

void OrderTableRowsWidget::syncHints() {
    if (hints_) {
        hints_->hide();
        hints_->deleteLater();
        hints_ = nullptr;
    }
    const std::optional<OrderLine> focused = focusedLine();
    if (!focused || !scope_) return;
    hints_ = new OrderItemRowShortcutsHintWidget(*focused, isKeyboardDragging(), scope_->saleCubit().state());
    hintsHost_->layout()->addWidget(hints_);
}

bool OrderTableRowsWidget::editingCell() const {
    QWidget *focused = QApplication::focusWidget();
    return qobject_cast<QLineEdit *>(focused) || qobject_cast<QPlainTextEdit *>(focused);
}

KeyResult OrderTableRowsWidget::onKey(QKeyEvent *e) {
    if (e->type() != QEvent::KeyPress || isKeyboardDragging() || editingCell() ||
        GlobalLoadingOverlayWidget::isBlocking(this))
        return KeyResult::ignored;
    for (const auto &[keys, action] : rowShortcutBindings_) {
        if (!keys.matches(*e)) continue;
        if (!e->isAutoRepeat()) action();
        return KeyResult::handled;
    }
    if (KeyCombination::of(*e).modifiers != Qt::NoModifier) return KeyResult::ignored;
    const std::optional<OrderLine> focused = focusedLine();
    if (!focused || lines_.isEmpty() || !scope_) return KeyResult::ignored;
    const bool first = lines_.first().uniqueId() == focused->uniqueId();
    const bool last = lines_.last().uniqueId() == focused->uniqueId();
    QWidget *from = QApplication::focusWidget();
    switch (e->key()) {
    case Qt::Key_Up:
        if (first) refocusProductSearch();
        else if (from) moveFocusInDirection(from, FocusDirection::up);
        return KeyResult::handled;
    case Qt::Key_Down:
        if (!last) {
            if (from) moveFocusInDirection(from, FocusDirection::down);
        } else if (scope_->saleCubit().state().isAnySelectedOrderItemActionEnabled() && focus_) {
            focus_->focusSelectedOrderItemsActions();
        } else {
            refocusProductSearch();
        }
        return KeyResult::handled;
    case Qt::Key_Space:
        if (!e->isAutoRepeat()) scope_->saleCubit().onOrderItemSelected(*focused);
        return KeyResult::handled;
    default:
        return KeyResult::ignored;
    }
}

void OrderTableRowsWidget::refocusProductSearch() {
    if (!focus_) return;
    focus_->focusProducts();
    if (focus_->orderItemsScrollArea) focus_->orderItemsScrollArea->verticalScrollBar()->setValue(0);
}

bool OrderTableRowsWidget::canDropAt(int index) const {
    if (index >= lines_.size()) return true;
    return index >= 0 && lines_[index].isReordable();
}

qint64 OrderTableRowsWidget::sortOrderAt(int index) const {
    QList<OrderItem> items;
    for (const OrderLine &line : lines_) items << line.orderItem;
    return SortOrderCalculator::calculate(index, items, [](const OrderItem &item) { return item.sortOrder; });
}

void OrderTableRowsWidget::onDrop() {
    if (!scope_ || !keyboardDragStartIndex() || !keyboardDragIndex()) return;
    const int start = *keyboardDragStartIndex();
    if (start < 0 || start >= lines_.size()) return;
    // One write: the sale places the line's insurance below it in the same change.
    startUnawaited(scope_->saleCubit().onOrderItemSortOrderChanged(lines_[start].orderItem, sortOrderAt(*keyboardDragIndex())),
                   this);
}

void OrderTableRowsWidget::onMouseDrop(int oldIndex, int newIndex) {
    if (!scope_ || oldIndex < 0 || oldIndex >= lines_.size() || !lines_[oldIndex].isReordable()) return;
    if (newIndex < lines_.size() && !canDropAt(newIndex)) return;
    startUnawaited(scope_->saleCubit().onOrderItemSortOrderChanged(lines_[oldIndex].orderItem, sortOrderAt(newIndex)),
                   this);
}

int OrderTableRowsWidget::rowIndexAt(const QPoint &globalPos, bool forDrop) const {
    const QList<OrderTableRowWidget *> shown = rows();
    for (int i = 0; i < shown.size(); ++i) {
        const QRect r(shown[i]->mapToGlobal(QPoint(0, 0)), shown[i]->size());
        if (!forDrop && r.contains(globalPos)) return i;
        // A drop goes before the row whose lower half is not yet reached.
        if (forDrop && globalPos.y() < r.center().y()) return i;
    }
    return forDrop ? int(shown.size()) : -1;
}

bool OrderTableRowsWidget::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->isWindow() || !isAncestorOf(widget)) return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && !isKeyboardDragging()) {
        pressedRow_ = rowIndexAt(at, false);
        if (holdTimer_) TimeSource::current().cancel(holdTimer_);
        holdTimer_ = 0;
        if (pressedRow_ < 0 || pressedRow_ >= lines_.size() || !lines_[pressedRow_].isReordable()) return false;
        QPointer<OrderTableRowsWidget> self(this);
        holdTimer_ = TimeSource::current().schedule(holdToMoveMs, [self] {
            if (!self) return;
            self->holdTimer_ = 0;
            self->mouseFrom_ = self->pressedRow_;
            self->mouseTo_ = self->pressedRow_;
            self->syncMoveMarks();
        });
        return false;
    }
    if (type == QEvent::MouseMove && mouseFrom_ >= 0) {
        const int to = rowIndexAt(at, true);
        if (to != mouseTo_) {
            mouseTo_ = to;
            syncMoveMarks();
        }
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        if (holdTimer_) TimeSource::current().cancel(holdTimer_);
        holdTimer_ = 0;
        pressedRow_ = -1;
        if (mouseFrom_ < 0) return false;
        const int from = std::exchange(mouseFrom_, -1);
        const int to = std::exchange(mouseTo_, -1);
        syncMoveMarks();
        // The held row's own click is not run after a move.
        if (from != to) onMouseDrop(from, to);
        return true;
    }
    return false;
}

bool OrderTableRowsWidget::focusLastVisibleOrderLine() {
    QWidget *viewport = parentWidget();
    if (!viewport) return false;
    const QRect scope(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    for (int i = int(lines_.size()) - 1; i >= 0; --i) {
        FocusNode *node = lineFocusNodes_.value(lines_[i].uniqueId());
        QWidget *widget = node ? node->widget() : nullptr;
        if (!widget || !widget->isVisible()) continue;
        const QPoint centre = widget->mapToGlobal(widget->rect().center());
        // Left and top edges in, right and bottom out.
        if (centre.x() < scope.left() || centre.y() < scope.top() || centre.x() >= scope.left() + scope.width() ||
            centre.y() >= scope.top() + scope.height())
            continue;
        QWidget *target = (widget->focusPolicy() & Qt::TabFocus) ? widget : nullptr;
        if (!target)
            for (QWidget *w : widget->findChildren<QWidget *>())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                    target = w;
                    break;
                }
        if (!target) continue;
        target->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void OrderTableRowsWidget::onProductInfo() {
    const std::optional<OrderLine> line = focusedLine();
    if (line)
        startUnawaited(ProductServices::get().openProductInfoDialog(this, line->orderItem.productUid, true, line->orderItem),
                       this);
}

void OrderTableRowsWidget::onNote() {
    const std::optional<OrderLine> line = focusedLine();
    if (line) startUnawaited(onOpenOrderItemNoteDialog(this, line->orderItem), this);
}

void OrderTableRowsWidget::onItemFlow() {
    const std::optional<OrderLine> line = focusedLine();
    if (line && scope_ && scope_->saleCubit().state().orderItemCanHaveItemFlow(line->orderItem))
        startUnawaited(onOpenChangeDeliveryDialog(this, line->orderItem), this);
}

void OrderTableRowsWidget::onDelete() {
    const std::optional<OrderLine> line = focusedLine();
    if (!line || !scope_ || line->isPackageComponent()) return;
    SaleCubit &sale = scope_->saleCubit();
    if (!sale.state().orderItemCanDelete(line->orderItem)) return;
    if (line->type == OrderLineType::note) startUnawaited(sale.onOrderItemNoteDeleted(line->orderItem), this);
    else startUnawaited(sale.onOrderItemDeleted(line->orderItem), this);
}

void OrderTableRowsWidget::onPrice() {
    const std::optional<OrderLine> line = focusedLine();
    if (line) startUnawaited(OrderItemChangePriceDialog::open(this, line->orderItem), this);
}

void OrderTableRowsWidget::onAddons() {
    const std::optional<OrderLine> line = focusedLine();
    if (!line) return;
    const OrderItem &item = line->orderItem;
    for (const OrderLinkType &link : item.orderLinks)
        if (link.type == OrderLinkTypeResponseENUM::service || link.type == OrderLinkTypeResponseENUM::freightService ||
            link.type == OrderLinkTypeResponseENUM::insurance)
            return;
    startUnawaited(onAddAddons(this, item), this);
}

} // namespace palvik
