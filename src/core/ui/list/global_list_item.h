// GlobalListItem: the focusable list row of every business list (at least 72 high): a body,
// an optional three-state selection box in front that is no focus stop, and trailing actions.
// Enter or a click presses it; Space toggles the selection of a selectable, enabled row.
#pragma once

#include "core/ui/global_pressable.h"
#include "core/ui/list/global_list_item_action.h"

#include <QColor>
#include <optional>
#include <vector>

namespace palvik {

struct GlobalListItemArgs {
    // The row body; taken by the row.
    QWidget *child = nullptr;
    // Without it the row is no focus stop of its own and cannot be pressed.
    std::function<void()> onTap;
    std::vector<GlobalListItemAction> actions;
    int actionsGap = 20;
    bool autofocus = false;
    // Greyed background; Space ignored and no selected colour.
    bool disabled = false;
    // The selection box and Space.
    bool selectable = false;
    // The box's value; none is mixed.
    std::optional<bool> selected = false;
    // The box hidden (its room kept) and Space ignored.
    bool selectionDisabled = false;
    std::function<void()> onSelectionToggle;
    bool highlighted = false;
    std::optional<QColor> highlightColor;
    std::optional<QColor> selectedColor;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    int checkboxGap = 12;
};

class GlobalListItem : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr int minHeight = 72;

    explicit GlobalListItem(GlobalListItemArgs args, QWidget *parent = nullptr);

    const GlobalListItemArgs &args() const { return args_; }
    // The owner's new selection value.
    void setSelected(std::optional<bool> selected);
    QWidget *selectionBox() const { return box_; }
    // The action buttons in the order of the actions (drawn in reverse).
    const std::vector<QWidget *> &actionButtons() const { return buttons_; }
    QColor background() const;
    bool canSelect() const { return args_.selectable && !args_.disabled && !args_.selectionDisabled; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalListItemArgs args_;
    QWidget *box_ = nullptr;
    std::vector<QWidget *> buttons_;
};

} // namespace palvik
