// The primary button's colours and named forms.
#include "core/ui/global_button_primary.h"

#include "core/color_theme.h"
#include "l10n/app_localizations.h"

namespace palvik {

GlobalButtonPrimary::GlobalButtonPrimary(GlobalButtonArgs args, QWidget *parent)
    : GlobalButtonBody(args, colorsFor(args.destructive), Chrome::filled, parent) {
    setObjectName(QStringLiteral("globalButtonPrimary"));
}

GlobalButtonColors GlobalButtonPrimary::colorsFor(bool destructive) {
    const ColorTheme &theme = currentColorTheme();
    if (destructive) return {Qt::white, theme.error, std::nullopt};
    return {theme.primaryButtonForeground(), theme.primary, std::nullopt};
}

namespace {

GlobalButtonArgs hinted(QString label, std::function<void()> onPressed, const ShortcutConfig &binding,
                        const GlobalButtonArgs &named) {
    GlobalButtonArgs args;
    args.label = std::move(label);
    args.onPressed = std::move(onPressed);
    args.shortcutHint = binding.label();
    args.icon = named.icon;
    args.large = named.large;
    args.leftAligned = named.leftAligned;
    args.destructive = named.destructive;
    args.autofocus = named.autofocus;
    args.working = named.working;
    args.expandWidth = named.expandWidth;
    args.fixedWidth = named.fixedWidth;
    args.disabled = named.disabled;
    args.labelMaxLines = named.labelMaxLines;
    return args;
}

} // namespace

GlobalButtonPrimary *GlobalButtonPrimary::withShortcutHint(const QString &label, std::function<void()> onPressed,
                                                           const ShortcutConfig &binding,
                                                           const GlobalButtonArgs &named) {
    return new GlobalButtonPrimary(hinted(label, std::move(onPressed), binding, named));
}

GlobalButtonPrimary *GlobalButtonPrimary::submit(std::function<void()> onPressed, const GlobalButtonArgs &named,
                                                 const std::optional<QString> &overrideLabel) {
    const QString label = overrideLabel.value_or(AppLocalizations::current().confirm());
    return withShortcutHint(label, std::move(onPressed), ShortcutsHelper::defined().submit, named);
}

GlobalButtonPrimary *GlobalButtonPrimary::createNew(const QString &label, std::function<void()> onPressed,
                                                    const GlobalButtonArgs &named) {
    GlobalButtonArgs args;
    args.autofocus = named.autofocus;
    args.icon = named.icon;
    return withShortcutHint(label, std::move(onPressed), ShortcutsHelper::defined().create, args);
}

} // namespace palvik
