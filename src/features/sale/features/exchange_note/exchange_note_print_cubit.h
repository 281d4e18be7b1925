// ExchangeNotePrintCubit and its state: the valid-until date of the exchange notes and the one
// print request of a line shown as running.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/date_time.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;
class ReceiptRepository;

struct ExchangeNotePrintState {
    // While in progress its subject is the order item being printed.
    AsyncState<> printExchangeNoteState;
    // Local time; none until the holder starts.
    std::optional<DateTime> exchangeNoteValidUntil;
    bool operator==(const ExchangeNotePrintState &) const = default;
};

struct ExchangeNotePrintCubitArgs {
    QString orderUid;
    QString storeUid;
    // With one the notes print by the receipt's path, else by the order's.
    std::optional<QString> receiptUid;
    QString tenantUid;
    DateTime defaultValidUntil;
};

class ExchangeNotePrintCubit : public Cubit<ExchangeNotePrintState> {
    Q_OBJECT
public:
    ExchangeNotePrintCubit(ExchangeNotePrintCubitArgs args, OrderRepository &orderRepository,
                           ReceiptRepository &receiptRepository, QObject *parent = nullptr);

    // The default valid-until date of a store giving validDays: now plus that many 24 hours.
    static DateTime defaultValidUntil(const DateTime &now, qint64 validDays);

    void onInit();
    void onDateChanged(DateTime date);
    QCoro::Task<> onPrintExchangeNote(QString orderItemUid, QString printerUid);

private:
    ExchangeNotePrintCubitArgs args_;
    OrderRepository &orderRepository_;
    ReceiptRepository &receiptRepository_;
};

} // namespace palvik
