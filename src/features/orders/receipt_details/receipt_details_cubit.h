// ReceiptDetailsCubit with ReceiptDetailsState: one receipt of an order with its follow-up tasks
// (read, polled for a short while as long as some still run, and retried), the EHF invoice of its
// invoice payment, an invoice's due date, re-reads after a payment, and whether anything changed.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/date_time.h"
#include "core/time_source.h"
#include "data/models/customer/customer.h"
#include "data/models/ehf/ehf_invoice_response.h"
#include "data/models/order/order.h"
#include "data/models/receipt/receipt_response.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class EhfRepository;
class OrderRepository;
class ReceiptRepository;

struct ReceiptDetailsState {
    ReceiptResponse receipt;
    Order order;
    std::optional<Customer> customer;
    AsyncData<QList<OrderReceiptTask>> tasks;
    AsyncState<> retryTasksState;
    AsyncData<EhfInvoiceResponse> ehfInvoice;
    AsyncState<> sendEhfInvoiceState;
    AsyncState<> updateSettlementState;
    AsyncState<> reloadReceiptState;
    bool showGrossProfit = false;
    bool showSellerName = false;
    bool wasUpdated = false;
    // Read from the device and the signed-in user when the holder is made.
    bool tenantHasEhfExtension = false;
    bool tenantSendsInvoicesExternally = false;
    bool userMayTakePayments = false;

    // The same with the four action states back at idle: each user action starts from here.
    ReceiptDetailsState next() const;

    // The receipt's first complete invoice settlement.
    std::optional<Settlement> invoiceSettlement() const;
    bool hasInvoiceSettlement() const { return invoiceSettlement().has_value(); }
    bool hasTasksInProgress() const;
    bool showGiftcardButton() const;
    bool hasEhfInvoice() const;
    bool showInvoicePaymentsButton() const;
    bool showInvoiceRegisterManualPaymentButton() const;

    bool operator==(const ReceiptDetailsState &) const = default;
};

// Only types and statuses count, in any order.
bool haveSameTaskStatuses(const QList<OrderReceiptTask> &previous, const QList<OrderReceiptTask> &current);

class ReceiptDetailsCubit final : public Cubit<ReceiptDetailsState> {
    Q_OBJECT
public:
    static constexpr qint64 pollIntervalMs = 2000;
    static constexpr int maxPolls = 5;

    // Reads nothing until onInit. The repositories outlive the holder.
    ReceiptDetailsCubit(std::optional<Customer> customer, EhfRepository &ehfRepository, Order order,
                        OrderRepository &orderRepository, ReceiptResponse receipt,
                        ReceiptRepository &receiptRepository, DeviceManager &device, QObject *parent = nullptr);
    ~ReceiptDetailsCubit() override;

    // The task read and the EHF status, both started without waiting.
    void onInit();
    QCoro::Task<> onReloadTasks();
    QCoro::Task<> onRetryTasks();
    // After a payment was registered or taken.
    QCoro::Task<> onReceiptChanged();
    QCoro::Task<> onSettlementDueDateUpdated(DateTime date, QString settlementUid);
    QCoro::Task<> onSendEhfInvoice();
    QCoro::Task<> onRefreshEhfStatus() { return getEhfStatus(); }
    void onSetShowGrossProfit(bool value);
    void onSetShowSellerName(bool value);
    // Stops the poll timer, then closes.
    void close();

    // Whether a timed re-read is waiting (for tests and the dialog's checks).
    bool isPolling() const { return pollTimer_.isActive(); }

private:
    // A background change: the user actions' outcomes are carried along, and the reload state
    // too unless the change names one.
    void emitInBackground(ReceiptDetailsState next, bool keepReloadState = true);
    QCoro::Task<> getEhfStatus();
    void scheduleNextPoll();
    QString tenantUid() const;
    QCoro::Task<ReceiptResponse> fetchReceipt();

    DeviceManager &device_;
    EhfRepository &ehfRepository_;
    OrderRepository &orderRepository_;
    ReceiptRepository &receiptRepository_;
    Timer pollTimer_;
    int pollCount_ = 0;
    int reloadGeneration_ = 0;
};

} // namespace palvik
