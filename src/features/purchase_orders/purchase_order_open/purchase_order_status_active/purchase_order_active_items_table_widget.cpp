// The active purchase order's items table: rows, keys, hints and moving lines.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_items_table_widget.h"

#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/time_source.h"
#include "core/ui/kit_animations.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/table_shortcut_hint_bar.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/change_expected_delivery_date_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_item_table_row_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_item_sort_button_widget.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace palvik {

namespace {

QWidget *dropMarkerLine(QRgb color, bool afterLast) {
    auto *line = new QWidget;
    line->setObjectName(afterLast ? QStringLiteral("lastItemDropMarker") : QStringLiteral("dropMarker"));
    line->setFixedHeight(2);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(color));
    line->setPalette(palette);
    line->setProperty("dropColor", QVariant::fromValue(color));
    return line;
}

QLabel *headerText(const QString &text, Qt::Alignment alignment = Qt::AlignHCenter) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

bool sameOrder(const PurchaseOrderOpenCubit *cubit, const QString &orderUid) {
    return cubit && cubit->state().purchaseOrder.data && cubit->state().purchaseOrder.data->purchaseOrderUid == orderUid;
}

// What the header shows; a change builds it again.
struct HeaderShape {
    bool detailed = false;
    bool received = false;
    bool currencyDefault = true;
    QString currency;
    bool operator==(const HeaderShape &) const = default;
};

HeaderShape headerShapeOf(const PurchaseOrderOpenState &s) {
    HeaderShape h;
    h.detailed = s.showDetailedAmounts;
    h.received = s.purchaseOrder.data && s.purchaseOrder.data->status != PurchaseOrderStatusENUM::new_;
    h.currencyDefault = s.isCurrencyDefault();
    h.currency = s.currencyCode();
    return h;
}

QCoro::Task<> changeDateOf(QPointer<PurchaseOrderActiveItemsTableWidget> table, QPointer<PurchaseOrderOpenCubit> cubit,
                           PurchaseOrderItem line) {
    if (!table || !cubit || !cubit->state().purchaseOrder.data) co_return;
    const QString orderUid = cubit->state().purchaseOrder.data->purchaseOrderUid;
    const QString uid = line.purchaseOrderItemUid;
    QPointer<QWidget> before = QApplication::focusWidget();
    QWidget *from = table;
    const std::optional<ChangeExpectedDeliveryDateDialogResult> result =
        co_await ChangeExpectedDeliveryDateDialog::open(from, line.expectedDeliveryDate);
    if (!table) co_return;
    // Whatever the outcome, the focus goes back where it was once the dialog is gone.
    QPointer<FocusNode> node = table->rowFocusNode(uid);
    TimeSource::current().schedule(PurchaseOrderActiveItemsTableWidget::focusReturnDelayMs, [before, node] {
        if (before && before->isVisible()) before->setFocus(Qt::OtherFocusReason);
        else if (node) node->requestFocus();
    });
    // An emptied date sends nothing, for the line or for all lines: the backend would keep
    // the old date while the screen reported it changed.
    if (!result || !result->date || !sameOrder(cubit, orderUid)) co_return;
    co_await cubit->onNewUpdateItemExpectedDeliveryDate(result->date, uid);
    if (!result->setForAll || !sameOrder(cubit, orderUid)) co_return;
    co_await cubit->changeExpectedDeliveryDateOnAllPurchaseOrderLines(*result->date);
}

} // namespace

PurchaseOrderActiveItemsTableWidget::PurchaseOrderActiveItemsTableWidget(PurchaseOrderOpenCubit &cubit,
                                                                         PurchaseOrderActiveTableFocus focus,
                                                                         QWidget *parent)
    : QWidget(parent), cubit_(&cubit), focus_(std::move(focus)) {
    setObjectName(QStringLiteral("PurchaseOrderActiveItemsTable"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, bottomSpace);
    layout_->setSpacing(0);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("purchaseOrderActiveItemsScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(column_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    rowsLayout_->addStretch(1);
    scroll_->setWidget(column_);
    layout_->addWidget(scroll_, 1);

    // Holds the focus during a keyboard move and takes its keys; no traversal stops here.
    moveFocus_ = new QWidget(this);
    moveFocus_->setObjectName(QStringLiteral("purchaseOrderKeyboardDragFocus"));
    moveFocus_->setFocusPolicy(Qt::NoFocus);
    moveFocus_->setGeometry(0, 0, 1, 1);
    KeyRouter::instance().setKeyHandler(moveFocus_, [this](QKeyEvent *e) { return onMoveKey(e); });
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *e) { return onKey(e); });

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *) {
        if (focusInside()) {
            syncHintBar(false);
            return;
        }
        focused_.reset();
        removeHintBar();
    });
    cubit.listen(this, [this](const PurchaseOrderOpenState &previous, const PurchaseOrderOpenState &current) {
        onState(previous, current);
    });
    rebuildHeader();
    if (cubit.state().purchaseOrder.data) setLines(cubit.state().items());
}

