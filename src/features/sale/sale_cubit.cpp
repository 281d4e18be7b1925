// The sale state holder.
#include "features/sale/sale_cubit.h"

namespace palvik {

SaleCubit::SaleCubit(CustomerContactRepository &customerContactRepository,
                     CustomerRepository &customerRepository, DeliveryRepository &deliveryRepository,
                     HandlingRepository &handlingRepository, OrderHandlingRepository &orderHandlingRepository,
                     OrderRepository &orderRepository, ProductRepository &productRepository,
                     ReceiptRepository &receiptRepository, QObject *parent)
    : Cubit(SaleState{}, parent), customerContactRepository_(customerContactRepository),
      customerRepository_(customerRepository), deliveryRepository_(deliveryRepository),
      handlingRepository_(handlingRepository), orderHandlingRepository_(orderHandlingRepository),
      orderRepository_(orderRepository), productRepository_(productRepository),
      receiptRepository_(receiptRepository) {}

} // namespace palvik
