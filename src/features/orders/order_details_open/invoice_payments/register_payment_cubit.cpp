// The register payment state holder.
#include "features/orders/order_details_open/invoice_payments/register_payment_cubit.h"

#include "app/device_manager.h"
#include "core/time_source.h"
#include "core/write_outcome.h"
#include "data/models/payment/settlement_create.h"
#include "data/repository/order_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

DateTime startOfLocalDay(const DateTime &at) {
    DateTime::Fields f = at.toLocal().fields();
    f.hour = f.minute = f.second = f.microsecond = 0;
    return DateTime::fromFields(f, false).value_or(at);
}

DateTime paidAtForBackend(const DateTime &localDay) {
    DateTime::Fields f = localDay.toLocal().fields();
    f.hour = f.minute = f.second = f.microsecond = 0;
    return DateTime::fromFields(f, true).value_or(localDay.toUtc());
}

RegisterPaymentCubit::RegisterPaymentCubit(Order order, Settlement settlement, OrderRepository &orderRepository,
                                           DeviceManager &device, QObject *parent)
    : Cubit<RegisterPaymentState>(RegisterPaymentState{}, parent), orderRepository_(orderRepository),
      device_(device) {
    RegisterPaymentState initial;
    initial.amount = settlement.balanceAmount();
    initial.paidAt = startOfLocalDay(TimeSource::current().now());
    initial.order = std::move(order);
    initial.settlement = std::move(settlement);
    emit(std::move(initial));
}

void RegisterPaymentCubit::change(RegisterPaymentState next) {
    next.registerPaymentState = {};
    emit(std::move(next));
}

void RegisterPaymentCubit::onAmountChanged(qint64 amount) {
    RegisterPaymentState s = state();
    s.amount = amount;
    change(std::move(s));
}

void RegisterPaymentCubit::onPaidAtDateChanged(std::optional<DateTime> date) {
    RegisterPaymentState s = state();
    s.paidAt = date ? std::optional<DateTime>(startOfLocalDay(*date)) : std::nullopt;
    change(std::move(s));
}

void RegisterPaymentCubit::onExternalReferenceChanged(const QString &text) {
    RegisterPaymentState s = state();
    s.externalReference = text;
    change(std::move(s));
}

QCoro::Task<QList<SettlementPayment>> RegisterPaymentCubit::readPayments() {
    const RegisterPaymentState &now = state();
    const QString orderUid = now.order.orderUid;
    const QString storeUid = now.order.storeUid;
    const QString settlementUid = now.settlement.settlementUid;
    const QString tenant = device_.tenantUid();
    co_return co_await orderRepository_.listPaymentsForSettlement(orderUid, settlementUid, storeUid, tenant);
}

namespace {

QSet<QString> uidsOf(const QList<SettlementPayment> &payments) {
    QSet<QString> out;
    for (const SettlementPayment &p : payments) out << p.paymentUid;
    return out;
}

// A payment that was not there before and has the amount sent: the registration was made.
std::optional<SettlementPayment> madeSince(const QSet<QString> &before, const QList<SettlementPayment> &now,
                                           qint64 amount) {
    for (const SettlementPayment &p : now)
        if (!before.contains(p.paymentUid) && p.amount == amount) return p;
    return std::nullopt;
}

} // namespace

QCoro::Task<> RegisterPaymentCubit::onSubmitted() {
    // A second submit while the first runs would register the payment twice.
    if (state().registerPaymentState.isInProgress()) co_return;
    QPointer self(this);
    {
        RegisterPaymentState s = state();
        s.registerPaymentState = AsyncState<SettlementPayment>::inProgress();
        emit(std::move(s));
    }
    const RegisterPaymentState &now = state();
    SettlementPaymentCreate create;
    create.amount = now.amount;
    if (now.paidAt) create.paidAt = paidAtForBackend(*now.paidAt);
    create.externalReference = now.externalReference;
    const QString orderUid = now.order.orderUid;
    const QString storeUid = now.order.storeUid;
    const QString settlementUid = now.settlement.settlementUid;
    const QString tenant = device_.tenantUid();
    const auto finish = [self](AsyncState<SettlementPayment> outcome) {
        if (!self) return;
        RegisterPaymentState s = self->state();
        s.registerPaymentState = std::move(outcome);
        self->emit(std::move(s));
    };

    QSet<QString> before;
    try {
        const QList<SettlementPayment> existing = co_await readPayments();
        if (!self) co_return;
        if (unresolvedBefore_) {
            if (std::optional<SettlementPayment> made = madeSince(*unresolvedBefore_, existing, create.amount)) {
                unresolvedBefore_.reset();
                finish(AsyncState<SettlementPayment>::complete(*made));
                co_return;
            }
            unresolvedBefore_.reset();
        }
        before = uidsOf(existing);
    } catch (...) {
        finish(AsyncState<SettlementPayment>::failed(exceptionMessage(std::current_exception())));
        co_return;
    }

    std::exception_ptr failure;
    try {
        SettlementPayment made =
            co_await orderRepository_.addPaymentForSettlement(create, orderUid, settlementUid, storeUid, tenant);
        finish(AsyncState<SettlementPayment>::complete(std::move(made)));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (isWriteOutcomeUnknown(failure)) {
        try {
            const QList<SettlementPayment> after = co_await readPayments();
            if (!self) co_return;
            if (std::optional<SettlementPayment> made = madeSince(before, after, create.amount)) {
                finish(AsyncState<SettlementPayment>::complete(*made));
                co_return;
            }
        } catch (...) {
            if (self) unresolvedBefore_ = before;
        }
    }
    finish(AsyncState<SettlementPayment>::failed(exceptionMessage(failure)));
}

} // namespace palvik