PurchaseOrderActiveItemsTableWidget::~PurchaseOrderActiveItemsTableWidget() {
    disconnect(qApp, nullptr, this, nullptr);
    removeHintBar();
    for (FocusNode *node : std::as_const(rowFocusNodes_)) {
        node->attach(nullptr);
        delete node;
    }
    rowFocusNodes_.clear();
}

void PurchaseOrderActiveItemsTableWidget::onState(const PurchaseOrderOpenState &previous,
                                                  const PurchaseOrderOpenState &current) {
    if (previous.itemSortingSetting != current.itemSortingSetting && !current.isDragAndDropEnabled())
        cancelMoveIfDisabled();
    if (headerShapeOf(previous) != headerShapeOf(current)) rebuildHeader();
    if (current.purchaseOrder.data) {
        const bool ordered = previous.purchaseOrder.data != current.purchaseOrder.data ||
                             previous.itemSortingSetting != current.itemSortingSetting;
        const bool shown = previous.showDetailedAmounts != current.showDetailedAmounts;
        if (ordered || shown) setLines(current.items());
    }
    if (previous.isDragAndDropEnabled() != current.isDragAndDropEnabled()) syncHintBar(true);
}

void PurchaseOrderActiveItemsTableWidget::rebuildHeader() {
    if (!cubit_) return;
    const PurchaseOrderOpenState &s = cubit_->state();
    const AppLocalizations &t = AppLocalizations::current();
    PurchaseOrderActiveRowContext context;
    const HeaderShape shape = headerShapeOf(s);
    context.showDetailedAmounts = shape.detailed;
    context.showReceived = shape.received;
    QList<GlobalTableCell> cells;
    for (PurchaseOrderActiveColumn column : purchaseOrderActiveColumns(context)) {
        QWidget *content = nullptr;
        using C = PurchaseOrderActiveColumn;
        switch (column) {
        case C::handle: content = new PurchaseOrderItemSortButtonWidget(*cubit_); break;
        case C::remove: content = new QWidget; break;
        case C::ordered: content = headerText(t.ordered()); break;
        case C::name: content = headerText(t.name(), Qt::AlignLeft); break;
        case C::ourSku: content = headerText(t.ourSku()); break;
        case C::supplierSku: content = headerText(t.suppliersSku()); break;
        case C::price:
            content = headerText(shape.currencyDefault ? t.purchasePrice()
                                                       : t.purchasePrice() + QStringLiteral(" (") + shape.currency +
                                                             QStringLiteral(")"),
                                 Qt::AlignRight);
            break;
        case C::totalBefore: content = headerText(t.total(), Qt::AlignRight); break;
        case C::discount: content = headerText(t.discount()); break;
        case C::freight: content = headerText(t.freightCost(), Qt::AlignRight); break;
        case C::total: content = headerText(t.total(), Qt::AlignRight); break;
        case C::note: content = headerText(t.note()); break;
        case C::date: content = headerText(t.estimatedDeliveryDate()); break;
        case C::received: content = headerText(t.purchaseOrderReceivedQuantityColumnHeader()); break;
        case C::history: content = headerText(t.history()); break;
        }
        cells << purchaseOrderActiveColumnCell(column, content);
    }
    auto *header = new GlobalTableHeaderWidget({.cells = std::move(cells)});
    header->setObjectName(QStringLiteral("purchaseOrderActiveItemsHeader"));
    if (header_) {
        delete layout_->replaceWidget(header_, header);
        delete header_;
    } else {
        layout_->insertWidget(0, header);
    }
    header_ = header;
}

