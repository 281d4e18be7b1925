// The settlement details and the settlement completed step with its done countdown.
#include "features/payment/payment_flow_settlement_completed_view.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *amountRow(const QString &text, qint64 amount, const QString &color) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *badge = plainLabel(QStringLiteral("\u2713"), currentTextTheme().titleMedium);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 20px;").arg(color));
    layout->addWidget(badge);
    layout->addStretch();
    auto *column = new QVBoxLayout;
    QLabel *label = plainLabel(text, currentTextTheme().bodyMedium);
    label->setAlignment(Qt::AlignRight);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    column->addWidget(label);
    QString currency;
    try {
        currency = requireDeviceContext().currencyCode();
    } catch (...) {
    }
    QLabel *value = plainLabel((currency.isEmpty() ? QString() : currency + u' ') + Price::fromInt(amount).displayable(),
                               currentTextTheme().titleMedium);
    value->setAlignment(Qt::AlignRight);
    value->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(value);
    layout->addLayout(column);
    return row;
}

bool hasCompleteInvoice(const PaymentData &data) { return data.order && data.order->hasInvoiceSettlement(); }

} // namespace

QString SettlementDetails::settlementText(const Settlement &settlement, const PaymentData &data) {
    const AppLocalizations &t = AppLocalizations::current();
    if (data.options.type == PaymentTypeENUM::prePayment) return t.prePaid();
    if (settlement.amount < 0) return t.refunded();
    if (data.options.settlement) return t.incomingPayment();
    if (hasCompleteInvoice(data)) return t.invoiced();
    return t.paid();
}

QString SettlementDetails::completionTitle(bool isComplete, const PaymentData &data) {
    const AppLocalizations &t = AppLocalizations::current();
    if (data.options.type == PaymentTypeENUM::prePayment) return t.prePaymentWasCompletedText();
    if (data.options.type == PaymentTypeENUM::prePaymentRefund) return t.refundCompleted();
    if (!isComplete) return t.thePartialPaymentWasSettled();
    if (data.options.settlement) return t.paymentDialogIncomingPaymentCompletedTitle();
    if (hasCompleteInvoice(data)) return t.paymentDialogInvoiceSettlementCompletedTitle();
    return t.theOrderWasSettled();
}

SettlementDetails::SettlementDetails(bool isComplete, const Settlement &settlement, const PaymentData &data,
                                     QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SettlementDetails"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(amountRow(settlementText(settlement, data), settlement.amount, QStringLiteral("#1b5e20")));
    const qint64 change = data.order ? data.order->settlementTotals.change : 0;
    if (change > 0) {
        column->addWidget(new GlobalHDividerWidget);
        column->addWidget(amountRow(AppLocalizations::current().currencyChange(), change, QStringLiteral("#43a047")));
    }
    QLabel *title = plainLabel(completionTitle(isComplete, data), currentTextTheme().titleLarge);
    title->setAlignment(Qt::AlignCenter);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(title);
}

