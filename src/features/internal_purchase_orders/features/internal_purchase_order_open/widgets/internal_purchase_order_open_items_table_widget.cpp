// The internal purchase order items table: header and rows by status, rebuilt from the holder's
// order with the focus kept on the same line and cell, the arrow keys between the rows and the
// search field, and the removal hint while a line of a new order has the focus.
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_items_table_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/focus/global_focus_scope_area.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/text_theme.h"
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/ui/table/global_table_widget.h"
#include "core/ui/table/table_shortcut_hint_bar.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/cubit/internal_purchase_order_open_form_cubit.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_item_table_row_widget.h"
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_dialog.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

namespace {

bool isNew(const InternalPurchaseOrderOpenFormCubit &cubit) {
    const auto &order = cubit.state().order;
    return order.data && order.data->status == InternalPurchaseOrderStatusENUM::new_;
}

bool contains(QWidget *outer, QWidget *inner) { return outer && inner && (outer == inner || outer->isAncestorOf(inner)); }

} // namespace

InternalPurchaseOrderOpenItemsTableWidget::InternalPurchaseOrderOpenItemsTableWidget(
    InternalPurchaseOrderOpenFormCubit &cubit, QWidget *searchField, QWidget *parent)
    : QWidget(parent), cubit_(cubit), searchField_(searchField) {
    setObjectName(QStringLiteral("internalPurchaseOrderItemsTable"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The hint bar covers the bottom of the window; the last row stays above it.
    barSpace_ = new QWidget;
    barSpace_->setFixedHeight(TableShortcutHintBar::barHeight);
    layout_->addWidget(barSpace_);
    rebuild();
    cubit_.listen(this, [this](const InternalPurchaseOrderOpenFormState &previous,
                               const InternalPurchaseOrderOpenFormState &current) {
        if (previous.order != current.order || previous.fromStore != current.fromStore ||
            previous.fromStoreWarehouses != current.fromStoreWarehouses ||
            previous.toStoreWarehouses != current.toStoreWarehouses ||
            previous.productStockInfo != current.productStockInfo)
            rebuild();
    });
    connect(qApp, &QApplication::focusChanged, this, [this] { onApplicationFocusChanged(); });
}

InternalPurchaseOrderOpenItemsTableWidget::~InternalPurchaseOrderOpenItemsTableWidget() {
    // Deleting the rows moves the focus, and the focus handler would walk the rows already gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    delete hintBar_.data();
}

InternalPurchaseOrderOpenItemTableRowWidget *InternalPurchaseOrderOpenItemsTableWidget::rowOf(const QString &itemUid) const {
    for (InternalPurchaseOrderOpenItemTableRowWidget *row : rows_)
        if (row->item().internalPurchaseOrderItemUid == itemUid) return row;
    return nullptr;
}

void InternalPurchaseOrderOpenItemsTableWidget::rebuild() {
    rebuilding_ = true;
    const FocusMemory memory = currentFocus();
    if (table_) {
        // Deleted later: the rebuild may come from inside a cell of the old rows.
        table_->hide();
        layout_->removeWidget(table_);
        table_->deleteLater();
        table_ = nullptr;
    }
    rows_.clear();
    barSpace_->setVisible(isNew(cubit_));
    if (cubit_.state().order.data) {
        QList<GlobalTableCell> headerCells;
        const TextStyle headerStyle = TextThemeX::tableHeader(currentTextTheme(), currentColorTheme());
        for (const InternalPurchaseOrderOpenItemsTableColumn &c : InternalPurchaseOrderOpenItemTableRowWidget::columns(cubit_)) {
            auto *text = new GlobalCellTextWidget(c.header, headerStyle, 1);
            text->setAlignment(c.alignment);
            auto *cell = new GlobalTableHeaderCellWidget({.alignment = c.alignment, .content = text});
            headerCells << (c.flex ? GlobalTableCell::ofFlex(*c.flex, cell) : GlobalTableCell::ofWidth(*c.width, cell));
        }
        QList<QWidget *> rowWidgets;
        const QList<InternalPurchaseOrderItem> items = cubit_.state().items();
        for (int i = 0; i < items.size(); ++i) {
            InternalPurchaseOrderOpenItemTableRowArgs args;
            args.item = items[i];
            args.nextFocus = [this, i] { nextFocus(i); };
            args.onArrowUp = [this, i] { moveUp(i); };
            args.onArrowDown = [this, i] { moveDown(i); };
            auto *row = new InternalPurchaseOrderOpenItemTableRowWidget(cubit_, std::move(args));
            rows_ << row;
            rowWidgets << row;
        }
        table_ = new GlobalTableWidget({.header = new GlobalTableHeaderWidget({.cells = headerCells}), .rows = rowWidgets});
        layout_->insertWidget(0, table_, 1);
    }
    restoreFocus(memory);
    rebuilding_ = false;
    onApplicationFocusChanged();
}

InternalPurchaseOrderOpenItemsTableWidget::FocusMemory InternalPurchaseOrderOpenItemsTableWidget::currentFocus() const {
    QWidget *focused = QApplication::focusWidget();
    for (InternalPurchaseOrderOpenItemTableRowWidget *row : rows_) {
        if (!row->hasFocusWithin()) continue;
        FocusMemory memory{row->item().internalPurchaseOrderItemUid, FocusedCell::row};
        if (contains(row->orderedCell(), focused)) memory.cell = FocusedCell::ordered;
        else if (contains(row->warehouseDropdown(), focused)) memory.cell = FocusedCell::warehouse;
        else if (contains(row->sendQuantityCell(), focused)) memory.cell = FocusedCell::sendQuantity;
        else if (contains(row->serialCell(), focused)) memory.cell = FocusedCell::serials;
        else if (contains(row->deleteCell(), focused)) memory.cell = FocusedCell::remove;
        return memory;
    }
    return {};
}

void InternalPurchaseOrderOpenItemsTableWidget::restoreFocus(const FocusMemory &memory) {
    if (memory.cell == FocusedCell::none) return;
    InternalPurchaseOrderOpenItemTableRowWidget *row = rowOf(memory.itemUid);
    if (!row) {
        // The focused line is gone: the newest line takes the focus, else the search field.
        if (!rows_.isEmpty() && rows_.first()->rowFocusNode()) rows_.first()->rowFocusNode()->requestFocus();
        else focusSearchField();
        return;
    }
    switch (memory.cell) {
    case FocusedCell::ordered:
        if (row->orderedCell()) return row->orderedCell()->cellFocusNode()->requestFocus();
        break;
    case FocusedCell::warehouse:
        if (row->warehouseDropdown()) return row->warehouseDropdown()->setFocus(Qt::OtherFocusReason);
        break;
    case FocusedCell::sendQuantity:
    case FocusedCell::serials:
        if (row->sendQuantityCell() || row->serialCell()) return row->focusSendQuantity();
        break;
    case FocusedCell::remove:
        if (row->deleteCell()) return row->deleteCell()->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
    if (FocusNode *node = row->rowFocusNode()) node->requestFocus();
}

void InternalPurchaseOrderOpenItemsTableWidget::onApplicationFocusChanged() {
    if (rebuilding_) return;
    InternalPurchaseOrderOpenItemTableRowWidget *focused = nullptr;
    for (InternalPurchaseOrderOpenItemTableRowWidget *row : rows_)
        if (!focused && row->hasFocusWithin()) focused = row;
    for (InternalPurchaseOrderOpenItemTableRowWidget *row : rows_) row->setHighlighted(row == focused);
    focusedLine_ = focused ? std::optional(focused->item()) : std::nullopt;
    if (focused && isNew(cubit_)) {
        if (!hintBar_) {
            hintBar_ = TableShortcutHintBar::insert(
                this, {GlobalShortcutHintTextWidget::destructive(AppLocalizations::current().removeProduct())});
            QPalette palette = hintBar_->bar()->palette();
            palette.setColor(QPalette::Window, QColor::fromRgba(hintBarBackground));
            hintBar_->bar()->setPalette(palette);
        }
        hintBar_->setHintsShown(true);
    } else if (hintBar_) {
        delete hintBar_.data();
    }
}

void InternalPurchaseOrderOpenItemsTableWidget::moveUp(int index) {
    if (index > 0 && index - 1 < rows_.size()) {
        if (FocusNode *node = rows_[index - 1]->rowFocusNode()) node->requestFocus();
        return;
    }
    focusSearchField();
}

void InternalPurchaseOrderOpenItemsTableWidget::moveDown(int index) {
    if (index + 1 < rows_.size()) {
        if (FocusNode *node = rows_[index + 1]->rowFocusNode()) node->requestFocus();
        return;
    }
    focusSearchField();
}

void InternalPurchaseOrderOpenItemsTableWidget::nextFocus(int index) {
    if (index + 1 < rows_.size()) {
        if (FocusNode *node = rows_[index + 1]->rowFocusNode()) node->requestFocus();
        return;
    }
    if (!rows_.isEmpty()) GlobalFocusScopeArea::nextFocus(rows_.last());
}

void InternalPurchaseOrderOpenItemsTableWidget::focusSearchField() {
    if (searchField_ && searchField_->isVisible()) searchField_->setFocus(Qt::OtherFocusReason);
}

} // namespace palvik
