// The store till table's columns.
#include "features/till/store_till_status/store_till_status_column_config.h"

namespace palvik::StoreTillStatusColumnConfig {

ListColumnConfig tillName() { return columnFlex(90).centeredLeft(); }
ListColumnConfig tillNumber() { return columnFlex(40).centered(); }
ListColumnConfig openByDisplayName() { return columnFlex(100).centeredRight(); }
ListColumnConfig totalInCashDrawer() { return columnFlex(160).centeredRight(); }
ListColumnConfig status() { return columnFlex(100).centered(); }

} // namespace palvik::StoreTillStatusColumnConfig
