// The device-link screen: the form with its fields and keys, the server dialog's hand-over, the
// success view with its check mark, and the page and dialog forms of the screen.
#include "app/onboarding/onboarding_page.h"

#include "app/app_scope.h"
#include "app/onboarding/connect_to_other_server_dialog.h"
#include "app/onboarding/onboarding_cubit.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/global_assets.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "core/ui/global_teskal_logo_widgets.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int deviceCodeLength = 8;

// The check mark, drawn growing into place once when shown.
class CheckmarkAnimation : public QWidget {
public:
    explicit CheckmarkAnimation(int width, QWidget *parent = nullptr)
        : QWidget(parent), svg_(new QSvgRenderer(
                               GlobalAssets::animationStillPath(GlobalAssets::animations().checkmark), this)),
          animation_(new KitAnimation(
              600,
              [this](double t) {
                  scale_ = KitCurves::easeOut(t);
                  update();
              },
              this)) {
        setObjectName(QStringLiteral("checkmarkAnimation"));
        setFixedSize(width, width);
    }
    bool isLoaded() const { return svg_->isValid(); }

protected:
    void showEvent(QShowEvent *event) override {
        QWidget::showEvent(event);
        animation_->start();
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        const QSizeF size = QSizeF(rect().size()) * scale_;
        const QRectF target(QPointF(width() - size.width(), height() - size.height()) / 2, size);
        svg_->render(&painter, target);
    }

private:
    QSvgRenderer *svg_;
    KitAnimation *animation_;
    double scale_ = 0;
};

QWidget *card(int width, const QString &name) {
    auto *frame = new QWidget;
    frame->setObjectName(name);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                             .arg(name, currentColorTheme().surface.name()));
    frame->setFixedWidth(width);
    return frame;
}

} // namespace

std::optional<QString> acceptedDeviceCode(const QString &text) {
    if (text.size() > deviceCodeLength) return std::nullopt;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (!ok) return std::nullopt;
    }
    return text.toUpper();
}

OnboardingView::OnboardingView(AppScope &scope, bool inDialog, QWidget *parent)
    : QWidget(parent), scope_(&scope),
      cubit_(new OnboardingCubit(scope.repositories().onboardingRepository(),
                                 scope.repositories().deviceRepository(), scope.deviceManager(), this)),
      inDialog_(inDialog) {
    setObjectName(QStringLiteral("OnboardingView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *area = inDialog ? new QWidget : new GlobalBackgroundWidget;
    outer->addWidget(area);
    auto *centre = new QVBoxLayout(area);
    centre->setAlignment(Qt::AlignCenter);
    auto *holder = new QWidget;
    auto *cards = new QVBoxLayout(holder);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->addWidget(buildForm());
    cards->addWidget(buildSuccess());
    success_->hide();
    centre->addWidget(holder, 0, Qt::AlignCenter);
    cubit_->listen(this, [this](const OnboardingState &previous, const OnboardingState &current) {
        onState(previous, current);
    });
}

OnboardingView::~OnboardingView() {
    cubit_->close();
    // The overlay is the window's: it does not stay up for a link of a screen that went away.
    if (cubit_->state().linkDeviceState.isInProgress())
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
}

QWidget *OnboardingView::buildForm() {
    const AppLocalizations &l10n = AppLocalizations::current();
    formCard_ = card(360, QStringLiteral("onboardingFormCard"));
    auto *cardLayout = new QVBoxLayout(formCard_);
    cardLayout->setContentsMargins(24, 24, 24, 24);
    form_ = new QWidget;
    auto *column = new QVBoxLayout(form_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new GlobalTeskalLogoMarkWidget(64), 0, Qt::AlignHCenter);
    QLabel *title = plainLabel(l10n.onboardingWelcomeTitle(), currentTextTheme().headlineSmall);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    QPointer<OnboardingView> self(this);
    GlobalTextFieldArgs code;
    code.autofocus = true;
    code.label = l10n.onboardingLinkDeviceDeviceCodeLabelText();
    code.helperText = l10n.onboardingLinkDeviceDeviceCodeHelperText();
    code.required = true;
    code.requiredErrorText = l10n.fieldIsRequired();
    code.inputFormatters.push_back([](const TextEditingValue &oldValue, const TextEditingValue &newValue) {
        const std::optional<QString> accepted = acceptedDeviceCode(newValue.text);
        if (!accepted) return oldValue;
        return TextEditingValue{*accepted, newValue.selection};
    });
    code.validator = [](const QString &text) -> std::optional<QString> {
        if (text.size() < deviceCodeLength)
            return AppLocalizations::current()
                .onboardingLinkDeviceDeviceCodeValidationMustBe8CharactersErrorText();
        return std::nullopt;
    };
    code.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onDeviceCodeChanged(text);
    };
    deviceCode_ = new GlobalTextFieldWidget(std::move(code));
    deviceCode_->setObjectName(QStringLiteral("deviceCodeField"));
    column->addWidget(deviceCode_);

    GlobalTextFieldArgs user;
    user.label = l10n.username();
    user.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onUserCodeChanged(text);
    };
    userCode_ = new GlobalTextFieldWidget(std::move(user));
    userCode_->setObjectName(QStringLiteral("userCodeField"));
    column->addWidget(userCode_);

    GlobalSecretTextFieldArgs pin;
    pin.label = l10n.pin();
    pin.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onUserPasswordChanged(text);
    };
    pin_ = new GlobalSecretTextFieldWidget(std::move(pin));
    pin_->setObjectName(QStringLiteral("pinField"));
    column->addWidget(pin_);

    GlobalButtonArgs named;
    named.expandWidth = true;
    connect_ = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->submit();
        },
        named, l10n.connect());
    connect_->setObjectName(QStringLiteral("connectButton"));
    column->addWidget(connect_);
    GlobalButtonTextArgs other;
    other.label = l10n.onboardingLinkDeviceConnectToOtherServerLabelText();
    other.onPressed = [self] {
        if (self) self->connectToOtherServer();
    };
    otherServer_ = new GlobalButtonText(std::move(other));
    otherServer_->setObjectName(QStringLiteral("otherServerButton"));
    column->addWidget(otherServer_, 0, Qt::AlignHCenter);

    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    traversal.handleEnter = true;
    auto *keys = new GlobalKeyboardTraversalWidget(form_, traversal);
    cardLayout->addWidget(keys);
    new GlobalFormShortcuts(keys, {.submit = [self] {
                                if (self) self->submit();
                            }});
    return formCard_;
}

