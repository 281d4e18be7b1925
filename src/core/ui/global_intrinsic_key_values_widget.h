// GlobalIntrinsicKeyValuesWidget: a two-column list of keys and values on a top-aligned grid, so
// a key stays level with the first line of a value that wraps. Keys of hidden rows (no value)
// still widen the key column, as entries of no height, so values never move sideways when one
// comes or goes.
#pragma once

#include "core/text_theme.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <utility>

class QGridLayout;

namespace palvik {

struct GlobalIntrinsicKeyValuesArgs {
    // A pair without a value is a hidden row.
    QList<std::pair<QWidget *, QWidget *>> values;
    std::optional<TextStyle> keyStyle;
    std::optional<TextStyle> valueStyle;
    int columnSpacing = 36;
    int rowSpacing = 4;
    // A line in the middle of the space between rows, with two visible rows or more.
    bool showDividers = false;
};

class GlobalIntrinsicKeyValuesWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalIntrinsicKeyValuesWidget(GlobalIntrinsicKeyValuesArgs args, QWidget *parent = nullptr);
    // Where the dividers are drawn (y in this widget), top first.
    QList<int> dividerPositions() const;
    // The width of the key column as laid out.
    int keyColumnWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalIntrinsicKeyValuesArgs args_;
    QGridLayout *grid_;
    int visibleRows_ = 0;
    QList<QWidget *> visibleKeys_;
};

// Shows its child's width and nothing else: zero height, not painted, no clicks.
class GlobalWidthOnlyWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalWidthOnlyWidget(QWidget *child, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QWidget *child_;
};

} // namespace palvik
