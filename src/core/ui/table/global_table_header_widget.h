// GlobalTableHeaderWidget: the header row of a table: its cells side by side at the height of
// the tallest, on the rounded header band, optionally clickable as a whole.
#pragma once

#include "core/ui/table/global_table_cell.h"

#include <QWidget>
#include <functional>

namespace palvik {

struct GlobalTableHeaderArgs {
    QList<GlobalTableCell> cells;
    // With it a click anywhere on the header runs it.
    std::function<void()> onTap;
};

class GlobalTableHeaderWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTableHeaderWidget(GlobalTableHeaderArgs args, QWidget *parent = nullptr);

    const QList<GlobalTableCell> &cells() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> onTap_;
    TableCellsLayout *cellsLayout_;
    bool pressed_ = false;
};

} // namespace palvik
