// The e-mail view of the receipt copy.
#include "features/orders/order_receipt_copy/order_receipt_send_receipt_to_email_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/route_host.h"
#include "data/models/enums/client_enum.h"
#include "data/repository/repositories.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_cubit.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_texts.h"
#include "features/orders/order_receipt_copy/order_receipt_print_order_view.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

namespace {

struct SendTexts {
    QString inProgress;
    QString success;
};

SendTexts sendTexts(OrderEmailTypeENUM type, bool invoiceDocument, const QString &email) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case OrderEmailTypeENUM::receipt:
        if (invoiceDocument) return {t.sendingInvoiceText(), t.theInvoiceWasSentTo(email)};
        return {t.sendingReceiptText(), t.theReceiptWasSentTo(email)};
    case OrderEmailTypeENUM::giftcard:
        return {t.sendingGiftcardText(), t.theGiftcardWasSentTo(email)};
    default:
        break;
    }
    throw AppException(QStringLiteral("UnimplementedError"), QStringLiteral("Unimplemented email type: ") + enumName(type));
}

} // namespace

OrderReceiptSendReceiptToEmailView::OrderReceiptSendReceiptToEmailView(OrderReceiptCopyCubit &cubit,
                                                                       OrderEmailTypeENUM type, QWidget *parent)
    : QWidget(parent), cubit_(cubit), type_(type) {
    setObjectName(QStringLiteral("OrderReceiptSendReceiptToEmailView"));
    sendTexts(type_, false, QString()); // an unknown type fails here, not on the first answer
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderReceiptSendReceiptToEmailView> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    statusArea_ = new QWidget;
    auto *statusColumn = new QVBoxLayout(statusArea_);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(statusArea_);

    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("receiptCopyEmailForm"));
    QSizePolicy keepPlace = form_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    form_->setSizePolicy(keepPlace);
    auto *formColumn = new QVBoxLayout(form_);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(12);
    GlobalTextFieldArgs field;
    field.initialValue = cubit_.state().email;
    field.autofocus = true;
    field.label = t.emailAddress();
    field.required = true;
    field.requiredErrorText = t.fieldIsRequired();
    field.validator = [](const QString &text) { return FormValidator::ensureValidEmail(text); };
    field.textInputAction = TextInputAction::done;
    field.onChanged = [self](const QString &text) {
        if (self) self->cubit_.onEmailChanged(text);
    };
    field.onSubmitted = [self](const QString &) {
        if (self) startUnawaited(self->submit(), self);
    };
    emailField_ = new GlobalTextFieldWidget(std::move(field));
    emailField_->setObjectName(QStringLiteral("receiptCopyEmailField"));
    formColumn->addWidget(emailField_);
    GlobalButtonPrimary *send = GlobalButtonPrimary::submit(
        [self] {
            if (self) startUnawaited(self->submit(), self);
        },
        {.expandWidth = true}, t.send());
    send->setObjectName(QStringLiteral("receiptCopySendButton"));
    formColumn->addWidget(send);
    column->addWidget(form_);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) startUnawaited(self->submit(), self);
        });

    cubit_.listen(this, [self](const OrderReceiptCopyState &previous, const OrderReceiptCopyState &current) {
        if (self) self->onState(previous, current);
    });
    showStatus(cubit_.state());
}

QCoro::Task<> OrderReceiptSendReceiptToEmailView::submit() {
    const AsyncState<> &send = cubit_.state().sendState;
    if (asking_ || (!send.isIdle() && !send.isError())) co_return;
    if (!emailField_->validate()) {
        emailField_->focusNode()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    QPointer<OrderReceiptSendReceiptToEmailView> self(this);
    std::optional<bool> answer;
    if (cubit_.state().shouldPromptUpdateCustomerEmail()) {
        asking_ = true;
        GlobalConfirmDialogOpenArgs args;
        args.bodyText = AppLocalizations::current().orderReceiptEmailNotEqualUpdateCustomerConfirmDialogText();
        answer = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::update, std::move(args));
        if (!self) co_return;
        asking_ = false;
    }
    co_await cubit_.onSendReceipt(type_, answer);
}

