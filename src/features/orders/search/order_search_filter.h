// OrderSearchFilter: which orders an order list shows, as 22 filter values each with its shown
// flag, the named presets of the ready-made searches, and the tenant order search it becomes.
#pragma once

#include "core/ui/list/filter_value.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/enums/screens_enum_operations.h"
#include "data/models/handling/handling.h"
#include "data/models/order/order_tenant_search.h"
#include "data/models/product/product.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct OrderSearchFilter : BaseFilter {
    ListFilterValue<Handling> handlings;
    ListFilterValue<QString> storeUids;
    ListFilterValue<QString> deliverFromStoreUids;
    ListFilterValue<OrderStatusENUM> orderStatuses;
    ListFilterValue<OrderOrderStateENUM> orderStates;
    ListFilterValue<OrderSettleStateENUM> settleStates;
    ListFilterValue<OrderDeliveryStateENUM> deliveryStates;
    ListFilterValue<HandlingStateENUM> handlingStates;
    ListFilterValue<OrderTypeENUM> orderTypes;
    NullableFilterValue<QString> customerUid;
    ListFilterValue<Product> products;
    NullableFilterValue<DateRange> createdAt;
    NullableFilterValue<DateRange> settledAt;
    ListFilterValue<QString> tenantUserUids;
    BoolFilterValue onlyShowUnpaidOrders;
    BoolFilterValue onlyShowCanceledOrders;
    BoolFilterValue onlyShowUnconfirmedPurchaseOrders;
    ListFilterValue<SalesReservationTypeENUM> reservationTypes;
    BoolFilterValue isCustomerOrder;
    NullableFilterValue<bool> hasReservedLines;
    ListFilterValue<OrderStockStatusENUM> stockStatuses;
    BoolFilterValue onlyShowWithDeviations;

    // Not the declaration order: the order the filter dialog and the count go by.
    QList<const FilterValueBase *> filterValues() const override;
    bool operator==(const OrderSearchFilter &o) const { return equals(o); }

    struct Change {
        std::optional<QList<QString>> storeUids;
        std::optional<QList<QString>> deliverFromStoreUids;
        std::optional<QList<OrderOrderStateENUM>> orderStates;
        std::optional<QList<OrderSettleStateENUM>> settleStates;
        std::optional<QList<OrderDeliveryStateENUM>> deliveryStates;
        std::optional<QList<HandlingStateENUM>> handlingStates;
        std::optional<QList<OrderTypeENUM>> orderTypes;
        std::optional<QList<Product>> products;
        std::optional<QList<QString>> tenantUserUids;
        std::optional<QList<OrderStockStatusENUM>> stockStatuses;
        // A Wrapped of nothing clears the range.
        std::optional<Wrapped<DateRange>> createdAt;
        std::optional<Wrapped<DateRange>> settledAt;
        std::optional<bool> onlyShowUnpaidOrders;
        std::optional<bool> onlyShowCanceledOrders;
        std::optional<bool> onlyShowUnconfirmedPurchaseOrders;
        std::optional<bool> onlyShowWithDeviations;
    };
    // Only what the change names; every shown flag stays. Handlings, statuses, customer,
    // reservation types and the two markers are the presets' alone.
    OrderSearchFilter copyWith(const Change &change) const;

    // Exactly one seller chosen, and it is this one.
    bool isSingleTenantUserUidActive(const QString &uid) const;

    // The body of the tenant order search for the query text (sent as it is, "" included).
    // Throws while the device information has not been read (the store's organisation).
    OrderTenantSearch toOrderTenantSearch(const QString &query, bool includeStockInfo = false) const;

    // The presets. Those that show the deviations flag read the tenant's extensions now.
    static OrderSearchFilter orderHandlings(QList<QString> storeUids, QList<Handling> handlings);
    static OrderSearchFilter customerOrders(QList<QString> storeUids);
    static OrderSearchFilter settledOrders(QList<QString> storeUids);
    static OrderSearchFilter confirmedOrders(QList<QString> storeUids);
    static OrderSearchFilter parkedOrders(QList<QString> storeUids);
    static OrderSearchFilter individualCustomer(QString customerUid);
    static OrderSearchFilter productReservations(QList<QString> storeUids, QList<Product> products);
    static OrderSearchFilter soldNotDelivered(QList<QString> storeUids);
    static OrderSearchFilter deviationsList(QList<QString> storeUids);
};

// Whether the current device's tenant has the order deviation extension; false while the device
// information is not read.
bool showOrderDeviationsFilter();

} // namespace palvik
