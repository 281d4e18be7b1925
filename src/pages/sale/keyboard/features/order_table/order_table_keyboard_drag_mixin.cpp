// Moving an order line with the keyboard.
#include "pages/sale/keyboard/features/order_table/order_table_keyboard_drag_mixin.h"

#include "core/keys/key_router.h"

#include <QKeyEvent>

namespace palvik {

namespace {

bool isCancel(const QKeyEvent &event) { return KeyCombination(Qt::Key_M, Qt::ControlModifier).matches(event); }
bool isEnter(const QKeyEvent &event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

} // namespace

void OrderTableKeyboardDragMixin::onOrderItemMoveShortcutActivated(const std::optional<OrderLine> &focused,
                                                                    const QList<OrderLine> &lines) {
    if (!focused || !focused->isReordable() || isKeyboardDragging_) return;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].orderItem.orderItemUid == focused->orderItem.orderItemUid) {
            startDragging(i);
            return;
        }
}

void OrderTableKeyboardDragMixin::startDragging(int index) {
    isKeyboardDragging_ = true;
    keyboardDragIndex_ = index;
    keyboardDragStartIndex_ = index;
    onKeyboardDragChanged();
}

bool OrderTableKeyboardDragMixin::isRelevantKeyDuringDrag(const QKeyEvent &event) {
    if (isCancel(event)) return true;
    if (KeyCombination::of(event).modifiers != Qt::NoModifier) return false;
    return event.key() == Qt::Key_Up || event.key() == Qt::Key_Down || isEnter(event);
}

KeyResult OrderTableKeyboardDragMixin::handleKeyboardDragKeyEvent(const QKeyEvent &event,
                                                                  const std::optional<OrderLine> &focused,
                                                                  const std::function<bool(int)> &canDropAt,
                                                                  const std::function<void()> &onDrop,
                                                                  const QList<OrderLine> &lines) {
    if (!isKeyboardDragging_ || !focused || !isRelevantKeyDuringDrag(event)) return KeyResult::ignored;
    if (!focused->isReordable()) return KeyResult::handled;
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return KeyResult::ignored;
    if (isCancel(event)) cancelDragging();
    else if (isEnter(event)) finishDragging(canDropAt, onDrop);
    else handleArrowKeys(event, int(lines.size()));
    return KeyResult::handled;
}

void OrderTableKeyboardDragMixin::handleArrowKeys(const QKeyEvent &event, int lineCount) {
    if (event.key() == Qt::Key_Up) moveDraggedItemUp();
    else moveDraggedItemDown(lineCount);
}

void OrderTableKeyboardDragMixin::moveDraggedItemUp() {
    if (!keyboardDragIndex_ || *keyboardDragIndex_ <= 0) return;
    --*keyboardDragIndex_;
    onKeyboardDragChanged();
}

void OrderTableKeyboardDragMixin::moveDraggedItemDown(int lineCount) {
    if (!keyboardDragIndex_ || *keyboardDragIndex_ >= lineCount) return;
    ++*keyboardDragIndex_;
    onKeyboardDragChanged();
}

void OrderTableKeyboardDragMixin::finishDragging(const std::function<bool(int)> &canDropAt,
                                                 const std::function<void()> &onDrop) {
    // Before a line that may not be moved: the move goes on.
    if (keyboardDragIndex_ && !canDropAt(*keyboardDragIndex_)) return;
    const bool moved = keyboardDragIndex_ && keyboardDragStartIndex_ && *keyboardDragIndex_ != *keyboardDragStartIndex_;
    // The drop reads the indexes; the fields are cleared after it.
    if (moved) onDrop();
    cancelDragging();
}

void OrderTableKeyboardDragMixin::cancelDragging() {
    isKeyboardDragging_ = false;
    keyboardDragIndex_.reset();
    keyboardDragStartIndex_.reset();
    onKeyboardDragChanged();
}

} // namespace palvik
