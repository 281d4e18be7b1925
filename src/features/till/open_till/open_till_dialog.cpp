// The open till dialog.
#include "features/till/open_till/open_till_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "app/onboarding/onboarding_page.h"
#include "auth/auth_cubit.h"
#include "core/api_number_helpers.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_working_widget.h"
#include "features/sale/sale_services.h"
#include "features/sale/start_unawaited.h"
#include "features/till/counting_help/counting_help_dialog.h"
#include "features/till/till_cubit.h"
#include "features/till/till_focus_keys.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QVBoxLayout>

namespace palvik {

namespace {
GlobalDialog *framed(const QString &title, QWidget *child) {
    GlobalDialogArgs frame;
    frame.title = title;
    frame.child = child;
    return new GlobalDialog(std::move(frame));
}
} // namespace

OpenTillDialog::OpenTillDialog(TillCubit &till, bool withForm, bool drawerWithControl, QWidget *parent)
    : QWidget(parent), till_(till), withForm_(withForm), drawerWithControl_(drawerWithControl) {
    setObjectName(QStringLiteral("OpenTillDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<OpenTillDialog> self(this);
    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
    router.bindAction(this, KeyCombination(Qt::Key_H, Qt::ControlModifier), [self] {
        if (self && self->amount_) startUnawaited(self->openCountingHelp(), self);
    });
    // The views without a field of their own (and the invisible dialog) close from here.
    setFocusPolicy(Qt::StrongFocus);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F1})
        router.bindAction(this, KeyCombination(key), [self] {
            if (!self || GlobalLoadingOverlayWidget::isBlocking(self)) return;
            if (Route *r = Route::of(self)) r->dismiss();
        });
    till_.listen(this, [self](const TillState &previous, const TillState &current) {
        if (self) self->onTill(previous, current);
    });
    onTill(TillState{}, till_.state());
}

void OpenTillDialog::onTill(const TillState &previous, const TillState &current) {
    if (withForm_) {
        const AsyncData<TillData> &data = current.tillData;
        View next = View::form;
        if (data.isIdle() || data.isInProgress()) next = View::loading;
        else if (data.isError()) next = data.error == TillState::tillNotFound ? View::tillNotFound : View::error;
        // Only a change of view rebuilds: the form keeps what was typed and counted.
        if (next != view_) show(next, current);
    }
    if (previous.openTillState == current.openTillState) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (current.openTillState.isInProgress()) {
        if (overlay) overlay->show();
        return;
    }
    if (overlay) overlay->hide();
    if (current.openTillState.isComplete()) {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().tillWasOpened());
        if (Route *r = Route::of(this)) r->pop(true);
    } else if (current.openTillState.isError()) {
        const QString text = current.openTillState.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
}

void OpenTillDialog::show(View view, const TillState &state) {
    view_ = view;
    const AppLocalizations &l10n = AppLocalizations::current();
    amount_ = nullptr;
    count_ = nullptr;
    drawer_ = nullptr;
    confirm_ = nullptr;
    if (current_) current_->deleteLater();
    QPointer<OpenTillDialog> self(this);
    switch (view) {
    case View::none:
    case View::loading:
        current_ = new GlobalWorkingWidget(l10n.fetchingTillInfo());
        break;
    case View::tillNotFound: {
        GlobalErrorArgs args;
        args.message = l10n.tillDialogsErrorTillNotFoundTitle();
        args.subtitle = l10n.tillDialogsErrorTillNotFoundSubtitle() + QLatin1Char('\n') +
                        l10n.tillDialogsErrorTillNotFoundSubtitleExtraOpenDialog();
        args.actions = {GlobalErrorActionItem{.label = l10n.tillDialogsErrorTillNotFoundConnectButton(),
                                              .onPressed = [self] {
                                                  if (self) startUnawaited(self->connectToTill(), self);
                                              }}};
        current_ = framed(l10n.tillOpenDialogErrorDialogTitle(), new GlobalErrorWidget(std::move(args)));
        break;
    }
    case View::error:
        current_ = framed(l10n.tillOpenDialogErrorDialogTitle(), GlobalErrorWidget::retry(
                                                                    [self] {
                                                                        if (self) startUnawaited(self->till_.onFetchTill(), self);
                                                                    },
                                                                    l10n.tillDialogsErrorGeneralTitle(),
                                                                    state.tillData.error, false));
        break;
    case View::form:
        current_ = framed(l10n.openTill(), buildForm());
        break;
    }
    layout()->addWidget(current_);
    if (Route *r = Route::of(this)) r->relayout();
    updateGeometry();
    if (view != View::form) {
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && !focusFirstInside(self->current_)) self->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

QWidget *OpenTillDialog::buildForm() {
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<OpenTillDialog> self(this);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    GlobalAmountTextFieldArgs amount;
    amount.label = l10n.tillStatusStoreDialogTotalInCashDrawerLabel();
    amount.autofocus = true;
    amount.required = true;
    amount.allowDecimal = true;
    amount.allowZero = true;
    amount.allowNegative = false;
    amount.textInputAction = TextInputAction::next;
    amount_ = new GlobalAmountTextFieldWidget(std::move(amount));
    amount_->setObjectName(QStringLiteral("openTillAmountField"));
    auto *row = new QHBoxLayout;
    row->addWidget(amount_, 1);
    count_ = new GlobalButtonText({.label = l10n.tillCountHelperOpen(),
                                   .onPressed = [self] {
                                       if (self) startUnawaited(self->openCountingHelp(), self);
                                   },
                                   .shortcutHint = QStringLiteral("ctrl  H")});
    count_->setObjectName(QStringLiteral("openTillCountButton"));
    row->addWidget(count_);
    column->addLayout(row);
    if (drawerWithControl_) {
        drawer_ = new GlobalButtonText({.label = l10n.openCashdrawer(), .onPressed = [self] {
                                            if (self) startUnawaited(self->till_.onOpenCashdrawer(), self);
                                        }});
        drawer_->setObjectName(QStringLiteral("openTillDrawerButton"));
        column->addWidget(drawer_, 0, Qt::AlignLeft);
    }
    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    confirm_->setObjectName(QStringLiteral("openTillConfirmButton"));
    column->addWidget(confirm_);

    QWidget *amountNode = amount_->focusNode();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) moveFocusOnKey(amountNode, key, true);
    moveFocusOnKey(amountNode, Qt::Key_Up, false);
    focusOnKey(count_, Qt::Key_Right, amountNode);
    if (drawer_) moveFocusOnKey(drawer_, Qt::Key_Down, false);
    return form;
}

void OpenTillDialog::submit() {
    if (!amount_ || till_.state().openTillState.isInProgress()) return;
    if (!amount_->validate()) {
        amount_->focusNode()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qint64 cash = parseStringToApiDecimalValue(amount_->text());
    startUnawaited(till_.onOpenTill(OpenTillParams{cash, counted_}), this);
}

QCoro::Task<> OpenTillDialog::openCountingHelp() {
    QPointer<OpenTillDialog> self(this);
    const QList<CashDetail> earlier = counted_;
    const std::optional<CashDetailsWithTotalAmount> result = co_await CountingHelpDialog::open(this, earlier);
    if (!self || !result || !self->amount_) co_return;
    self->counted_ = result->cashDetails;
    self->amount_->setText(Price::fromInt(result->totalAmount).displayableRaw());
    // After a count the amount changes only by counting again.
    self->amount_->setReadOnly(true);
    self->amount_->setEnabled(false);
    self->amount_->setFillColor(currentColorTheme().inputFieldBackground2());
}

QCoro::Task<> OpenTillDialog::connectToTill() {
    if (connecting_) co_return;
    connecting_ = true;
    QPointer<OpenTillDialog> self(this);
    if (SaleServices *sale = SaleServices::current()) co_await sale->onParkOrConfirmOrder(this);
    if (!self) co_return;
    co_await OnboardingPage::open(this);
    if (self) self->connecting_ = false;
}

QCoro::Task<std::optional<bool>> OpenTillDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    const Till till = scope->deviceManager().deviceInfo().tillInfo;
    TillCubit &holder = scope->tillCubit();
    auto *dialog = new OpenTillDialog(holder, till.hasCashDrawer(), till.hasCashDrawerWithControl());
    if (!till.hasCashDrawer()) {
        QPointer<OpenTillDialog> invisible(dialog);
        QMetaObject::invokeMethod(dialog, [invisible] {
            if (invisible) invisible->setFocus(Qt::OtherFocusReason);
        }, Qt::QueuedConnection);
    }
    RouteOptions route;
    route.name = QStringLiteral("OpenTillDialog");
    RouteHost *host = RouteHost::of(from);
    if (!host) {
        delete dialog;
        co_return std::nullopt;
    }
    Route *pushed = host->push(dialog, std::move(route));
    if (!till.hasCashDrawer()) startUnawaited(holder.onOpenTill(OpenTillParams{0, {}}), from);
    co_return co_await RouteHost::awaitResult<bool>(pushed);
}

} // namespace palvik
