// PurchaseRequestsFilter: which open purchase requests both lists show (the device's
// organisation, stores, suppliers, order states), and the rows of the two lists.
#pragma once

#include "core/app_paging.h"
#include "core/ui/list/filter_value.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_request.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct PurchaseRequestsFilter : BaseFilter {
    // Never offered and never counted.
    ListFilterValue<QString> organizationUids;
    ListFilterValue<QString> storeUids;
    ListFilterValue<QString> supplierUids;
    ListFilterValue<OrderOrderStateENUM> orderStates;

    // The device's organisation and store; parked, confirmed and complete orders.
    static PurchaseRequestsFilter initial();

    struct Change {
        std::optional<QList<OrderOrderStateENUM>> orderStates;
        std::optional<QList<QString>> storeUids;
        std::optional<QList<QString>> supplierUids;
    };
    // The organisation and the show flags stay.
    PurchaseRequestsFilter copyWith(const Change &change) const;

    QList<const FilterValueBase *> filterValues() const override;
    bool operator==(const PurchaseRequestsFilter &o) const { return equals(o); }

    ListPurchaseRequestsBody toListPurchaseRequestsBody() const;
};

// A product with its requests and the open purchase orders that already hold it.
struct PurchaseRequestProductExtended {
    PurchaseRequestProduct product;
    QList<PurchaseOrder> purchaseOrders;
    bool operator==(const PurchaseRequestProductExtended &) const = default;
};

// One requested line with its order.
struct PurchaseRequestOrderLine {
    PurchaseRequestOrderGroup order;
    PurchaseRequestOrderItemGroupByOrder item;
    bool operator==(const PurchaseRequestOrderLine &) const = default;
};

struct PurchaseRequestProductExtendedListResponse : BaseListResponse<PurchaseRequestProductExtended> {};
struct PurchaseRequestOrderLineListResponse : BaseListResponse<PurchaseRequestOrderLine> {};

} // namespace palvik
