// DeliveriesSearchFilter: which deliveries the deliveries list shows (delivery days, delivery
// and order states, stores, providers with their methods, paid orders only), its initial values
// and the deliveries search it becomes.
#pragma once

#include "core/ui/list/filter_value.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/enums/screens_enum_operations.h"
#include "data/models/order_delivery/order_delivery_search_request.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace palvik {

struct DeliveriesSearchFilter : BaseFilter {
    NullableFilterValue<DateRange> deliveryDateRange;
    ListFilterValue<DeliveryStateENUM> deliveryStates;
    ListFilterValue<QString> storeUids;
    // The chosen providers; one child per provider, keyed by its uid, with its chosen methods.
    ListFilterValue<QString> deliveryProviderUids;
    ListFilterValue<OrderOrderStateENUM> orderOrderStates;
    BoolFilterValue onlyPaidOrders;

    // Every provider with every one of its methods, in the order of first appearance; the
    // device's own store; not delivered and new; complete and parked.
    static DeliveriesSearchFilter initial(const QList<DeliveryProviderWithMethod> &providersWithMethod);

    struct Change {
        // A Wrapped of nothing clears the range.
        std::optional<Wrapped<DateRange>> deliveryDateRange;
        std::optional<QList<DeliveryStateENUM>> deliveryStates;
        std::optional<QList<QString>> storeUids;
        std::optional<QList<QString>> deliveryProviderUids;
        // A provider uid and its chosen methods; the other providers keep theirs.
        std::optional<std::pair<QString, QList<QString>>> deliveryProviderMethodUids;
        std::optional<QList<OrderOrderStateENUM>> orderOrderStates;
        std::optional<bool> onlyPaidOrders;
    };
    // Shown flags and the other children stay as they are.
    DeliveriesSearchFilter copyWith(const Change &change) const;

    QList<const FilterValueBase *> filterValues() const override;

    bool isDeliveryProviderActive(const QString &providerUid) const { return deliveryProviderUids.hasValue(providerUid); }
    bool isDeliveryProviderMethodActive(const QString &methodUid) const {
        return deliveryProviderUids.hasChildValue(methodUid);
    }
    bool isDeliveryStateActive(DeliveryStateENUM state) const { return deliveryStates.hasValue(state); }
    bool isOrderOrderStateActive(OrderOrderStateENUM state) const { return orderOrderStates.hasValue(state); }
    bool isStoreActive(const QString &storeUid) const { return storeUids.hasValue(storeUid); }

    OrderDeliverySearchRequest toDeliverySearchRequest(const std::optional<QString> &query) const;

    bool operator==(const DeliveriesSearchFilter &o) const { return equals(o); }
};

} // namespace palvik
