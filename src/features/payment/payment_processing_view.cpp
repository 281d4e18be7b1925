// The processing step: its reactions to the state holder (force question, banners, moving the
// flow) and its content by state.
#include "features/payment/payment_processing_view.h"

#include "features/payment/payment_method_requirements.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/models/enums/client_enum.h"
#include "features/payment/payment_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *centred(QWidget *inner) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addStretch();
    column->addWidget(inner);
    column->addStretch();
    return box;
}

// Moves of the flow run after the state holder's emit: a move may take this step away.
void laterOn(QObject *context, std::function<void()> fn) { QTimer::singleShot(0, context, std::move(fn)); }

QWidget *working() { return centred(new GlobalWorkingIndicatorWidget(50)); }

QLabel *priceLabel(qint64 amount) {
    QLabel *label = plainLabel(Price::fromInt(amount).displayable(), currentTextTheme().titleMedium);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: #1b8a3a; font-weight: 600;"));
    return label;
}

QWidget *detailsRow(const Settlement &settlement) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("PaymentProcessingDetailsWidget"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *name = plainLabel(settlement.settlementName, currentTextTheme().titleMedium);
    name->setWordWrap(true);
    layout->addWidget(name, 1, Qt::AlignTop);
    auto *amount = new QVBoxLayout;
    QLabel *label = plainLabel(t.amount(), currentTextTheme().bodySmall);
    label->setAlignment(Qt::AlignRight);
    amount->addWidget(label);
    QLabel *value = priceLabel(settlement.amount);
    value->setAlignment(Qt::AlignRight);
    amount->addWidget(value);
    layout->addLayout(amount);
    return row;
}

QWidget *messagesWidget(const Settlement &settlement, const QList<PaymentMessage> &messages) {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("PaymentStatusMessagesWidget"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(detailsRow(settlement));
    for (const PaymentMessage &message : messages) {
        QLabel *line = plainLabel(QStringLiteral("- ") + message.message, currentTextTheme().bodyMedium);
        line->setObjectName(QStringLiteral("PaymentStatusMessageWidget"));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    column->addStretch();
    return box;
}

QString contentKeyOf(const PaymentProcessingState &s) {
    QStringList key{QString::number(int(s.payexConnectionState.status)),
                    s.payexConnectionState.error.value_or(QString()),
                    QString::number(int(s.settlementCompleteOrCancelledRefreshOrderState.status)),
                    QString::number(int(s.settlement.status)), s.settlement.error.value_or(QString()),
                    QString::number(int(s.cancelSettlementState.status))};
    if (s.settlement.data) {
        const Settlement &d = *s.settlement.data;
        key << d.settlementUid << QString::number(int(d.state)) << QString::number(int(d.status))
            << QString::number(d.amount);
        for (const PaymentMessage &m : d.displayMessages)
            key << m.message;
    }
    return key.join(u'\x1f');
}

} // namespace

QString settlementStatusText(SettlementStatusENUM status) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (status) {
    case SettlementStatusENUM::failed: return t.settlementStatusFailed();
    case SettlementStatusENUM::cancelledByMerchant: return t.settlementStatusWasCancelledByMerchant();
    case SettlementStatusENUM::cancelledByUser: return t.settlementStatusWasCancelledByCustomer();
    case SettlementStatusENUM::cancelledForce: return t.settlementStatusWasCancelledbyForce();
    case SettlementStatusENUM::deleted: return t.settlementStatusWasDeleted();
    case SettlementStatusENUM::denied: return t.settlementStatusWasDenied();
    case SettlementStatusENUM::rejected: return t.settlementStatusWasRejected();
    default: break;
    }
    return enumName(status);
}

PaymentProcessingView::PaymentProcessingView(const PaymentFlowProcessPaymentState &step,
                                             const PaymentFlowViewContext &context, PayexRepository &payex,
                                             QWidget *parent)
    : QWidget(parent), context_(context), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("PaymentProcessingView"));
    column_->setContentsMargins(20, 20, 20, 20);
    PaymentSessionRepository &session = context.flow.session();
    PaymentProcessingArgs args{step.inputArgs, step.paymentMethod, step.settlement, step.prePaymentSettlementUid};
    // Made at once: the creation starts with the screen, not on first use.
    cubit_ = new PaymentProcessingCubit(session.orderRepository(), session.receiptRepository(), payex, session,
                                        std::move(args), this);
    cubit_->listen(this, [this](const PaymentProcessingState &previous, const PaymentProcessingState &state) {
        rebuild(state);
        startUnawaited(onState(previous, state), this);
    });
    rebuild(cubit_->state());
    new GlobalFormShortcuts(this, {.submit = [this] {
                                        if (cancel_ && cancel_->isEnabled() && !cancel_->isButtonDisabled())
                                            onCancelPayment(false);
                                    }});
}

PaymentProcessingView::~PaymentProcessingView() { cubit_->close(); }

void PaymentProcessingView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (guarded_) return;
    if (Route *route = Route::of(this)) {
        guarded_ = true;
        QPointer self(this);
        route->setPopGuard([self] { return !self || self->cubit_->state().settlement.isError(); }, [] {});
    }
}

