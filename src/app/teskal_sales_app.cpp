// The root of the user interface: its layers, named pages, listeners and global keys.
#include "app/teskal_sales_app.h"

#include "app/app_lifecycle_manager.h"
#include "app/app_page_cubit.h"
#include "app/authenticated_app.h"
#include "app/app_scope.h"
#include "app/certificate_refresh_indicator_widget.h"
#include "app/empty_navigator_observer.h"
#include "app/global_navigator_key.h"
#include "app/log_out/log_out_cubit.h"
#include "app/network_connection_listener.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/select_onboarding_dialog.h"
#include "app/settings/app_settings_builder.h"
#include "app/settings/app_settings_cubit.h"
#include "auth/app_auth_initiating_widget.h"
#include "auth/auth_cubit.h"
#include "auth/login/login_page.h"
#include "auto_logout/auto_logout_cubit.h"
#include "auto_logout/auto_logout_listener.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/exclude_focus_widget.h"
#include "core/focus/focus_tracker.h"
#include "core/keys/key_router.h"
#include "core/stack_trace.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "devtools/devtools_dialog.h"
#include "features/service/service_inbox_count_cubit.h"
#include "shortcuts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace palvik {

namespace {

QVBoxLayout *fillingLayout(QWidget *widget) {
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QWidget *buildLoginPage(AppScope &scope) { return new LoginPage(scope); }
QWidget *buildAuthenticatedApp(AppScope &scope) { return new AuthenticatedApp(scope); }

// The auto-logout countdown stands still while the window is hidden and goes on once the
// device information has been read again after the return.
QWidget *wrapInLifecycleManager(AppScope &scope, QWidget *child) {
    auto *manager = new AppLifecycleManager(scope, child);
    QPointer<AutoLogoutCubit> autoLogout = &scope.autoLogoutCubit();
    QObject::connect(manager, &AppLifecycleManager::appHidden, manager, [autoLogout] {
        if (autoLogout) autoLogout->onAppHidden();
    });
    QObject::connect(manager, &AppLifecycleManager::deviceRefreshCompleted, manager, [autoLogout] {
        if (autoLogout) autoLogout->onAppResumed();
    });
    return manager;
}

QCoro::Task<> openSelectOnboarding(QWidget *from) { return SelectOnboardingDialog::open(from); }

RouteOptions pageOptions(const QString &name) {
    RouteOptions options;
    options.name = name;
    options.barrierDismissible = false;
    options.barrierColor = Qt::transparent;
    options.place = [](const QRect &area, QWidget *) { return area; };
    return options;
}

} // namespace

TeskalSalesApp::TeskalSalesApp(AppScope &scope, QWidget *parent) : QWidget(parent), scope_(&scope) {
    setObjectName(QStringLiteral("TeskalSalesApp"));
    view_ = new TeskalSalesAppView(scope);
    fillingLayout(this)->addWidget(view_);
    // The window may delete the scope before its central widget; the pages read the holders.
    connect(&scope, &AppScope::aboutToClose, this, [this] { delete view_; });
}

TeskalSalesAppView::TeskalSalesAppView(AppScope &scope, QWidget *parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("TeskalSalesAppView"));
    bindKeys();
    // Made here, so the authentication state starts being worked out with the first frame.
    listen();
    settings_ = new AppSettingsBuilder(scope.appSettingsCubit(), {}, this);
    settings_->hide();
    fillingLayout(this)->addWidget(buildLayers());
    observer_ = new EmptyNavigatorObserver(this);
    observer_->attach(navigator_);
    attachGlobalNavigator(navigator_);
    // The first page reads the status once; later changes move the navigator through the listener.
    pushNamed(RootRoutes::initial);
}

TeskalSalesAppView::~TeskalSalesAppView() = default;

QWidget *TeskalSalesAppView::buildLayers() {
    navigator_ = new RouteHost;
    QWidget *content = new AutoLogoutListener(scope_, navigator_);
    content = wrapInLifecycleManager(scope_, content);
    content = new NetworkConnectionListener(content);

    overlay_ = new QWidget;
    overlay_->setObjectName(QStringLiteral("rootOverlay"));
    fillingLayout(overlay_)->addWidget(content);
    GlobalBanner::init(overlay_);
    // Last, so it floats above the content and every route.
    new CertificateRefreshIndicatorWidget(overlay_);

    // A press anywhere gives the focus back to the last focused field first.
    FocusTracker::instance().init();
    auto *logOut = new LogOutListener(scope_, overlay_);
    auto *excludeFocus = new ExcludeFocusWidget(logOut);
    return new GlobalLoadingOverlayWidget(excludeFocus);
}

