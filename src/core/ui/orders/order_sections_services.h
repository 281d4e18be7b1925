// OrderSectionsServices: what the read-only order sections read and open through the higher
// layers (the device's discount and return reasons, a product's image gallery), installed by
// the application at start-up.
#pragma once

#include "data/models/device/device_info.h"

#include <QString>

class QWidget;

namespace palvik {

class OrderSectionsServices {
public:
    virtual ~OrderSectionsServices() = default;
    // The device's reasons; none while no device information is held.
    virtual DeviceReasons availableReasons() const = 0;
    virtual void openProductImageGallery(QWidget *from, const QString &productName, const QString &productUid) = 0;

    // The installed services, or nullptr; the caller keeps ownership.
    static OrderSectionsServices *current();
    static void install(OrderSectionsServices *services);
};

// The installed services' reasons, none without services.
DeviceReasons orderSectionsReasons();

} // namespace palvik
