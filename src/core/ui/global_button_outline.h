// GlobalButtonOutline: a white button with a thin border in its foreground colour; never
// large and never autofocused.
#pragma once

#include "core/ui/global_button_body.h"

namespace palvik {

class GlobalButtonOutline : public GlobalButtonBody {
    Q_OBJECT
public:
    // args.large and args.autofocus are not used.
    explicit GlobalButtonOutline(GlobalButtonArgs args, QWidget *parent = nullptr);
    static GlobalButtonColors colorsFor(bool destructive);
};

} // namespace palvik
