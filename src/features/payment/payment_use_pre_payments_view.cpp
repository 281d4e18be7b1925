// The use-of-pre-payments step: its blocks, Pay, the automatic use and the refund choice.
#include "features/payment/payment_use_pre_payments_view.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_dialog_footer_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_intrinsic_key_values_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/payment/order_payment_cubit.h"
#include "features/payment/payment_method_list_tile.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_use_pre_payments_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString money(qint64 amount) { return Price::fromInt(amount).displayable(); }

QList<std::pair<qint64, QString>> openPrePayments(const Order &order) {
    QList<std::pair<qint64, QString>> out;
    for (const Settlement &s : order.completedPrePaymentSettlements())
        out << std::pair{std::abs(s.amount), s.settlementUid};
    return out;
}

} // namespace

PaymentUsePrePaymentsView::PaymentUsePrePaymentsView(bool restRefundDone, const PaymentFlowViewContext &context,
                                                     QWidget *parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("PaymentUsePrePaymentsView"));
    PaymentSessionRepository &session = context.flow.session();
    cubit_ = new PaymentUsePrePaymentsCubit(session.orderRepository(), session.receiptRepository(), session, this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    rebuild();
    context_.payment.listen(this, [this](const OrderPaymentState &, const OrderPaymentState &) { rebuild(); });
    cubit_->listen(this, [this](const PaymentUsePrePaymentsState &previous, const PaymentUsePrePaymentsState &current) {
        onState(previous, current);
    });
    QPointer self(this);
    new GlobalFormShortcuts(this, {.submit = [self] {
                                       if (self && self->pay_) self->onSubmitted();
                                   }});
    if (restRefundDone)
        QTimer::singleShot(0, this, [self] {
            if (!self || self->cubit_->isClosed() || self->usage().restToRefund() > 0) return;
            self->onSubmitted();
        });
}

PaymentUsePrePaymentsView::~PaymentUsePrePaymentsView() {
    if (overlayShown_)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
    cubit_->close();
}

PrePaymentUsage PaymentUsePrePaymentsView::usage() const {
    const std::optional<PaymentData> &data = context_.payment.state().paymentData;
    return data ? data->prePaymentUsage() : context_.flow.session().data().prePaymentUsage();
}

void PaymentUsePrePaymentsView::rebuild() {
    const AppLocalizations &t = AppLocalizations::current();
    const PrePaymentUsage u = usage();
    const qint64 usedNow = prePaymentUsedNow(u);
    const qint64 rest = u.restToRefund();
    const QList<OrderPaymentMethod> methods = prePaymentRestRefundMethods(
        context_.flow.session().data().paymentMethods ? context_.flow.session().data().paymentMethods->items
                                                      : QList<OrderPaymentMethod>{});
    QStringList keyParts{QString::number(u.remainingPrePayment), QString::number(u.receiptRemaining),
                         QString::number(u.orderRemaining)};
    for (const OrderPaymentMethod &m : methods)
        keyParts << m.storePaymentMethodUid;
    const QString key = keyParts.join(u':');
    if (content_ && key == contentKey_) return;
    contentKey_ = key;
    const bool hadFocus = pay_ && pay_->hasFocus();
    pay_ = nullptr;
    refundTiles_.clear();
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget;
    auto *outer = new QVBoxLayout(content_);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    QVBoxLayout *column = addPaymentScrollingColumn(body, 12);
    outer->addWidget(body, 1);

    const TextTheme text = currentTextTheme();
    QLabel *title = plainLabel(t.paymentDialogPayWithPrePaymentTitle(money(usedNow)), text.titleLarge);
    title->setObjectName(QStringLiteral("PrePaymentTitle"));
    column->addWidget(title);
    QLabel *subtitle = plainLabel(t.paymentDialogPayWithPrePaymentSubtitle(), text.bodyMedium);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    if (usedNow < u.remainingPrePayment) {
        GlobalIntrinsicKeyValuesArgs lines;
        const auto row = [&](const QString &k, qint64 v) {
            QLabel *value = plainLabel(money(v));
            value->setObjectName(QStringLiteral("PrePaymentValue"));
            lines.values << std::pair<QWidget *, QWidget *>{plainLabel(k), value};
        };
        row(t.toPay(), u.receiptRemaining);
        row(t.prePaid(), u.remainingPrePayment);
        row(t.prePaymentUsedNow(), usedNow);
        auto *values = new GlobalIntrinsicKeyValuesWidget(lines);
        values->setObjectName(QStringLiteral("PrePaymentKeyValues"));
        column->addWidget(values);
    }
    QPointer self(this);
    if (rest > 0) {
        QLabel *restTitle = plainLabel(t.prePaymentRestRefundTitle(money(rest)), text.titleMedium.withWeight(600));
        restTitle->setObjectName(QStringLiteral("PrePaymentRestTitle"));
        column->addWidget(restTitle);
        column->addWidget(plainLabel(t.prePaymentRestRefundSubtitle(), text.bodyMedium));
        if (methods.isEmpty()) {
            column->addWidget(new GlobalInfoMessagesBoxWidget({t.prePaymentRestRefundNoMethods()},
                                                              GlobalInfoMessagesBoxTypeENUM::info));
        } else {
            bool first = true;
            for (const OrderPaymentMethod &m : methods) {
                auto *tile = new PaymentMethodListTile(
                    m, [self, m] { if (self) startUnawaited(self->onRefundMethodSelected(m), self); }, first);
                first = false;
                refundTiles_ << tile;
                column->addWidget(tile);
            }
        }
    }
    column->addStretch();
    if (rest == 0) {
        GlobalDialogFooterButtonArgs pay;
        pay.label = t.pay();
        pay.autofocus = true;
        pay.disabled = cubit_->state().submission.isInProgress();
        pay.onPressed = [self] {
            if (self) self->onSubmitted();
        };
        auto *footer = new GlobalDialogFooterWidget(pay);
        outer->addWidget(footer);
        pay_ = footer->mainButton();
        context_.footerFocus.primaryButton = pay_;
    }
    column_->addWidget(content_);
    if (pay_ && (hadFocus || isVisible())) pay_->setFocus(Qt::OtherFocusReason);
}

