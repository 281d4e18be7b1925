// InternalPurchaseOrderFilter: what the internal orders page lists: the creation period, the
// receiving and the sending store and the statuses, all shown in the filter panel. The starting
// filter hides completed and cancelled orders.
#pragma once

#include "core/ui/list/filter_value.h"
#include "data/models/enums/products_enums.h"
#include "data/models/enums/screens_enum_operations.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct InternalPurchaseOrderFilter : BaseFilter {
    NullableFilterValue<DateRange> dateCreatedRange;
    NullableFilterValue<QString> receivingStoreUid;
    NullableFilterValue<QString> sendingStoreUid;
    // Empty: no status condition at all.
    ListFilterValue<InternalPurchaseOrderStatusENUM> statusFilter;

    QList<const FilterValueBase *> filterValues() const override;
    bool operator==(const InternalPurchaseOrderFilter &o) const { return equals(o); }

    // An absent argument keeps its value; a Wrapped of nothing clears it.
    InternalPurchaseOrderFilter copyWith(std::optional<Wrapped<DateRange>> dateCreatedRange = std::nullopt,
                                         std::optional<Wrapped<QString>> receivingStoreUid = std::nullopt,
                                         std::optional<Wrapped<QString>> sendingStoreUid = std::nullopt,
                                         std::optional<QList<InternalPurchaseOrderStatusENUM>> statusFilter =
                                             std::nullopt) const;

    bool isStatusFilterActive(InternalPurchaseOrderStatusENUM status) const { return statusFilter.hasValue(status); }

    // The open statuses, no store and no period.
    static InternalPurchaseOrderFilter initial();
};

} // namespace palvik