void PaymentProcessingView::onCancelPayment(bool forceDelete) {
    const std::optional<Settlement> settlement = cubit_->state().settlement.data;
    if (!settlement) return;
    QWidget *from = context_.dialog ? context_.dialog : this;
    startUnawaited(palvik::onCancelPayment(from, *cubit_, *settlement, forceDelete), this);
}

void PaymentProcessingView::later(std::function<void()> fn) { laterOn(this, std::move(fn)); }

QCoro::Task<> PaymentProcessingView::onState(PaymentProcessingState previous, PaymentProcessingState state) {
    QPointer self(this);
    const AppLocalizations &t = AppLocalizations::current();
    if (state.orderReceiptTasksState != previous.orderReceiptTasksState && state.orderReceiptTasksState.isError())
        GlobalBanner::showErrorBanner(t.receiptTasksFetchFailed());
    if (state.canForceDelete) {
        GlobalConfirmDialogOpenArgs args;
        args.bodyText = t.paymentDialogConfirmCancelDialogText();
        if (state.cancelSettlementState.isError() && state.cancelSettlementState.error) {
            QLabel *error = plainLabel(*state.cancelSettlementState.error, currentTextTheme().bodyMedium);
            error->setStyleSheet(QStringLiteral("color: #c62828;"));
            error->setTextInteractionFlags(Qt::TextSelectableByMouse);
            error->setWordWrap(true);
            args.bodyContent = error;
        }
        const bool page = state.settlement.data && state.settlement.data->isCustomerPaymentPageSettlement();
        args.autofocusPrimaryButton = !page;
        args.autofocusCancelButton = page;
        QWidget *from = context_.dialog ? context_.dialog : this;
        const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::force, args);
        if (!self) co_return;
        if (answer && *answer) startUnawaited(cubit_->onUserCanceledPayment(true), this);
    }
    if (state.cancelSettlementState.isError())
        GlobalBanner::showErrorBanner(state.cancelSettlementState.error.value_or(t.somethingWentWrong()));
    if (state.settlement.isComplete() && state.settlement.value().state == SettlementStateENUM::complete) {
        // Once: later states hold the same settlement.
        if (!completedReported_) {
            completedReported_ = true;
            later([flow = &context_.flow, s = state.settlement.value()] { flow->onSettlementCompleted(s); });
            co_return;
        }
    } else if (state.settlement.isError() && state.settlement != previous.settlement) {
        GlobalBanner::showErrorBanner(state.settlement.error.value_or(t.somethingWentWrong()));
    }
    if (state.orderIsNotOpen) {
        GlobalBanner::showErrorBanner(t.paymentDialogOrderIsNotOpenBanner());
        if (!orderNotOpenReported_) {
            orderNotOpenReported_ = true;
            later([flow = &context_.flow] { flow->onSettlementCanceled(); });
            co_return;
        }
    }
    if (state.invoicePaymentTaken && !previous.invoicePaymentTaken)
        later([flow = &context_.flow] { flow->onSettlementCanceled(true); });
}

void PaymentProcessingView::rebuild(const PaymentProcessingState &state) {
    const QString key = contentKeyOf(state);
    if (content_ && key == contentKey_) {
        if (cancel_) {
            cancel_->setWorking(state.cancelSettlementState.isInProgress());
            cancel_->setButtonDisabled(state.settlementCompleteOrCancelledRefreshOrderState.isInProgress());
        }
        return;
    }
    contentKey_ = key;
    const bool hadFocus = cancel_ && cancel_->hasFocus();
    cancel_ = nullptr;
    if (content_) content_->deleteLater();
    content_ = build(state);
    column_->addWidget(content_);
    if (cancel_ && (hadFocus || isVisible())) cancel_->setFocus(Qt::OtherFocusReason);
}

