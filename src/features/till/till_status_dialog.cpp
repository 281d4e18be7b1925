// The till status dialog.
#include "features/till/till_status_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "app/onboarding/onboarding_page.h"
#include "core/keys/key_router.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_form_list_tile_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/route_host.h"
#include "features/sale/start_unawaited.h"
#include "features/till/cash_withdrawal/till_cash_withdrawal_dialog.h"
#include "features/till/close_till/close_till_dialog.h"
#include "features/till/close_till/close_till_report_dialog.h"
#include "features/till/open_till/open_till_dialog.h"
#include "features/till/store_till_status/store_till_status_dialog.h"
#include "features/till/till_cubit.h"
#include "features/till/till_cubit_listener.h"
#include "features/till/till_status_details_widgets.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr char32_t lockIcon = 0xE897;
constexpr char32_t lockOpenIcon = 0xE898;

bool isOpen(const TillState &state) {
    return state.tillData.isComplete() && state.tillData.value().cashReport.status == TillStatusENUM::open;
}
bool isKnownClosed(const TillState &state) {
    if (!state.tillData.isComplete()) return false;
    const TillStatusENUM status = state.tillData.value().cashReport.status;
    return status == TillStatusENUM::closed || status == TillStatusENUM::closedNotCounted;
}
} // namespace

