// The installed device services.
#include "core/ui/kit_device_services.h"

namespace palvik {

namespace {
KitDeviceServices *installed = nullptr;
}

KitDeviceServices *KitDeviceServices::current() { return installed; }
void KitDeviceServices::install(KitDeviceServices *services) { installed = services; }

} // namespace palvik