PurchaseOrderActiveRowContext PurchaseOrderActiveItemsTableWidget::contextFor(const PurchaseOrderItem &line) const {
    PurchaseOrderActiveRowContext c;
    if (!cubit_) return c;
    const PurchaseOrderOpenState &s = cubit_->state();
    c.showDetailedAmounts = s.showDetailedAmounts;
    if (const auto &order = s.purchaseOrder.data) {
        c.showReceived = order->status != PurchaseOrderStatusENUM::new_;
        c.interStore = order->interStoreSalesOrder.has_value();
        c.discountRate = order->discountRate;
    }
    c.manualSorting = s.isDragAndDropEnabled();
    c.moving = drag_.isMoving();
    c.movedLine = c.moving && focused_ && focused_->purchaseOrderItemUid == line.purchaseOrderItemUid;
    return c;
}

QList<PurchaseOrderActiveItemTableRowWidget *> PurchaseOrderActiveItemsTableWidget::rows() const { return shownRows_; }

PurchaseOrderActiveItemTableRowWidget *PurchaseOrderActiveItemsTableWidget::rowOf(const QString &uid) const {
    return rowsByUid_.value(uid);
}

void PurchaseOrderActiveItemsTableWidget::setLines(const QList<PurchaseOrderItem> &lines) {
    if (!cubit_) return;
    lines_ = lines;
    if (marker_) {
        rowsLayout_->removeWidget(marker_);
        delete marker_;
        marker_ = nullptr;
    }
    // The focused line follows its new value before the rows read it.
    bool focusedChanged = false;
    if (focused_) {
        std::optional<PurchaseOrderItem> now;
        for (const PurchaseOrderItem &line : lines_)
            if (line.purchaseOrderItemUid == focused_->purchaseOrderItemUid) now = line;
        if (now && !(*now == *focused_)) {
            focused_ = now;
            focusedChanged = true;
        }
    }
    QHash<QString, PurchaseOrderActiveItemTableRowWidget *> kept;
    QList<PurchaseOrderActiveItemTableRowWidget *> order;
    order.reserve(lines_.size());
    for (int i = 0; i < lines_.size(); ++i) {
        const PurchaseOrderItem &line = lines_[i];
        const QString uid = line.purchaseOrderItemUid;
        FocusNode *&node = rowFocusNodes_[uid];
        if (!node) {
            node = new FocusNode;
            node->setObjectName(QStringLiteral("purchaseOrderItemRow"));
        }
        PurchaseOrderActiveItemTableRowWidget *row = rowsByUid_.take(uid);
        if (row) row->update(line, contextFor(line));
        else row = new PurchaseOrderActiveItemTableRowWidget(*this, *cubit_, line, contextFor(line), node);
        kept.insert(uid, row);
        order << row;
    }
    for (PurchaseOrderActiveItemTableRowWidget *gone : std::as_const(rowsByUid_)) {
        rowsLayout_->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    rowsByUid_ = std::move(kept);
    // The layout is touched only when the order of rows changed.
    if (order != shownRows_) {
        for (PurchaseOrderActiveItemTableRowWidget *row : std::as_const(shownRows_))
            if (rowsByUid_.value(row->line().purchaseOrderItemUid) == row) rowsLayout_->removeWidget(row);
        for (int i = 0; i < order.size(); ++i) rowsLayout_->insertWidget(i, order[i]);
        shownRows_ = order;
    }
    for (auto it = rowFocusNodes_.begin(); it != rowFocusNodes_.end();) {
        if (rowsByUid_.contains(it.key())) {
            ++it;
            continue;
        }
        FocusNode *node = it.value();
        node->attach(nullptr);
        node->deleteLater();
        it = rowFocusNodes_.erase(it);
    }
    if (focused_ && !rowsByUid_.contains(focused_->purchaseOrderItemUid) && !focusInside()) {
        focused_.reset();
        focusedChanged = true;
    }
    syncMarker();
    syncHintBar(focusedChanged);
}

void PurchaseOrderActiveItemsTableWidget::refreshRows() {
    for (int i = 0; i < lines_.size(); ++i)
        if (PurchaseOrderActiveItemTableRowWidget *row = rowsByUid_.value(lines_[i].purchaseOrderItemUid))
            row->update(lines_[i], contextFor(lines_[i]));
}

void PurchaseOrderActiveItemsTableWidget::onRowFocusChanged(PurchaseOrderActiveItemTableRowWidget *row, bool focused) {
    if (!focused || !row) return;
    const bool changed = !focused_ || !(*focused_ == row->line());
    focused_ = row->line();
    if (scrollOnFocus_) {
        scrollOnFocus_ = false;
        ensureRowVisible(row->line().purchaseOrderItemUid);
    }
    syncHintBar(changed);
}

bool PurchaseOrderActiveItemsTableWidget::editingCell() const {
    QWidget *focused = QApplication::focusWidget();
    return (qobject_cast<QLineEdit *>(focused) || qobject_cast<QPlainTextEdit *>(focused)) && isAncestorOf(focused);
}

bool PurchaseOrderActiveItemsTableWidget::focusInside() const {
    QWidget *focused = QApplication::focusWidget();
    return focused && (focused == this || isAncestorOf(focused));
}

void PurchaseOrderActiveItemsTableWidget::focusMainAction() {
    if (focus_.focusMainAction) focus_.focusMainAction();
}

KeyResult PurchaseOrderActiveItemsTableWidget::onKey(QKeyEvent *e) {
    if (drag_.isMoving() || editingCell()) return KeyResult::ignored;
    if (KeyCombination::of(*e).modifiers != Qt::NoModifier) return KeyResult::ignored;
    if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) return KeyResult::ignored;
    if (!focused_ || lines_.isEmpty()) return KeyResult::ignored;
    if (e->type() != QEvent::KeyPress) return KeyResult::handled;
    const bool up = e->key() == Qt::Key_Up;
    const QString uid = focused_->purchaseOrderItemUid;
    if ((up && lines_.first().purchaseOrderItemUid == uid) || (!up && lines_.last().purchaseOrderItemUid == uid)) {
        focusMainAction();
        return KeyResult::handled;
    }
    QWidget *from = QApplication::focusWidget();
    if (!from) return KeyResult::handled;
    scrollOnFocus_ = true;
    if (!moveFocusInDirection(from, up ? FocusDirection::up : FocusDirection::down)) moveFocusInOrder(from, !up);
    QPointer<PurchaseOrderActiveItemsTableWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->scrollOnFocus_ = false;
    });
    return KeyResult::handled;
}

