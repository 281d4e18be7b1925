// The secondary button's colours and named forms.
#include "core/ui/global_button_secondary.h"

#include "core/color_theme.h"

namespace palvik {

GlobalButtonSecondary::GlobalButtonSecondary(GlobalButtonArgs args, QWidget *parent)
    : GlobalButtonBody(args, colorsFor(args.destructive), Chrome::filled, parent) {
    setObjectName(QStringLiteral("globalButtonSecondary"));
}

GlobalButtonColors GlobalButtonSecondary::colorsFor(bool destructive) {
    const ColorTheme &theme = currentColorTheme();
    if (destructive) return {theme.error, theme.errorBackground, std::nullopt};
    return {theme.primary, theme.secondaryButtonBackground(), std::nullopt};
}

namespace {

GlobalButtonArgs base(QString label, std::function<void()> onPressed, const ShortcutConfig &binding) {
    GlobalButtonArgs args;
    args.label = std::move(label);
    args.onPressed = std::move(onPressed);
    args.shortcutHint = binding.label();
    return args;
}

} // namespace

GlobalButtonSecondary *GlobalButtonSecondary::withShortcutHint(const QString &label, std::function<void()> onPressed,
                                                               const ShortcutConfig &binding,
                                                               const GlobalButtonArgs &named) {
    GlobalButtonArgs args = base(label, std::move(onPressed), binding);
    args.icon = named.icon;
    args.leftAligned = named.leftAligned;
    args.destructive = named.destructive;
    args.autofocus = named.autofocus;
    args.working = named.working;
    args.expandWidth = named.expandWidth;
    args.fixedWidth = named.fixedWidth;
    args.disabled = named.disabled;
    args.labelMaxLines = named.labelMaxLines;
    args.suffixWidget = named.suffixWidget;
    return new GlobalButtonSecondary(std::move(args));
}

GlobalButtonSecondary *GlobalButtonSecondary::closeOrDismiss(const QString &label, std::function<void()> onPressed,
                                                             const GlobalButtonArgs &named) {
    GlobalButtonArgs args = base(label, std::move(onPressed), ShortcutsHelper::defined().close);
    args.autofocus = named.autofocus;
    args.destructive = named.destructive;
    args.disabled = named.disabled;
    args.expandWidth = named.expandWidth;
    args.fixedWidth = named.fixedWidth;
    args.leftAligned = named.leftAligned;
    return new GlobalButtonSecondary(std::move(args));
}

GlobalButtonSecondary *GlobalButtonSecondary::submit(const QString &label, std::function<void()> onPressed,
                                                     const GlobalButtonArgs &named, bool shortcutRequiresActivator) {
    const ShortcutConfig binding = ShortcutsHelper::defined().submit.copyWith(shortcutRequiresActivator);
    GlobalButtonArgs args = base(label, std::move(onPressed), binding);
    args.disabled = named.disabled;
    args.expandWidth = named.expandWidth;
    return new GlobalButtonSecondary(std::move(args));
}

GlobalButtonSecondary *GlobalButtonSecondary::desctructive(const QString &label, std::function<void()> onPressed,
                                                           const GlobalButtonArgs &named) {
    GlobalButtonArgs args = base(label, std::move(onPressed), ShortcutsHelper::defined().remove);
    args.destructive = true;
    args.disabled = named.disabled;
    args.expandWidth = named.expandWidth;
    args.fixedWidth = named.fixedWidth;
    args.icon = named.icon;
    args.working = named.working;
    return new GlobalButtonSecondary(std::move(args));
}

} // namespace palvik
