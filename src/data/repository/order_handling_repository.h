// OrderHandlingRepository: places a handling on an order, changes its state and removes it.
#pragma once

#include "data/models/order_handling/order_handling.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class OrderHandlingRepository {
public:
    explicit OrderHandlingRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<OrderHandling> createOrderHandling(OrderHandlingCreate request, QString orderUid,
                                                   QString storeUid, QString tenantUid);
    QCoro::Task<OrderHandling> updateOrderHandling(OrderHandlingUpdateRequest request,
                                                   QString orderHandlingUid, QString orderUid,
                                                   QString storeUid, QString tenantUid);
    QCoro::Task<> deleteOrderHandling(QString orderHandlingUid, QString orderUid, QString storeUid,
                                      QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