void PurchaseOrderActiveItemsTableWidget::onNext(const QString &uid) {
    int at = -1;
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].purchaseOrderItemUid == uid) at = i;
    if (at < 0) return;
    if (at + 1 >= lines_.size()) {
        focusMainAction();
        return;
    }
    FocusNode *node = rowFocusNodes_.value(lines_[at + 1].purchaseOrderItemUid);
    if (!node) return;
    scrollOnFocus_ = true;
    node->requestFocus();
    QPointer<PurchaseOrderActiveItemsTableWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->scrollOnFocus_ = false;
    });
}

void PurchaseOrderActiveItemsTableWidget::openExpectedDeliveryDateDialog(const PurchaseOrderItem &line) {
    startUnawaited(changeDateOf(this, cubit_, line), this);
}

// --- moving with the keyboard ---

void PurchaseOrderActiveItemsTableWidget::onMoveShortcut() {
    if (!cubit_ || !cubit_->state().isDragAndDropEnabled() || !focused_ || focused_->hasPackageParentLink()) return;
    startMove(*focused_);
}

void PurchaseOrderActiveItemsTableWidget::startMove(const PurchaseOrderItem &line) {
    if (!drag_.start(line.purchaseOrderItemUid, lines_)) return;
    refreshRows();
    syncMarker();
    moveFocus_->setFocus(Qt::OtherFocusReason);
    syncHintBar(true);
    QPointer<PurchaseOrderActiveItemsTableWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->ensureTargetVisible();
    });
}

KeyResult PurchaseOrderActiveItemsTableWidget::onMoveKey(QKeyEvent *e) {
    if (!focused_) return KeyResult::ignored;
    const QList<PurchaseOrderItem> lines = lines_;
    const PurchaseOrderKeyboardDrag::Answer answer =
        drag_.handleKey(*e, int(lines.size()), [lines](int at) { return purchaseOrderCanDropAt(lines, at); });
    using O = PurchaseOrderKeyboardDrag::Outcome;
    switch (answer.outcome) {
    case O::moved: {
        syncMarker();
        QPointer<PurchaseOrderActiveItemsTableWidget> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->ensureTargetVisible();
        });
        break;
    }
    case O::cancelled: onMoveEnded(false, -1, -1); break;
    case O::completed: onMoveEnded(true, answer.startPosition, answer.targetPosition); break;
    default: break;
    }
    return drag_.resultOf(answer);
}

