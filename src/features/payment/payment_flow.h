// PaymentFlow: the steps panel of the payment dialog, showing the flow's stack as fading pages in
// a route host of its own, and closing the dialog when the flow exits. PaymentFlowViews: the view
// of each step kind, of the order panel and the close notice, each a titled placeholder until its
// own area registers it. PaymentFlowErrorView: the error step.
#pragma once

#include "features/payment/payment_flow_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace palvik {

class OrderPaymentCubit;
class RouteHost;
class Route;

// The footer buttons of the steps that the steps share, one pair per dialog.
struct PaymentPanelFooterFocus {
    QPointer<QWidget> primaryButton;
    QPointer<QWidget> secondaryButton;
    void focusPrimaryButton() const {
        if (primaryButton) primaryButton->setFocus(Qt::OtherFocusReason);
    }
};

struct PaymentFlowViewContext {
    PaymentFlowCubit &flow;
    OrderPaymentCubit &payment;
    PaymentPanelFooterFocus &footerFocus;
    // The dialog itself: dialogs opened from a step go above it, not into the steps panel.
    QWidget *dialog = nullptr;
};

// In the order of PaymentFlowState's alternatives.
enum class PaymentFlowStepKind {
    selectPaymentMethod,
    paymentMethodInput,
    processPayment,
    usePrePayments,
    orderStatuses,
    orderReceiptTasks,
    settlementCompleted,
    prePaymentSettlementCompleted,
    error,
    exited,
};

inline PaymentFlowStepKind stepKind(const PaymentFlowState &step) {
    return static_cast<PaymentFlowStepKind>(step.index());
}

// Fills owner with a vertically scrolling column with the panels' margins; the column's layout.
QVBoxLayout *addPaymentScrollingColumn(QWidget *owner, int spacing);

// The step's part of the dialog's title (the method's name in the input step, the payment's
// sign deciding between paying and paying out).
QString paymentFlowStepTitle(const PaymentFlowState &step, const PaymentData &data);

// The page of a step in the stack: equal keys keep their page, a new key gets a fresh one.
QString paymentFlowPageKey(const PaymentFlowState &step);

namespace PaymentFlowViews {
using StepViewFactory = std::function<QWidget *(const PaymentFlowState &step, const PaymentFlowViewContext &context)>;
using OrderPanelFactory = std::function<QWidget *(OrderPaymentCubit &payment)>;
using CloseNoticeOpener = std::function<QCoro::Task<>(QWidget *from)>;

// An empty factory puts the placeholder back.
void registerStepView(PaymentFlowStepKind kind, StepViewFactory factory);
QWidget *buildStepView(const PaymentFlowState &step, const PaymentFlowViewContext &context);
void registerOrderPanel(OrderPanelFactory factory);
QWidget *buildOrderPanel(OrderPaymentCubit &payment);
void registerCloseNotice(CloseNoticeOpener opener);
QCoro::Task<> openCloseNotice(QWidget *from);
} // namespace PaymentFlowViews

class PaymentFlowErrorView : public QWidget {
    Q_OBJECT
public:
    PaymentFlowErrorView(PaymentFlowErrorState step, QWidget *parent = nullptr);
};

class PaymentFlow : public QWidget {
    Q_OBJECT
public:
    PaymentFlow(PaymentFlowViewContext context, QWidget *parent = nullptr);

    RouteHost *pages() const { return pages_; }
    // The pages in stack order, by key.
    QStringList pageKeys() const;
    // The view on the top page, or nullptr.
    QWidget *topView() const;

Q_SIGNALS:
    // The flow reached its exit step.
    void exited(bool isOrderSettleStateComplete, bool openDeliverDialog, bool keepOrderOpen);

private:
    void show(const PaymentFlowStack &steps);
    QWidget *wrap(const PaymentFlowState &step, QWidget *view);

    PaymentFlowViewContext context_;
    RouteHost *pages_;
    QList<QPointer<Route>> routes_;
    QStringList keys_;
    bool syncing_ = false;
};

} // namespace palvik
