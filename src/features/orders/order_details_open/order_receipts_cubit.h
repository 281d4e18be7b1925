// The state holders of the order's receipts list (OrderReceiptsCubit: the receipts found by the
// order number, printing one on its own store) and of one failed receipt's tasks
// (OrderReceiptTasksCubit: one retry per call, then the receipt read again).
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/order/order.h"
#include "data/models/receipt/receipt_response.h"

#include <QList>

namespace palvik {

class ReceiptRepository;

struct OrderReceiptsState {
    AsyncData<QList<ReceiptResponse>> receipts;
    // One-shot: next() puts it back to idle.
    AsyncState<> printReceiptState;

    OrderReceiptsState next() const {
        OrderReceiptsState s = *this;
        s.printReceiptState = AsyncState<>::idle();
        return s;
    }
    bool operator==(const OrderReceiptsState &) const = default;
};

class OrderReceiptsCubit : public Cubit<OrderReceiptsState> {
    Q_OBJECT
public:
    // Loads at once.
    OrderReceiptsCubit(Order order, ReceiptRepository &repository, QObject *parent = nullptr);

    QCoro::Task<> onInit();
    QCoro::Task<> onPrintReceipt(ReceiptResponse receipt, QString printerUid);

private:
    Order order_;
    ReceiptRepository &repository_;
};

struct OrderReceiptTasksState {
    ReceiptResponse receipt;
    AsyncState<> status;

    bool operator==(const OrderReceiptTasksState &) const = default;
};

class OrderReceiptTasksCubit : public Cubit<OrderReceiptTasksState> {
    Q_OBJECT
public:
    OrderReceiptTasksCubit(ReceiptResponse receipt, ReceiptRepository &repository, QObject *parent = nullptr);

    // Retries the failed tasks once, then reads the receipt again; a failure keeps the old one.
    QCoro::Task<> onRetryTasks();

private:
    QString storeUid_;
    ReceiptRepository &repository_;
};

} // namespace palvik
