// Where the order of an offer dialog lives.
#include "features/sale/features/offer/offer_order_key.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/user_manager.h"
#include "features/sale/sale_cubit.h"

#include <QWidget>

namespace palvik {

OfferOrderKey offerOrderKeyFor(QWidget *from, const QString &orderUid) {
    OfferOrderKey key{orderUid, UserManager::instance().user().storeUid, requireDeviceContext().tenantUid()};
    if (AppScope *scope = AppScope::of(from)) {
        const std::optional<Order> &open = scope->saleCubit().state().order.data;
        if (open && open->orderUid == orderUid) key.storeUid = open->storeUid;
    }
    return key;
}

} // namespace palvik
