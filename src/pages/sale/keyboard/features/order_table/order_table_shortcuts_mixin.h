// OrderTableShortcutsMixin: the single-key shortcuts of the focused order line (and Ctrl+N
// back to the product field), bound only around the order table's rows.
#pragma once

#include "core/keys/key_router.h"

#include <QList>
#include <functional>
#include <utility>

namespace palvik {

class OrderTableShortcutsMixin {
public:
    using Bindings = QList<std::pair<KeyCombination, std::function<void()>>>;

    // E, M, Delete, F, I, N, P and Ctrl+N, for the callbacks in this order.
    static Bindings createShortcutBindings(std::function<void()> addons, std::function<void()> move,
                                           std::function<void()> remove, std::function<void()> itemFlow,
                                           std::function<void()> productInfo, std::function<void()> note,
                                           std::function<void()> price, std::function<void()> productSearch) {
        return {
            {KeyCombination(Qt::Key_E), std::move(addons)},       {KeyCombination(Qt::Key_M), std::move(move)},
            {KeyCombination(Qt::Key_Delete), std::move(remove)},  {KeyCombination(Qt::Key_F), std::move(itemFlow)},
            {KeyCombination(Qt::Key_I), std::move(productInfo)},  {KeyCombination(Qt::Key_N), std::move(note)},
            {KeyCombination(Qt::Key_P), std::move(price)},
            {KeyCombination(Qt::Key_N, Qt::ControlModifier), std::move(productSearch)},
        };
    }
};

} // namespace palvik
