// The cash withdrawal dialog.
#include "features/till/cash_withdrawal/till_cash_withdrawal_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "data/repository/repositories.h"
#include "core/api_number_helpers.h"
#include "core/banners/global_banner.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/route_host.h"
#include "features/sale/start_unawaited.h"
#include "features/till/cash_withdrawal/till_cash_withdrawal_cubit.h"
#include "features/till/till_focus_keys.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
GlobalDialogArgs withdrawalFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().tillCashWithDrawalDialogTitle();
    frame.width = TillCashWithdrawalDialog::dialogWidth;
    frame.child = new QWidget;
    return frame;
}
} // namespace

TillCashWithdrawalDialog::TillCashWithdrawalDialog(TillCashWithdrawalCubit *cubit, QWidget *parent)
    : GlobalDialog(withdrawalFrame(), parent), cubit_(cubit) {
    setObjectName(QStringLiteral("TillCashWithdrawalDialog"));
    cubit_->setParent(this);
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<TillCashWithdrawalDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    GlobalAmountTextFieldArgs amount;
    amount.autofocus = true;
    amount.required = true;
    amount.allowDecimal = true;
    amount.allowZero = false;
    amount.allowNegative = false;
    amount.textInputAction = TextInputAction::next;
    amount.onChanged = [self](const QString &text) {
        if (!self) return;
        // The kit's number input lets a minus through; a withdrawal is never negative.
        if (text.contains(QLatin1Char('-'))) {
            QString clean = text;
            self->amount_->setText(clean.remove(QLatin1Char('-')));
            return;
        }
        self->cubit_->onAmountChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
    };
    amount_ = new GlobalAmountTextFieldWidget(std::move(amount));
    amount_->setObjectName(QStringLiteral("cashWithdrawalAmountField"));
    column->addWidget(amount_);

    GlobalTextFieldArgs comment;
    comment.label = l10n.comment();
    comment.required = true;
    // The field's own required check takes blanks for text; a comment of blanks says nothing.
    comment.validator = [](const QString &text) { return FormValidator::ensureNotEmpty(text); };
    comment.minLines = 3;
    comment.maxLines = 5;
    comment.textInputAction = TextInputAction::next;
    comment.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onCommentChanged(text);
    };
    comment_ = new GlobalTextFieldWidget(std::move(comment));
    comment_->setObjectName(QStringLiteral("cashWithdrawalCommentField"));
    column->addWidget(comment_);

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    confirm_->setObjectName(QStringLiteral("cashWithdrawalConfirmButton"));
    column->addWidget(confirm_);

    QWidget *amountNode = amount_->focusNode();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) moveFocusOnKey(amountNode, key, true);
    moveFocusOnKey(comment_->focusNode(), Qt::Key_Up, false);
    moveFocusOnKey(confirm_, Qt::Key_Up, false);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
    cubit_->listen(this, [self](const TillCashWithdrawalState &previous, const TillCashWithdrawalState &current) {
        if (self) self->onState(previous, current);
    });
    QPointer<QWidget> first = amountNode;
    QMetaObject::invokeMethod(this, [first] { if (first) first->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void TillCashWithdrawalDialog::submit() {
    if (cubit_->state().witdrawalState.isInProgress()) return;
    const bool amountValid = amount_->validate();
    const bool commentValid = comment_->validate();
    if (!amountValid || !commentValid) return;
    startUnawaited(cubit_->onSubmitted(), this);
}

void TillCashWithdrawalDialog::onState(const TillCashWithdrawalState &previous, const TillCashWithdrawalState &current) {
    // Only a change of the registration's status counts: typing never repeats a banner.
    if (previous.witdrawalState == current.witdrawalState) return;
    const AsyncState<> &status = current.witdrawalState;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
        if (status.isInProgress()) overlay->show();
        else overlay->hide();
    }
    const AppLocalizations &l10n = AppLocalizations::current();
    if (status.isError()) {
        const QString text = status.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? l10n.somethingWentWrong() : text);
    } else if (status.isComplete()) {
        const QString amount = Price::fromInt(current.amount).displayable();
        if (Route *r = Route::of(this)) r->pop(true);
        GlobalBanner::showSuccessBanner(l10n.tillCashWithDrawalDialogSuccessBanner(amount));
    }
}

QCoro::Task<std::optional<bool>> TillCashWithdrawalDialog::open(QWidget *from, QString cashReportUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    auto *cubit = new TillCashWithdrawalCubit(std::move(cashReportUid), scope->repositories().tillRepository(), scope->deviceManager());
    auto *dialog = new TillCashWithdrawalDialog(cubit);
    co_return co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("TillCashWithdrawalDialog"));
}

} // namespace palvik
