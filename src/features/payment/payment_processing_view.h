// PaymentProcessingView: the processing step of the payment dialog. It makes the step's
// PaymentProcessingCubit, shows the settlement while it is created and followed, and moves the
// flow on (once, on the backend's word) or back.
#pragma once

#include "core/ui/global_button_body.h"
#include "features/payment/payment_flow.h"
#include "features/payment/payment_processing_cubit.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace palvik {

// The text of a terminated settlement's status: the catalogue's where it has one.
QString settlementStatusText(SettlementStatusENUM status);

class PaymentProcessingView : public QWidget {
    Q_OBJECT
public:
    PaymentProcessingView(const PaymentFlowProcessPaymentState &step, const PaymentFlowViewContext &context,
                          PayexRepository &payex, QWidget *parent = nullptr);
    ~PaymentProcessingView() override;

    PaymentProcessingCubit &cubit() const { return *cubit_; }
    // What fills the step now.
    QWidget *content() const { return content_; }
    // The cancel button of a running settlement, or nullptr.
    GlobalButtonBody *cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> onState(PaymentProcessingState previous, PaymentProcessingState state);
    void rebuild(const PaymentProcessingState &state);
    QWidget *build(const PaymentProcessingState &state);
    QWidget *buildBody(const Settlement &settlement, const QList<PaymentMessage> &messages);
    void onCancelPayment(bool forceDelete);
    void later(std::function<void()> fn);

    PaymentFlowViewContext context_;
    PaymentProcessingCubit *cubit_;
    QVBoxLayout *column_;
    QPointer<QWidget> content_;
    QPointer<GlobalButtonBody> cancel_;
    QString contentKey_;
    bool guarded_ = false;
    bool completedReported_ = false;
    bool orderNotOpenReported_ = false;
};

} // namespace palvik
