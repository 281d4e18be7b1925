// The add-ons of one line and the choice among them.
#include "features/sale/features/orderitem_addon/order_item_addons_cubit.h"

#include "data/repository/order_repository.h"

#include <QPointer>

namespace palvik {

namespace {

QList<OrderItemAddon> ofType(const AsyncData<QList<OrderItemAddon>> &addons, ProductLinkTypeENUM type) {
    QList<OrderItemAddon> out;
    if (!addons.data) return out;
    for (const OrderItemAddon &a : *addons.data)
        if (a.productLinkType == type) out << a;
    return out;
}

// A chosen add-on leaves the list (every equal entry), another joins it at the end.
void toggle(QList<OrderItemAddon> &list, const OrderItemAddon &addon) {
    if (list.contains(addon)) list.removeAll(addon);
    else list << addon;
}

} // namespace

QList<OrderItemAddon> OrderItemAddonsState::availableInsurances() const {
    if (orderItem.hasInsurance()) return {};
    return ofType(availableAddons, ProductLinkTypeENUM::insurance);
}

QList<OrderItemAddon> OrderItemAddonsState::availableAccessories() const {
    return ofType(availableAddons, ProductLinkTypeENUM::accessory);
}

QList<OrderItemAddon> OrderItemAddonsState::availableServices() const {
    return ofType(availableAddons, ProductLinkTypeENUM::service);
}

bool OrderItemAddonsState::hasAnyAvailableAddons() const {
    return availableAddons.data &&
           (!availableInsurances().isEmpty() || !availableAccessories().isEmpty() || !availableServices().isEmpty());
}

int OrderItemAddonsState::selectedProductsCount() const {
    return int(selectedAccessories.size()) + (selectedInsurance ? 1 : 0) + int(selectedServices.size());
}

OrderItemAddonsDialogResult OrderItemAddonsState::selectionResult() const {
    return {selectedInsurance, selectedAccessories, selectedServices};
}

OrderItemAddonsCubit::OrderItemAddonsCubit(OrderRepository &orderRepository, QString storeUid, QString orderUid,
                                           OrderItem orderItem, QString tenantUid, QObject *parent)
    : Cubit(OrderItemAddonsState{.orderItem = std::move(orderItem)}, parent), orderRepository_(orderRepository),
      storeUid_(std::move(storeUid)), orderUid_(std::move(orderUid)), tenantUid_(std::move(tenantUid)) {}

QCoro::Task<> OrderItemAddonsCubit::onInit() { co_await onFetchAddons(); }

QCoro::Task<> OrderItemAddonsCubit::onFetchAddons() {
    QPointer<OrderItemAddonsCubit> self(this);
    OrderItemAddonsState next = state();
    next.availableAddons = AsyncData<QList<OrderItemAddon>>::inProgress();
    emit(next);
    const QString itemUid = state().orderItem.orderItemUid;
    const auto listAddons = [&]() {
        return orderRepository_.listOrderItemAddOns(itemUid, orderUid_, storeUid_, tenantUid_);
    };
    const AsyncData<QList<OrderItemAddon>> read = co_await AsyncData<QList<OrderItemAddon>>::guard(listAddons);
    if (!self) co_return;
    next = state();
    next.availableAddons = read;
    emit(next);
}

void OrderItemAddonsCubit::onInsuranceSelected(const OrderItemAddon &addon) {
    OrderItemAddonsState next = state();
    if (next.selectedInsurance == addon) next.selectedInsurance.reset();
    else next.selectedInsurance = addon;
    emit(next);
}

void OrderItemAddonsCubit::onAccessorySelected(const OrderItemAddon &addon) {
    OrderItemAddonsState next = state();
    toggle(next.selectedAccessories, addon);
    emit(next);
}

void OrderItemAddonsCubit::onServiceSelected(const OrderItemAddon &addon) {
    OrderItemAddonsState next = state();
    toggle(next.selectedServices, addon);
    emit(next);
}

} // namespace palvik
