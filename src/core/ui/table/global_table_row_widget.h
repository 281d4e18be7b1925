// GlobalTableRowWidget: one body row of a table: its cells side by side at the row's height
// (48 times the size scale unless given), one focus stop that a click or Enter activates,
// the row's own arrow, Enter and Space callbacks before anything else, and an anchor that
// overlays of the row follow. LayerLink: that anchor, made before the row that it names.
#pragma once

#include "core/text_theme.h"
#include "core/ui/table/global_table_cell.h"
#include "shortcuts.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace palvik {

class FocusNode;

class LayerLink {
public:
    // The widget that overlays of the link are placed beside; nullptr until a row takes it.
    QWidget *anchor() const { return anchor_; }
    void attach(QWidget *anchor) { anchor_ = anchor; }

private:
    QPointer<QWidget> anchor_;
};

using LayerLinkPtr = std::shared_ptr<LayerLink>;

struct GlobalTableRowArgs {
    bool canRequestFocus = true;
    bool autofocus = false;
    // The caller's node; without one the row makes its own.
    FocusNode *focusNode = nullptr;
    // Runs on a click and on Enter while the row has the focus.
    std::function<void()> onTap;
    std::optional<QColor> backgroundColor;
    // Logical pixels; 48 times the size scale when none.
    std::optional<double> height;
    QList<GlobalTableCell> cells;
    std::function<void(bool hasFocus)> onFocusChange;
    // A fresh one when none.
    LayerLinkPtr layerLink;
    std::optional<KeypressArgs> keypressArgs;
    // The cells' default text; the table cell style, weighted while the row has the focus, when none.
    std::optional<TextStyle> textStyle;
};

class GlobalTableRowWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTableRowWidget(GlobalTableRowArgs args, QWidget *parent = nullptr);
    ~GlobalTableRowWidget() override;

    // The height the row asks for, before rounding to whole pixels.
    double rowHeight() const { return height_; }
    FocusNode *focusNode() const { return focusNode_; }
    const LayerLinkPtr &layerLink() const { return args_.layerLink; }
    bool rowHasFocus() const { return hasFocus_; }
    const QList<GlobalTableCell> &cells() const;

    // New cells and key callbacks for the row as it is now (a change of its focus, for one).
    void setCells(QList<GlobalTableCell> cells);
    void setKeypressArgs(std::optional<KeypressArgs> keypressArgs);
    // Replaces the background given at creation; none is the theme's surface.
    void setBackgroundColor(std::optional<QColor> color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    KeyResult onKey(QKeyEvent *event);
    void onNodeFocusChanged(bool hasFocus);
    void refreshTextStyle();

    GlobalTableRowArgs args_;
    double height_;
    QPointer<FocusNode> focusNode_;
    bool ownsFocusNode_;
    TableCellsLayout *cellsLayout_;
    bool hasFocus_ = false;
    bool pressed_ = false;
    bool shownOnce_ = false;
};

} // namespace palvik
