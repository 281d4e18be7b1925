// GlobalButtonText: a text-only button for links and small actions, on the buttons' content
// layout without their face or ring; it stays pressable while working (views that must block
// it also disable it).
#pragma once

#include "core/ui/global_button_body.h"
#include "shortcuts.h"

namespace palvik {

struct GlobalButtonTextArgs {
    std::optional<QString> label;
    std::optional<char32_t> icon;
    std::function<void()> onPressed;
    std::optional<QString> shortcutHint;
    // Minimum 64 by 64 (64 by 0 when compact).
    bool large = false;
    bool leftAligned = false;
    // No padding and the smallest target.
    bool compact = false;
    bool working = false;
    bool destructive = false;
    bool disabled = false;
    std::optional<QColor> color;
};

class GlobalButtonText : public GlobalButtonBody {
    Q_OBJECT
public:
    explicit GlobalButtonText(GlobalButtonTextArgs args, QWidget *parent = nullptr);

    static GlobalButtonText *withShortcutHint(const QString &label, std::function<void()> onPressed,
                                              const ShortcutConfig &binding);
};

} // namespace palvik
