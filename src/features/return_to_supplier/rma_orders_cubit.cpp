// The RMA order list's state holder.
#include "features/return_to_supplier/rma_orders_cubit.h"

#include "api/device_context.h"
#include "data/repository/rma_order_repository.h"

namespace palvik {

RMAOrdersCubit::RMAOrdersCubit(RMAOrderRepository &repository, QObject *parent)
    : InfinitePaginationSearchCubit([](const RMAOrder &order) { return order.rmaOrderUid; }, RMAOrderFilter{},
                                    [](const RMAOrder &a, const RMAOrder &b) { return a == b; }, {}, parent),
      repository_(repository) {}

QCoro::Task<RMAOrderListResponse> RMAOrdersCubit::fetchQuery(qint64 pageNumber, std::optional<QString>, RequestOptions) {
    const DeviceContext &device = requireDeviceContext();
    return repository_.listRMAOrders(pageNumber, std::nullopt, device.storeUid(), std::nullopt, std::nullopt,
                                     device.tenantUid());
}

} // namespace palvik
