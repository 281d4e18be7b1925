// The table cell descriptor and the layout that shares a row's width among its cells.
#include "core/ui/table/global_table_cell.h"

#include <QWidget>
#include <QWidgetItem>
#include <cmath>

namespace palvik {

namespace {
// A width wins over a flex; a flex of 0 is no share.
bool isFlexShare(const GlobalTableCell &cell) { return !cell.width && cell.flex && *cell.flex > 0; }
} // namespace

GlobalTableCell GlobalTableCell::ofColumn(const ListColumnConfig &column, QWidget *content) {
    GlobalTableCell cell{column.flex, std::nullopt, content};
    if (column.width) cell.width = *column.width;
    return cell;
}

TableCellsLayout::TableCellsLayout(QWidget *parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TableCellsLayout::~TableCellsLayout() { qDeleteAll(items_); }

void TableCellsLayout::setCells(QList<GlobalTableCell> cells) {
    for (QLayoutItem *item : std::exchange(items_, {})) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    cells_ = std::move(cells);
    for (const GlobalTableCell &cell : std::as_const(cells_)) {
        QWidget *content = cell.content ? cell.content : new QWidget;
        if (parentWidget()) content->setParent(parentWidget());
        content->show();
        items_ << new QWidgetItem(content);
    }
    // Cells without content got a blank stand-in; keep the descriptors pointing at what is shown.
    for (qsizetype i = 0; i < cells_.size(); ++i) cells_[i].content = items_[i]->widget();
    invalidate();
}

void TableCellsLayout::addItem(QLayoutItem *item) {
    // Only setCells adds cells; anything else would have no width rule.
    delete item;
}

int TableCellsLayout::count() const { return int(items_.size()); }

QLayoutItem *TableCellsLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem *TableCellsLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    cells_.removeAt(index);
    return items_.takeAt(index);
}

QSize TableCellsLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const QSize hint = items_[i]->sizeHint();
        const GlobalTableCell &cell = cells_[i];
        width += cell.width ? int(std::lround(*cell.width)) : hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize TableCellsLayout::minimumSize() const {
    int width = 0;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const GlobalTableCell &cell = cells_[i];
        if (cell.width) width += int(std::lround(*cell.width));
        else if (!isFlexShare(cell)) width += items_[i]->sizeHint().width();
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), sizeHint().height()};
}

void TableCellsLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Fixed widths and natural widths first; the flex cells share what is left.
    double fixed = 0;
    int flexTotal = 0;
    QList<double> widths(items_.size(), 0);
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const GlobalTableCell &cell = cells_[i];
        if (isFlexShare(cell)) {
            flexTotal += *cell.flex;
            continue;
        }
        widths[i] = cell.width ? *cell.width : items_[i]->sizeHint().width();
        fixed += widths[i];
    }
    const double free = std::max(0.0, area.width() - fixed);
    double x = area.left();
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (isFlexShare(cells_[i])) widths[i] = free * *cells_[i].flex / flexTotal;
        const int left = int(std::lround(x));
        x += widths[i];
        items_[i]->setGeometry(QRect(left, area.top(), int(std::lround(x)) - left, area.height()));
    }
}

} // namespace palvik
