// The named list row actions; labels come from the catalogue when an action is made.
#include "core/ui/list/global_list_item_action.h"

#include "core/service_type_icons.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {
constexpr char32_t addIcon = 0xE145;
}

std::optional<ShortcutConfig> GlobalListItemAction::shortcut() const {
    if (!shortcutKey) return std::nullopt;
    return ShortcutsHelper::custom(*shortcutKey, true);
}

GlobalListItemAction GlobalListItemAction::add(std::function<void()> onPressed, bool disabled,
                                               std::optional<QString> tooltipMessage) {
    GlobalListItemAction a;
    a.label = AppLocalizations::current().add();
    a.icon = addIcon;
    a.shortcutKey = Qt::Key_Return;
    a.disabled = disabled;
    a.onPressed = std::move(onPressed);
    a.tooltipMessage = std::move(tooltipMessage);
    return a;
}

GlobalListItemAction GlobalListItemAction::show(std::function<void()> onPressed, QWidget *focusNode) {
    GlobalListItemAction a;
    a.label = AppLocalizations::current().show();
    a.icon = Icons::infoOutline;
    a.shortcutKey = Qt::Key_I;
    a.onPressed = std::move(onPressed);
    a.focusNode = focusNode;
    return a;
}

} // namespace palvik
