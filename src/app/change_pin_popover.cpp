// The PIN change popover of the app bar.
#include "app/change_pin_popover.h"

#include "app/app_scope.h"
#include "app/settings/app_settings_form_cubit.h"
#include "auth/confirm_password/confirm_password_cubit.h"
#include "auth/login/login_tumbik_animations.h"
#include "auth/login/pincode_form_field_widget.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_pin_hold_builder.h"
#include "core/ui/global_popover.h"
#include "core/ui/rich_text_builder.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int gap = 16;
const QColor errorRed(0xFFD5110F);

QLabel *centredLabel(const QString &text, const TextStyle &style) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    applyTextStyle(label, style);
    return label;
}

PincodeFormFieldWidget *pinField(const QString &label, const QString &name, std::function<void()> onSubmitted) {
    auto *field = new PincodeFormFieldWidget(label, std::move(onSubmitted));
    field->setObjectName(name);
    return field;
}

// A part that shows with the given space above it.
QWidget *spacedArea(QWidget *child, int above) {
    auto *area = new QWidget;
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, above, 0, 0);
    column->addWidget(child);
    return area;
}

} // namespace

ChangePinPopover::ChangePinPopover(AppScope &scope, QWidget *parent)
    : QWidget(parent),
      confirmCubit_(new ConfirmPasswordCubit(UserManager::instance().user(), scope.authCubit(),
                                             scope.repositories().authRepository(),
                                             scope.repositories().tenantRepository(), scope.deviceManager(),
                                             this)),
      formCubit_(
          new AppSettingsFormCubit(scope.repositories().tenantRepository(), UserManager::instance().user(), this)) {
    setObjectName(QStringLiteral("ChangePinPopover"));
    const AppLocalizations &l10n = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    QPointer<ChangePinPopover> self(this);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(centredLabel(l10n.changePin(), text.titleMedium.withWeight(500)));
    column->addWidget(new TumbikPasswordEyesClosedWidget(mascotSize), 0, Qt::AlignHCenter);

    current_ = pinField(l10n.currentPin(), QStringLiteral("currentPinField"), [self] {
        if (self) self->new_->focusNode()->setFocus(Qt::OtherFocusReason);
    });
    new_ = pinField(l10n.newPin(), QStringLiteral("newPinField"), [self] {
        if (self) self->repeat_->focusNode()->setFocus(Qt::OtherFocusReason);
    });
    repeat_ = pinField(l10n.repeatNewPin(), QStringLiteral("repeatNewPinField"), [self] {
        if (self) self->submit();
    });
    auto *fields = new QWidget;
    auto *fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(gap);
    for (PincodeFormFieldWidget *field : {current_, new_, repeat_})
        fieldColumn->addWidget(field, 0, Qt::AlignHCenter);
    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::traversal;
    column->addWidget(spacedArea(new GlobalKeyboardTraversalWidget(fields, traversal), gap));

    error_ = centredLabel(QString(), text.bodyMedium.withColor(errorRed));
    error_->setObjectName(QStringLiteral("changePinError"));
    errorArea_ = spacedArea(error_, gap);
    errorArea_->hide();
    column->addWidget(errorArea_);

    notice_ = new GlobalPinLockNoticeWidget(PinHold{});
    noticeArea_ = spacedArea(notice_, gap);
    noticeArea_->hide();
    column->addWidget(noticeArea_);

    GlobalButtonArgs confirm;
    confirm.label = l10n.confirm();
    confirm.fixedWidth = PincodeFormFieldWidget::fieldWidth;
    confirm.onPressed = [self] {
        if (self) self->submit();
    };
    confirm_ = new GlobalButtonPrimary(std::move(confirm));
    confirm_->setObjectName(QStringLiteral("changePinConfirmButton"));
    column->addSpacing(20);
    column->addWidget(confirm_, 0, Qt::AlignHCenter);

    hold_ = new GlobalPinHoldBuilder({.pinLock = std::nullopt,
                                      .builder =
                                          [self](const PinHold &hold) {
                                              if (self) self->applyHold(hold);
                                          },
                                      .onWaitEnded =
                                          [self] {
                                              if (self) self->onWaitEnded();
                                          }},
                                     content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(hold_);
    setFixedWidth(formWidth);
    new GlobalFormShortcuts(this, {.submit = [self] {
                                if (self) self->submit();
                            }});

    confirmCubit_->listen(this, [this](const ConfirmPasswordState &, const ConfirmPasswordState &current) {
        confirm_->setWorking(current.isConfirming());
        hold_->setPinLock(current.pinLock.isComplete() ? current.pinLock.data : std::nullopt);
        showError();
    });
    formCubit_->listen(this, [this](const AppSettingsFormState &previous, const AppSettingsFormState &current) {
        if (previous.saveSettingsState != current.saveSettingsState) onSaveState(current);
    });
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) self->current_->focusNode()->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

ChangePinPopover::~ChangePinPopover() {
    confirmCubit_->close();
    formCubit_->close();
    // The overlay is the window's: it does not stay up for a save of a popover that went away.
    if (formCubit_->state().saveSettingsState.isInProgress())
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
}

void ChangePinPopover::submit() {
    if (confirmCubit_->state().isConfirming() || hold_->hold().isHeld()) return;
    if (!GlobalForm::validate(this)) return;
    ownError_.clear();
    const QString current = current_->text();
    const QString next = new_->text();
    if (next != repeat_->text()) return rejectNewPins(AppLocalizations::current().newPinMismatch());
    if (next == current) return rejectNewPins(AppLocalizations::current().newPinSameAsCurrentError());
    showError();
    runSubmit(current, next);
}

void ChangePinPopover::rejectNewPins(const QString &text) {
    ownError_ = text;
    new_->clear();
    repeat_->clear();
    new_->focusNode()->setFocus(Qt::OtherFocusReason);
    showError();
}

QCoro::Task<> ChangePinPopover::runSubmit(QString current, QString next) {
    QPointer self(this);
    const bool accepted = co_await confirmCubit_->onPasswordSubmitted(std::move(current));
    if (!self) co_return;
    if (accepted) {
        co_await formCubit_->onChangePassword(std::move(next));
        co_return;
    }
    current_->clear();
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) self->focusAfterRefusal();
        },
        Qt::QueuedConnection);
}

