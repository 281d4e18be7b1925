// The order section services of the application.
#include "app/app_order_sections_services.h"

#include "app/app_view_registry.h"
#include "app/device_manager.h"

namespace palvik {

AppOrderSectionsServices::AppOrderSectionsServices(DeviceManager &device) : device_(device) {}

AppOrderSectionsServices::~AppOrderSectionsServices() {
    if (OrderSectionsServices::current() == this) OrderSectionsServices::install(nullptr);
}

DeviceReasons AppOrderSectionsServices::availableReasons() const {
    try {
        return device_.deviceInfo().availableReasons;
    } catch (...) {
        return {};
    }
}

void AppOrderSectionsServices::openProductImageGallery(QWidget *from, const QString &productName,
                                                       const QString &productUid) {
    AppViewRegistry::instance().openDialog(from, QStringLiteral("ProductImageGalleryDialog"), productName,
                                           {{QStringLiteral("productName"), productName},
                                            {QStringLiteral("productUid"), productUid}});
}

} // namespace palvik
