// The internal orders list's state holder.
#include "features/internal_purchase_orders/internal_purchase_orders_cubit.h"

#include "api/device_context.h"
#include "data/repository/internal_purchase_repository.h"

namespace palvik {

namespace {
// Kept in the state; the request carries only the direction.
const QString createdAtField = QStringLiteral("createdAt");

std::optional<QString> nonEmpty(const std::optional<QString> &uid) {
    return uid && !uid->isEmpty() ? uid : std::nullopt;
}
} // namespace

InternalPurchaseOrdersCubit::InternalPurchaseOrdersCubit(InternalPurchaseRepository &repository, QObject *parent)
    : InfinitePaginationSearchCubit([](const InternalPurchaseOrder &o) { return o.internalPurchaseOrderUid; },
                                    InternalPurchaseOrderFilter::initial(),
                                    [](const InternalPurchaseOrder &a, const InternalPurchaseOrder &b) { return a == b; },
                                    {QString(), createdAtField, std::nullopt}, parent),
      repository_(repository) {}

QCoro::Task<InternalPurchaseOrderListResponse>
InternalPurchaseOrdersCubit::fetchQuery(qint64 pageNumber, std::optional<QString>, RequestOptions) {
    const InternalPurchaseOrderFilter &f = state().filter;
    // No status ticked means no status condition at all.
    std::optional<QList<InternalPurchaseOrderStatusENUM>> statuses;
    if (!f.statusFilter.value().isEmpty()) statuses = f.statusFilter.value();
    std::optional<DateTime> from, to;
    if (const std::optional<DateRange> &range = f.dateCreatedRange.get()) {
        from = range->start;
        to = range->end;
    }
    const DeviceContext &device = requireDeviceContext();
    return repository_.listInternalPurchaseOrders(
        from, statuses, to, device.organizationUid(), pageNumber,
        nonEmpty(f.receivingStoreUid.get()), nonEmpty(f.sendingStoreUid.get()), device.tenantUid());
}

void InternalPurchaseOrdersCubit::onStatusFilterToggled(InternalPurchaseOrderStatusENUM status) {
    QList<InternalPurchaseOrderStatusENUM> statuses = state().filter.statusFilter.value();
    if (statuses.contains(status)) statuses.removeAll(status);
    else statuses.append(status);
    onFilterChanged(state().filter.copyWith(std::nullopt, std::nullopt, std::nullopt, std::move(statuses)));
}

void InternalPurchaseOrdersCubit::onDateCreatedRangeChanged(std::optional<DateRange> range) {
    onFilterChanged(state().filter.copyWith(Wrapped<DateRange>{std::move(range)}));
}

void InternalPurchaseOrdersCubit::onReceivingStoreChanged(std::optional<QString> storeUid) {
    onFilterChanged(state().filter.copyWith(std::nullopt, Wrapped<QString>{std::move(storeUid)}));
}

void InternalPurchaseOrdersCubit::onSendingStoreChanged(std::optional<QString> storeUid) {
    onFilterChanged(state().filter.copyWith(std::nullopt, std::nullopt, Wrapped<QString>{std::move(storeUid)}));
}

} // namespace palvik
