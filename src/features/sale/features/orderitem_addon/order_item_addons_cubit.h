// OrderItemAddonsCubit: the add-ons the backend links to one order line, and the cashier's
// choice among them (one insurance at most, any accessories and services in the order chosen).
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/order/order_item.h"
#include "data/models/order/order_item_addon.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;

struct OrderItemAddonsDialogResult {
    std::optional<OrderItemAddon> insurance;
    QList<OrderItemAddon> accessories;
    QList<OrderItemAddon> services;

    bool operator==(const OrderItemAddonsDialogResult &) const = default;
};

struct OrderItemAddonsState {
    OrderItem orderItem;
    AsyncData<QList<OrderItemAddon>> availableAddons;
    std::optional<OrderItemAddon> selectedInsurance;
    QList<OrderItemAddon> selectedAccessories;
    QList<OrderItemAddon> selectedServices;

    // None when the line already has an insurance.
    QList<OrderItemAddon> availableInsurances() const;
    QList<OrderItemAddon> availableAccessories() const;
    QList<OrderItemAddon> availableServices() const;
    bool hasAnyAvailableAddons() const;
    bool isInsuranceAddonSelected(const OrderItemAddon &addon) const { return selectedInsurance == addon; }
    bool isAccessoryAddonSelected(const OrderItemAddon &addon) const { return selectedAccessories.contains(addon); }
    bool isServiceAddonSelected(const OrderItemAddon &addon) const { return selectedServices.contains(addon); }
    int selectedProductsCount() const;
    OrderItemAddonsDialogResult selectionResult() const;

    bool operator==(const OrderItemAddonsState &) const = default;
};

class OrderItemAddonsCubit : public Cubit<OrderItemAddonsState> {
    Q_OBJECT
public:
    OrderItemAddonsCubit(OrderRepository &orderRepository, QString storeUid, QString orderUid, OrderItem orderItem,
                         QString tenantUid, QObject *parent = nullptr);

    QCoro::Task<> onInit();
    QCoro::Task<> onFetchAddons();
    // Choosing the chosen insurance again clears it.
    void onInsuranceSelected(const OrderItemAddon &addon);
    void onAccessorySelected(const OrderItemAddon &addon);
    void onServiceSelected(const OrderItemAddon &addon);

private:
    OrderRepository &orderRepository_;
    QString storeUid_;
    QString orderUid_;
    QString tenantUid_;
};

} // namespace palvik