QWidget *PaymentProcessingView::build(const PaymentProcessingState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer self(this);
    if (state.payexConnectionState.isIdle() || state.payexConnectionState.isInProgress()) return working();
    if (state.payexConnectionState.isError()) {
        GlobalErrorArgs args;
        args.message = t.payexErrorMessageConnectionFailed();
        args.subtitle = state.payexConnectionState.error;
        args.showIcon = true;
        args.actions << GlobalErrorActionItem{t.retry(), [self] {
                                                  if (self) self->cubit_->onRetryInit();
                                              }};
        if (state.isSettlementInProgress())
            args.actions << GlobalErrorActionItem{t.cancel(), [self] {
                                                      if (self) self->onCancelPayment(true);
                                                  },
                                                  true};
        else
            args.actions << GlobalErrorActionItem{t.goBack(), [self] {
                                                      if (self) self->context_.flow.onSettlementCanceled();
                                                  }};
        return centred(new GlobalErrorWidget(args));
    }
    if (state.settlementCompleteOrCancelledRefreshOrderState.isError()) {
        GlobalErrorArgs args;
        args.message = t.paymentUnableToGetOrder();
        args.subtitle = state.settlementCompleteOrCancelledRefreshOrderState.error.value_or(t.somethingWentWrong());
        args.showIcon = true;
        args.actions << GlobalErrorActionItem{t.retry(), [self] {
                                                  if (self) startUnawaited(self->cubit_->onCheckForSettlementStatus(), self);
                                              }};
        return centred(new GlobalErrorWidget(args));
    }
    if (state.settlement.isIdle() || state.settlement.isInProgress()) return working();
    if (state.settlement.isError()) {
        GlobalErrorArgs args;
        args.message = t.settlementStatusFailed();
        args.subtitle = state.settlement.error;
        args.showIcon = true;
        const bool invoice = state.isInvoicePayment;
        args.actions << GlobalErrorActionItem{t.retry(), [self] {
                                                  if (self) self->cubit_->onRetryInit();
                                              }};
        args.actions << GlobalErrorActionItem{t.goBack(), [self, invoice] {
                                                  if (!self) return;
                                                  if (invoice)
                                                      self->context_.flow.onSettlementCanceled(false);
                                                  else
                                                      self->context_.flow.onSettlementCanceled();
                                              }};
        return centred(new GlobalErrorWidget(args));
    }
    const Settlement &settlement = state.settlement.value();
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildBody(settlement, state.paymentDisplayMessages()), 1);
    if (settlement.state == SettlementStateENUM::inProgress) {
        column->addWidget(new GlobalHDividerWidget);
        GlobalButtonArgs named;
        named.fixedWidth = 240;
        named.autofocus = true;
        named.working = state.cancelSettlementState.isInProgress();
        named.disabled = state.settlementCompleteOrCancelledRefreshOrderState.isInProgress();
        GlobalButtonPrimary *cancel = GlobalButtonPrimary::submit(
            [self] {
                if (self) self->onCancelPayment(false);
            },
            named, t.cancel());
        cancel_ = cancel;
        column->addWidget(cancel, 0, Qt::AlignRight);
    }
    return box;
}

QWidget *PaymentProcessingView::buildBody(const Settlement &settlement, const QList<PaymentMessage> &messages) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer self(this);
    if (settlement.state == SettlementStateENUM::terminated) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        // All of them here, repeats included.
        if (!settlement.displayMessages.isEmpty()) column->addWidget(messagesWidget(settlement, settlement.displayMessages));
        column->addStretch();
        GlobalErrorArgs args;
        args.message = t.paymentDialogPaymentWasCancelledText();
        args.subtitle = settlementStatusText(settlement.status);
        args.actions << GlobalErrorActionItem{t.goBack(), [self] {
                                                  if (self) self->context_.flow.onSettlementCanceled();
                                              }};
        column->addWidget(new GlobalErrorWidget(args));
        column->addStretch();
        return box;
    }
    if (settlement.settlementCode == SettlementCodeENUM::dintero) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("DinteroPaymentProcessingView"));
        auto *column = new QVBoxLayout(box);
        column->addStretch();
        column->addWidget(plainLabel(t.paymentDialogSettlementInProgressWaitingForPaymentConfirmationFromCustomerText(),
                                     currentTextTheme().titleMedium),
                          0, Qt::AlignHCenter);
        const bool mobile = settlement.hasMobilePaymentParameter();
        auto *row = new QHBoxLayout;
        row->addWidget(plainLabel(mobile ? t.paymentDialogSettlementInProgressPaymentLinkSentToCustomerMobileText()
                                         : t.paymentDialogSettlementInProgressPaymentLinkSentToCustomerEmailText(),
                                  currentTextTheme().bodyMedium));
        QLabel *chip = plainLabel(settlement.getMobilePaymentParameter().value_or(
                                      settlement.getEmailPaymentParameter().value_or(QString())),
                                  currentTextTheme().bodyMedium);
        chip->setStyleSheet(QStringLiteral("background: #d8f0de; border-radius: 8px; padding: 2px 8px;"));
        row->addWidget(chip);
        column->addLayout(row);
        column->addWidget(new GlobalWorkingIndicatorWidget(50));
        column->addStretch();
        return box;
    }
    if (settlement.isCustomerPaymentPagePayment()) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("DinteroCheckoutProcessingView"));
        auto *column = new QVBoxLayout(box);
        column->addStretch();
        column->addWidget(plainLabel(t.paymentDialogCustomerPaymentPageInProgressText(), currentTextTheme().titleMedium),
                          0, Qt::AlignHCenter);
        column->addWidget(priceLabel(settlement.amount), 0, Qt::AlignHCenter);
        column->addWidget(new GlobalWorkingIndicatorWidget(50));
        column->addStretch();
        return box;
    }
    if (!messages.isEmpty()) return messagesWidget(settlement, messages);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(detailsRow(settlement));
    column->addStretch();
    column->addWidget(new GlobalWorkingIndicatorWidget(50));
    QLabel *text = plainLabel(t.completingPaymentText(), currentTextTheme().bodyLarge);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();
    return box;
}

} // namespace palvik