void PurchaseOrderActiveItemsTableWidget::onMoveEnded(bool completed, int start, int target) {
    std::optional<QString> refocus = focused_ ? std::optional(focused_->purchaseOrderItemUid) : std::nullopt;
    if (completed && cubit_ && start >= 0 && start < lines_.size() && target >= 0 && target <= lines_.size()) {
        const PurchaseOrderItem moved = lines_[start];
        refocus = moved.purchaseOrderItemUid;
        const qint64 sortOrder = purchaseOrderSortOrderAt(lines_, target);
        startUnawaited(cubit_->onUpdateItemSortOrder(moved, sortOrder), this);
    }
    refreshRows();
    syncMarker();
    syncHintBar(true);
    if (!refocus) return;
    // After the next frame the line's row takes the focus and comes into view.
    QPointer<PurchaseOrderActiveItemsTableWidget> self(this);
    const QString uid = *refocus;
    QTimer::singleShot(0, this, [self, uid] {
        if (!self) return;
        if (FocusNode *node = self->rowFocusNodes_.value(uid)) node->requestFocus();
        self->ensureRowVisible(uid);
    });
}

void PurchaseOrderActiveItemsTableWidget::cancelMoveIfDisabled() {
    if (drag_.cancel()) onMoveEnded(false, -1, -1);
}

void PurchaseOrderActiveItemsTableWidget::syncMarker() {
    if (marker_) {
        rowsLayout_->removeWidget(marker_);
        delete marker_;
        marker_ = nullptr;
    }
    std::optional<int> at = drag_.isMoving() ? drag_.targetPosition() : std::nullopt;
    if (mouseFrom_ >= 0 && mouseTo_ >= 0) at = mouseTo_;
    if (!at) return;
    const int index = std::clamp(*at, 0, int(lines_.size()));
    const bool allowed = purchaseOrderCanDropAt(lines_, index);
    marker_ = dropMarkerLine(allowed ? allowedDropColor : refusedDropColor, index >= lines_.size());
    rowsLayout_->insertWidget(index, marker_);
}

// --- the hint bar ---

void PurchaseOrderActiveItemsTableWidget::syncHintBar(bool rebuild) {
    if (!focusInside()) {
        removeHintBar();
        return;
    }
    if (hintBar_ && !rebuild) return;
    const AppLocalizations &t = AppLocalizations::current();
    QList<GlobalShortcutHintTextWidget *> hints;
    if (focused_ && drag_.isMoving()) {
        hints << GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_Up, false}, t.reorderOrderLineHelperTextArrowUp())
              << GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_Down, false},
                                                      t.reorderOrderLineHelperTextArrowDown())
              << GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_Return, false},
                                                      t.reorderOrderLineHelperTextEnter());
    } else if (focused_) {
        const bool component = focused_->hasPackageParentLink();
        const bool package = focused_->isPackageProduct();
        if (!component) hints << GlobalShortcutHintTextWidget::destructive(t.removeProduct());
        hints << GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_L, true}, t.changeSupplierSku());
        if (!package) hints << GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_P, true}, t.changeCostprice());
        if (!package && !component)
            hints << GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_E, true}, t.changeEstimatedDeliveryDate());
        if (cubit_ && cubit_->state().isDragAndDropEnabled() && !component)
            hints << GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_M, true}, t.toggleChangeOrderOfOrderLines());
    }
    removeHintBar();
    hintBar_ = TableShortcutHintBar::insert(this, std::move(hints));
    hintBar_->setHintsShown(focused_.has_value());
}

void PurchaseOrderActiveItemsTableWidget::removeHintBar() {
    if (hintBar_) delete hintBar_.data();
}

// --- scrolling ---

void PurchaseOrderActiveItemsTableWidget::ensureRowVisible(const QString &uid) {
    PurchaseOrderActiveItemTableRowWidget *row = rowOf(uid);
    if (!row || !row->isVisible()) return;
    const int top = row->mapTo(column_, QPoint(0, 0)).y();
    const int viewport = scroll_->viewport()->height();
    scrollTo(top + row->height() / 2 - viewport / 2);
}