TillStatusDialog::TillStatusDialog(TillCubit &till, bool reconcilesPerStore, Till deviceTill, QWidget *parent)
    : QWidget(parent), till_(till), reconcilesPerStore_(reconcilesPerStore), deviceTill_(std::move(deviceTill)) {
    setObjectName(QStringLiteral("TillStatusDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<TillStatusDialog> self(this);
    KeyRouter &router = KeyRouter::instance();
    router.bindAction(this, KeyCombination(Qt::Key_S, Qt::ControlModifier), [self] {
        if (!self || GlobalLoadingOverlayWidget::isBlocking(self) || !isOpen(self->till_.state())) return;
        startUnawaited(self->onCloseTillPressed(), self);
    });
    router.bindAction(this, KeyCombination(Qt::Key_O, Qt::ControlModifier), [self] {
        if (!self || GlobalLoadingOverlayWidget::isBlocking(self) || !isKnownClosed(self->till_.state())) return;
        self->onOpenTillPressed();
    });
    till_.listen(this, [self](const TillState &previous, const TillState &current) {
        if (self && previous.tillData != current.tillData) self->onTill(current);
    });
    onTill(till_.state());
    if (reconcilesPerStore_) startUnawaited(till_.onFetchTill(), this);
}

void TillStatusDialog::onTill(const TillState &state) {
    const AppLocalizations &l10n = AppLocalizations::current();
    primary_ = nullptr;
    drawer_ = nullptr;
    storeTills_ = nullptr;
    withdrawal_ = nullptr;
    if (content_) content_->deleteLater();
    QPointer<TillStatusDialog> self(this);
    const AsyncData<TillData> &data = state.tillData;
    if (data.isIdle() || data.isInProgress()) {
        content_ = new GlobalWorkingWidget(l10n.fetchingTillInfo());
    } else if (data.isError() && data.error == TillState::tillNotFound) {
        GlobalErrorArgs args;
        args.message = l10n.tillDialogsErrorTillNotFoundTitle();
        args.subtitle = l10n.tillDialogsErrorTillNotFoundSubtitle();
        args.showIcon = true;
        args.actions = {GlobalErrorActionItem{.label = l10n.tillDialogsErrorTillNotFoundConnectButton(),
                                              .onPressed = [self] {
                                                  if (self) startUnawaited(self->connectToTill(), self);
                                              }}};
        content_ = new GlobalErrorWidget(std::move(args));
    } else if (data.isError()) {
        content_ = GlobalErrorWidget::retry(
            [self] {
                if (self) startUnawaited(self->till_.onFetchTill(), self);
            },
            l10n.tillDialogsErrorGeneralTitle(), data.error, false);
    } else {
        content_ = buildStatusView(state);
    }
    layout()->addWidget(content_);
    if (Route *r = Route::of(this)) r->relayout();
    updateGeometry();
    QPointer<QWidget> first = primary_ ? static_cast<QWidget *>(primary_) : nullptr;
    QPointer<QWidget> shown = content_;
    QMetaObject::invokeMethod(this, [self, first, shown] {
        if (!self) return;
        if (first) first->setFocus(Qt::OtherFocusReason);
        else if (!shown || !focusFirstInside(shown)) self->setFocus(Qt::OtherFocusReason);
    }, Qt::QueuedConnection);
}

QWidget *TillStatusDialog::buildStatusView(const TillState &state) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const TillData &data = state.tillData.value();
    const bool open = data.cashReport.status == TillStatusENUM::open;
    const bool drawer = !deviceTill_.cashDrawer.trimmed().isEmpty();
    QPointer<TillStatusDialog> self(this);
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QWidget *details = open ? static_cast<QWidget *>(new TillOpenDetailsWidget(data.till, data.cashReport))
                            : new TillClosedDetailsWidget(data.till, data.cashReport);
    column->addWidget(new GlobalFormListTileCore(data.till.name, details));
    if (drawer) {
        drawer_ = new GlobalButtonSecondary({.label = l10n.openCashdrawer(), .onPressed = [self] {
                                                 if (self) startUnawaited(self->till_.onOpenCashdrawer(), self);
                                             }, .expandWidth = true});
        drawer_->setObjectName(QStringLiteral("tillStatusDrawerButton"));
        column->addWidget(drawer_);
    }
    if (reconcilesPerStore_) {
        storeTills_ = new GlobalButtonSecondary({.label = l10n.tillStatusStoreDialogButtonLabel(), .onPressed = [self] {
                                                     if (self) startUnawaited(StoreTillStatusDialog::open(self), self);
                                                 }, .expandWidth = true});
        storeTills_->setObjectName(QStringLiteral("tillStatusStoreTillsButton"));
        column->addWidget(storeTills_);
    }
    if (open) {
        primary_ = new GlobalButtonPrimary({.label = l10n.closeTill(), .onPressed = [self] {
                                               if (self) startUnawaited(self->onCloseTillPressed(), self);
                                           }, .icon = lockIcon, .shortcutHint = QStringLiteral("ctrl  S"),
                                            .expandWidth = true});
        primary_->setObjectName(QStringLiteral("tillStatusCloseButton"));
        column->addWidget(primary_);
        if (drawer && !reconcilesPerStore_) {
            withdrawal_ = new GlobalButtonSecondary({.label = l10n.tillCashWithdrawalButtonLabel(), .onPressed = [self] {
                                                         if (self) startUnawaited(self->onOpenCashWithdrawalPressed(), self);
                                                     }, .expandWidth = true});
            withdrawal_->setObjectName(QStringLiteral("tillStatusWithdrawalButton"));
            column->addWidget(withdrawal_);
        }
    } else {
        const bool known = isKnownClosed(state);
        GlobalButtonArgs args{.label = l10n.openTill(), .onPressed = [self] {
                                  if (self) self->onOpenTillPressed();
                              }, .icon = lockOpenIcon, .expandWidth = true};
        if (known) args.shortcutHint = QStringLiteral("ctrl  O");
        primary_ = new GlobalButtonPrimary(std::move(args));
        primary_->setObjectName(QStringLiteral("tillStatusOpenButton"));
        column->addWidget(primary_);
    }
    return view;
}

QWidget *TillStatusDialog::closeDialog() {
    RouteHost *host = RouteHost::of(this);
    QWidget *anchor = host ? host->page() : nullptr;
    if (Route *r = Route::of(this)) r->dismiss();
    return anchor;
}

void TillStatusDialog::onOpenTillPressed() {
    if (busy_) return;
    if (QWidget *anchor = closeDialog()) startUnawaited([](QWidget *from) -> QCoro::Task<> {
        co_await OpenTillDialog::open(from);
    }(anchor), anchor);
}

QCoro::Task<> TillStatusDialog::onOpenCashWithdrawalPressed() {
    if (busy_ || !till_.state().tillData.isComplete()) co_return;
    busy_ = true;
    QPointer<TillStatusDialog> self(this);
    const QString cashReportUid = till_.state().tillData.value().cashReport.cashreportUid;
    const std::optional<bool> registered = co_await TillCashWithdrawalDialog::open(this, cashReportUid);
    if (!self) co_return;
    busy_ = false;
    if (registered == true) closeDialog();
}

QCoro::Task<> TillStatusDialog::onCloseTillPressed() {
    if (busy_) co_return;
    if (reconcilesPerStore_) {
        // The listener around this view reports the close and closes the dialog.
        startUnawaited(till_.onCloseTillWithoutCounting(), this);
        co_return;
    }
    busy_ = true;
    QPointer<TillStatusDialog> self(this);
    co_await till_.onFetchTill();
    if (!self) co_return;
    // Counted only against a till the re-read found open; a failed read shows its error view.
    if (!isOpen(till_.state())) {
        busy_ = false;
        co_return;
    }
    const std::optional<bool> closed = co_await CloseTillDialog::open(this);
    if (!self) co_return;
    busy_ = false;
    if (closed != true) co_return;
    const bool drawer = !deviceTill_.cashDrawer.trimmed().isEmpty();
    QWidget *anchor = closeDialog();
    if (drawer && anchor) startUnawaited(CloseTillReportDialog::open(anchor), anchor);
}

QCoro::Task<> TillStatusDialog::connectToTill() {
    if (busy_) co_return;
    busy_ = true;
    QPointer<TillStatusDialog> self(this);
    co_await OnboardingPage::open(this);
    if (!self) co_return;
    busy_ = false;
    startUnawaited(till_.onFetchTill(), this);
}

QCoro::Task<> TillStatusDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    const DeviceInfo &info = scope->deviceManager().deviceInfo();
    TillCubit &holder = scope->tillCubit();
    auto *view = new TillStatusDialog(holder, info.storeInfo.enableStoreCashReconciliation, info.tillInfo);
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().till();
    frame.child = new TillCubitListener(holder, view);
    auto *dialog = new GlobalDialog(std::move(frame));
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("TillStatusDialog"));
}

} // namespace palvik
