// The success views of a settlement: SettlementDetails (amount, change and what happened),
// PaymentFlowSettlementCompletedView, which closes a fully settled payment after a countdown
// that any input stops, or steps back to the method list after a partial one, and the
// pre-payment completed view.
#pragma once

#include "core/time_source.h"
#include "features/payment/payment_flow.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace palvik {

class GlobalButtonBody;

class SettlementDetails : public QWidget {
    Q_OBJECT
public:
    SettlementDetails(bool isComplete, const Settlement &settlement, const PaymentData &data, QWidget *parent = nullptr);

    // The first row's text and the title, by the payment's kind.
    static QString settlementText(const Settlement &settlement, const PaymentData &data);
    static QString completionTitle(bool isComplete, const PaymentData &data);
};

class PaymentFlowSettlementCompletedView : public QWidget {
    Q_OBJECT
public:
    static constexpr int countdownSeconds = 30;

    PaymentFlowSettlementCompletedView(const PaymentFlowSettlementCompletedState &step,
                                       const PaymentFlowViewContext &context, QWidget *parent = nullptr);
    ~PaymentFlowSettlementCompletedView() override;

    bool isFullySettled() const { return fullySettled_; }
    bool isDoneCountdownRunning() const { return countdown_.isActive(); }
    GlobalButtonBody *doneButton() const { return done_; }
    // "Does the customer want a receipt?" and its kin.
    QString orderSettledTitle() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onExit(bool openDeliverDialog = false);
    void startDoneCountdown();
    void stopDoneCountdown();
    void cancelDoneCountdown();
    void onTick();
    bool isSellerActionOpen() const;
    void updateDoneLabel();

    PaymentFlowViewContext context_;
    Settlement settlement_;
    PaymentData data_;
    bool invoicePayment_ = false;
    bool fullySettled_ = false;
    bool manualInvoiceSendingDisabled_ = false;
    Timer countdown_;
    Timer stepBack_;
    int secondsLeft_ = countdownSeconds;
    bool watching_ = false;
    QPointer<GlobalButtonBody> done_;
};

// After a pre-payment was taken or refunded: the details and the choice between finishing and,
// for a pre-payment, going on with the order. No countdown: only the cashier closes it.
class PaymentFlowPrePaymentSettlementCompletedView : public QWidget {
    Q_OBJECT
public:
    PaymentFlowPrePaymentSettlementCompletedView(const PaymentFlowPrePaymentSettlementCompletedState &step,
                                                 const PaymentFlowViewContext &context, QWidget *parent = nullptr);

    GlobalButtonBody *doneButton() const { return done_; }
    // Only for a pre-payment.
    GlobalButtonBody *continueButton() const { return continue_; }

private:
    PaymentFlowViewContext context_;
    QPointer<GlobalButtonBody> done_;
    QPointer<GlobalButtonBody> continue_;
};

} // namespace palvik
