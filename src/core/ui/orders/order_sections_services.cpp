// The installed order section services.
#include "core/ui/orders/order_sections_services.h"

namespace palvik {

namespace {
OrderSectionsServices *installed = nullptr;
}

OrderSectionsServices *OrderSectionsServices::current() { return installed; }
void OrderSectionsServices::install(OrderSectionsServices *services) { installed = services; }

DeviceReasons orderSectionsReasons() { return installed ? installed->availableReasons() : DeviceReasons{}; }

} // namespace palvik
