// The internal orders filter.
#include "features/internal_purchase_orders/filter/internal_purchase_order_filter.h"

namespace palvik {

QList<const FilterValueBase *> InternalPurchaseOrderFilter::filterValues() const {
    return {&dateCreatedRange, &receivingStoreUid, &sendingStoreUid, &statusFilter};
}

InternalPurchaseOrderFilter InternalPurchaseOrderFilter::copyWith(
    std::optional<Wrapped<DateRange>> range, std::optional<Wrapped<QString>> receiving,
    std::optional<Wrapped<QString>> sending, std::optional<QList<InternalPurchaseOrderStatusENUM>> statuses) const {
    InternalPurchaseOrderFilter f = *this;
    f.dateCreatedRange = dateCreatedRange.copyWith(std::move(range));
    f.receivingStoreUid = receivingStoreUid.copyWith(std::move(receiving));
    f.sendingStoreUid = sendingStoreUid.copyWith(std::move(sending));
    f.statusFilter = statusFilter.copyWith(std::move(statuses));
    return f;
}

InternalPurchaseOrderFilter InternalPurchaseOrderFilter::initial() {
    using S = InternalPurchaseOrderStatusENUM;
    InternalPurchaseOrderFilter f;
    f.dateCreatedRange = NullableFilterValue<DateRange>({}, true);
    f.receivingStoreUid = NullableFilterValue<QString>({}, true);
    f.sendingStoreUid = NullableFilterValue<QString>({}, true);
    f.statusFilter = ListFilterValue<S>({S::new_, S::readyForConfirmation, S::preparingForShipment, S::inTransit, S::arrived},
                                        true);
    return f;
}

} // namespace palvik