PaymentFlowSettlementCompletedView::PaymentFlowSettlementCompletedView(const PaymentFlowSettlementCompletedState &step,
                                                                       const PaymentFlowViewContext &context,
                                                                       QWidget *parent)
    : QWidget(parent), context_(context), settlement_(step.settlement), data_(context.flow.session().data()) {
    setObjectName(QStringLiteral("PaymentFlowSettlementCompletedView"));
    const AppLocalizations &t = AppLocalizations::current();
    invoicePayment_ = data_.options.settlement.has_value();
    fullySettled_ = invoicePayment_ || data_.settleState() == OrderSettleStateENUM::complete;
    try {
        const Customer *customer = data_.customer ? &*data_.customer : nullptr;
        manualInvoiceSendingDisabled_ = DeviceManager::instance().deviceInfo().isManualSendingOfInvoiceDisabled(customer);
    } catch (...) {
        manualInvoiceSendingDisabled_ = false;
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    const bool orderComplete = data_.order && data_.order->settleState == OrderSettleStateENUM::complete;
    outer->addWidget(new SettlementDetails(orderComplete, settlement_, data_));
    if (fullySettled_) {
        QLabel *title = plainLabel(orderSettledTitle(), currentTextTheme().titleMedium);
        title->setObjectName(QStringLiteral("orderSettledTitle"));
        title->setTextInteractionFlags(Qt::TextSelectableByMouse);
        title->setAlignment(Qt::AlignCenter);
        outer->addWidget(title);
    }
    outer->addStretch();
    if (fullySettled_) {
        GlobalButtonArgs named;
        named.autofocus = true;
        GlobalButtonPrimary *done = GlobalButtonPrimary::withShortcutHint(
            t.done(), [this] { onExit(); }, ShortcutsHelper::defined().submit, named);
        done_ = done;
        context_.footerFocus.primaryButton = done;
        outer->addWidget(done, 0, Qt::AlignRight);
        new GlobalFormShortcuts(this, {.submit = [this] { onExit(); }});
        if (!invoicePayment_) startDoneCountdown();
    } else {
        QPointer self(this);
        stepBack_.start(2000, [self] {
            if (self) self->context_.flow.onResetOrExitPaymentFlow();
        });
    }
}

PaymentFlowSettlementCompletedView::~PaymentFlowSettlementCompletedView() {
    stepBack_.stop();
    cancelDoneCountdown();
    context_.flow.setHandOutInProgress(false);
}

QString PaymentFlowSettlementCompletedView::orderSettledTitle() const {
    const AppLocalizations &t = AppLocalizations::current();
    if (invoicePayment_) return t.settlementDoesCustomerWantInvoicePaymentReceiptText();
    if (!hasCompleteInvoice(data_)) return t.settlementDoesCustomerWantReceiptText();
    if (manualInvoiceSendingDisabled_) return t.settlementInvoiceSentExternallyText();
    return t.settlementDoesCustomerWantInvoiceText();
}

void PaymentFlowSettlementCompletedView::onExit(bool openDeliverDialog) {
    cancelDoneCountdown();
    const std::optional<bool> invoice = invoicePayment_ ? std::optional<bool>(true) : std::nullopt;
    const std::optional<bool> deliver = openDeliverDialog ? std::optional<bool>(true) : std::nullopt;
    context_.flow.onResetOrExitPaymentFlow(invoice, std::nullopt, std::nullopt, deliver);
}

void PaymentFlowSettlementCompletedView::startDoneCountdown() {
    cancelDoneCountdown();
    secondsLeft_ = countdownSeconds;
    QPointer self(this);
    countdown_.startRepeating(1000, [self] {
        if (self) self->onTick();
    });
    // Input anywhere in the application, dialogs over this one included.
    qApp->installEventFilter(this);
    watching_ = true;
    updateDoneLabel();
}

void PaymentFlowSettlementCompletedView::onTick() {
    if (!isVisible()) {
        cancelDoneCountdown();
        return;
    }
    if (isSellerActionOpen()) {
        stopDoneCountdown();
        return;
    }
    if (secondsLeft_ > 1) {
        --secondsLeft_;
        updateDoneLabel();
        return;
    }
    cancelDoneCountdown();
    onExit();
}

bool PaymentFlowSettlementCompletedView::isSellerActionOpen() const {
    const PaymentFlowStack &steps = context_.flow.state();
    return steps.isEmpty() || stepKind(steps.last()) != PaymentFlowStepKind::settlementCompleted;
}

void PaymentFlowSettlementCompletedView::stopDoneCountdown() {
    if (!countdown_.isActive()) return;
    cancelDoneCountdown();
    updateDoneLabel();
}

void PaymentFlowSettlementCompletedView::cancelDoneCountdown() {
    countdown_.stop();
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
}

void PaymentFlowSettlementCompletedView::updateDoneLabel() {
    if (!done_) return;
    const QString done = AppLocalizations::current().done();
    done_->setLabel(countdown_.isActive() ? done + QStringLiteral(" (") + QString::number(secondsLeft_) + u')' : done);
}

bool PaymentFlowSettlementCompletedView::eventFilter(QObject *watched, QEvent *event) {
    // Never consumes: the input goes where it was meant to.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat()) stopDoneCountdown();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::NativeGesture:
        stopDoneCountdown();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

PaymentFlowPrePaymentSettlementCompletedView::PaymentFlowPrePaymentSettlementCompletedView(
    const PaymentFlowPrePaymentSettlementCompletedState &step, const PaymentFlowViewContext &context, QWidget *parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("PaymentFlowPrePaymentSettlementCompletedView"));
    const AppLocalizations &t = AppLocalizations::current();
    const PaymentData &data = context.flow.session().data();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->addWidget(new SettlementDetails(true, step.settlement, data));
    outer->addStretch();
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    PaymentFlowCubit *flow = &context.flow;
    if (data.options.type == PaymentTypeENUM::prePayment) {
        GlobalButtonArgs args;
        args.label = t.continueWithOrder();
        args.onPressed = [flow] { flow->onResetOrExitPaymentFlow(std::nullopt, true, true); };
        auto *keep = new GlobalButtonSecondary(args);
        continue_ = keep;
        context_.footerFocus.secondaryButton = keep;
        footer->addWidget(keep);
    }
    GlobalButtonArgs named;
    named.autofocus = true;
    GlobalButtonPrimary *done = GlobalButtonPrimary::withShortcutHint(
        t.done(), [flow] { flow->onResetOrExitPaymentFlow(std::nullopt, true); }, ShortcutsHelper::defined().submit,
        named);
    done_ = done;
    context_.footerFocus.primaryButton = done;
    footer->addWidget(done);
    outer->addLayout(footer);
    new GlobalFormShortcuts(this, {.submit = [flow] { flow->onResetOrExitPaymentFlow(std::nullopt, true); }});
}

} // namespace palvik
