// GlobalButtonSecondary: every action but the main one, the primary colour on a light fill
// (red on light red when destructive), with the named forms for closing (Escape), submit
// (Ctrl+Enter or Enter), destructive actions (Ctrl+X) and any binding's hint.
#pragma once

#include "core/ui/global_button_body.h"
#include "shortcuts.h"

namespace palvik {

class GlobalButtonSecondary : public GlobalButtonBody {
    Q_OBJECT
public:
    explicit GlobalButtonSecondary(GlobalButtonArgs args, QWidget *parent = nullptr);

    static GlobalButtonColors colorsFor(bool destructive);

    // Named settings taken: icon, leftAligned, destructive, autofocus, working, expandWidth,
    // fixedWidth, disabled, labelMaxLines, suffixWidget.
    static GlobalButtonSecondary *withShortcutHint(const QString &label, std::function<void()> onPressed,
                                                   const ShortcutConfig &binding,
                                                   const GlobalButtonArgs &named = {});
    // Escape hint. Named: autofocus, destructive, disabled, expandWidth, fixedWidth, leftAligned.
    static GlobalButtonSecondary *closeOrDismiss(const QString &label, std::function<void()> onPressed,
                                                 const GlobalButtonArgs &named = {});
    // Enter hint, with Ctrl unless shortcutRequiresActivator is false. Named: disabled, expandWidth.
    static GlobalButtonSecondary *submit(const QString &label, std::function<void()> onPressed,
                                         const GlobalButtonArgs &named = {}, bool shortcutRequiresActivator = true);
    // Ctrl+X hint, always destructive, never autofocused. Named: disabled, expandWidth,
    // fixedWidth, icon, working.
    static GlobalButtonSecondary *desctructive(const QString &label, std::function<void()> onPressed,
                                               const GlobalButtonArgs &named = {});
};

} // namespace palvik
