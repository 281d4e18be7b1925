// The named list row actions (labels come from the catalogue when an action is made) and the
// button that draws one.
#include "core/ui/list/global_list_item_action.h"

#include "core/focus/focus_node.h"
#include "core/service_type_icons.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_tooltip.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace palvik {

namespace {
constexpr char32_t addIcon = 0xE145;
constexpr char32_t arrowCircleRightIcon = 0xEAAA;
constexpr char32_t cartCheckoutIcon = 0xEB88;

GlobalListItemAction action(QString label, char32_t icon, std::optional<Qt::Key> key,
                            std::function<void()> onPressed) {
    GlobalListItemAction a;
    a.label = std::move(label);
    a.icon = icon;
    a.shortcutKey = key;
    a.onPressed = std::move(onPressed);
    return a;
}
} // namespace

std::optional<ShortcutConfig> GlobalListItemAction::shortcut() const {
    if (!shortcutKey) return std::nullopt;
    return ShortcutsHelper::custom(*shortcutKey, true);
}

GlobalListItemAction GlobalListItemAction::show(std::function<void()> onPressed, FocusNode *focusNode) {
    GlobalListItemAction a = action(AppLocalizations::current().show(), Icons::infoOutline, Qt::Key_I, std::move(onPressed));
    a.focusNode = focusNode;
    return a;
}

GlobalListItemAction GlobalListItemAction::add(std::function<void()> onPressed, bool disabled,
                                               std::optional<QString> tooltipMessage) {
    GlobalListItemAction a = action(AppLocalizations::current().add(), addIcon, Qt::Key_Return, std::move(onPressed));
    a.disabled = disabled;
    a.tooltipMessage = std::move(tooltipMessage);
    return a;
}

GlobalListItemAction GlobalListItemAction::select(std::function<void()> onPressed) {
    return action(AppLocalizations::current().choose(), arrowCircleRightIcon, Qt::Key_Return, std::move(onPressed));
}

GlobalListItemAction GlobalListItemAction::open(std::function<void()> onPressed, bool disabled) {
    GlobalListItemAction a =
        action(AppLocalizations::current().openAsVerb(), cartCheckoutIcon, Qt::Key_Return, std::move(onPressed));
    a.disabled = disabled;
    return a;
}

GlobalListItemAction GlobalListItemAction::remove(std::function<void()> onPressed,
                                                  std::function<QWidget *(QWidget *)> builder) {
    GlobalListItemAction a =
        action(AppLocalizations::current().remove(), Icons::deleteOutline, Qt::Key_X, std::move(onPressed));
    a.destructive = true;
    a.builder = std::move(builder);
    return a;
}

GlobalListItemAction GlobalListItemAction::delete_(std::function<void()> onPressed,
                                                   std::function<QWidget *(QWidget *)> builder) {
    GlobalListItemAction a =
        action(AppLocalizations::current().deletee(), Icons::deleteOutline, Qt::Key_X, std::move(onPressed));
    a.destructive = true;
    a.builder = std::move(builder);
    return a;
}

GlobalListItemAction GlobalListItemAction::edit(std::function<void()> onPressed, FocusNode *focusNode) {
    GlobalListItemAction a =
        action(AppLocalizations::current().edit(), Icons::editOutline, std::nullopt, std::move(onPressed));
    a.focusNode = focusNode;
    return a;
}

GlobalListItemAction GlobalListItemAction::print(std::function<void()> onPressed, bool disabled) {
    GlobalListItemAction a =
        action(AppLocalizations::current().print(), Icons::print, Qt::Key_P, std::move(onPressed));
    a.disabled = disabled;
    return a;
}

GlobalListItemAction GlobalListItemAction::more(QList<GlobalButtonOptionsItem> options) {
    GlobalListItemAction a;
    a.icon = Icons::moreVertical;
    a.onPressed = [] {};
    a.options = std::move(options);
    return a;
}

GlobalListItemActionWidget::GlobalListItemActionWidget(GlobalListItemActionWidgetArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    if (!args_.options.isEmpty()) {
        kind_ = Kind::options;
        button_ = new GlobalButtonOptions({.items = args_.options,
                                           .icon = args_.icon.value_or(Icons::moreVertical),
                                           .disabled = args_.disabled});
    } else if (!args_.label && args_.icon) {
        kind_ = Kind::icon;
        button_ = new GlobalButtonIcon({.icon = *args_.icon,
                                        .onPressed = args_.onPressed,
                                        .disabled = args_.disabled,
                                        .destructive = args_.destructive});
    } else {
        kind_ = args_.isPrimary ? Kind::secondary : Kind::outline;
        const GlobalButtonArgs b{.label = args_.label,
                                 .onPressed = args_.onPressed,
                                 .icon = args_.icon,
                                 .shortcutHint = args_.shortcutHint,
                                 .destructive = args_.destructive,
                                 .disabled = args_.disabled};
        if (args_.isPrimary)
            button_ = new GlobalButtonSecondary(b);
        else
            button_ = new GlobalButtonOutline(b);
    }
    if (args_.key) button_->setObjectName(*args_.key);
    node_ = args_.focusNode;
    if (node_) node_->attach(button_);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (args_.tooltipMessage)
        layout->addWidget(GlobalTooltip::custom(button_, *args_.tooltipMessage));
    else
        layout->addWidget(button_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

GlobalListItemActionWidget::~GlobalListItemActionWidget() {
    if (node_) node_->detach(button_);
}

GlobalListItemActionWidget *GlobalListItemActionWidget::of(const GlobalListItemAction &action, bool isPrimary,
                                                           FocusNode *focusNode) {
    GlobalListItemActionWidgetArgs a{.destructive = action.destructive,
                                     .disabled = action.disabled,
                                     .icon = action.icon,
                                     .isPrimary = isPrimary,
                                     .label = action.label,
                                     .onPressed = action.onPressed,
                                     .key = action.key,
                                     .focusNode = action.focusNode ? action.focusNode : focusNode,
                                     .tooltipMessage = action.tooltipMessage,
                                     .options = action.options};
    if (const auto binding = action.shortcut(); binding && action.label) a.shortcutHint = binding->label();
    return new GlobalListItemActionWidget(std::move(a), nullptr);
}

} // namespace palvik
