// The text button's colours and its named form.
#include "core/ui/global_button_text.h"

#include "core/color_theme.h"

namespace palvik {

namespace {

GlobalButtonArgs textArgs(const GlobalButtonTextArgs &args) {
    GlobalButtonArgs body;
    body.label = args.label;
    body.icon = args.icon;
    body.onPressed = args.onPressed;
    body.shortcutHint = args.shortcutHint;
    body.large = args.large;
    body.leftAligned = args.leftAligned;
    body.dense = args.compact;
    body.working = args.working;
    body.destructive = args.destructive;
    body.disabled = args.disabled;
    return body;
}

QColor textColor(const GlobalButtonTextArgs &args) {
    const ColorTheme &theme = currentColorTheme();
    if (args.color) return *args.color;
    return args.destructive ? theme.error : theme.primary;
}

} // namespace

GlobalButtonText::GlobalButtonText(GlobalButtonTextArgs args, QWidget *parent)
    : GlobalButtonBody(textArgs(args), {textColor(args), Qt::transparent, std::nullopt}, Chrome::text, parent) {
    setObjectName(QStringLiteral("globalButtonText"));
}

GlobalButtonText *GlobalButtonText::withShortcutHint(const QString &label, std::function<void()> onPressed,
                                                     const ShortcutConfig &binding) {
    return new GlobalButtonText({.label = label, .onPressed = std::move(onPressed), .shortcutHint = binding.label()});
}

} // namespace palvik
