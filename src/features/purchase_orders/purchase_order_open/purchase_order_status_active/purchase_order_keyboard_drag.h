// PurchaseOrderKeyboardDrag: moving a purchase order line with the keyboard (Ctrl+M starts and
// cancels, Arrow Up and Down move the drop position from 0 to the number of lines, Enter drops
// where that is allowed), and the rules of a drop shared with the mouse: where a line may go and
// the sort order it is sent with. It keeps the move's state only; the table draws and writes.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QList>
#include <functional>
#include <optional>

class QKeyEvent;

namespace palvik {

enum class KeyResult;

// No line may be dropped onto a package component's place; after the last line always.
bool purchaseOrderCanDropAt(const QList<PurchaseOrderItem> &lines, int position);
// The sort order of a line dropped at position (counted before the moved line is taken out).
qint64 purchaseOrderSortOrderAt(const QList<PurchaseOrderItem> &lines, int position);
// The sort order a mouse drop from one position to another sends; none for a refused drop
// (sorting not manual, old position outside, a component moved, or onto a component's place).
std::optional<qint64> purchaseOrderReorderSortOrder(const QList<PurchaseOrderItem> &lines, int oldPosition,
                                                   int newPosition, bool manualSorting);

class PurchaseOrderKeyboardDrag {
public:
    enum class Outcome {
        // The key was not the move's.
        ignored,
        // Taken with nothing to report (key release, Enter on a refused place).
        kept,
        // The drop position changed.
        moved,
        // Ended without a change: Ctrl+M, or Enter at the start position.
        cancelled,
        // Ended with a drop at another position.
        completed,
    };
    struct Answer {
        Outcome outcome = Outcome::ignored;
        // For a completed move: where the line was and where it goes.
        int startPosition = -1;
        int targetPosition = -1;
    };

    bool isMoving() const { return moving_; }
    std::optional<int> targetPosition() const { return target_; }
    std::optional<int> startPosition() const { return start_; }

    // Starts a move of the line unless one runs; false when none started (not found).
    bool start(const QString &purchaseOrderItemUid, const QList<PurchaseOrderItem> &lines);
    // Acts on key presses while moving; the state is reset before a cancel or completion is told.
    Answer handleKey(const QKeyEvent &event, int lineCount, const std::function<bool(int)> &canDropAt);
    // Ends the move without a drop (the sorting left manual); false when none ran.
    bool cancel();

    KeyResult resultOf(const Answer &answer) const;

private:
    void reset();

    bool moving_ = false;
    std::optional<int> target_;
    std::optional<int> start_;
};

} // namespace palvik
