// OrderSendToEmailDialog.
#include "features/sale/features/send_to_email/order_send_to_email_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace palvik {

namespace {

GlobalDialogArgs sendToEmailArgs(const SaleState &state) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const bool offer = state.order.data && state.order.data->type == OrderTypeENUM::offer;
    GlobalDialogArgs args;
    args.title = offer ? l10n.offerSendToEmailLabel() : l10n.sendToEmail();
    args.child = new QWidget;
    return args;
}

} // namespace

OrderSendToEmailDialog::OrderSendToEmailDialog(SaleCubit &sale, QWidget *parent)
    : GlobalDialog(sendToEmailArgs(sale.state()), parent), sale_(sale) {
    setObjectName(QStringLiteral("OrderSendToEmailDialog"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *row = new QHBoxLayout(body());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    GlobalTextFieldArgs fieldArgs;
    fieldArgs.autofocus = true;
    fieldArgs.label = l10n.emailAddress();
    const std::optional<Customer> &customer = sale.state().selectedCustomer;
    fieldArgs.initialValue = customer ? customer->email : QString();
    fieldArgs.onSubmitted = [this](const QString &) { submit(); };
    field_ = new GlobalTextFieldWidget(std::move(fieldArgs));
    row->addWidget(field_, 1);
    GlobalButtonArgs send;
    send.label = l10n.send();
    send.onPressed = [this] { submit(); };
    row->addWidget(new GlobalButtonPrimary(std::move(send)), 0, Qt::AlignTop);

    // Ctrl+Enter and Ctrl+keypad Enter submit as the button does.
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        const KeyCombination key = KeyCombination::of(*event);
        if (key.modifiers != Qt::ControlModifier || (key.key != Qt::Key_Return && key.key != Qt::Key_Enter))
            return KeyResult::ignored;
        if (event->type() == QEvent::KeyPress) submit();
        return KeyResult::handled;
    });
    sale_.listen(this, [this](const SaleState &previous, const SaleState &state) { follow(previous, state); });
}

void OrderSendToEmailDialog::submit() {
    if (sale_.state().orderSendToEmailState.status == AsyncStatus::inProgress) return;
    const QString email = field_->text();
    if (const std::optional<QString> error = FormValidator::ensureValidEmail(email)) {
        field_->setErrorText(error);
        return;
    }
    field_->setErrorText(std::nullopt);
    startUnawaited(sale_.onSendReceiptToEmail(email), this);
}

void OrderSendToEmailDialog::follow(const SaleState &previous, const SaleState &state) {
    const AsyncState<QString> &was = previous.orderSendToEmailState;
    const AsyncState<QString> &now = state.orderSendToEmailState;
    if (was.status == now.status) return;
    // While the overlay shows, the dialog refuses every close request.
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
        if (now.status == AsyncStatus::inProgress) overlay->show();
        else if (was.status == AsyncStatus::inProgress) overlay->hide();
    }
    if (now.status == AsyncStatus::complete) {
        GlobalBanner::showSuccessBanner(now.data.value_or(QString()));
        if (Route *r = route(); r && r->isPending()) r->dismiss();
    } else if (now.status == AsyncStatus::error) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
}

QCoro::Task<> OrderSendToEmailDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().hasOpenOrder()) co_return;
    co_await GlobalDialog::open<bool>(from, new OrderSendToEmailDialog(scope->saleCubit()),
                                      QString::fromLatin1(routeName));
}

} // namespace palvik
