// The login page: its rebuild with the authentication status, the view's reactions to the login
// state, the layers of the form and the typing that starts a user code on the device users.
#include "auth/login/login_page.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/app_auth_initiating_widget.h"
#include "auth/app_information_and_onboarding_widget.h"
#include "auth/auth_cubit.h"
#include "auth/login/login_cubit.h"
#include "auth/login/login_device_users_widget.h"
#include "auth/login/login_form_user_widget.h"
#include "auth/login/login_tumbik_animations.h"
#include "auth/login/pincode_form_field_widget.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/global_assets.h"
#include "core/time_source.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_select_or_reset_onboarding_widget.h"
#include "core/ui/global_slide_transition_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "http/developer_log.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace palvik {

namespace {

bool anyRouteOpen(const QWidget *from) {
    RouteHost *host = RouteHost::of(from);
    if (!host) return false;
    for (Route *route : host->routes())
        if (route->isPending()) return true;
    return false;
}

std::optional<DeviceInfo> managerDeviceInfo(DeviceManager &device) {
    try {
        return device.deviceInfo();
    } catch (...) {
        return std::nullopt; // not read yet
    }
}

} // namespace

LoginImageWidget::LoginImageWidget(const QString &url, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginImageWidget"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    load(url);
}

QCoro::Task<> LoginImageWidget::load(QString url) {
    QPointer self(this);
    QPixmap picture = co_await loadPicture(std::move(url));
    if (!self) co_return;
    if (picture.isNull()) {
        fallback_ = GlobalAssets::randomLoginBackgroundImage();
        picture = QPixmap(fallback_);
    }
    picture_ = std::move(picture);
    update();
    Q_EMIT pictureChanged();
}

void LoginImageWidget::paintEvent(QPaintEvent *) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Covers the whole area, cut at the longer sides.
    const QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawPixmap(target, picture_);
}

LoginContentBoxWidget::LoginContentBoxWidget(QWidget *child, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginContentBoxWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(child);
}

void LoginContentBoxWidget::setBackdrop(LoginImageWidget *backdrop) {
    backdrop_ = backdrop;
    if (backdrop) connect(backdrop, &LoginImageWidget::pictureChanged, this, [this] { update(); });
    update();
}

void LoginContentBoxWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    QColor fill = currentColorTheme().surface;
    fill.setAlpha(225);
    if (backdrop_ && backdrop_->isLoaded() && width() > 0 && height() > 0) {
        // The part of the picture under the panel, shrunk and grown again: a soft blur that
        // costs two smooth scalings.
        const QRect under(backdrop_->mapFrom(window(), mapTo(window(), QPoint(0, 0))), size());
        const QPixmap part = backdrop_->grab(under);
        const QSize small(std::max(1, width() / 16), std::max(1, height() / 16));
        const QPixmap blurred = part.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.setClipPath(path);
        painter.drawPixmap(0, 0, blurred);
        painter.setClipping(false);
        fill.setAlpha(150);
    }
    painter.fillPath(path, fill);
}

LoginFormWidget::LoginFormWidget(AppScope &scope, LoginCubit &cubit, QWidget *parent)
    : QWidget(parent), scope_(&scope), cubit_(&cubit) {
    setObjectName(QStringLiteral("LoginFormWidget"));
    auto *layers = new QGridLayout(this);
    layers->setContentsMargins(0, 0, 0, 0);

    panel_ = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    box_ = new LoginContentBoxWidget(panel_);
    layers->addWidget(new GlobalBottomInsetSlideWidget(box_, QPointF(0, -0.2)), 0, 0, Qt::AlignCenter);

    auto *bottom = new QWidget;
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(20, 0, 20, 20);
    row->addWidget(new AppInformationAndOnboardingWidget(managerDeviceInfo(scope.deviceManager())), 0,
                   Qt::AlignLeft | Qt::AlignBottom);
    row->addStretch(1);
    row->addWidget(new GlobalSelectOrResetOnboardingWidget, 0, Qt::AlignRight | Qt::AlignBottom);
    layers->addWidget(bottom, 0, 0, Qt::AlignBottom);

    keys_ = KeyRouter::instance().addEarlyHandler([this](QKeyEvent *event) { return onKey(event); });
    cubit.listen(this, [this](const LoginState &, const LoginState &current) { onState(current); });
    onState(cubit.state());
}

LoginFormWidget::~LoginFormWidget() { KeyRouter::instance().removeEarlyHandler(keys_); }

void LoginFormWidget::setDeviceUserDialogOpen(bool open) { dialogOpen_ = open; }

void LoginFormWidget::onState(const LoginState &state) {
    if (!image_ && state.deviceInfo && state.deviceInfo->tenantInfo.hasAssetSplash()) {
        image_ = new LoginImageWidget(state.deviceInfo->tenantInfo.assets.splash.url);
        static_cast<QGridLayout *>(layout())->addWidget(image_, 0, 0);
        image_->lower();
        box_->setBackdrop(image_);
    }
    Content wanted = Content::form;
    if (state.status == LoginStatus::initiating)
        wanted = Content::working;
    else if (state.showDeviceUserList())
        wanted = Content::deviceUsers;
    if (wanted != content_) showContent(wanted, state);
}

