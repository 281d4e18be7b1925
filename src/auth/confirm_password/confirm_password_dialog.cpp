// The PIN confirmation dialog and the decision whether to show it.
#include "auth/confirm_password/confirm_password_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "app/log_out/log_out_cubit.h"
#include "auth/auth_cubit.h"
#include "auth/confirm_password/confirm_password_cubit.h"
#include "core/color_theme.h"
#include "core/keys/scan_detector.h"
#include "core/text_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_pin_hold_builder.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int dialogWidth = 350;
constexpr int controlWidth = 200;

GlobalDialogArgs confirmFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().confirmPinCodeDialogTitle();
    frame.width = dialogWidth;
    frame.child = new QWidget;
    return frame;
}

QLabel *plainLabel(const QString &text, const TextStyle &style, const QColor &color) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(style.toFont());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}

QString shownName(const TeskalUser &user) {
    const QString name = user.tenantUser ? user.tenantUser->displayName : QString();
    return name.isEmpty() ? user.userName : name;
}

} // namespace

ConfirmPasswordDialog::ConfirmPasswordDialog(AppScope &scope, QWidget *parent)
    : GlobalDialog(confirmFrame(), parent), scope_(&scope),
      cubit_(new ConfirmPasswordCubit(UserManager::instance().user(), scope.authCubit(),
                                      scope.repositories().authRepository(),
                                      scope.repositories().tenantRepository(), scope.deviceManager(), this)) {
    setObjectName(QStringLiteral("ConfirmPasswordDialog"));
    new GlobalIgnoreScan(this);
    const AppLocalizations &l10n = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = getTextTheme(colors, TextStyle{}, colors.setting);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(plainLabel(shownName(cubit_->user()), text.titleMedium, colors.onSurface));

    QPointer<ConfirmPasswordDialog> self(this);
    pin_ = new GlobalSecretTextFieldWidget({.label = l10n.pin(), .onSubmitted = [self](const QString &) {
                                                if (self) self->verify();
                                            }});
    pin_->setObjectName(QStringLiteral("confirmPinField"));
    pin_->setFixedWidth(controlWidth);
    column->addWidget(pin_, 0, Qt::AlignHCenter);

    error_ = plainLabel(QString(), text.bodyMedium, colors.error);
    error_->setObjectName(QStringLiteral("confirmPinError"));
    error_->hide();
    column->addWidget(error_);

    notice_ = new GlobalPinLockNoticeWidget(PinHold{});
    column->addWidget(notice_);

    GlobalButtonArgs confirm;
    confirm.label = l10n.confirm();
    confirm.fixedWidth = controlWidth;
    confirm.onPressed = [self] {
        if (self) self->verify();
    };
    confirm_ = new GlobalButtonPrimary(std::move(confirm));
    confirm_->setObjectName(QStringLiteral("confirmPinButton"));
    column->addWidget(confirm_, 0, Qt::AlignHCenter);

    GlobalButtonArgs changeUser;
    changeUser.label = l10n.changeUserButtonLabel();
    changeUser.fixedWidth = controlWidth;
    changeUser.onPressed = [self] {
        if (self) onLogoutUser(self);
    };
    changeUser_ = new GlobalButtonSecondary(std::move(changeUser));
    changeUser_->setObjectName(QStringLiteral("changeUserButton"));
    column->addWidget(changeUser_, 0, Qt::AlignHCenter);

    hold_ = new GlobalPinHoldBuilder(
        {.pinLock = std::nullopt,
         .builder =
             [self](const PinHold &hold) {
                 if (self) self->applyHold(hold);
             },
         .onWaitEnded =
             [self] {
                 if (self) self->pin_->focusNode()->setFocus(Qt::OtherFocusReason);
             }},
        content);
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(hold_);

    cubit_->listen(this, [this](const ConfirmPasswordState &, const ConfirmPasswordState &current) {
        onState(current);
    });
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) self->pin_->focusNode()->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

ConfirmPasswordDialog::~ConfirmPasswordDialog() { cubit_->close(); }

void ConfirmPasswordDialog::onState(const ConfirmPasswordState &state) {
    const QString message = state.errorMessage();
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
    confirm_->setWorking(state.isConfirming());
    hold_->setPinLock(state.pinLock.isComplete() ? state.pinLock.data : std::nullopt);
}

void ConfirmPasswordDialog::applyHold(const PinHold &hold) {
    pin_->setEnabled(!hold.isHeld());
    confirm_->setButtonDisabled(hold.isHeld());
    notice_->setHold(hold);
}

void ConfirmPasswordDialog::verify() {
    if (cubit_->state().isConfirming() || hold_->hold().isHeld()) return;
    runVerify(pin_->text());
}

QCoro::Task<> ConfirmPasswordDialog::runVerify(QString pin) {
    QPointer self(this);
    const bool confirmed = co_await cubit_->onPasswordSubmitted(std::move(pin));
    if (!self) co_return;
    if (confirmed) {
        if (Route *r = route()) r->pop(true);
        co_return;
    }
    pin_->setText(QString());
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) self->focusAfterFailure();
        },
        Qt::QueuedConnection);
}

void ConfirmPasswordDialog::focusAfterFailure() {
    QWidget *target = hold_->hold().isHeld() ? static_cast<QWidget *>(changeUser_) : pin_->focusNode();
    target->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<bool>> ConfirmPasswordDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    co_return co_await GlobalDialog::open<bool>(from, new ConfirmPasswordDialog(*scope),
                                                QStringLiteral("ConfirmPasswordDialog"));
}

QCoro::Task<bool> onConfirmPassword(QWidget *from, bool forCredit) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return false;
    const TenantAppSettings &settings = scope->deviceManager().deviceInfo().tenantInfo.appSettings;
    const bool required = forCredit ? settings.requirePinCodeForCredit : settings.requirePinCodeForSale;
    if (!required) co_return true;
    if (UserManager::instance().passwordJustEntered()) co_return true;
    const std::optional<bool> confirmed = co_await ConfirmPasswordDialog::open(from);
    co_return confirmed.value_or(false);
}

} // namespace palvik
