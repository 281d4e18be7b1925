// The RMA order items table: header, rows kept in step with the holder's state, row-to-row focus
// and the shortcut hint bar.
#include "features/rma_orders/rma_order_open/items_table/rma_order_items_table_widget.h"

#include "core/app_sizes.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/table_shortcut_hint_bar.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "features/rma_orders/rma_order_open/items_table/rma_order_item_table_row_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

namespace palvik {

namespace {
namespace rma_items_table {

QLabel *headerTitle(const QString &text, Qt::Alignment alignment) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace rma_items_table
} // namespace

RMAOrderItemsTableDimensions RMAOrderItemsTableDimensions::current() {
    const double scale = AppSizesScaler::instance().scale();
    RMAOrderItemsTableDimensions d;
    d.deleteButton = 70 * scale;
    d.quantityRequested = 70 * scale;
    return d;
}

RMAOrderItemsTableWidget::RMAOrderItemsTableWidget(RMAOrderOpenCubit &cubit, WarehouseRepository &warehouses,
                                                   FocusNode *mainAction, QWidget *parent)
    : QWidget(parent), cubit_(&cubit), warehouses_(warehouses), mainAction_(mainAction) {
    using rma_items_table::headerTitle;
    setObjectName(QStringLiteral("rmaOrderItemsTable"));
    const AppLocalizations &t = AppLocalizations::current();
    const RMAOrderItemsTableDimensions d = RMAOrderItemsTableDimensions::current();
    const Qt::Alignment centre = Qt::AlignHCenter;
    GlobalTableHeaderArgs header;
    header.cells = {
        GlobalTableCell::ofWidth(d.deleteButton, new QWidget),
        GlobalTableCell::ofWidth(d.quantityRequested, headerTitle(t.ordered(), centre)),
        GlobalTableCell::ofFlex(RMAOrderItemsTableDimensions::nameFlex, headerTitle(t.name(), Qt::AlignLeft)),
        GlobalTableCell::ofFlex(RMAOrderItemsTableDimensions::skuFlex, headerTitle(t.ourSku(), centre)),
        GlobalTableCell::ofWidth(RMAOrderItemsTableDimensions::note, headerTitle(t.note(), centre)),
        GlobalTableCell::ofWidth(RMAOrderItemsTableDimensions::warehouse, headerTitle(t.warehouse(), centre)),
        GlobalTableCell::ofFlex(RMAOrderItemsTableDimensions::priceFlex, headerTitle(t.price(), centre)),
        GlobalTableCell::ofFlex(RMAOrderItemsTableDimensions::totalFlex, headerTitle(t.total(), centre)),
    };
    header_ = new GlobalTableHeaderWidget(std::move(header));

    rowsBox_ = new QWidget;
    rowsBox_->setObjectName(QStringLiteral("rmaOrderItemsTableRows"));
    // Arrow moves and the hint bar's scope: the rows alone.
    setFocusArea(rowsBox_);
    rowsLayout_ = new QVBoxLayout(rowsBox_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    rowsLayout_->addStretch(1);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(rowsBox_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(scroll_, 1);
    column->addSpacing(RMAOrderItemsTableDimensions::bottomSpace);

    sync(cubit.state());
    cubit.listen(this, [this](const RMAOrderOpenState &, const RMAOrderOpenState &now) { sync(now); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { onScopeFocus(now); });
}

RMAOrderItemsTableWidget::~RMAOrderItemsTableWidget() {
    disconnect(qApp, nullptr, this, nullptr);
    delete hintBar_.data();
    // The rows report their focus while they go: they go while the table still stands.
    for (RMAOrderItemTableRowWidget *row : std::exchange(rows_, {})) delete row;
}

RMAOrderItemTableRowWidget *RMAOrderItemsTableWidget::makeRow(const RMAOrderItem &line) {
    // The callbacks name the row, which exists only once they are given.
    auto made = std::make_shared<QPointer<RMAOrderItemTableRowWidget>>();
    QPointer<RMAOrderItemsTableWidget> self(this);
    RMAOrderItemTableRowArgs args;
    args.line = line;
    args.storeUid = builtStoreUid_;
    args.onFocusChange = [self, made](bool hasFocus) {
        if (self && *made) self->onRowFocus(*made, hasFocus);
    };
    args.moveFocusOn = [self, made] {
        if (self && *made) self->moveFrom(*made, 1);
    };
    args.onArrow = [self, made](int step) {
        if (self && *made) self->moveFrom(*made, step);
    };
    auto *row = new RMAOrderItemTableRowWidget(*cubit_, warehouses_, std::move(args));
    *made = row;
    return row;
}

void RMAOrderItemsTableWidget::rebuildAll(const RMAOrderOpenState &state) {
    const int focusedIndex = [&] {
        for (int i = 0; i < rows_.size(); ++i)
            if (rows_[i]->rowHasFocus()) return i;
        return -1;
    }();
    const int focusedColumn = focusedIndex >= 0 ? rows_[focusedIndex]->focusedColumn() : -1;
    builtEditable_ = state.canEditProducts();
    builtStoreUid_ = state.rmaOrder().storeUid;
    const QList<RMAOrderItemTableRowWidget *> old = std::exchange(rows_, {});
    for (const RMAOrderItem &line : state.rmaOrderItems()) rows_ << makeRow(line);
    placeRows();
    if (focusedIndex >= 0) refocus(focusedIndex, focusedColumn);
    for (RMAOrderItemTableRowWidget *row : old) delete row;
}

void RMAOrderItemsTableWidget::sync(const RMAOrderOpenState &state) {
    if (!state.data.data) return;
    if (rows_.isEmpty() && builtStoreUid_.isEmpty()) {
        rebuildAll(state);
        syncHintBar();
        return;
    }
    if (state.canEditProducts() != builtEditable_ || state.rmaOrder().storeUid != builtStoreUid_) {
        rebuildAll(state);
        if (!state.canEditProducts()) {
            focusedLine_.reset();
            delete hintBar_.data();
        }
        syncHintBar();
        return;
    }
    int focusedIndex = -1;
    int focusedColumn = -1;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i]->rowHasFocus()) {
            focusedIndex = i;
            focusedColumn = rows_[i]->focusedColumn();
        }
    RMAOrderItemTableRowWidget *focusedRow = focusedIndex >= 0 ? rows_[focusedIndex] : nullptr;
    QHash<QString, RMAOrderItemTableRowWidget *> existing;
    for (RMAOrderItemTableRowWidget *row : rows_) existing.insert(row->line().rmaOrderItemUid, row);
    QList<RMAOrderItemTableRowWidget *> next, gone;
    for (const RMAOrderItem &line : state.rmaOrderItems()) {
        RMAOrderItemTableRowWidget *row = existing.take(line.rmaOrderItemUid);
        if (row && row->canShow(line)) {
            row->setLine(line);
        } else {
            if (row) gone << row;
            row = makeRow(line);
        }
        next << row;
    }
    for (RMAOrderItemTableRowWidget *row : existing) gone << row;
    if (next == rows_ && gone.isEmpty()) {
        if (focusedLine_ && focusedRow) focusedLine_ = focusedRow->line();
        return;
    }
    rows_ = next;
    placeRows();
    // A focused row that went hands the focus to the row now in its place.
    if (focusedRow && gone.contains(focusedRow)) refocus(focusedIndex, focusedColumn);
    for (RMAOrderItemTableRowWidget *row : gone) delete row;
    if (focusedLine_) {
        focusedLine_.reset();
        for (RMAOrderItemTableRowWidget *row : rows_)
            if (row->rowHasFocus()) focusedLine_ = row->line();
    }
    syncHintBar();
}

void RMAOrderItemsTableWidget::placeRows() {
    // Rows first, in order, then the stretch that keeps them at the top.
    while (QLayoutItem *item = rowsLayout_->takeAt(0)) delete item;
    for (RMAOrderItemTableRowWidget *row : rows_) {
        if (row->parentWidget() != rowsBox_) row->setParent(rowsBox_);
        rowsLayout_->addWidget(row);
        row->show();
    }
    rowsLayout_->addStretch(1);
}

void RMAOrderItemsTableWidget::onRowFocus(RMAOrderItemTableRowWidget *row, bool hasFocus) {
    if (hasFocus) {
        focusedLine_ = row->line();
        if (QWidget *focused = QApplication::focusWidget()) scroll_->ensureWidgetVisible(focused, 0, 0);
    } else if (focusedLine_ && focusedLine_->rmaOrderItemUid == row->line().rmaOrderItemUid) {
        focusedLine_.reset();
    }
    syncHintBar();
}

void RMAOrderItemsTableWidget::onScopeFocus(QWidget *now) {
    const bool inside = now && rowsBox_->isAncestorOf(now);
    if (inside == inScope_) return;
    inScope_ = inside;
    if (!inside || !cubit_ || !cubit_->state().canEditProducts()) {
        focusedLine_.reset();
        delete hintBar_.data();
        return;
    }
    if (!hintBar_) {
        const AppLocalizations &t = AppLocalizations::current();
        QList<GlobalShortcutHintTextWidget *> hints{
            GlobalShortcutHintTextWidget::destructive(t.removeProduct()),
            GlobalShortcutHintTextWidget::custom(ShortcutsHelper::custom(Qt::Key_P, true), t.changeCostprice())};
        // Each as wide as its text, so that they stand 16 apart.
        for (GlobalShortcutHintTextWidget *hint : hints) hint->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        hintBar_ = TableShortcutHintBar::insert(this, std::move(hints));
    }
    syncHintBar();
}

void RMAOrderItemsTableWidget::syncHintBar() {
    if (hintBar_) hintBar_->setHintsShown(focusedLine_.has_value());
}

void RMAOrderItemsTableWidget::moveFrom(RMAOrderItemTableRowWidget *row, int step) {
    const int index = int(rows_.indexOf(row));
    const int target = index + step;
    if (index < 0 || target < 0 || target >= rows_.size()) {
        focusMainAction();
        return;
    }
    RMAOrderItemTableRowWidget *to = rows_[target];
    QWidget *focused = QApplication::focusWidget();
    QWidget *next = to->focusTarget(row->focusedColumn());
    if (!next && focused) {
        // A cell without a focus stop there (a dimmed delete button): the nearest stop that way.
        if (moveFocusInDirection(focused, step < 0 ? FocusDirection::up : FocusDirection::down)) return;
    }
    for (int c = 0; !next && c < RMAOrderItemTableRowWidget::columnCount; ++c) next = to->focusTarget(c);
    if (next) {
        next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        scroll_->ensureWidgetVisible(next, 0, 0);
    }
}

void RMAOrderItemsTableWidget::refocus(int index, int column) {
    if (rows_.isEmpty()) {
        focusMainAction();
        return;
    }
    RMAOrderItemTableRowWidget *row = rows_[std::min<int>(index, int(rows_.size()) - 1)];
    QWidget *target = row->focusTarget(column);
    for (int c = 0; !target && c < RMAOrderItemTableRowWidget::columnCount; ++c) target = row->focusTarget(c);
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void RMAOrderItemsTableWidget::focusMainAction() {
    if (mainAction_) mainAction_->requestFocus();
}

} // namespace palvik
