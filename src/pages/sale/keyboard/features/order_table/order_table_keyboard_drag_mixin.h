// OrderTableKeyboardDragMixin: moving an order line with the keyboard: M starts, Arrow Up and
// Down move the drop position between 0 and the number of lines, Enter drops where that is
// allowed, Ctrl+M cancels. It only keeps the move's state; the list draws and writes.
#pragma once

#include "data/models/order/order_line.h"

#include <QList>
#include <functional>
#include <optional>

class QKeyEvent;

namespace palvik {

enum class KeyResult;

class OrderTableKeyboardDragMixin {
public:
    virtual ~OrderTableKeyboardDragMixin() = default;

    bool isKeyboardDragging() const { return isKeyboardDragging_; }
    // The moved line goes before the line now at this index; the number of lines is after the last.
    std::optional<int> keyboardDragIndex() const { return keyboardDragIndex_; }
    std::optional<int> keyboardDragStartIndex() const { return keyboardDragStartIndex_; }

    // Starts a move of the focused line when it may be moved and none is in progress.
    void onOrderItemMoveShortcutActivated(const std::optional<OrderLine> &focused, const QList<OrderLine> &lines);
    KeyResult handleKeyboardDragKeyEvent(const QKeyEvent &event, const std::optional<OrderLine> &focused,
                                         const std::function<bool(int)> &canDropAt,
                                         const std::function<void()> &onDrop, const QList<OrderLine> &lines);

protected:
    // The move started, its drop position changed, or it ended.
    virtual void onKeyboardDragChanged() {}

private:
    void startDragging(int index);
    void handleArrowKeys(const QKeyEvent &event, int lineCount);
    void moveDraggedItemUp();
    void moveDraggedItemDown(int lineCount);
    void finishDragging(const std::function<bool(int)> &canDropAt, const std::function<void()> &onDrop);
    void cancelDragging();
    static bool isRelevantKeyDuringDrag(const QKeyEvent &event);

    bool isKeyboardDragging_ = false;
    std::optional<int> keyboardDragIndex_;
    std::optional<int> keyboardDragStartIndex_;
};

} // namespace palvik
