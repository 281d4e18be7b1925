// Moving a purchase order line with the keyboard, and the rules of a drop.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_keyboard_drag.h"

#include "core/keys/key_router.h"
#include "core/sort_order_calculator.h"

#include <QKeyEvent>

namespace palvik {

bool purchaseOrderCanDropAt(const QList<PurchaseOrderItem> &lines, int position) {
    if (position >= lines.size()) return true;
    return position >= 0 && !lines[position].hasPackageParentLink();
}

qint64 purchaseOrderSortOrderAt(const QList<PurchaseOrderItem> &lines, int position) {
    return SortOrderCalculator::calculate(position, lines, [](const PurchaseOrderItem &l) { return l.sortOrder; });
}

std::optional<qint64> purchaseOrderReorderSortOrder(const QList<PurchaseOrderItem> &lines, int oldPosition,
                                                   int newPosition, bool manualSorting) {
    if (!manualSorting || oldPosition < 0 || oldPosition >= lines.size()) return std::nullopt;
    if (lines[oldPosition].hasPackageParentLink()) return std::nullopt;
    if (newPosition < 0 || newPosition > lines.size()) return std::nullopt;
    if (newPosition < lines.size() && lines[newPosition].hasPackageParentLink()) return std::nullopt;
    return purchaseOrderSortOrderAt(lines, newPosition);
}

bool PurchaseOrderKeyboardDrag::start(const QString &purchaseOrderItemUid, const QList<PurchaseOrderItem> &lines) {
    if (moving_) return false;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].purchaseOrderItemUid != purchaseOrderItemUid) continue;
        moving_ = true;
        target_ = i;
        start_ = i;
        return true;
    }
    return false;
}

namespace {

bool isCtrlM(const QKeyEvent &event) { return KeyCombination(Qt::Key_M, Qt::ControlModifier).matches(event); }
bool isEnterKey(const QKeyEvent &event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

} // namespace

PurchaseOrderKeyboardDrag::Answer PurchaseOrderKeyboardDrag::handleKey(const QKeyEvent &event, int lineCount,
                                                                       const std::function<bool(int)> &canDropAt) {
    if (!moving_) return {};
    const bool relevant = isCtrlM(event) || (KeyCombination::of(event).modifiers == Qt::NoModifier &&
                                             (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down || isEnterKey(event)));
    if (!relevant) return {};
    if (event.type() != QEvent::KeyPress) return {Outcome::kept};
    if (isCtrlM(event)) {
        reset();
        return {Outcome::cancelled};
    }
    if (isEnterKey(event)) {
        if (target_ && canDropAt && !canDropAt(*target_)) return {Outcome::kept};
        const int start = start_.value_or(-1);
        const int target = target_.value_or(-1);
        reset();
        if (start < 0 || target < 0 || start == target) return {Outcome::cancelled};
        // Only a position the list holds is sent.
        if (start >= lineCount || target > lineCount) return {Outcome::cancelled};
        return {Outcome::completed, start, target};
    }
    if (!target_) return {Outcome::kept};
    const int before = *target_;
    if (event.key() == Qt::Key_Up) target_ = std::max(0, before - 1);
    else target_ = std::min(lineCount, before + 1);
    return {*target_ == before ? Outcome::kept : Outcome::moved};
}

bool PurchaseOrderKeyboardDrag::cancel() {
    if (!moving_) return false;
    reset();
    return true;
}

KeyResult PurchaseOrderKeyboardDrag::resultOf(const Answer &answer) const {
    return answer.outcome == Outcome::ignored ? KeyResult::ignored : KeyResult::handled;
}

void PurchaseOrderKeyboardDrag::reset() {
    moving_ = false;
    target_.reset();
    start_.reset();
}

} // namespace palvik
