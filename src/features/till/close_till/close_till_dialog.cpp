// The close till dialog.
#include "features/till/close_till/close_till_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/api_number_helpers.h"
#include "core/keys/key_router.h"
#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/rich_text_builder.h"
#include "features/sale/start_unawaited.h"
#include "features/till/counting_help/counting_help_dialog.h"
#include "features/till/till_cubit.h"
#include "features/till/till_focus_keys.h"
#include "features/till/till_cubit_listener.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
GlobalDialogArgs closeFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().closeTill();
    frame.child = new QWidget;
    return frame;
}

// A close's outcome: the banner and the answer true once the backend has closed the till.
void followClose(QWidget *dialog, TillCubit &till) {
    QPointer<QWidget> self(dialog);
    till.listen(dialog, [self](const TillState &previous, const TillState &current) {
        if (!self || previous.closeTillState == current.closeTillState || !current.closeTillState.isComplete()) return;
        if (Route *r = Route::of(self)) r->pop(true);
    });
}
} // namespace

QCoro::Task<bool> openCloseTillConfirmDialog(QWidget *from, std::optional<qint64> countedCashAmount) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalConfirmDialogOpenArgs args;
    args.title = l10n.closeTill();
    if (countedCashAmount) {
        auto *amount = new QLabel(Price::fromInt(*countedCashAmount).displayable());
        amount->setObjectName(QStringLiteral("closeTillConfirmAmount"));
        QFont bold = amount->font();
        bold.setBold(true);
        amount->setFont(bold);
        args.bodyText = l10n.confirmClosingOfTillWithAmount();
        args.bodyContent = amount;
    } else {
        args.bodyText = l10n.closeTillDialogConfirmClosingOfTill();
    }
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::confirm, args);
    co_return answer.value_or(false);
}

