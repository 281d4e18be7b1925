// The installed sale line services.
#include "core/ui/kit_sale_line_services.h"

namespace palvik {

namespace {
KitSaleLineServices *installed = nullptr;
}

KitSaleLineServices *KitSaleLineServices::current() { return installed; }
void KitSaleLineServices::install(KitSaleLineServices *services) { installed = services; }

} // namespace palvik
