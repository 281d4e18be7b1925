// RegisterPaymentCubit with RegisterPaymentState: one payment registered by hand on an invoice
// settlement of an order (its amount, the day it was paid and an external reference).
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/date_time.h"
#include "data/models/order/order.h"
#include "data/models/payment/settlement.h"

#include <QSet>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class OrderRepository;

struct RegisterPaymentState {
    Order order;
    Settlement settlement;
    // Hundredths; starts at the settlement's balance.
    qint64 amount = 0;
    // The start of the chosen local day; none once the field was cleared.
    std::optional<DateTime> paidAt;
    // None until the field was edited; then even an empty text goes out.
    std::optional<QString> externalReference;
    AsyncState<SettlementPayment> registerPaymentState;

    bool operator==(const RegisterPaymentState &) const = default;
};

// The chosen local day at 00:00 as the backend takes it: the wall clock read as UTC, with no
// offset applied ("2026-03-05T00:00:00.000Z" for 5 March in any time zone).
DateTime paidAtForBackend(const DateTime &localDay);
// 00:00 of the local day of at.
DateTime startOfLocalDay(const DateTime &at);

class RegisterPaymentCubit final : public Cubit<RegisterPaymentState> {
    Q_OBJECT
public:
    // The paid date starts at today on the time source.
    RegisterPaymentCubit(Order order, Settlement settlement, OrderRepository &orderRepository, DeviceManager &device,
                         QObject *parent = nullptr);

    // Each change clears an earlier outcome.
    void onAmountChanged(qint64 amount);
    void onPaidAtDateChanged(std::optional<DateTime> date);
    void onExternalReferenceChanged(const QString &text);
    // One request per call; ignored while one is running. The payments are read first, so that
    // a registration whose answer was lost is found again instead of being sent twice.
    QCoro::Task<> onSubmitted();

private:
    void change(RegisterPaymentState next);
    QCoro::Task<QList<SettlementPayment>> readPayments();

    OrderRepository &orderRepository_;
    DeviceManager &device_;
    // The payments there were before a registration whose answer was lost and could not be
    // checked: the next submit looks for it before sending anything.
    std::optional<QSet<QString>> unresolvedBefore_;
};

} // namespace palvik