QWidget *OnboardingView::buildSuccess() {
    const AppLocalizations &l10n = AppLocalizations::current();
    success_ = card(400, QStringLiteral("onboardingSuccessCard"));
    auto *column = new QVBoxLayout(success_);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addWidget(new CheckmarkAnimation(128), 0, Qt::AlignHCenter);
    QLabel *text = plainLabel(l10n.onboardingSuccessText(), currentTextTheme().titleMedium);
    text->setObjectName(QStringLiteral("onboardingSuccessText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text);
    GlobalButtonArgs named;
    named.expandWidth = true;
    QPointer<OnboardingView> self(this);
    named.onPressed = [self] {
        if (self) self->onContinue();
    };
    named.label = l10n.continueToLogin();
    auto *button = new GlobalButtonPrimary(named);
    button->setObjectName(QStringLiteral("continueToLoginButton"));
    successButton_ = button;
    column->addWidget(button);
    return success_;
}

void OnboardingView::submit(const std::optional<QString> &customUrl) {
    if (!GlobalForm::validate(form_)) return;
    cubit_->onLinkDevice(customUrl);
}

QCoro::Task<> OnboardingView::connectToOtherServer() {
    QPointer self(this);
    const std::optional<QString> url = co_await ConnectToOtherServerDialog::open(this, lastCustomUrl_);
    if (!self || !url) co_return;
    lastCustomUrl_ = *url;
    submit(*url);
}

void OnboardingView::onState(const OnboardingState &previous, const OnboardingState &current) {
    const AsyncState<> &link = current.linkDeviceState;
    if (link == previous.linkDeviceState) return;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
        link.isInProgress() ? overlay->show() : overlay->hide();
    if (link.isError() && link.error) GlobalBanner::showErrorBannerIfBound(*link.error);
    if (link.isComplete()) {
        formCard_->hide();
        success_->show();
        successButton_->setFocus(Qt::OtherFocusReason);
        if (Route *route = Route::of(this)) route->relayout();
    }
}

void OnboardingView::onContinue() {
    QPointer<AppScope> scope = scope_;
    // The route's result first: the status change that follows may take this screen away.
    if (Route *route = Route::of(this)) route->pop(true);
    if (scope) scope->authCubit().onOnboarded();
}

OnboardingPage::OnboardingPage(AppScope &scope, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OnboardingPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new OnboardingView(scope, false);
    layout->addWidget(view_);
}

QCoro::Task<std::optional<bool>> OnboardingPage::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().onboardingDialogTitle();
    args.intrinsicWidth = true;
    args.child = new OnboardingView(*scope, true);
    Route *route = GlobalDialog::push(from, new GlobalDialog(std::move(args)),
                                      QStringLiteral("OnboardingPage"), /*barrierDismissible=*/false);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