void OrderReceiptSendReceiptToEmailView::onState(const OrderReceiptCopyState &previous,
                                                 const OrderReceiptCopyState &current) {
    const AppLocalizations &t = AppLocalizations::current();
    const bool statusChanged = previous.sendState.status != current.sendState.status ||
                               previous.updateCustomerState.status != current.updateCustomerState.status;
    if (statusChanged) showStatus(current);
    if (current.sendState.isComplete() && !previous.sendState.isComplete()) {
        if (current.updateCustomerAfterSend) startUnawaited(cubit_.onUpdateCustomerEmail(), this);
        else closeRouteOfLater(this, closeTimer_);
    }
    if (current.updateCustomerState.isComplete() && !previous.updateCustomerState.isComplete()) {
        GlobalBanner::showSuccessBanner(t.snackbarCustomerUpdated(current.updateCustomerState.value().displayName));
        closeRouteOfLater(this, closeTimer_);
    } else if (current.updateCustomerState.isError() && !previous.updateCustomerState.isError()) {
        const QString text = current.updateCustomerState.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        closeRouteOfLater(this, closeTimer_);
    }
}

void OrderReceiptSendReceiptToEmailView::showStatus(const OrderReceiptCopyState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const SendTexts texts = sendTexts(type_, state.isInvoiceDocument(), state.email);
    if (status_) status_->deleteLater();
    status_ = nullptr;
    QPointer<OrderReceiptSendReceiptToEmailView> self(this);
    const AsyncState<> &send = state.sendState;
    if (state.updateCustomerState.isInProgress()) {
        status_ = new GlobalWorkingWidget(t.updatingCustomer());
    } else if (send.isInProgress()) {
        status_ = new GlobalWorkingWidget(texts.inProgress);
    } else if (send.isError()) {
        GlobalErrorArgs args;
        args.message = t.sendingReceiptToEmailErrorText();
        args.subtitle = send.error;
        args.actions = {{t.tryAgain(), [self] {
                             if (self) startUnawaited(self->submit(), self);
                         }}};
        status_ = new GlobalErrorWidget(std::move(args));
        // Its centred column wraps the texts narrower than the width it is asked about.
        status_->setMinimumHeight(status_->sizeHint().height());
    } else if (send.isComplete()) {
        status_ = receiptCopySuccessView(texts.success);
    }
    if (status_) statusArea_->layout()->addWidget(status_);
    statusArea_->setVisible(status_ != nullptr);
    const bool formShown = send.isIdle() && !state.updateCustomerState.isInProgress();
    const bool hadFocus = form_->isAncestorOf(QApplication::focusWidget());
    form_->setVisible(formShown);
    if (Route *r = Route::of(this)) r->relayout();
    updateGeometry();
    if (send.isError() || (hadFocus && !formShown)) {
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && self->status_ && !focusFirstInside(self->status_)) self->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

QString OrderReceiptSendReceiptToEmailView::routeName() { return QStringLiteral("OrderReceiptSendReceiptToEmailView"); }

QCoro::Task<> OrderReceiptSendReceiptToEmailView::openAsDialog(QWidget *from, Order order, OrderEmailTypeENUM type,
                                                               std::optional<QString> receiptUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    const bool scoped = !isBlankReceiptUid(receiptUid);
    const QString title = sendReceiptDialogTitle(order, type, scoped);
    std::optional<QString> email = initialCustomerEmailFromOrderAndType(order, type);
    Repositories &repositories = scope->repositories();
    auto *cubit = new OrderReceiptCopyCubit(repositories.customerRepository(), std::move(order),
                                            repositories.orderRepository(), repositories.receiptRepository(),
                                            std::move(receiptUid), std::move(email), scope->deviceManager());
    auto *view = new OrderReceiptSendReceiptToEmailView(*cubit, type);
    return openReceiptCopyViewAsDialog(
        from, title, view, cubit, [](const OrderReceiptCopyState &s) { return s.sendState.isInProgress(); },
        routeName());
}

} // namespace palvik
