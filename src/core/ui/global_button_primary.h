// GlobalButtonPrimary: the one main action of a view, white on the theme's primary colour (red
// when destructive), with the named forms for submit (Ctrl+Enter), create (Ctrl+N) and any
// binding's hint. The button shows the hint only; the view binds the key.
#pragma once

#include "core/ui/global_button_body.h"
#include "shortcuts.h"

namespace palvik {

class GlobalButtonPrimary : public GlobalButtonBody {
    Q_OBJECT
public:
    explicit GlobalButtonPrimary(GlobalButtonArgs args, QWidget *parent = nullptr);

    static GlobalButtonColors colorsFor(bool destructive);

    // Named settings taken: icon, large, leftAligned, destructive, autofocus, working,
    // expandWidth, fixedWidth, disabled, labelMaxLines.
    static GlobalButtonPrimary *withShortcutHint(const QString &label, std::function<void()> onPressed,
                                                 const ShortcutConfig &binding, const GlobalButtonArgs &named = {});
    // "Confirm" unless overrideLabel, with the Ctrl+Enter hint.
    static GlobalButtonPrimary *submit(std::function<void()> onPressed, const GlobalButtonArgs &named = {},
                                       const std::optional<QString> &overrideLabel = std::nullopt);
    // Named settings taken: autofocus, icon.
    static GlobalButtonPrimary *createNew(const QString &label, std::function<void()> onPressed,
                                          const GlobalButtonArgs &named = {});
};

} // namespace palvik
