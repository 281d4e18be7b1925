// GlobalItemsActionDialogActionItemWidget: the row of one line of an items action dialog: the
// list row with its selection box and colours, Space to mark the line (also from the fields
// inside it) and the report when the focus enters the row or one of its fields.
#pragma once

#include "core/focus/focus_node.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace palvik {

class GlobalListItem;

struct GlobalItemsActionDialogActionItemArgs {
    bool autofocus = false;
    bool isSelected = false;
    bool isAllowed = true;
    bool isFinished = false;
    bool isHighlighted = false;
    bool useAlternativeBackground = false;
    // The row's own node: given by dialogs whose row has no input field.
    FocusNode *focusNode = nullptr;
    std::function<void()> onFocused;
    // Called before onToggle when Space marks a line that was not selected.
    std::function<void()> onFocusNext;
    std::function<void()> onToggle;
    std::function<void()> onTap;
    // The cells of the line; taken by the row.
    QWidget *child = nullptr;
};

class GlobalItemsActionDialogActionItemWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb highlightColor = 0xFFFCD7AE;
    static constexpr QRgb selectedColorDefault = 0xFFDAF1E2;
    static constexpr QRgb selectedColorClassic = 0xFF089F3F;

    explicit GlobalItemsActionDialogActionItemWidget(GlobalItemsActionDialogActionItemArgs args,
                                                     QWidget *parent = nullptr);
    ~GlobalItemsActionDialogActionItemWidget() override;

    GlobalListItem *row() const { return row_; }
    const GlobalItemsActionDialogActionItemArgs &args() const { return args_; }

private:
    // Space or a click on the box.
    void mark();

    GlobalItemsActionDialogActionItemArgs args_;
    GlobalListItem *row_ = nullptr;
    QPointer<FocusNode> node_;
};

} // namespace palvik
