// The options button, its popover list and the common option entries.
#include "core/ui/global_button_options.h"

#include "core/color_theme.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

namespace palvik {

GlobalButtonOptionsItem GlobalButtonOptionsItem::delete_(std::function<void()> onPressed, bool disabled) {
    return {AppLocalizations::current().deletee(), std::move(onPressed), true, disabled, Icons::deleteOutline};
}

GlobalButtonOptionsItem GlobalButtonOptionsItem::edit(QString label, std::function<void()> onPressed, bool disabled) {
    return {std::move(label), std::move(onPressed), false, disabled, Icons::editOutline};
}

GlobalButtonOptionsItem GlobalButtonOptionsItem::scan(std::function<void()> onPressed) {
    return {AppLocalizations::current().scan(), std::move(onPressed), false, false, Icons::barcodeScanner};
}

GlobalButtonOptionsItem GlobalButtonOptionsItem::search(std::function<void()> onPressed) {
    return {AppLocalizations::current().search(), std::move(onPressed), false, false, Icons::search};
}

namespace {

GlobalButtonArgs optionsArgs(const GlobalButtonOptionsArgs &args) {
    GlobalButtonArgs body;
    body.label = args.label;
    body.icon = args.icon.value_or(Icons::moreVertical);
    body.shortcutHint = args.shortcutHint;
    body.autofocus = args.autofocus;
    body.disabled = args.disabled;
    return body;
}

GlobalButtonColors optionsColors(bool primary) {
    const ColorTheme &theme = currentColorTheme();
    if (primary) return {theme.primaryButtonForeground(), theme.primary, std::nullopt};
    return {theme.primary, theme.primaryBright(), std::nullopt};
}

} // namespace

GlobalButtonOptions::GlobalButtonOptions(GlobalButtonOptionsArgs args, QWidget *parent)
    : GlobalButtonBody(optionsArgs(args), optionsColors(args.primary), Chrome::filled, parent),
      items_(std::move(args.items)), direction_(args.direction) {
    setObjectName(QStringLiteral("globalButtonOptions"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!isButtonDisabled()) showOptions(this, direction_, items_);
    });
}

Route *GlobalButtonOptions::showOptions(QWidget *anchor, PopoverDirection direction,
                                        const QList<GlobalButtonOptionsItem> &items) {
    return showEntries(anchor, direction, items, true);
}

Route *GlobalButtonOptions::showEntries(QWidget *anchor, PopoverDirection direction,
                                        const QList<GlobalButtonOptionsItem> &items, bool leftAligned) {
    return GlobalPopover::push(
        anchor,
        [items, leftAligned](QWidget *popover) -> QWidget * {
            QList<GlobalButtonSecondary *> entries;
            int widest = 0;
            for (const GlobalButtonOptionsItem &item : items) {
                QPointer<QWidget> guard(popover);
                GlobalButtonArgs args;
                args.label = item.label;
                args.icon = item.icon;
                args.destructive = item.destructive;
                args.disabled = item.disabled;
                args.leftAligned = leftAligned;
                args.autofocus = entries.isEmpty();
                // The popover closes first, so the action may open a dialog of its own.
                args.onPressed = [guard, action = item.onPressed] {
                    if (guard)
                        if (Route *route = Route::of(guard)) route->dismiss();
                    if (action) action();
                };
                auto *entry = new GlobalButtonSecondary(std::move(args));
                widest = qMax(widest, entry->sizeHint().width());
                entries << entry;
            }
            QList<QWidget *> children;
            for (GlobalButtonSecondary *entry : entries) {
                entry->setFixedWidth(widest);
                children << entry;
            }
            return new GlobalKeyboardTraversalListWidget(
                children, {.gap = 8, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min});
        },
        direction);
}

} // namespace palvik
