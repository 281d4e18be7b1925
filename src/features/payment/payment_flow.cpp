// The steps panel, the registry of step views with their placeholders, and the error step.
#include "features/payment/payment_flow.h"

#include "app/app_view_registry.h"
#include "core/text_theme.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_fade_transition_page_route.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "features/payment/order_payment_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>

namespace palvik {

namespace {

constexpr int stepKindCount = int(PaymentFlowStepKind::exited) + 1;

std::array<PaymentFlowViews::StepViewFactory, stepKindCount> &stepFactories() {
    static std::array<PaymentFlowViews::StepViewFactory, stepKindCount> factories;
    return factories;
}
PaymentFlowViews::OrderPanelFactory &orderPanelFactory() {
    static PaymentFlowViews::OrderPanelFactory factory;
    return factory;
}
PaymentFlowViews::CloseNoticeOpener &closeNoticeOpener() {
    static PaymentFlowViews::CloseNoticeOpener opener;
    return opener;
}

// Names the view that a later area puts here.
QWidget *placeholder(const QString &name, const QString &title) {
    auto *view = new QWidget;
    view->setObjectName(name);
    auto *column = new QVBoxLayout(view);
    column->addStretch();
    QLabel *heading = plainLabel(title, currentTextTheme().titleLarge);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel *label = plainLabel(name, currentTextTheme().bodyMedium);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    column->addStretch();
    return view;
}

const char *stepViewName(PaymentFlowStepKind kind) {
    switch (kind) {
    case PaymentFlowStepKind::selectPaymentMethod: return "PaymentMethodsView";
    case PaymentFlowStepKind::paymentMethodInput: return "PaymentMethodInputView";
    case PaymentFlowStepKind::processPayment: return "PaymentProcessingView";
    case PaymentFlowStepKind::usePrePayments: return "UsePrePaymentsView";
    case PaymentFlowStepKind::orderStatuses: return "OrderStatusesView";
    case PaymentFlowStepKind::orderReceiptTasks: return "OrderReceiptTasksView";
    case PaymentFlowStepKind::settlementCompleted: return "SettlementCompletedView";
    case PaymentFlowStepKind::prePaymentSettlementCompleted: return "PaymentFlowPrePaymentSettlementCompletedView";
    case PaymentFlowStepKind::error: return "PaymentFlowErrorView";
    case PaymentFlowStepKind::exited: return "PaymentFlowExitedView";
    }
    return "";
}

QString amountKey(const std::optional<qint64> &amount) { return amount ? QString::number(*amount) : QString(); }

} // namespace

QVBoxLayout *addPaymentScrollingColumn(QWidget *owner, int spacing) {
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(spacing);
    scroll->setWidget(column);
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return layout;
}

QString paymentFlowStepTitle(const PaymentFlowState &step, const PaymentData &data) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (stepKind(step)) {
    case PaymentFlowStepKind::selectPaymentMethod: return t.selectPaymentMethod();
    case PaymentFlowStepKind::paymentMethodInput: {
        const auto &input = std::get<PaymentFlowPaymentMethodInputState>(step);
        return input.amount.value_or(data.grandTotal()) < 0 ? t.refundWith(input.paymentMethod.name)
                                                            : t.payWith(input.paymentMethod.name);
    }
    case PaymentFlowStepKind::processPayment: return t.paymentInProgress();
    case PaymentFlowStepKind::usePrePayments: return t.usePrePayment();
    case PaymentFlowStepKind::orderStatuses: return t.paymentDialogStatusesViewHeading();
    case PaymentFlowStepKind::orderReceiptTasks: return t.paymentDialogOrderReceiptTasksViewHeading();
    case PaymentFlowStepKind::settlementCompleted:
    case PaymentFlowStepKind::prePaymentSettlementCompleted:
        return data.grandTotal() < 0 ? t.refundCompleted() : t.paymentDialogSettlementCompletedDialogTitle();
    case PaymentFlowStepKind::error: return t.severityEnumLabelError();
    case PaymentFlowStepKind::exited: return {};
    }
    return {};
}

QString paymentFlowPageKey(const PaymentFlowState &step) {
    const QString kind = QString::fromLatin1(stepViewName(stepKind(step)));
    if (const auto *input = std::get_if<PaymentFlowPaymentMethodInputState>(&step))
        return kind + u':' + input->paymentMethod.storePaymentMethodUid + u':' + amountKey(input->amount);
    if (const auto *process = std::get_if<PaymentFlowProcessPaymentState>(&step)) {
        if (process->settlement) return kind + QStringLiteral(":resume:") + process->settlement->settlementUid;
        return kind + u':' + (process->paymentMethod ? process->paymentMethod->storePaymentMethodUid : QString()) +
               u':' + process->prePaymentSettlementUid.value_or(QString());
    }
    if (const auto *use = std::get_if<PaymentFlowUsePrePaymentsState>(&step))
        return kind + u':' + QString::number(use->restRefundDone) + u':' + QString::number(use->generation);
    if (const auto *tasks = std::get_if<PaymentFlowOrderReceiptTasksState>(&step))
        return kind + u':' + tasks->settlement.settlementUid;
    if (const auto *done = std::get_if<PaymentFlowSettlementCompletedState>(&step))
        return kind + u':' + done->settlement.settlementUid;
    if (const auto *done = std::get_if<PaymentFlowPrePaymentSettlementCompletedState>(&step))
        return kind + u':' + done->settlement.settlementUid;
    if (const auto *error = std::get_if<PaymentFlowErrorState>(&step)) return kind + u':' + error->message;
    return kind;
}

