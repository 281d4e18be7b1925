// GlobalTableCell: how wide one cell of a table row or header is (a flex share, a fixed width,
// or its content's natural width) and what it shows. TableCellsLayout lays such cells side by
// side: fixed and natural widths first, the rest shared out by flex.
#pragma once

#include "core/app_paging.h"

#include <QLayout>
#include <QList>
#include <optional>

class QWidget;

namespace palvik {

struct GlobalTableCell {
    std::optional<int> flex;
    std::optional<double> width;
    // Taken by the row or header it is given to.
    QWidget *content = nullptr;

    static GlobalTableCell ofFlex(int flex, QWidget *content) { return {flex, std::nullopt, content}; }
    static GlobalTableCell ofWidth(double width, QWidget *content) { return {std::nullopt, width, content}; }
    // The flex or width of a column of the lists.
    static GlobalTableCell ofColumn(const ListColumnConfig &column, QWidget *content);
};

class TableCellsLayout : public QLayout {
public:
    explicit TableCellsLayout(QWidget *parent = nullptr);
    ~TableCellsLayout() override;

    // Replaces the cells; the old contents are deleted, the new ones become the parent's children.
    void setCells(QList<GlobalTableCell> cells);
    const QList<GlobalTableCell> &cells() const { return cells_; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    QList<GlobalTableCell> cells_;
    QList<QLayoutItem *> items_;
};

} // namespace palvik
