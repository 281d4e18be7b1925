// The installed type-ahead services.
#include "core/ui/search/type_ahead_search_services.h"

namespace palvik {

namespace {
TypeAheadSearchServices *installed = nullptr;
}

TypeAheadSearchServices *TypeAheadSearchServices::current() { return installed; }
void TypeAheadSearchServices::install(TypeAheadSearchServices *services) { installed = services; }

} // namespace palvik
