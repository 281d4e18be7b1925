// SaleCubit: the one sale state holder of the application, over the repositories that the
// sale works with.
#pragma once

#include "core/cubit.h"
#include "features/sale/sale_state.h"

namespace palvik {

class CustomerContactRepository;
class CustomerRepository;
class DeliveryRepository;
class HandlingRepository;
class OrderHandlingRepository;
class OrderRepository;
class ProductRepository;
class ReceiptRepository;

class SaleCubit : public Cubit<SaleState> {
    Q_OBJECT
public:
    SaleCubit(CustomerContactRepository &customerContactRepository, CustomerRepository &customerRepository,
              DeliveryRepository &deliveryRepository, HandlingRepository &handlingRepository,
              OrderHandlingRepository &orderHandlingRepository, OrderRepository &orderRepository,
              ProductRepository &productRepository, ReceiptRepository &receiptRepository,
              QObject *parent = nullptr);

private:
    CustomerContactRepository &customerContactRepository_;
    CustomerRepository &customerRepository_;
    DeliveryRepository &deliveryRepository_;
    HandlingRepository &handlingRepository_;
    OrderHandlingRepository &orderHandlingRepository_;
    OrderRepository &orderRepository_;
    ProductRepository &productRepository_;
    ReceiptRepository &receiptRepository_;
};

} // namespace palvik
