// The body cells of a table: GlobalTableCellWidget (a bordered box), GlobalCellTextWidget (a
// text cut with an ellipsis), GlobalFocusableTableCellWidget (a cell that is a focus stop of its
// own), GlobalFocusableCopyableTableCellWidget (one that copies a text when activated) and the
// delete and print icon cells.
#pragma once

#include "core/focus/focus_node.h"
#include "core/text_theme.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_elided_label.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace palvik {

class GlobalWorkingIndicatorWidget;

struct GlobalTableCellArgs {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QMargins padding;
    std::optional<QColor> backgroundColor;
    // Top and bottom edges; a theme colour when none.
    std::optional<QColor> horizontalBorderColor;
    // Left and right edges; a theme colour when none.
    std::optional<QColor> verticalBorderColor;
    double borderWidth = 1;
    // Taken by the cell.
    QWidget *content = nullptr;
};

class GlobalTableCellWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTableCellWidget(GlobalTableCellArgs args, QWidget *parent = nullptr);

    QWidget *content() const { return args_.content; }
    const GlobalTableCellArgs &args() const { return args_; }
    QColor horizontalBorderColor() const;
    QColor verticalBorderColor() const;
    // The edges as a focus change draws them.
    void setBorder(double width, std::optional<QColor> horizontal, std::optional<QColor> vertical);
    void setBackgroundColor(std::optional<QColor> color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyMargins();

    GlobalTableCellArgs args_;
    QHBoxLayout *layout_;
};

class GlobalCellTextWidget : public GlobalElidedLabel {
    Q_OBJECT
public:
    // Drawn left-aligned; without a style the text takes the row's.
    GlobalCellTextWidget(QString text, std::optional<TextStyle> style = {}, int maxLines = 2,
                         QWidget *parent = nullptr);
};

struct GlobalFocusableTableCellArgs {
    bool autofocus = false;
    bool canRequestFocus = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Transparent when none.
    std::optional<QColor> backgroundColor;
    // The edges while the cell has no focus; theme colours when none.
    std::optional<QColor> borderColor;
    QMargins padding;
    // The caller's node; without one the cell makes its own.
    FocusNode *focusNode = nullptr;
    // The own node's object name, for diagnostics.
    QString focusLabel;
    std::function<void(bool hasFocus)> onFocusChange;
    // Runs after the cell took the focus on a click, and on Enter while it has the focus.
    std::function<void()> onTap;
    QWidget *content = nullptr;
};

class GlobalFocusableTableCellWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalFocusableTableCellWidget(GlobalFocusableTableCellArgs args, QWidget *parent = nullptr);
    ~GlobalFocusableTableCellWidget() override;

    FocusNode *focusNode() const { return focusNode_; }
    bool cellHasFocus() const { return hasFocus_; }
    GlobalTableCellWidget *cell() const { return cell_; }
    // The unfocused edges (an editable cell turns them red while its text is wrong).
    void setBorderColor(std::optional<QColor> color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onNodeFocusChanged(bool hasFocus);
    void applyBorder();

    GlobalFocusableTableCellArgs args_;
    QPointer<FocusNode> focusNode_;
    bool ownsFocusNode_;
    GlobalTableCellWidget *cell_;
    bool hasFocus_ = false;
    bool pressed_ = false;
    bool shownOnce_ = false;
};

struct GlobalFocusableCopyableTableCellArgs {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString focusLabel;
    // What goes on the clipboard.
    QString copyText;
    QWidget *content = nullptr;
};

class GlobalFocusableCopyableTableCellWidget : public GlobalClipboardCopyWithFeedbackWidget {
    Q_OBJECT
public:
    explicit GlobalFocusableCopyableTableCellWidget(GlobalFocusableCopyableTableCellArgs args,
                                                    QWidget *parent = nullptr);
    GlobalFocusableTableCellWidget *cell() const;
};

// The delete and print cells: an icon of size 20 in a plain cell, highlighted while focused or
// under the mouse, activated by a click or Enter.
class TableIconButtonCell : public QWidget {
    Q_OBJECT
public:
    bool isHighlighted() const { return highlighted_; }
    GlobalTableCellWidget *cell() const { return cell_; }

protected:
    TableIconButtonCell(char32_t symbol, double borderWidth, bool highlighted,
                        std::function<void()> onActivate, QWidget *parent);
    // Whether a click or Enter runs the action now; false lets Enter pass on.
    virtual bool acceptsClick() const = 0;
    virtual bool takesEnter() const = 0;
    virtual QColor highlightColor() const = 0;
    virtual double iconOpacity() const { return 1; }
    void setHighlighted(bool highlighted);
    void refresh();
    QLabel *icon() const { return icon_; }

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> onActivate_;
    GlobalTableCellWidget *cell_;
    QLabel *icon_;
    bool highlighted_;
    bool pressed_ = false;
};

struct GlobalDeleteButtonCellArgs {
    bool disabled = false;
    double borderWidth = 1;
    std::function<void()> onDelete;
};

class GlobalDeleteButtonCellWidget : public TableIconButtonCell {
    Q_OBJECT
public:
    explicit GlobalDeleteButtonCellWidget(GlobalDeleteButtonCellArgs args, QWidget *parent = nullptr);
    bool isDisabled() const { return disabled_; }

protected:
    bool acceptsClick() const override { return !disabled_; }
    bool takesEnter() const override { return !disabled_; }
    QColor highlightColor() const override;
    double iconOpacity() const override { return disabled_ ? 0.5 : 1; }

private:
    bool disabled_;
};

struct GlobalPrintButtonCellArgs {
    std::function<void()> onPrint;
    // A print of this row is running.
    bool working = false;
    bool autofocus = false;
};

class GlobalPrintButtonCellWidget : public TableIconButtonCell {
    Q_OBJECT
public:
    explicit GlobalPrintButtonCellWidget(GlobalPrintButtonCellArgs args, QWidget *parent = nullptr);
    bool isWorking() const { return working_; }
    void setWorking(bool working);
    GlobalWorkingIndicatorWidget *workingIndicator() const { return indicator_; }

protected:
    // While working a click does nothing and Enter is taken without a second print.
    bool acceptsClick() const override { return !working_; }
    bool takesEnter() const override { return true; }
    QColor highlightColor() const override;
    void showEvent(QShowEvent *event) override;

private:
    bool working_;
    bool autofocus_;
    bool shownOnce_ = false;
    GlobalWorkingIndicatorWidget *indicator_;
};

} // namespace palvik