void PaymentUsePrePaymentsView::onSubmitted() {
    if (prePaymentUsedNow(usage()) > 0) {
        if (pay_ && pay_->isButtonDisabled()) return;
        startUnawaited(cubit_->onSubmitted(), this);
        return;
    }
    startUnawaited(context_.flow.onOpenPaymentMethods());
}

QCoro::Task<> PaymentUsePrePaymentsView::onRefundMethodSelected(OrderPaymentMethod method) {
    QPointer self(this);
    const PrePaymentUsage u = usage();
    const qint64 rest = u.restToRefund();
    const std::optional<Order> order = context_.flow.session().data().order;
    const QList<PrePaymentRefundPart> parts =
        splitPrePaymentRestRefund(order ? openPrePayments(*order) : QList<std::pair<qint64, QString>>{}, rest);
    if (totalAmount(parts) != rest) {
        GlobalBanner::showErrorBanner(AppLocalizations::current().somethingWentWrong());
        co_return;
    }
    QWidget *from = context_.dialog ? context_.dialog : this;
    const bool valid =
        co_await onValidatePaymentMethodRequirements(from, paymentDialogRequirementsArgs(context_, method));
    if (!self || !valid) co_return;
    self->context_.flow.onPrePaymentRestRefundMethodSelected(std::move(method), parts);
}

void PaymentUsePrePaymentsView::onState(const PaymentUsePrePaymentsState &previous,
                                        const PaymentUsePrePaymentsState &current) {
    const AsyncState<Settlement> &s = current.submission;
    if (pay_) pay_->setButtonDisabled(s.isInProgress());
    if (s.status == previous.submission.status && s == previous.submission) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (s.isInProgress() && !overlayShown_) {
        if (overlay) overlay->show();
        overlayShown_ = true;
    } else if (!s.isInProgress() && overlayShown_) {
        if (overlay) overlay->hide();
        overlayShown_ = false;
        // The overlay took the focus; Pay takes it back so the keys reach this step again.
        if (pay_) pay_->setFocus(Qt::OtherFocusReason);
    }
    const AppLocalizations &t = AppLocalizations::current();
    if (s.isError())
        GlobalBanner::showErrorBanner(s.error && !s.error->isEmpty() ? *s.error : t.somethingWentWrong());
    if (s.isComplete() && s.data) {
        GlobalBanner::showSuccessBanner(t.paymentCompleted());
        QPointer self(this);
        const Settlement settlement = *s.data;
        QTimer::singleShot(0, this, [self, settlement] {
            if (self) self->context_.flow.onPrePaymentSettlementCompleted(settlement);
        });
    }
}

} // namespace palvik
