// GlobalFieldIconButton: the small icon button inside a text field (clear, show/hide, suggest):
// an icon of the icon font with a 2-wide focused-border ring while it holds the focus.
#pragma once

#include "core/ui/global_pressable.h"

#include <functional>
#include <optional>

namespace palvik {

struct GlobalFieldIconButtonArgs {
    char32_t icon = 0;
    std::function<void()> onPressed;
    std::optional<QString> tooltip;
    int size = 40;
    int iconSize = 20;
    // NoFocus: never a focus stop; ClickFocus: reached only by the program (skips Tab).
    Qt::FocusPolicy focusPolicy = Qt::StrongFocus;
};

class GlobalFieldIconButton : public GlobalPressable {
    Q_OBJECT
public:
    explicit GlobalFieldIconButton(GlobalFieldIconButtonArgs args, QWidget *parent = nullptr);

    char32_t icon() const { return args_.icon; }
    void setIcon(char32_t icon, const QString &tooltip);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalFieldIconButtonArgs args_;
};

} // namespace palvik
