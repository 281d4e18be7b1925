// The method-choice step: its blocks, which entry takes the focus, and what a choice does.
#include "features/payment/payment_methods_view.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/payment/order_payment_cubit.h"
#include "features/payment/payment_close_warning_dialog.h"
#include "features/payment/payment_method_amount_list_tile_widget.h"
#include "features/payment/payment_method_list_tile.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_methods_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

PaymentPrePaymentBoxWidget::PaymentPrePaymentBoxWidget(OrderPaymentMethod paymentMethod, const PaymentData &data,
                                                       bool autofocus, std::function<void(qint64)> onSubmitted,
                                                       QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PaymentPrePaymentBox"));
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const QColor ink = currentColorTheme().warningDark;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->addWidget(plainLabel(t.usePrePayment(), text.bodyLarge.withWeight(600).withColor(ink)));
    row->addStretch();
    QLabel *available = plainLabel(
        t.available() + u' ' + Price::fromInt(data.order->settlementTotals.remainingPrePayment).displayable(),
        text.bodyLarge.withColor(ink));
    available->setObjectName(QStringLiteral("PaymentPrePaymentAvailable"));
    row->addWidget(available);
    column->addLayout(row);
    tile_ = new PaymentMethodAmountListTileWidget(std::move(paymentMethod), data, autofocus, std::move(onSubmitted));
    column->addWidget(tile_);
}

void PaymentPrePaymentBoxWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(currentColorTheme().warningBackground);
    p.drawRoundedRect(rect(), 6, 6);
}

PaymentMethodsView::PaymentMethodsView(const PaymentFlowViewContext &context, QWidget *parent)
    : QWidget(parent), context_(context), cubit_(new PaymentMethodsCubit(context.flow.session(), this)) {
    setObjectName(QStringLiteral("PaymentMethodsView"));
    layout_ = addPaymentScrollingColumn(this, 10);
    rebuild();
    cubit_->listen(this, [this](const PaymentMethodsState &, const PaymentMethodsState &) { rebuild(); });
}

PaymentMethodsView::~PaymentMethodsView() { cubit_->close(); }

QWidget *PaymentMethodsView::reuseOr(QHash<QString, QPointer<QWidget>> &old, const QString &key,
                                     const std::function<QWidget *()> &make) {
    QPointer<QWidget> kept = old.take(key);
    QWidget *widget = kept ? kept.data() : make();
    keyed_.insert(key, widget);
    return widget;
}

