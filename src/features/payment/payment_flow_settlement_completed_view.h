// The success views of a settlement: SettlementDetails (amount, change and what happened),
// PrintOrderAsPdfButton, PaymentFlowSettlementCompletedView, which offers the receipt copy and
// the follow-ups and closes a fully settled payment after a countdown that any input stops, or
// steps back to the method list after a partial one, and the pre-payment completed view.
#pragma once

#include "core/time_source.h"
#include "data/models/enums/screens_enums.h"
#include "features/payment/payment_flow.h"
#include "features/service/service_case_services.h"
#include "shortcuts.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

class GlobalButtonBody;
class GlobalCallbackShortcuts;

// Prints the order, or the receipt it is scoped to, as an A4 PDF through the system's print
// dialog; disabled, with the loading overlay up, while that runs.
class PrintOrderAsPdfButton : public QWidget {
    Q_OBJECT
public:
    // label: "Print (A4)" when none.
    PrintOrderAsPdfButton(Order order, std::optional<QString> receiptUid, std::optional<QString> label,
                          bool ignoreReceiptScope, QWidget *parent = nullptr);

    bool isPrinting() const { return printing_; }
    GlobalButtonBody *button() const { return button_; }

private:
    QCoro::Task<> onPressed();

    Order order_;
    std::optional<QString> receiptUid_;
    bool ignoreReceiptScope_;
    bool printing_ = false;
    QPointer<GlobalButtonBody> button_;
};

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
    static QString orderSettledTitle(bool invoicePayment, bool hasCompleteInvoice, bool manualInvoiceSendingDisabled);
    // Sending and printing the receipt are offered: always for an invoice's payment or an order
    // without invoice, else only while invoices are sent by hand.
    static bool enablesReceiptActions(bool invoicePayment, bool hasCompleteInvoice, bool manualInvoiceSendingDisabled) {
        return invoicePayment || !hasCompleteInvoice || !manualInvoiceSendingDisabled;
    }
    // The receipt's uid the copy is scoped to: only for an invoice's payment or a payment of
    // selected lines.
    std::optional<QString> receiptUid() const { return receiptUid_; }
    // The key bindings fixed when the view opened, as their hint labels ("ctrl  S").
    QStringList fixedBindings() const { return fixedBindings_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onExit(bool openDeliverDialog = false);
    void startDoneCountdown();
    void stopDoneCountdown();
    void cancelDoneCountdown();
    void onTick();
    bool isSellerActionOpen() const;
    void updateDoneLabel();
    void updateHandOutBindings();
    // Stops the countdown, picks the printer for the action and, while the view is shown,
    // prints on it.
    QCoro::Task<> runPrintAction(AvailablePrintActionENUM action, std::function<QCoro::Task<>(QString)> print);
    QCoro::Task<> onPrintOrderReceipt(QString printerUid);
    QCoro::Task<> onPrintGiftcard(QString printerUid);
    QCoro::Task<> onPrintExchangeNote(QString printerUid);
    void onSendOrderReceiptPressed();
    void onSendGiftcardPressed();
    void onCheckBalancePressed();
    QCoro::Task<> onServiceOrderHandOutPressed(ServiceOrderHandOutOffer offer);
    void onBackToServiceOrderPressed(ServiceOrderHandOutOffer link);
    QWidget *printButton(AvailablePrintActionENUM action, const QString &label, const ShortcutConfig &hint,
                         std::function<QCoro::Task<>(QString)> print);

    PaymentFlowViewContext context_;
    // The dialog may delete the flow before this view when the whole dialog goes.
    QPointer<QObject> flowAlive_{&context_.flow};
    Settlement settlement_;
    PaymentData data_;
    Order order_;
    bool invoicePayment_ = false;
    bool unlinkedPayment_ = false;
    bool orderItemsPayment_ = false;
    bool fullySettled_ = false;
    bool offersHandOut_ = false;
    bool canPrintExchangeNote_ = false;
    bool enableReceiptActions_ = false;
    bool manualInvoiceSendingDisabled_ = false;
    std::optional<QString> receiptUid_;
    std::optional<QString> backToServiceOrderUid_;
    QString paidOrderUid_;
    QStringList fixedBindings_;
    Timer countdown_;
    Timer stepBack_;
    Timer focusLater_;
    int secondsLeft_ = countdownSeconds;
    bool watching_ = false;
    bool backToCaseRan_ = false;
    QPointer<GlobalButtonBody> done_;
    QPointer<ServiceOrderHandOutOffersWidget> handOut_;
    QPointer<GlobalCallbackShortcuts> handOutShortcuts_;
    QList<QPointer<PrintOrderAsPdfButton>> pdfButtons_;
};

// After a pre-payment was taken or refunded: the details, sending and printing the receipt, the
// receipt's and the order's A4 prints, and the choice between finishing and, for a pre-payment,
// going on with the order. No countdown: only the cashier closes it.
class PaymentFlowPrePaymentSettlementCompletedView : public QWidget {
    Q_OBJECT
public:
    PaymentFlowPrePaymentSettlementCompletedView(const PaymentFlowPrePaymentSettlementCompletedState &step,
                                                 const PaymentFlowViewContext &context, QWidget *parent = nullptr);

    GlobalButtonBody *doneButton() const { return done_; }
    // Only for a pre-payment.
    GlobalButtonBody *continueButton() const { return continue_; }

private:
    void onSendOrderReceiptPressed();
    // Picks the receipt printer and opens the print view on it.
    QCoro::Task<> onPrintReceiptShortcut();

    PaymentFlowViewContext context_;
    Order order_;
    QPointer<GlobalButtonBody> done_;
    QPointer<GlobalButtonBody> continue_;
};

} // namespace palvik
