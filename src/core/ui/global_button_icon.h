// GlobalButtonIcon: an icon-only button on the shared body, the primary colour on its bright
// tint (red on light red when destructive), or on a background of the caller's.
#pragma once

#include "core/ui/global_button_body.h"

namespace palvik {

struct GlobalButtonIconArgs {
    char32_t icon = 0;
    std::function<void()> onPressed;
    bool disabled = false;
    bool expandWidth = false;
    bool destructive = false;
    std::optional<QColor> backgroundColor;
};

class GlobalButtonIcon : public GlobalButtonBody {
    Q_OBJECT
public:
    explicit GlobalButtonIcon(GlobalButtonIconArgs args, QWidget *parent = nullptr);
};

} // namespace palvik
