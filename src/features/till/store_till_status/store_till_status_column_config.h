// StoreTillStatusColumnConfig: the column layouts of the store's till table.
#pragma once

#include "core/app_paging.h"

namespace palvik::StoreTillStatusColumnConfig {

ListColumnConfig tillName();
ListColumnConfig tillNumber();
// The opened-by, closed-by, change and cash revenue columns share it.
ListColumnConfig openByDisplayName();
ListColumnConfig totalInCashDrawer();
ListColumnConfig status();

} // namespace palvik::StoreTillStatusColumnConfig