CloseTillDialog::CloseTillDialog(TillCubit &till, bool drawerWithControl, QWidget *parent)
    : GlobalDialog(closeFrame(), parent), till_(till) {
    setObjectName(QStringLiteral("CloseTillDialog"));
    const AppLocalizations &l10n = AppLocalizations::current();
    const std::optional<TillData> &data = till_.state().tillData.data;
    expectedCashIsZero_ = data && data->cashReport.expectedCloseCashAmount() == 0;
    const std::optional<QString> preset = expectedCashIsZero_ ? std::optional(QStringLiteral("0")) : std::nullopt;
    QPointer<CloseTillDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    count_ = new GlobalButtonText({.label = l10n.tillCountHelperOpen(),
                                   .onPressed = [self] {
                                       if (self) startUnawaited(self->openCountingHelp(), self);
                                   },
                                   .shortcutHint = QStringLiteral("ctrl  H")});
    count_->setObjectName(QStringLiteral("closeTillCountButton"));
    column->addWidget(count_, 0, Qt::AlignLeft);

    GlobalAmountTextFieldArgs counted;
    counted.label = l10n.tillStatusStoreDialogTotalInCashDrawerLabel();
    counted.initialValue = preset;
    counted.required = true;
    counted.readOnly = true;
    counted.enabled = false;
    counted.textAlign = Qt::AlignRight;
    // Filled and bold: the count's result, read, not typed.
    counted.fillColor = currentColorTheme().inputFieldBackground2();
    counted.style = currentTextTheme().bodyLarge.withWeight(700).toFont();
    counted_ = new GlobalAmountTextFieldWidget(std::move(counted));
    counted_->setObjectName(QStringLiteral("closeTillCountedField"));
    counted_->setToolTip(l10n.useCountingHelpTooltip());
    column->addWidget(counted_);

    GlobalAmountTextFieldArgs deposit;
    deposit.label = l10n.amountToBankOrSafe();
    deposit.initialValue = preset;
    deposit.required = true;
    deposit.onChanged = [self](const QString &) {
        if (self) self->refreshConfirm();
    };
    deposit_ = new GlobalAmountTextFieldWidget(std::move(deposit));
    deposit_->setObjectName(QStringLiteral("closeTillDepositField"));
    column->addWidget(deposit_);

    GlobalTextFieldArgs reference;
    reference.label = l10n.eventualReference();
    reference_ = new GlobalTextFieldWidget(std::move(reference));
    reference_->setObjectName(QStringLiteral("closeTillReferenceField"));
    column->addWidget(reference_);

    if (drawerWithControl) {
        drawer_ = new GlobalButtonText({.label = l10n.openCashdrawer(), .onPressed = [self] {
                                            if (self) startUnawaited(self->till_.onOpenCashdrawer(), self);
                                        }});
        column->addWidget(drawer_, 0, Qt::AlignLeft);
    }
    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) startUnawaited(self->submit(), self);
    }, {.expandWidth = true});
    confirm_->setObjectName(QStringLiteral("closeTillConfirmButton"));
    column->addWidget(confirm_);

    focusOnKey(count_, Qt::Key_Right, deposit_->focusNode());
    focusOnKey(count_, Qt::Key_Tab, deposit_->focusNode());
    for (QWidget *node : {deposit_->focusNode(), reference_->focusNode(), static_cast<QWidget *>(confirm_)}) {
        moveFocusOnKey(node, Qt::Key_Down, true);
        moveFocusOnKey(node, Qt::Key_Up, false);
    }
    if (drawer_) moveFocusOnKey(drawer_, Qt::Key_Down, false);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) startUnawaited(self->submit(), self);
        });
    router.bindAction(this, KeyCombination(Qt::Key_H, Qt::ControlModifier), [self] {
        if (self) startUnawaited(self->openCountingHelp(), self);
    });
    followClose(this, till_);
    refreshConfirm();
    QPointer<QWidget> first = expectedCashIsZero_ ? static_cast<QWidget *>(confirm_) : count_;
    QMetaObject::invokeMethod(this, [first] { if (first) first->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void CloseTillDialog::refreshConfirm() {
    confirm_->setEnabled(!counted_->text().isEmpty() && !deposit_->text().isEmpty());
}

QCoro::Task<> CloseTillDialog::openCountingHelp() {
    QPointer<CloseTillDialog> self(this);
    const QList<CashDetail> earlier = cashDetails_;
    const std::optional<CashDetailsWithTotalAmount> result = co_await CountingHelpDialog::open(this, earlier);
    if (!self || !result) co_return;
    self->cashDetails_ = result->cashDetails;
    self->counted_->setText(Price::fromInt(result->totalAmount).displayableRaw());
    self->refreshConfirm();
}

QCoro::Task<> CloseTillDialog::submit() {
    if (asking_ || till_.state().closeTillState.isInProgress()) co_return;
    const bool countedValid = counted_->validate();
    const bool depositValid = deposit_->validate();
    if (!countedValid || !depositValid) co_return;
    QPointer<CloseTillDialog> self(this);
    const std::optional<qint64> counted = parseStringToApiDecimalValueOrNull(counted_->text());
    const std::optional<qint64> deposit = parseStringToApiDecimalValueOrNull(deposit_->text());
    const QString reference = reference_->text();
    asking_ = true;
    const bool confirmed = co_await openCloseTillConfirmDialog(this, counted);
    if (!self) co_return;
    asking_ = false;
    if (!confirmed) co_return;
    CloseTillParams params;
    params.bankDepositAmount = deposit;
    params.countedAmount = counted;
    if (!reference.isEmpty()) params.bankdepositReference = reference;
    params.cashDetails = cashDetails_;
    co_await till_.onCloseTill(std::move(params));
}

QCoro::Task<std::optional<bool>> CloseTillDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    TillCubit &holder = scope->tillCubit();
    const std::optional<TillData> data = holder.state().tillData.data;
    const Till till = data ? data->till : scope->deviceManager().deviceInfo().tillInfo;
    if (till.hasCashDrawer()) {
        auto *dialog = new CloseTillDialog(holder, till.hasCashDrawerWithControl());
        // Pushed as a dialog: its width, and no close under the overlay. The listener only listens.
        auto *listener = new TillCubitListener(holder, new QWidget, dialog);
        listener->hide();
        co_return co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("CloseTillDialog"));
    }
    QPointer<QWidget> caller(from);
    const bool confirmed = co_await openCloseTillConfirmDialog(from, std::nullopt);
    if (!confirmed) co_return false;
    if (!caller) co_return std::nullopt;
    auto *invisible = new QWidget;
    followClose(invisible, holder);
    auto *listener = new TillCubitListener(holder, invisible);
    RouteHost *host = RouteHost::of(caller);
    if (!host) {
        delete listener;
        co_return std::nullopt;
    }
    Route *route = host->push(listener, RouteOptions{.name = QStringLiteral("CloseTillDialog")});
    startUnawaited(holder.onCloseTill(CloseTillParams{}), caller);
    co_return co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
