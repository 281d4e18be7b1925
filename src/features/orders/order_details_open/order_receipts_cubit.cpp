// The order receipts' state holders.
#include "features/orders/order_details_open/order_receipts_cubit.h"

#include "api/device_context.h"
#include "data/repository/receipt_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

OrderReceiptsCubit::OrderReceiptsCubit(Order order, ReceiptRepository &repository, QObject *parent)
    : Cubit(OrderReceiptsState{}, parent), order_(std::move(order)), repository_(repository) {
    startUnawaited(onInit());
}

QCoro::Task<> OrderReceiptsCubit::onInit() {
    QPointer self(this);
    OrderReceiptsState s = state().next();
    s.receipts = AsyncData<QList<ReceiptResponse>>::inProgress();
    emit(s);
    AsyncData<QList<ReceiptResponse>> result;
    try {
        // The order number alone: receipts of every store, the backend's paging and order.
        ReceiptTenantSearchRequest search;
        search.orderNumber = order_.orderNumber;
        const QString tenantUid = requireDeviceContext().tenantUid();
        ReceiptListResponse found = co_await repository_.searchForReceiptsInAllStoresOnTenant(search, tenantUid);
        result = AsyncData<QList<ReceiptResponse>>::complete(std::move(found.items));
    } catch (...) {
        result = AsyncData<QList<ReceiptResponse>>::failed(exceptionMessage(std::current_exception()));
    }
    // Closed with its dialog meanwhile: nothing is written.
    if (!self || self->isClosed()) co_return;
    OrderReceiptsState done = state().next();
    done.receipts = std::move(result);
    emit(done);
}

QCoro::Task<> OrderReceiptsCubit::onPrintReceipt(ReceiptResponse receipt, QString printerUid) {
    QPointer self(this);
    OrderReceiptsState s = state().next();
    s.printReceiptState = AsyncState<>::inProgress();
    emit(s);
    AsyncState<> result;
    try {
        OrderPrintRequest request;
        request.type = OrderPrintTypeENUM::receipt;
        request.printerUid = printerUid;
        const QString tenantUid = requireDeviceContext().tenantUid();
        // On the receipt's own store, which need not be the device's.
        co_await repository_.printReceipt(request, receipt.orderReceiptUid, receipt.storeUid, tenantUid);
        result = AsyncState<>::complete();
    } catch (...) {
        result = AsyncState<>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self || self->isClosed()) co_return;
    OrderReceiptsState done = state().next();
    done.printReceiptState = std::move(result);
    emit(done);
}

OrderReceiptTasksCubit::OrderReceiptTasksCubit(ReceiptResponse receipt, ReceiptRepository &repository, QObject *parent)
    : Cubit(OrderReceiptTasksState{receipt, AsyncState<>::idle()}, parent), storeUid_(receipt.storeUid),
      repository_(repository) {}

QCoro::Task<> OrderReceiptTasksCubit::onRetryTasks() {
    QPointer self(this);
    OrderReceiptTasksState s = state();
    s.status = AsyncState<>::inProgress();
    emit(s);
    const QString receiptUid = state().receipt.orderReceiptUid;
    const QString storeUid = storeUid_;
    std::optional<ReceiptResponse> reread;
    std::optional<QString> error;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        co_await repository_.retryFailedReceiptTasks(receiptUid, storeUid, tenantUid);
        if (!self || self->isClosed()) co_return;
        reread = co_await repository_.getReceipt(receiptUid, storeUid, tenantUid);
    } catch (...) {
        error = exceptionMessage(std::current_exception());
    }
    if (!self || self->isClosed()) co_return;
    OrderReceiptTasksState done = state();
    if (reread) {
        done.receipt = std::move(*reread);
        done.status = AsyncState<>::complete();
    } else {
        done.status = AsyncState<>::failed(error.value_or(QString()));
    }
    emit(done);
}

} // namespace palvik
