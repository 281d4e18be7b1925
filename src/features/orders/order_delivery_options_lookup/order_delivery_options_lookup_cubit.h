// OrderDeliveryOptionsLookupCubit: asks the carriers which services go with the lines' products
// and which delivery options carry the lines to a postal code within a date range, and holds the
// user's choice of services, option and offer. Every call is on the device's own store.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/enums/screens_enum_operations.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/order_delivery_options.h"
#include "data/models/order_delivery/service_product.h"
#include "data/models/product/store_product.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class DeviceManager;
class OrderRepository;

struct OrderDeliveryOptionsLookupState {
    std::optional<DateRange> lookupDateRange;
    AsyncData<OrderDeliveryServiceListResponse> productsWithServices;
    AsyncData<OrderDeliveryOptions> deliveryOptions;
    std::optional<OrderDeliveryOption> selectedDeliveryOption;
    // At most one of the three offers is chosen.
    std::optional<DeliveryOptionAddress> selectedDeliveryOptionAddress;
    std::optional<DeliveryOptionPickupPoint> selectedDeliveryOptionPickupPoint;
    std::optional<DeliveryOptionParcel> selectedDeliveryOptionParcel;
    QList<ServiceProduct> selectedServiceProducts;
    QList<OrderItem> orderItems;

    // An answer reports errors of its own.
    bool hasErrors() const;
    // None until an option is chosen and, where it has offers, one of them.
    std::optional<OrderDeliveryOptionsLookupResult> selectionResult() const;
    // The lines whose product is offered at least one service; none before the services answer.
    QList<OrderItem> orderItemsWithAvailableServices() const;
    // The first services entry of the line's product.
    std::optional<OrderDeliveryServiceProduct> serviceProductForOrderItem(const OrderItem &orderItem) const;
    // The offered store product a chosen service stands for.
    std::optional<StoreProduct> storeProductFromServiceProduct(const ServiceProduct &serviceProduct) const;

    bool operator==(const OrderDeliveryOptionsLookupState &) const = default;
};

struct OrderDeliveryOptionsLookupArgs {
    // Chosen before; kept where the services answer still offers them.
    QList<ServiceProduct> selectedServiceProducts;
    // None when the lines come from several warehouses.
    std::optional<QString> warehouseUid;
    QList<OrderItem> orderItems;
    QString orderUid;
    QString postalCode;
};

class OrderDeliveryOptionsLookupCubit final : public Cubit<OrderDeliveryOptionsLookupState> {
    Q_OBJECT
public:
    // Starts the lookups at once (onInit).
    OrderDeliveryOptionsLookupCubit(OrderDeliveryOptionsLookupArgs args, OrderRepository &orderRepository,
                                    DeviceManager &device, QObject *parent = nullptr);

    QCoro::Task<> onFetchDeliveryOptions();
    // A range without both ends (a custom one still being typed) asks nothing.
    void onDateRangeChanged(const std::optional<DateRange> &range);
    void onSelectedDeliveryOptionChanged(const OrderDeliveryOption &option);
    void onSelectedDeliveryOptionAddressChanged(const DeliveryOptionAddress &entry);
    void onSelectedDeliveryOptionPickupPointChanged(const DeliveryOptionPickupPoint &entry);
    void onSelectedDeliveryOptionParcelChanged(const DeliveryOptionParcel &entry);
    // Removes every equal entry, or appends it; then asks for the options again.
    QCoro::Task<> onSelectedServiceToggled(ServiceProduct serviceProduct);

private:
    QCoro::Task<> onInit();
    QCoro::Task<> onFetchProductsWithServices();
    OrderDeliveryOptionsRequest buildOrderDeliveryOptionsRequest(const DateRange &range) const;
    QString tenantUid() const;
    QString storeUid() const;

    OrderDeliveryOptionsLookupArgs args_;
    OrderRepository &orderRepository_;
    DeviceManager &device_;
    // Only the newest options lookup is applied: its answer belongs to the range and services
    // now shown.
    int optionsLookup_ = 0;
};

// A service chip pressed: switching a service on runs the sale's checks of its product first;
// switching it off runs none.
QCoro::Task<> onServicePressed(QWidget *from, OrderDeliveryOptionsLookupCubit *cubit, ServiceProduct serviceProduct);

} // namespace palvik
