// AppOrderSectionsServices: the read-only order sections' reasons from the device information
// that the device manager holds, and the product image gallery through the view registry.
#pragma once

#include "core/ui/orders/order_sections_services.h"

namespace palvik {

class DeviceManager;

class AppOrderSectionsServices final : public OrderSectionsServices {
public:
    explicit AppOrderSectionsServices(DeviceManager &device);
    // Takes itself out when it is still the installed one.
    ~AppOrderSectionsServices() override;

    DeviceReasons availableReasons() const override;
    void openProductImageGallery(QWidget *from, const QString &productName, const QString &productUid) override;

private:
    DeviceManager &device_;
};

} // namespace palvik