namespace PaymentFlowViews {

void registerStepView(PaymentFlowStepKind kind, StepViewFactory factory) {
    stepFactories()[int(kind)] = std::move(factory);
}

QWidget *buildStepView(const PaymentFlowState &step, const PaymentFlowViewContext &context) {
    const PaymentFlowStepKind kind = stepKind(step);
    if (const StepViewFactory &factory = stepFactories()[int(kind)]) return factory(step, context);
    if (const auto *error = std::get_if<PaymentFlowErrorState>(&step)) return new PaymentFlowErrorView(*error);
    if (kind == PaymentFlowStepKind::exited) return new QWidget;
    return placeholder(QString::fromLatin1(stepViewName(kind)),
                       paymentFlowStepTitle(step, context.flow.session().data()));
}

void registerOrderPanel(OrderPanelFactory factory) { orderPanelFactory() = std::move(factory); }

QWidget *buildOrderPanel(OrderPaymentCubit &payment) {
    if (const OrderPanelFactory &factory = orderPanelFactory()) return factory(payment);
    return placeholder(QStringLiteral("PaymentOrderViewWidget"), QString());
}

void registerCloseNotice(CloseNoticeOpener opener) { closeNoticeOpener() = std::move(opener); }

QCoro::Task<> openCloseNotice(QWidget *from) {
    if (const CloseNoticeOpener opener = closeNoticeOpener()) {
        co_await opener(from);
        co_return;
    }
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("PaymentCloseWarningDialog"),
                                                    AppLocalizations::current().paymentDialogCloseWarningDialogTitle());
}

} // namespace PaymentFlowViews

PaymentFlowErrorView::PaymentFlowErrorView(PaymentFlowErrorState step, QWidget *parent) : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(GlobalErrorWidget::retry(
        [retry = step.onRetry] {
            if (retry) retry();
        },
        AppLocalizations::current().somethingWentWrong(), step.message));
    column->addStretch();
}

PaymentFlow::PaymentFlow(PaymentFlowViewContext context, QWidget *parent)
    : QWidget(parent), context_(context), pages_(new RouteHost) {
    // Arrow keys that no step takes stop here rather than leave the steps panel.
    GlobalKeyboardHandlerConfig edges;
    const auto stop = [] { return KeyResult::handled; };
    edges.onArrowLeftPressedDown = stop;
    edges.onArrowRightPressedDown = stop;
    edges.onArrowUpPressedDown = stop;
    edges.onArrowDownPressedDown = stop;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalKeyboardHandlerWidget(pages_, edges));
    connect(pages_, &RouteHost::routePopped, this, [this] {
        if (syncing_) return;
        // A step left its page by itself: the stack follows.
        while (!routes_.isEmpty() && (!routes_.last() || !routes_.last()->isPending())) {
            routes_.removeLast();
            keys_.removeLast();
        }
        context_.flow.popState();
    });
    context_.flow.listen(this, [this](const PaymentFlowStack &, const PaymentFlowStack &steps) { show(steps); });
    show(context_.flow.state());
}

QStringList PaymentFlow::pageKeys() const { return keys_; }

QWidget *PaymentFlow::topView() const {
    Route *top = routes_.isEmpty() ? nullptr : routes_.last().data();
    return top ? top->content() : nullptr;
}

QWidget *PaymentFlow::wrap(const PaymentFlowState &step, QWidget *view) {
    const PaymentFlowStepKind kind = stepKind(step);
    if (kind != PaymentFlowStepKind::selectPaymentMethod && kind != PaymentFlowStepKind::usePrePayments &&
        kind != PaymentFlowStepKind::error)
        return view;
    GlobalKeyboardHandlerConfig keys;
    keys.canRequestFocus = true;
    keys.autofocus = true;
    keys.onEscapePressedDown = [this] {
        if (context_.payment.state().canExitPayment())
            startUnawaited(context_.flow.onExitPaymentFlow());
        else
            startUnawaited(PaymentFlowViews::openCloseNotice(context_.dialog));
        return KeyResult::handled;
    };
    return new GlobalKeyboardHandlerWidget(view, keys);
}

void PaymentFlow::show(const PaymentFlowStack &steps) {
    if (!steps.isEmpty()) {
        if (const auto *exit = std::get_if<PaymentFlowExitedState>(&steps.first())) {
            Q_EMIT exited(exit->isOrderSettleStateComplete, exit->openDeliverDialog, exit->keepOrderOpen);
            return;
        }
    }
    QStringList keys;
    for (const PaymentFlowState &step : steps)
        keys << paymentFlowPageKey(step);
    qsizetype keep = 0;
    while (keep < routes_.size() && keep < keys.size() && routes_[keep] && routes_[keep]->isPending() &&
           keys_[keep] == keys[keep])
        ++keep;
    syncing_ = true;
    for (qsizetype i = routes_.size() - 1; i >= keep; --i)
        if (routes_[i] && routes_[i]->isPending()) pages_->remove(routes_[i]);
    routes_.resize(keep);
    keys_.resize(keep);
    for (qsizetype i = keep; i < steps.size(); ++i) {
        QWidget *view = wrap(steps[i], PaymentFlowViews::buildStepView(steps[i], context_));
        routes_ << pages_->push(view, GlobalFadeTransitionPageRoute::options(keys[i]));
        keys_ << keys[i];
    }
    syncing_ = false;
}

} // namespace palvik
