// OrderStatusesView: the status messages step before payment (warnings may be passed over, an
// error only leaves); OrderReceiptTasksView: the unfinished receipt tasks step after a
// settlement (retry the failed ones, or go on after a confirmation).
#pragma once

#include "features/payment/payment_flow.h"

#include <QWidget>

class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class GlobalDialogFooterWidget;
class OrderStatusesCubit;
class PaymentOrderReceiptTasksCubit;

class OrderStatusesView : public QWidget {
    Q_OBJECT
public:
    explicit OrderStatusesView(const PaymentFlowViewContext &context, QWidget *parent = nullptr);
    ~OrderStatusesView() override;

    GlobalButtonBody *continueButton() const;
    GlobalButtonBody *cancelButton() const;
    // The messages in the order shown.
    QStringList rowTexts() const;

private:
    void rebuild();
    void onContinue();
    void onCancel();

    PaymentFlowViewContext context_;
    OrderStatusesCubit *cubit_;
    QVBoxLayout *rows_ = nullptr;
    QList<QWidget *> shown_;
    QStringList texts_;
    GlobalDialogFooterWidget *footer_ = nullptr;
};

class OrderReceiptTasksView : public QWidget {
    Q_OBJECT
public:
    explicit OrderReceiptTasksView(const PaymentFlowViewContext &context, QWidget *parent = nullptr);
    ~OrderReceiptTasksView() override;

    GlobalButtonBody *retryButton() const;
    GlobalButtonBody *ignoreButton() const;
    bool isRetrying() const { return retrying_; }
    QStringList rowTexts() const;

private:
    void rebuild();
    void setRetrying(bool value);
    QCoro::Task<> onRetry();
    QCoro::Task<> onIgnore();

    PaymentFlowViewContext context_;
    PaymentOrderReceiptTasksCubit *cubit_;
    QVBoxLayout *rows_ = nullptr;
    QList<QWidget *> shown_;
    QStringList texts_;
    GlobalDialogFooterWidget *footer_ = nullptr;
    bool retrying_ = false;
};

} // namespace palvik
