// SaleCubit: the one sale state holder of the application, over the repositories that the
// sale works with.
#pragma once

#include "core/cubit.h"
#include "features/sale/sale_state.h"

#include <optional>
#include <qcoro/qcorotask.h>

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

    // Starts the sale after sign-in, without an open order.
    QCoro::Task<> onInit();
    // Writes the valid-until date (the given one, else the default) when it differs from the
    // order's, parks the open order and empties the sale; a failure stays in orderParkState.
    QCoro::Task<> onOrderParked(std::optional<DateTime> overrideValidUntil = std::nullopt);
    // Confirms the open order and empties the sale; a failure stays in orderConfirmState.
    QCoro::Task<> onOrderConfirmed();
    // None when the tenant keeps parked orders for less than a day; else the open order's own
    // date, or the end of the local day that many days from now, as UTC.
    std::optional<DateTime> internalGetDefaultValidUntilForParking() const;
    // The item's quantity plus 1 (-1 becomes 1, never 0), keeping its serial number; the caller
    // does not wait.
    void onOrderItemQuantityIncreased(const OrderItem &item);
    // The item's quantity minus 1 (1 becomes -1, a return, never 0), the same way.
    void onOrderItemQuantityDecreased(const OrderItem &item);
    // Writes the quantity (hundredths) and serial number of the open order's item through the
    // order repository and takes the answer as the open order; a failure is kept as the update's
    // error text.
    QCoro::Task<> onOrderItemQuantityChanged(OrderItem item, qint64 quantity, QString serialnumber);

    // The next quantity, in hundredths, of a step up or down from quantity.
    static qint64 increasedQuantity(qint64 quantity);
    static qint64 decreasedQuantity(qint64 quantity);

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
