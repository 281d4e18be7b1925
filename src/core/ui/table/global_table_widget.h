// GlobalTableWidget: a table's header, its rows scrolling under it and an optional footer that
// stays in place. GlobalTableHeaderCellWidget: one cell of the header, 36 high, filled or clear.
#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace palvik {

class GlobalSingleChildScrollViewWidget;
class GlobalTableHeaderWidget;

struct GlobalTableHeaderCellArgs {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Painted in the header-cell colour; clear on the header band otherwise.
    bool filled = false;
    // Taken by the cell.
    QWidget *content = nullptr;
};

class GlobalTableHeaderCellWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 36;

    explicit GlobalTableHeaderCellWidget(GlobalTableHeaderCellArgs args, QWidget *parent = nullptr);
    // A filled cell with nothing in it.
    static GlobalTableHeaderCellWidget *empty();

    bool isFilled() const { return filled_; }
    QWidget *content() const { return content_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool filled_;
    QWidget *content_;
};

struct GlobalTableArgs {
    // All taken by the table.
    GlobalTableHeaderWidget *header = nullptr;
    QList<QWidget *> rows;
    QWidget *footer = nullptr;
};

class GlobalTableWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTableWidget(GlobalTableArgs args, QWidget *parent = nullptr);

    GlobalTableHeaderWidget *header() const { return header_; }
    QWidget *footer() const { return footer_; }
    const QList<QWidget *> &rows() const { return rows_; }
    GlobalSingleChildScrollViewWidget *scrollView() const { return scroll_; }
    // Replaces the rows; the old ones are deleted.
    void setRows(QList<QWidget *> rows);

private:
    GlobalTableHeaderWidget *header_;
    QWidget *footer_;
    QList<QWidget *> rows_;
    GlobalSingleChildScrollViewWidget *scroll_;
    QVBoxLayout *rowsLayout_;
};

} // namespace palvik
