// The user code and PIN form, the signed-out notice and the help for forgotten details.
#include "auth/login/login_form_user_widget.h"

#include "auth/login/login_cubit.h"
#include "auth/login/pincode_form_field_widget.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_pin_hold_builder.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_version_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

namespace {

class ForgotLoginDetailsBody : public QWidget {
public:
    explicit ForgotLoginDetailsBody(const QString &body) {
        setObjectName(QStringLiteral("ForgotLoginDetailsBody"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(20);
        QLabel *text = plainLabel(body, currentTextTheme().bodyMedium);
        text->setWordWrap(true);
        column->addWidget(text);
        GlobalButtonArgs close;
        close.label = AppLocalizations::current().close();
        close.autofocus = true;
        close.onPressed = [this] {
            if (Route *route = Route::of(this)) route->pop(true);
        };
        column->addWidget(new GlobalButtonPrimary(close), 0, Qt::AlignRight);
    }
};

GlobalButtonText *forgotButton(QWidget *owner, const QString &label, const QString &body) {
    GlobalButtonTextArgs args;
    args.label = label;
    QPointer<QWidget> from(owner);
    args.onPressed = [from, label, body] {
        if (from) ForgotLoginDetailsDialog::open(from, label, body);
    };
    // Without padding: both links fit side by side in the form.
    args.compact = true;
    auto *button = new GlobalButtonText(std::move(args));
    // Underlined, as a link.
    QFont font = button->font();
    font.setUnderline(true);
    button->setFont(font);
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    return button;
}

} // namespace

LoginSignedOutNoticeWidget::LoginSignedOutNoticeWidget(LoginCubit &cubit, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginSignedOutNoticeWidget"));
    setFixedWidth(noticeWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    text_ = plainLabel(QString(), currentTextTheme().bodyLarge);
    text_->setWordWrap(true);
    column->addWidget(text_);
    notice_ = new GlobalPinLockNoticeWidget(PinHold{});
    column->addWidget(notice_);
    const auto lockOf = [](const LoginState &state) -> std::optional<TenantUserPinLock> {
        if (const std::optional<DeviceUser> user = state.signedOutDeviceUser()) return user->pinLock();
        return std::nullopt;
    };
    const auto nameOf = [](const LoginState &state) {
        const std::optional<DeviceUser> user = state.signedOutDeviceUser();
        return user ? user->name() : QString();
    };
    name_ = nameOf(cubit.state());
    hold_ = new GlobalPinHoldBuilder({lockOf(cubit.state()), [this](const PinHold &hold) { apply(hold); }, {}});
    column->addWidget(hold_);
    cubit.listen(this, [this, lockOf, nameOf](const LoginState &, const LoginState &current) {
        name_ = nameOf(current);
        hold_->setPinLock(lockOf(current));
        apply(hold_->hold());
    });
}

QString LoginSignedOutNoticeWidget::text() const { return showing_ ? text_->text() : QString(); }

void LoginSignedOutNoticeWidget::apply(const PinHold &hold) {
    showing_ = hold.isHeld() && !name_.isEmpty();
    text_->setText(AppLocalizations::current().loginSignedOutNotice(name_));
    notice_->setHold(hold);
    setVisible(showing_);
}

LoginFormUserWidget::LoginFormUserWidget(LoginCubit &cubit, const QString &initialUserCode, QWidget *parent)
    : QWidget(parent), cubit_(&cubit) {
    setObjectName(QStringLiteral("LoginFormUserWidget"));
    const AppLocalizations &l10n = AppLocalizations::current();
    setFixedWidth(formWidth);
    form_ = new QWidget;
    auto *column = new QVBoxLayout(form_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QLabel *title = plainLabel(l10n.loginTitle(), currentTextTheme().headlineSmall);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    signedOut_ = new LoginSignedOutNoticeWidget(cubit);
    column->addWidget(signedOut_, 0, Qt::AlignHCenter);
    mascotSlot_ = new QWidget;
    auto *mascotLayout = new QVBoxLayout(mascotSlot_);
    mascotLayout->setContentsMargins(0, 0, 0, 0);
    mascotSlot_->hide();
    column->addWidget(mascotSlot_, 0, Qt::AlignHCenter);

    QPointer<LoginFormUserWidget> self(this);
    userCode_ = new UsercodeFormFieldWidget(
        initialUserCode,
        [self] {
            if (self) self->submitUserCode();
        },
        {});
    column->addWidget(userCode_, 0, Qt::AlignHCenter);
    pin_ = new PincodeFormFieldWidget([self] {
        if (self) self->submitSignIn();
    });
    column->addWidget(pin_, 0, Qt::AlignHCenter);
    holdNotice_ = new GlobalPinLockNoticeWidget(PinHold{});
    holdNotice_->setObjectName(QStringLiteral("pinHoldNotice"));
    holdNotice_->setFixedWidth(300);
    column->addWidget(holdNotice_, 0, Qt::AlignHCenter);

    GlobalButtonArgs signIn;
    signIn.label = l10n.login();
    signIn.fixedWidth = 200;
    signIn.onPressed = [self] {
        if (self) self->submitSignIn();
    };
    signIn_ = new GlobalButtonPrimary(signIn);
    signIn_->setObjectName(QStringLiteral("signInButton"));
    column->addWidget(signIn_, 0, Qt::AlignHCenter);

    auto *help = new QWidget;
    auto *helpRow = new QHBoxLayout(help);
    helpRow->setContentsMargins(0, 0, 0, 0);
    helpRow->setSpacing(20);
    helpRow->addWidget(new LoginForgotUserCodeButton);
    helpRow->addWidget(new LoginForgotPinCodeButton);
    column->addWidget(help, 0, Qt::AlignHCenter);
    column->addWidget(new GlobalDeviceInfoWidget, 0, Qt::AlignHCenter);

    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    auto *keys = new GlobalKeyboardTraversalWidget(form_, traversal);
    GlobalPinHoldBuilderArgs holdArgs;
    holdArgs.pinLock = cubit.state().refusedPinLockFor(initialUserCode);
    holdArgs.builder = [this](const PinHold &hold) { applyHold(hold); };
    holdArgs.onWaitEnded = [self] {
        if (self && self->isCurrentPage()) self->pin_->focusNode()->setFocus(Qt::OtherFocusReason);
    };
    hold_ = new GlobalPinHoldBuilder(std::move(holdArgs), keys);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hold_);

    // Every change of the text, the program's included.
    connect(userCode_->field()->lineEdit(), &QLineEdit::textChanged, this, [this] { recheckHold(); });
    cubit.listen(this, [this](const LoginState &previous, const LoginState &current) { onState(previous, current); });
}

const PinHold &LoginFormUserWidget::pinHold() const { return hold_->hold(); }

void LoginFormUserWidget::setMascot(QWidget *mascot) {
    mascotSlot_->layout()->addWidget(mascot);
    mascotSlot_->show();
}

void LoginFormUserWidget::recheckHold() {
    if (cubit_) hold_->setPinLock(cubit_->state().refusedPinLockFor(userCode_->text()));
}

void LoginFormUserWidget::applyHold(const PinHold &hold) {
    const bool held = hold.isHeld();
    pin_->setEnabled(!held);
    signIn_->setButtonDisabled(held);
    holdNotice_->setHold(hold);
    holdNotice_->setVisible(held);
}

void LoginFormUserWidget::onState(const LoginState &, const LoginState &current) {
    recheckHold();
    if (current.status != LoginStatus::error) return;
    pin_->clear();
    if (pinHold().isHeld()) userCode_->focusNode()->setFocus(Qt::OtherFocusReason);
}

void LoginFormUserWidget::submitSignIn() {
    if (!cubit_ || pinHold().isHeld()) return;
    if (!GlobalForm::validate(form_)) {
        pin_->focusNode()->setFocus(Qt::OtherFocusReason);
        return;
    }
    cubit_->onLoginSubmitted(pin_->text().trimmed(), userCode_->text().trimmed());
}

QCoro::Task<> LoginFormUserWidget::submitUserCode() {
    QPointer self(this);
    if (pinHold().isHeld() && cubit_) {
        co_await cubit_->onPinHoldRechecked();
        if (!self) co_return;
    }
    if (!isVisible() || pinHold().isHeld()) co_return;
    pin_->focusNode()->setFocus(Qt::OtherFocusReason);
}

bool LoginFormUserWidget::isCurrentPage() const {
    if (Route::of(this)) return false;
    RouteHost *host = RouteHost::of(this);
    if (!host) return true;
    for (Route *route : host->routes())
        if (route->isPending()) return false;
    return true;
}

LoginForgotUserCodeButton::LoginForgotUserCodeButton(QWidget *parent) : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    button_ = forgotButton(this, l10n.loginForgotUsernameText(), l10n.forgotLoginUsernameHelpTip());
    button_->setObjectName(QStringLiteral("forgotUserCodeButton"));
}

LoginForgotPinCodeButton::LoginForgotPinCodeButton(QWidget *parent) : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    button_ = forgotButton(this, l10n.loginForgotPincodeText(), l10n.forgotLoginPinHelpTip());
    button_->setObjectName(QStringLiteral("forgotPinCodeButton"));
}

QCoro::Task<> ForgotLoginDetailsDialog::open(QWidget *from, QString title, QString body) {
    GlobalDialogArgs args;
    args.title = std::move(title);
    args.width = 400;
    args.child = new ForgotLoginDetailsBody(body);
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(args)),
                                      QStringLiteral("ForgotLoginDetailsDialog"));
}

} // namespace palvik
