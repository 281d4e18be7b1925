// ExchangeNotePrintCubit.
#include "features/sale/features/exchange_note/exchange_note_print_cubit.h"

#include "data/models/receipt/receipt_create_request.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

ExchangeNotePrintCubit::ExchangeNotePrintCubit(ExchangeNotePrintCubitArgs args, OrderRepository &orderRepository,
                                               ReceiptRepository &receiptRepository, QObject *parent)
    : Cubit<ExchangeNotePrintState>({}, parent), args_(std::move(args)), orderRepository_(orderRepository),
      receiptRepository_(receiptRepository) {
    onInit();
}

DateTime ExchangeNotePrintCubit::defaultValidUntil(const DateTime &now, qint64 validDays) {
    return now.toLocal().addSeconds(validDays * 24 * 3600);
}

void ExchangeNotePrintCubit::onInit() {
    ExchangeNotePrintState s = state();
    s.exchangeNoteValidUntil = args_.defaultValidUntil;
    emit(std::move(s));
}

void ExchangeNotePrintCubit::onDateChanged(DateTime date) {
    ExchangeNotePrintState s = state();
    s.exchangeNoteValidUntil = date;
    emit(std::move(s));
}

QCoro::Task<> ExchangeNotePrintCubit::onPrintExchangeNote(QString orderItemUid, QString printerUid) {
    QPointer self(this);
    {
        ExchangeNotePrintState s = state();
        s.printExchangeNoteState = AsyncState<>::inProgress(orderItemUid);
        emit(std::move(s));
    }
    OrderPrintRequest request;
    request.type = OrderPrintTypeENUM::exchangenote;
    request.orderItemUids = QList<QString>{orderItemUid};
    request.exchangenoteValidUntil = state().exchangeNoteValidUntil;
    request.printerUid = std::move(printerUid);
    std::exception_ptr failure;
    try {
        if (args_.receiptUid && !args_.receiptUid->isEmpty()) {
            auto print = receiptRepository_.printReceipt(std::move(request), *args_.receiptUid, args_.storeUid,
                                                         args_.tenantUid);
            co_await std::move(print);
        } else {
            auto print = orderRepository_.printOrder(std::move(request), args_.orderUid, args_.storeUid,
                                                     args_.tenantUid);
            co_await std::move(print);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    // A later print took the indicator: its own outcome tells of success, but a failure of this
    // one is still told.
    if (!failure && state().printExchangeNoteState.isInProgress() &&
        !state().printExchangeNoteState.isInProgressWithSubject(orderItemUid))
        co_return;
    ExchangeNotePrintState s = state();
    s.printExchangeNoteState = failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(s));
}

} // namespace palvik
