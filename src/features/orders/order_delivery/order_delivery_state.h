// OrderDeliveryState: what the cashier does to one delivery tile of the change-delivery dialog
// (lines joining, leaving and staying, the method, address, date, timeslot, warehouse, carrier
// option, deletion) and every value derived from it: what the tile shows, whether the dialog
// may be submitted, and which save steps the tile needs.
#pragma once

#include "core/async_data.h"
#include "core/ui/dropdowns/warehouse_info.h"
#include "core/wrapped.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/order_delivery/service_product.h"
#include "data/models/timeslots/delivery_provider_method_timeslot_response_schema.h"
#include "features/orders/order_delivery/order_delivery_form_data.h"
#include "features/orders/order_delivery/order_delivery_move.h"
#include "features/orders/order_delivery/order_delivery_shared_data.h"
#include "features/orders/order_delivery/order_delivery_tile.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace palvik {

using TimeslotList = QList<DeliveryProviderMethodTimeslotResponseSchema>;

// The arguments of OrderDeliveryState::copyWith: an absent one keeps its field.
struct OrderDeliveryStateChanges {
    std::optional<OrderDeliverySharedData> sharedData;
    std::optional<OrderDeliveryMove> move;
    std::optional<bool> isSelected;
    std::optional<OrderDeliveryFormData> formData;
    std::optional<AsyncData<TimeslotList>> availableTimeslots;
    std::optional<AsyncData<TimeslotList>> providerTimeslots;
    // Stored as the choice behind useSameWarehouseForSelectedItems().
    std::optional<bool> useSameWarehouseForSelectedItems;
    std::optional<OrderDeliveryOptionsLookupResult> orderDeliveryOptionsLookupResult;
    std::optional<bool> markedForDeletion;
    std::optional<OrderDelivery> savedDelivery;
    std::optional<Wrapped<WarehouseInfo>> warehouseInfo;
    std::optional<Wrapped<Customer>> customer;
    std::optional<Wrapped<CustomerContact>> customerContact;
};

// The conditions the save steps are chosen by.
struct OrderDeliverySaveConditions {
    bool willBeDeleted = false;
    bool isNew = false;
    bool isPickup = false;
    bool hasLeavingItems = false;
    bool hasChangedWarehouses = false;
    bool hasJoiningItems = false;
    bool hasChanged = false;
    bool hasServiceChanges = false;
    bool setsCustomer = false;
    // A new tile whose create step already ran: it is not created a second time.
    bool hasSavedDelivery = false;
};

QList<OrderDeliverySaveStep> saveStepsFor(const OrderDeliverySaveConditions &conditions);

class OrderDeliveryState final : public OrderDeliveryTileState {
public:
    OrderDeliverySharedData sharedData;
    // None for the new-delivery and new-pickup tiles.
    std::optional<OrderDeliveryWithDetails> existingDelivery;
    OrderDeliveryMove move;
    bool isSelected = false;
    QList<DeliveryProviderWithMethod> methodChoices;
    OrderDeliveryFormData formData;
    // As read from the existing delivery; none for a new tile.
    std::optional<OrderDeliveryFormData> loadedFormData;
    AsyncData<TimeslotList> availableTimeslots;
    AsyncData<TimeslotList> providerTimeslots;
    bool useSameWarehouseChoice = false;
    std::optional<WarehouseInfo> warehouseInfo_;
    std::optional<Customer> customer;
    std::optional<CustomerContact> customerContact;
    std::optional<OrderDeliveryOptionsLookupResult> orderDeliveryOptionsLookupResult;
    bool markedForDeletion = false;
    std::optional<OrderDelivery> savedDelivery_;
    std::optional<WarehouseInfo> initialWarehouseInfo;
    bool initialUseSameWarehouse = false;
    bool isPickup_ = false;

    // Over all nineteen fields.
    bool operator==(const OrderDeliveryState &other) const;

    // The fixed fields (existing delivery, method choices, loaded form, initial warehouse and
    // choice, pickup) are never replaced.
    OrderDeliveryState copyWith(const OrderDeliveryStateChanges &changes) const;
    // The current warehouse and choice become the ones the tile was opened with.
    OrderDeliveryState withInitialWarehouse() const;

    bool isNew() const { return !existingDelivery.has_value(); }
    // The saved delivery's uid, else the existing one's, else empty.
    QString tileDeliveryUid() const;

    std::optional<DeliveryProviderMethod> deliveryProviderMethod() const;
    bool useDeliveryOptionsLookup() const override;
    bool allowMultipleWarehouses() const;
    bool useSameWarehouseForSelectedItems() const override;
    bool tileWarehouseChangedBySeller() const;
    bool isJoining(const OrderItem &item) const;
    bool isDialogItem(const OrderItem &item) const;
    bool isItemFromWarehouse(const OrderItem &item) const;
    std::optional<QString> warehouseOfItem(const OrderItem &item) const override;
    QList<OrderItem> itemsOnDelivery() const;
    QList<OrderItem> itemsAfterChange() const;
    QList<OrderItem> itemsWithChangedWarehouse() const;
    QSet<QString> selectedWarehouseUids() const;
    std::optional<QString> lookupWarehouseUid() const;
    QList<WarehouseAccess> validWarehouses() const override;
    bool hasNoWarehouseForDeliveryMethod() const;
    bool hasTooManyWarehousesForDeliveryMethod() const;
    bool isMissingWarehouse() const;
    bool selectedItemsIsMixOfCentralAndNotCentralWarehouse() const;
    bool showWarehouseSelection() const;
    bool allowFindDeliveryOption() const;
    bool hasAvailableTimeslots() const;
    bool hasProviderTimeslots() const;
    bool hasChanged() const;
    bool isTouched() const override;
    bool willBeDeleted() const override;
    bool canSubmit() const override;
    bool setsCustomer() const;
    QList<ServiceProduct> serviceProductsToCreate() const;
    QList<OrderItem> serviceItemsToDelete() const;
    QList<OrderDeliverySaveStep> saveSteps() const override;

    // The order's service and freight service lines served by the lines after the change that no
    // selected service product matches.
    static QList<OrderItem> serviceItemsToDeleteFor(const QList<ServiceProduct> &selected,
                                                    const QList<OrderItem> &orderItems,
                                                    const QList<OrderItem> &itemsAfterChange);

    QList<OrderItem> joiningItems() const override { return move.joiningItems; }
    QList<OrderItem> leavingItems() const override { return move.leavingItems; }
    bool isPickup() const override { return isPickup_; }
    std::optional<OrderDelivery> savedDelivery() const override { return savedDelivery_; }
    std::optional<DateTime> agreedPickupDate() const override { return formData.agreedPickupDate; }
    std::optional<WarehouseInfo> warehouseInfo() const override { return warehouseInfo_; }
};

// The device store's warehouse for deliveries; empty when it has none or the device is not read.
QString storeDefaultDeliveryWarehouseUid();

// The first warehouse that is the device store's default delivery warehouse, else its default
// warehouse, else the first one.
std::optional<WarehouseInfo> defaultTileWarehouse(const QList<WarehouseAccess> &warehouses);

} // namespace palvik
