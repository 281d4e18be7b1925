// The outline button's colours.
#include "core/ui/global_button_outline.h"

#include "core/color_theme.h"

namespace palvik {

namespace {

GlobalButtonArgs outlineArgs(GlobalButtonArgs args) {
    args.large = false;
    args.autofocus = false;
    return args;
}

} // namespace

GlobalButtonOutline::GlobalButtonOutline(GlobalButtonArgs args, QWidget *parent)
    : GlobalButtonBody(outlineArgs(args), colorsFor(args.destructive), Chrome::filled, parent) {
    setObjectName(QStringLiteral("globalButtonOutline"));
}

GlobalButtonColors GlobalButtonOutline::colorsFor(bool destructive) {
    const ColorTheme &theme = currentColorTheme();
    const QColor fg = destructive ? theme.error : theme.outlineButtonForeground();
    return {fg, Qt::white, fg};
}

} // namespace palvik