void LoginFormWidget::showContent(Content content, const LoginState &state) {
    // Later: the key that switched the content may still be on its way through the old one.
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    form_ = nullptr;
    deviceUsers_ = nullptr;
    content_ = content;
    switch (content) {
    case Content::none:
    case Content::working:
        current_ = new GlobalWorkingWidget(AppLocalizations::current().loginPageGettingInformation());
        break;
    case Content::deviceUsers: {
        QPointer<LoginFormWidget> self(this);
        deviceUsers_ = new LoginDeviceUsersWidget(*cubit_, [self](bool open) {
            if (self) self->setDeviceUserDialogOpen(open);
        });
        current_ = deviceUsers_;
        break;
    }
    case Content::form: {
        form_ = new LoginFormUserWidget(*cubit_, initialUserCode_);
        form_->setMascot(new LoginTumbikFormUserWidget(form_->userCodeField()->field(),
                                                       form_->pinField()->focusNode()));
        current_ = form_;
        break;
    }
    }
    (void)state;
    panel_->layout()->addWidget(current_);
    if (form_) form_->userCodeField()->focusNode()->setFocus(Qt::OtherFocusReason);
}

KeyResult LoginFormWidget::onKey(QKeyEvent *event) {
    if (content_ != Content::deviceUsers || !cubit_ || !isVisible()) return KeyResult::ignored;
    if (event->type() != QEvent::KeyPress) return KeyResult::ignored;
    // Also while the tile waits out the moment after its dialog closed.
    if (dialogOpen_) return KeyResult::ignored;
    if (anyRouteOpen(this)) return KeyResult::ignored;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return KeyResult::ignored;
    default:
        break;
    }
    const Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->modifiers() & held) return KeyResult::ignored;
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return KeyResult::ignored;
    initialUserCode_ = text.toLower();
    cubit_->onOtherUserSeleted();
    return KeyResult::handled;
}

LoginView::LoginView(AppScope &scope, QWidget *parent)
    : QWidget(parent), scope_(&scope),
      cubit_(new LoginCubit(scope.authCubit(), scope.repositories().authRepository(),
                            scope.repositories().deviceRepository(), scope.deviceManager())) {
    setObjectName(QStringLiteral("LoginView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *background = new GlobalBackgroundWidget;
    layout->addWidget(background);
    auto *inner = new QVBoxLayout(background);
    inner->setContentsMargins(0, 0, 0, 0);
    form_ = new LoginFormWidget(scope, *cubit_);
    inner->addWidget(form_);
    cubit_->listen(this, [this](const LoginState &previous, const LoginState &current) { onState(previous, current); });
}

LoginView::~LoginView() {
    // The holder may be inside one of its own operations (the opening restarts the authentication
    // status, which takes this view away): it is closed now and deleted later.
    cubit_->close();
    cubit_->deleteLater();
    if (cubit_->state().status == LoginStatus::inProgress)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
}

void LoginView::onState(const LoginState &, const LoginState &current) {
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    switch (current.status) {
    case LoginStatus::success:
        if (overlay) overlay->hide();
        if (scope_ && current.accessToken && current.user && current.deviceInfo)
            scope_->authCubit().onSignedIn(*current.accessToken, *current.deviceInfo, *current.user);
        break;
    case LoginStatus::inProgress:
        if (overlay) overlay->show();
        break;
    case LoginStatus::error:
        if (overlay) overlay->hide();
        if (current.error) GlobalBanner::showErrorBannerIfBound(*current.error);
        break;
    case LoginStatus::initiating:
    case LoginStatus::ready:
        break;
    }
}

LoginPage::LoginPage(AppScope &scope, QWidget *parent) : QWidget(parent), scope_(&scope) {
    setObjectName(QStringLiteral("LoginPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, currentColorTheme().pageBackground);
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    holder_ = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    AuthCubit &auth = scope.authCubit();
    layout->addWidget(new AppAuthInitiatingWidget(auth, holder_));

    QPointer<LoginPage> self(this);
    AuthCubitListenerArgs args;
    args.onSavingLoginDetails = [](QWidget *screen) {
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(screen)) overlay->show();
    };
    new AuthCubitListener(
        auth, this,
        [](QWidget *screen) {
            if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(screen)) overlay->hide();
        },
        std::move(args));
    auth.listen(this, [this](const AuthState &, const AuthState &) { follow(); });
    follow();
}

void LoginPage::follow() {
    if (!scope_) return;
    const bool initiating = scope_->authCubit().state().status == AuthStatus::initiating;
    if (initiating && view_) {
        // Taken away now; deleted once the event that got here has run its course.
        LoginView *old = view_;
        view_ = nullptr;
        old->cubit().close();
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
        return;
    }
    if (!initiating && !view_) {
        view_ = new LoginView(*scope_);
        holder_->layout()->addWidget(view_);
    }
}

} // namespace palvik
