// GlobalListItemAction: one trailing action of a list row (a button, bound with Control and its
// key while the row has the focus), with the named forms the lists share.
#pragma once

#include "core/ui/global_button_options_item.h"
#include "shortcuts.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace palvik {

struct GlobalListItemAction {
    // Without a label the action is an icon button.
    std::optional<QString> label;
    std::optional<char32_t> icon;
    // Runs the action with Control held while the row has the focus.
    std::optional<Qt::Key> shortcutKey;
    // Drawn disabled and not bound.
    bool disabled = false;
    bool destructive = false;
    std::function<void()> onPressed;
    std::optional<QString> key;
    std::optional<QString> tooltipMessage;
    QWidget *focusNode = nullptr;
    // Given the button, what the row shows in its place.
    std::function<QWidget *(QWidget *button)> builder;
    // Non-empty: an options-menu button; onPressed is not used.
    QList<GlobalButtonOptionsItem> options;

    // The binding of the action, when it has a key.
    std::optional<ShortcutConfig> shortcut() const;

    // "Add", plus icon, Enter.
    static GlobalListItemAction add(std::function<void()> onPressed, bool disabled = false,
                                    std::optional<QString> tooltipMessage = {});
    // "View", information icon, I.
    static GlobalListItemAction show(std::function<void()> onPressed, QWidget *focusNode = nullptr);
};

} // namespace palvik
