// OrderDetailsOpenCubit: the state holder of the order details dialog: one existing order with its
// customer, deliveries, stock, credit orders, additional notes and receipts, the reloads of them,
// and the two edits the dialog makes (the notes, one delivery's agreed date).
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/date_time.h"
#include "core/ui/orders/order_additional_data.h"
#include "data/models/customer/customer.h"
#include "data/models/order/order.h"
#include "data/models/order/order_additional_note.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/receipt/receipt_response.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerRepository;
class DeliveryRepository;
class OrderRepository;
class ReceiptRepository;
class StockRepository;

struct OrderDetailsOpenData {
    Order order;
    // None when the order has no customer.
    std::optional<Customer> customer;

    OrderDetailsOpenData copyWith(Order other) const { return {std::move(other), customer}; }

    bool operator==(const OrderDetailsOpenData &) const = default;
};

struct OrderDetailsOpenState {
    AsyncData<OrderDetailsOpenData> orderData;
    AsyncData<QList<OrderDeliveryWithDetails>> deliveries;
    AsyncData<QList<ItemStockInfo>> stockInfo;
    // One-shot: back to idle in the state after the one that reports them.
    AsyncState<> updateOrderNoteState;
    AsyncState<DateTime> updateAgreedDateState;
    AsyncData<QList<Order>> alreadyCreditedOrders;
    AsyncData<QList<OrderAdditionalNote>> additionalNotes;
    AsyncData<QList<ReceiptResponse>> orderReceipts;
    bool showGrossProfit = false;
    bool showSellerName = false;

    // A copy with the one-shot fields back at idle.
    OrderDetailsOpenState next() const;

    // False until the receipts are read.
    bool hasOrderReceiptsWithFailedTasks() const;
    // False until the order is read.
    bool showGiftcardButton() const;
    // A change of dates, address, carrier or method of a delivery needs the order read again.
    static bool shouldRefreshAfterDeliveryChange(const OrderDelivery &updated, const OrderDelivery &previous);

    bool operator==(const OrderDetailsOpenState &) const = default;
};

class OrderDetailsOpenCubit final : public Cubit<OrderDetailsOpenState> {
    Q_OBJECT
public:
    // Starts onInit. The repositories outlive the holder.
    OrderDetailsOpenCubit(QString orderUid, QString storeUid, OrderRepository &orders, DeliveryRepository &deliveries,
                          CustomerRepository &customers, StockRepository &stock, ReceiptRepository &receipts,
                          QObject *parent = nullptr);

    const QString &orderUid() const { return orderUid_; }
    const QString &storeUid() const { return storeUid_; }

    QCoro::Task<> onInit();
    // Keeps the order on screen until the new one is read.
    QCoro::Task<> onRefresh();
    // An order another dialog changed; ignored until an order is loaded.
    QCoro::Task<> onOrderUpdated(Order order);
    QCoro::Task<> onAgreedDateChanged(DateTime date, OrderDelivery delivery);
    // None leaves that note as it is; both none sends nothing.
    QCoro::Task<> onOrderNoteUpdated(std::optional<QString> note, std::optional<QString> internalNote);
    void onSetShowGrossProfit(bool value);
    void onSetShowSellerName(bool value);

private:
    QCoro::Task<> load(bool first);
    // Each read below moves only its own field, and only while it is the newest read of it.
    QCoro::Task<> loadDeliveries(Order order);
    QCoro::Task<> loadStock(Order order);
    QCoro::Task<> loadCreditedOrders(Order order);
    QCoro::Task<> loadAdditionalNotes();
    QCoro::Task<> loadReceipts();

    QString orderUid_;
    QString storeUid_;
    OrderRepository &orders_;
    DeliveryRepository &deliveries_;
    CustomerRepository &customers_;
    StockRepository &stock_;
    ReceiptRepository &receipts_;

    // Read generations per field: an answer older than the newest read or write of its field is
    // dropped, so a late reload never undoes a newer result.
    struct Generations {
        int order = 0;
        int deliveries = 0;
        int stock = 0;
        int credits = 0;
        int notes = 0;
        int receipts = 0;
    } gen_;
};

} // namespace palvik