void ChangePinPopover::focusAfterRefusal() {
    PincodeFormFieldWidget *target = hold_->hold().isHeld() ? new_ : current_;
    target->focusNode()->setFocus(Qt::OtherFocusReason);
}

void ChangePinPopover::showError() {
    const QString shown = ownError_.isEmpty() ? confirmCubit_->state().errorMessage() : ownError_;
    error_->setText(shown);
    errorArea_->setVisible(!shown.isEmpty());
    if (Route *route = Route::of(this)) route->relayout();
}

void ChangePinPopover::applyHold(const PinHold &hold) {
    current_->setEnabled(!hold.isHeld());
    confirm_->setButtonDisabled(hold.isHeld());
    notice_->setHold(hold);
    noticeArea_->setVisible(hold.isHeld());
    if (Route *route = Route::of(this)) route->relayout();
}

void ChangePinPopover::onWaitEnded() {
    QWidget *focused = QApplication::focusWidget();
    if (focused == new_->focusNode() || focused == repeat_->focusNode()) return;
    current_->focusNode()->setFocus(Qt::OtherFocusReason);
}

void ChangePinPopover::onSaveState(const AppSettingsFormState &state) {
    const AsyncState<TenantUser> &save = state.saveSettingsState;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
        save.isInProgress() ? overlay->show() : overlay->hide();
    if (save.isError() && save.error) GlobalBanner::showErrorBanner(*save.error);
    if (save.isComplete()) {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().pinCodeChangedSuccessText());
        if (Route *route = Route::of(this)) route->pop(true);
    }
}

QCoro::Task<> showChangePinPopover(QWidget *anchor) {
    AppScope *scope = AppScope::of(anchor);
    if (!scope) co_return;
    // Pushed before the await: g++ 12 destroys a lambda made inside a co_await expression twice.
    Route *route = GlobalPopover::push(
        anchor,
        [guard = QPointer(scope)](QWidget *popover) -> QWidget * {
            return guard ? new ChangePinPopover(*guard, popover) : nullptr;
        },
        PopoverDirection::bottom);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