void PaymentMethodsView::rebuild() {
    const PaymentMethodsState &state = cubit_->state();
    const PaymentData &data = state.paymentData;
    QHash<QString, QPointer<QWidget>> old = std::move(keyed_);
    keyed_.clear();
    const QList<QWidget *> before = shown_;
    while (QLayoutItem *item = layout_->takeAt(0))
        delete item;
    shown_.clear();

    // The first entry that asks for the focus gets it.
    bool focusGiven = false;
    const auto takesFocus = [&](bool asks) {
        if (!asks || focusGiven) return false;
        focusGiven = true;
        return true;
    };
    QPointer<PaymentMethodsView> self(this);
    const auto selected = [self](const OrderPaymentMethod &method, std::optional<qint64> amount) {
        if (self) startUnawaited(self->onPaymentMethodSelected(method, amount), self);
    };

    if (const std::optional<OrderPaymentMethod> pre = state.prePaymentMethod()) {
        const QString key = QStringLiteral("pre:%1:%2")
                                .arg(data.getTotalRemainingAmount(*pre))
                                .arg(data.order->settlementTotals.remainingPrePayment);
        const bool focus = takesFocus(state.autofocusFeaturedPaymentMethod(*pre));
        shown_ << reuseOr(old, key, [&] {
            return new PaymentPrePaymentBoxWidget(*pre, data, focus, [self, method = *pre](qint64 amount) {
                if (self) self->onPrePaymentAmountSubmitted(amount, method);
            });
        });
    }
    if (const QList<OrderItemMessage> messages = state.messages(); !messages.isEmpty()) {
        QStringList texts;
        for (const OrderItemMessage &m : messages)
            texts << m.message;
        shown_ << new GlobalInfoMessagesBoxWidget(texts, GlobalInfoMessagesBoxTypeENUM::info);
    }
    if (state.hasPaymentMethodWithMinimumPaymentAmount())
        shown_ << new MinimumPaymentAmountsWidget(state.minimumPaymentAmountList());
    if (state.hasFeaturedPaymentMethods()) {
        for (const OrderPaymentMethod &method : state.paymentMethodsFeatured()) {
            const bool focus = takesFocus(state.autofocusFeaturedPaymentMethod(method));
            if (!method.hasParameters() && !data.canChooseAgreement(method)) {
                const QString key =
                    QStringLiteral("amount:%1:%2").arg(method.storePaymentMethodUid).arg(data.getTotalRemainingAmount(method));
                shown_ << reuseOr(old, key, [&] {
                    return new PaymentMethodAmountListTileWidget(method, data, focus, [selected, method](qint64 amount) {
                        selected(method, amount);
                    });
                });
            } else {
                shown_ << new PaymentMethodListTile(method, [selected, method] { selected(method, std::nullopt); }, focus);
            }
        }
    }
    auto *divider = new GlobalHDividerWidget;
    divider->setObjectName(QStringLiteral("PaymentMethodsDivider"));
    shown_ << divider;
    bool first = true;
    for (const OrderPaymentMethod &method : state.paymentMethodsListed()) {
        const bool focus = first && takesFocus(state.hasCompletedSettlementForFeaturedPaymentMethods());
        first = false;
        shown_ << new PaymentMethodListTile(method, [selected, method] { selected(method, std::nullopt); }, focus);
    }

    for (QWidget *widget : std::as_const(shown_))
        layout_->addWidget(widget);
    layout_->addStretch();
    for (QWidget *widget : before)
        if (!shown_.contains(widget)) {
            widget->hide();
            widget->deleteLater();
        }
}

PaymentMethodRequirementsArgs paymentDialogRequirementsArgs(const PaymentFlowViewContext &context,
                                                           OrderPaymentMethod method) {
    QPointer<PaymentSessionRepository> session(&context.flow.session());
    QPointer<OrderPaymentCubit> payment(&context.payment);
    PaymentMethodRequirementsArgs args;
    args.customer = [session] { return session ? session->data().customer : std::nullopt; };
    args.customerContact = [session] { return session ? session->data().customerContact : std::nullopt; };
    args.order = [session] { return session ? session->data().order : std::nullopt; };
    args.orderReceipt = [session] { return session ? session->data().orderReceipt : std::nullopt; };
    args.isPrePayment = context.payment.state().isPrePayment();
    args.onCustomerAdded = [payment](Customer customer) -> QCoro::Task<> {
        if (payment) co_await payment->onCustomerAdded(std::move(customer));
    };
    args.onCustomerContactAdded = [payment](CustomerContact contact) -> QCoro::Task<> {
        if (payment) co_await payment->onCustomerContactAdded(std::move(contact));
    };
    args.onRefreshOrderCustomer = [payment]() -> QCoro::Task<> {
        if (payment) co_await payment->onRefreshOrderCustomer();
    };
    args.paymentMethod = std::move(method);
    return args;
}

QCoro::Task<> PaymentMethodsView::onPaymentMethodSelected(OrderPaymentMethod method, std::optional<qint64> amount) {
    QPointer<PaymentMethodsView> self(this);
    PaymentMethodRequirementsArgs args = paymentDialogRequirementsArgs(context_, method);
    QWidget *from = context_.dialog ? context_.dialog : this;
    const bool valid = co_await onValidatePaymentMethodRequirements(from, std::move(args));
    // Only while this step is still the one shown.
    if (!self || !valid || self->context_.flow.state().isEmpty() ||
        stepKind(self->context_.flow.state().last()) != PaymentFlowStepKind::selectPaymentMethod)
        co_return;
    self->context_.flow.onValidPaymentMethodSelected(method, amount);
}

void PaymentMethodsView::onPrePaymentAmountSubmitted(qint64 amount, const OrderPaymentMethod &method) {
    PaymentInputArgs args;
    args.amountToSettle = amount;
    context_.flow.onValidPaymentMethodInputSubmitted(args, method);
}

} // namespace palvik