void PurchaseOrderActiveItemsTableWidget::ensureTargetVisible() {
    const std::optional<int> target = drag_.targetPosition();
    if (!target) return;
    if (*target < lines_.size()) ensureRowVisible(lines_[*target].purchaseOrderItemUid);
    else scrollTo(scroll_->verticalScrollBar()->maximum());
}

void PurchaseOrderActiveItemsTableWidget::scrollTo(int value) {
    QScrollBar *bar = scroll_->verticalScrollBar();
    scrollFrom_ = bar->value();
    scrollTarget_ = std::clamp(value, bar->minimum(), bar->maximum());
    if (scrollFrom_ == scrollTarget_) return;
    delete scrollAnimation_;
    QPointer<PurchaseOrderActiveItemsTableWidget> self(this);
    scrollAnimation_ = new KitAnimation(
        scrollDurationMs,
        [self](double t) {
            if (!self) return;
            const double eased = KitCurves::easeOut(t);
            self->scroll_->verticalScrollBar()->setValue(
                int(std::lround(self->scrollFrom_ + (self->scrollTarget_ - self->scrollFrom_) * eased)));
        },
        this);
    scrollAnimation_->start();
}

// --- moving with the mouse ---

void PurchaseOrderActiveItemsTableWidget::handleReorder(int oldPosition, int newPosition) {
    if (!cubit_) return;
    const std::optional<qint64> sortOrder =
        purchaseOrderReorderSortOrder(lines_, oldPosition, newPosition, cubit_->state().isDragAndDropEnabled());
    if (!sortOrder) return;
    startUnawaited(cubit_->onUpdateItemSortOrder(lines_[oldPosition], *sortOrder), this);
}

int PurchaseOrderActiveItemsTableWidget::dropPositionAt(const QPoint &globalPos) const {
    const QList<PurchaseOrderActiveItemTableRowWidget *> shown = rows();
    for (int i = 0; i < shown.size(); ++i) {
        const QPoint top = shown[i]->mapToGlobal(QPoint(0, 0));
        // Before the row whose middle is not yet reached.
        if (globalPos.y() < top.y() + shown[i]->height() / 2) return i;
    }
    return int(shown.size());
}

void PurchaseOrderActiveItemsTableWidget::finishMouseDrag(bool drop) {
    const int from = std::exchange(mouseFrom_, -1);
    const int to = std::exchange(mouseTo_, -1);
    delete dragImage_;
    dragImage_ = nullptr;
    for (PurchaseOrderActiveItemTableRowWidget *row : rows()) row->setHandlePressed(false);
    syncMarker();
    // Back onto its own place is no move.
    if (drop && from >= 0 && to != from && to != from + 1) handleReorder(from, to);
}

bool PurchaseOrderActiveItemsTableWidget::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *handle = qobject_cast<QWidget *>(watched);
    if (!handle || !handle->property("purchaseOrderItemUid").isValid()) return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && !drag_.isMoving()) {
        const QString uid = handle->property("purchaseOrderItemUid").toString();
        PurchaseOrderActiveItemTableRowWidget *row = rowOf(uid);
        int from = -1;
        for (int i = 0; i < lines_.size(); ++i)
            if (lines_[i].purchaseOrderItemUid == uid) from = i;
        if (!row || from < 0 || !row->canDrag()) return true;
        // The drag starts at once: the row's image follows the pointer.
        mouseFrom_ = from;
        mouseTo_ = from;
        row->setHandlePressed(true);
        dragImage_ = new QLabel(this);
        dragImage_->setObjectName(QStringLiteral("purchaseOrderItemDragImage"));
        dragImage_->setPixmap(row->grab());
        dragImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPoint rowTop = row->mapTo(this, QPoint(0, 0));
        dragGrabOffset_ = mapFromGlobal(global) - rowTop;
        dragImage_->setGeometry(QRect(rowTop, row->size()));
        dragImage_->show();
        dragImage_->raise();
        syncMarker();
        return true;
    }
    if (type == QEvent::MouseMove && mouseFrom_ >= 0) {
        if (dragImage_) dragImage_->move(dragImage_->x(), mapFromGlobal(global).y() - dragGrabOffset_.y());
        const int to = dropPositionAt(global);
        if (to != mouseTo_) {
            mouseTo_ = to;
            syncMarker();
        }
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && mouseFrom_ >= 0) {
        finishMouseDrag(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PurchaseOrderActiveItemsTableWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    moveFocus_->setGeometry(0, 0, 1, 1);
}

} // namespace palvik