void TeskalSalesAppView::bindGlobalKeys(QWidget *window) {
    // On the window: with nothing focused, keys go to the window itself.
    KeyRouter &keys = KeyRouter::instance();
    const auto onNavigator = [self = QPointer(this)](QCoro::Task<> (*action)(QWidget *)) {
        return [self, action] {
            if (self && self->navigator_) action(self->navigator_);
        };
    };
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    keys.bindAction(window, {Qt::Key_I, ctrlShift}, onNavigator(&openDevtoolsDialog));
    keys.bindAction(window, {Qt::Key_L, ctrlShift},
                    onNavigator([](QWidget *from) { return onLogoutUser(from); }));
    keys.bindAction(window, {Qt::Key_S, ctrlShift}, onNavigator(&openSelectOnboarding));
}

void TeskalSalesAppView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (keysWindow_ == window()) return;
    keysWindow_ = window();
    bindGlobalKeys(window());
}

void TeskalSalesAppView::bindKeys() {
    KeyRouter &keys = KeyRouter::instance();
    // The space bar presses no button anywhere (Qt's buttons would press on it when nothing
    // closer took it); Enter presses the focused button instead.
    keys.setKeyHandler(this, [](QKeyEvent *event) {
        auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (!button) return KeyResult::ignored;
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) return KeyResult::handled;
        if (!isEnterAny(*event) || KeyCombination::of(*event).modifiers != Qt::NoModifier)
            return KeyResult::ignored;
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat() && button->isEnabled()) button->click();
        return KeyResult::handled;
    });
}

void TeskalSalesAppView::listen() {
    AuthCubit &auth = scope_.authCubit();
    AuthCubitListenerArgs args;
    args.listenWhen = [](const AuthState &previous, const AuthState &current) {
        return previous.status != current.status;
    };
    args.onOnboardingRequired = [this](QWidget *) {
        if (navigator_) pushReplacementNamed(RootRoutes::onboarding);
    };
    args.onUnauthenticated = [this](QWidget *) {
        scope_.appPageCubit().onReset();
        scope_.serviceInboxCountCubit().onSignedOut();
        scope_.appSettingsCubit().onInitSettingsFromDevice();
        if (navigator_) pushNamedAndRemoveAll(RootRoutes::login);
    };
    new AuthCubitListener(
        auth, this,
        [this](QWidget *) {
            scope_.autoLogoutCubit().onResetTimer();
            scope_.serviceInboxCountCubit().onSignedIn(UserManager::instance().user());
            if (const auto &tenantUser = scope_.authCubit().state().user.tenantUser)
                scope_.appSettingsCubit().onInitSettingsFromUser(*tenantUser);
            if (navigator_) pushReplacementNamed(RootRoutes::authenticated);
        },
        std::move(args));

    scope_.appSettingsCubit().listen(this, [](const AppSettingsState &previous, const AppSettingsState &current) {
        if (previous.languageCode != current.languageCode)
            UserManager::instance().updateLanguageCode(current.languageCode);
    });
}

QWidget *TeskalSalesAppView::buildPage(const QString &name) {
    try {
        QString page = name;
        if (name == RootRoutes::initial) {
            switch (scope_.authCubit().state().status) {
            case AuthStatus::initiating:
                page = QString();
                break;
            case AuthStatus::enviromentRequired:
            case AuthStatus::onboardingRequired:
                page = RootRoutes::onboarding;
                break;
            case AuthStatus::unauthenticated:
            case AuthStatus::savingLoginDetails:
                page = RootRoutes::login;
                break;
            case AuthStatus::authenticated:
                page = RootRoutes::authenticated;
                break;
            }
        }
        if (page == RootRoutes::authenticated) return buildAuthenticatedApp(scope_);
        if (page == RootRoutes::onboarding) return new OnboardingPage(scope_);
        if (page == RootRoutes::login) return buildLoginPage(scope_);
        return new SplashPage(scope_.authCubit());
    } catch (...) {
        return RouteHost::buildErrorView(std::current_exception(), currentStackTrace());
    }
}

Route *TeskalSalesAppView::pushNamed(const QString &name) {
    return navigator_->push(buildPage(name), pageOptions(name));
}

Route *TeskalSalesAppView::pushReplacementNamed(const QString &name) {
    return navigator_->replace(navigator_->topRoute(), buildPage(name), pageOptions(name));
}

Route *TeskalSalesAppView::pushNamedAndRemoveAll(const QString &name) {
    const QList<Route *> old = navigator_->routes();
    Route *route = pushNamed(name);
    for (Route *r : old) navigator_->remove(r);
    return route;
}

} // namespace palvik
