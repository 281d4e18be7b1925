// GlobalListItem: the focusable list row of every business list (at least 72 high): a body,
// an optional three-state selection box in front that is no focus stop, trailing actions bound
// with Control while focus is in the row, and an optional expanded part under it. Enter or a
// click presses it; Space toggles the selection of a selectable row and presses any other; a
// long press copies its copy value.
#pragma once

#include "core/focus/focus_node.h"
#include "core/time_source.h"
#include "core/ui/global_pressable.h"
#include "core/ui/list/global_list_item_action.h"

#include <QColor>
#include <QPointer>
#include <optional>
#include <vector>

namespace palvik {

class GlobalTooltip;
class KitAnimation;

struct GlobalListItemArgs {
    // The row body; taken by the row.
    QWidget *child = nullptr;
    // Without it (and without a copy value) the row is no focus stop and cannot be pressed.
    std::function<void()> onTap;
    // Non-empty: a long press copies it, and the row has the copy tooltip.
    QString copyValue;
    // The copied value's name in the banner ("<label> copied"); empty: "Copied".
    QString copyLabel;
    std::vector<GlobalListItemAction> actions;
    int actionsGap = 20;
    // The row's focus node; the row attaches itself to it.
    FocusNode *focusNode = nullptr;
    // Focus coming to the row goes on to the first action's button.
    bool focusFirstActionOnFocus = false;
    bool autofocus = false;
    // Greyed background.
    bool disabled = false;
    // The selection box and Space.
    bool selectable = false;
    // The box's value; none is mixed.
    std::optional<bool> selected = false;
    // The box hidden (its room kept) and Space presses the row instead.
    bool selectionDisabled = false;
    std::function<void()> onSelectionToggle;
    // A forward arrow at the very end.
    bool showArrow = false;
    bool expandable = false;
    bool expanded = false;
    // Only its presence matters: with expandable, the open/closed arrow shows.
    std::function<void()> onExpandToggle;
    // Shown under the row while expandable and expanded; taken by the row.
    QWidget *expandedChild = nullptr;
    bool highlighted = false;
    std::optional<QColor> highlightColor;
    // Alternate background of selectable rows; none is undetermined.
    std::optional<bool> marked;
    std::optional<QColor> markedColor;
    std::optional<QColor> selectedColor;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    int checkboxGap = 12;
};

class GlobalListItem : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr int minHeight = 72;
    static constexpr qint64 longPressMs = 500;
    static constexpr int actionPadding = 12;
    static constexpr qint64 expandMs = 200;

    explicit GlobalListItem(GlobalListItemArgs args, QWidget *parent = nullptr);
    ~GlobalListItem() override;

    const GlobalListItemArgs &args() const { return args_; }
    // The owner's new selection value.
    void setSelected(std::optional<bool> selected);
    // The owner's new expansion state; the expanded part grows or shrinks into place.
    void setExpanded(bool expanded);
    QWidget *selectionBox() const { return box_; }
    // What the row shows for each action (the button, or what the action's builder made of
    // it), in the order of the actions; drawn in reverse.
    const std::vector<QWidget *> &actionButtons() const { return buttons_; }
    const std::vector<GlobalListItemActionWidget *> &actionWidgets() const { return actionWidgets_; }
    GlobalTooltip *copyTooltip() const { return copyTooltip_; }
    QWidget *expandedArea() const { return expandedArea_; }
    QColor background() const;
    // Space toggles the selection (rather than pressing the row).
    bool canSelect() const { return args_.selectable && !args_.selectionDisabled; }
    // A click, Enter or Space presses it.
    bool isPressable() const { return bool(args_.onTap); }

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect faceRect() const;
    void copyValue();
    void applyExpansion(double t);

    GlobalListItemArgs args_;
    QWidget *face_ = nullptr;
    QWidget *box_ = nullptr;
    QWidget *expandedArea_ = nullptr;
    QWidget *expandIcon_ = nullptr;
    GlobalTooltip *copyTooltip_ = nullptr;
    KitAnimation *expansion_ = nullptr;
    std::vector<QWidget *> buttons_;
    std::vector<GlobalListItemActionWidget *> actionWidgets_;
    FocusNode primaryNode_;
    QPointer<FocusNode> node_;
    Timer longPress_;
    bool longPressed_ = false;
    double expandedFraction_ = 0;
};

} // namespace palvik
