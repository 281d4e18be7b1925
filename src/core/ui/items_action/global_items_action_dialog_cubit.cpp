// The kind-free part of the items action holder: the prompts it asks the services for.
#include "core/ui/items_action/global_items_action_dialog_cubit.h"

#include "data/models/order/order_item.h"

namespace palvik {

QCoro::Task<SerialnumberInputResult>
GlobalItemsActionDialogCubitCore::requestSerialnumber(SerialnumberItem item) {
    SerialnumberInputService *service = ItemsActionServices::serialnumberInput();
    if (!service) co_return SerialnumberInputResult{item};
    co_return co_await service->requestInput(item);
}

QCoro::Task<std::optional<bool>> GlobalItemsActionDialogCubitCore::requestGtinCheck(OrderItem orderItem) {
    GtinCheckService *service = ItemsActionServices::gtinCheck();
    if (!service) co_return std::nullopt;
    co_return co_await service->requestCheck(orderItem);
}

GlobalItemsActionDialogCubitCore *GlobalItemsActionDialogCubitCore::of(const QObject *object) {
    return findAbove<GlobalItemsActionDialogCubitCore>(object);
}

} // namespace palvik
