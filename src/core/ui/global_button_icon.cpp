// The icon button's colours.
#include "core/ui/global_button_icon.h"

#include "core/color_theme.h"

namespace palvik {

namespace {

GlobalButtonArgs iconArgs(const GlobalButtonIconArgs &args) {
    GlobalButtonArgs body;
    body.icon = args.icon;
    body.onPressed = args.onPressed;
    body.disabled = args.disabled;
    body.expandWidth = args.expandWidth;
    body.destructive = args.destructive;
    return body;
}

GlobalButtonColors iconColors(const GlobalButtonIconArgs &args) {
    const ColorTheme &theme = currentColorTheme();
    if (args.destructive) return {theme.error, args.backgroundColor.value_or(theme.errorBackground), std::nullopt};
    return {theme.primary, args.backgroundColor.value_or(theme.primaryBright()), std::nullopt};
}

} // namespace

GlobalButtonIcon::GlobalButtonIcon(GlobalButtonIconArgs args, QWidget *parent)
    : GlobalButtonBody(iconArgs(args), iconColors(args), Chrome::filled, parent) {
    setObjectName(QStringLiteral("globalButtonIcon"));
}

} // namespace palvik
