// PurchaseOrderActiveTableFocus: where the focus goes when it leaves the active items table at
// either end (the dialog's main action, "Add products"). The dialog plugs in its own focus
// keeping; a test host gives a plain callback.
#pragma once

#include <functional>

namespace palvik {

struct PurchaseOrderActiveTableFocus {
    std::function<void()> focusMainAction;
};

} // namespace palvik
