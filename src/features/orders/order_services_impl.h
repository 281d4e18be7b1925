// OrderServicesImpl: the orders area's own services, installed at start-up.
#pragma once

#include "features/orders/order_services.h"

namespace palvik {

class OrderServicesImpl final : public OrderServices {
public:
    ~OrderServicesImpl() override;

    QWidget *createSoldNotDeliveredOrderSearchView(QWidget *parent) override;
};

} // namespace palvik
