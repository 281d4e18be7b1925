// Activity is read from the events the windows receive, before any widget sees them, so each
// input counts once and nothing is taken from the controls.
#include "auto_logout/auto_logout_listener.h"

#include "app/app_cubit.h"
#include "app/app_page_cubit.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace palvik {

namespace {

const QString warningKey = QStringLiteral("autoLogoutWarning");

bool isActivity(const QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    // A touchpad's pan arrives with a scroll phase; a mouse wheel's notches carry none.
    case QEvent::Wheel: return static_cast<const QWheelEvent *>(event)->phase() != Qt::NoScrollPhase;
    default: return false;
    }
}

} // namespace

AutoLogoutListener::AutoLogoutListener(AppScope &scope, QWidget *child, QWidget *parent)
    : QWidget(parent), scope_(&scope), cubit_(&scope.autoLogoutCubit()), child_(child) {
    Q_ASSERT(child);
    setObjectName(QStringLiteral("AutoLogoutListener"));
    // Under the child, a pixel in size: it only has to be able to hold the focus.
    sink_ = new QWidget(this);
    sink_->setObjectName(QStringLiteral("logoutCancelFocusNode"));
    sink_->setFocusPolicy(Qt::NoFocus);
    sink_->setGeometry(0, 0, 1, 1);
    KeyRouter::instance().setKeyHandler(sink_, [](QKeyEvent *) { return KeyResult::handled; });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    sink_->lower();

    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &AutoLogoutListener::onFocusChanged);
    cubit_->listen(this, [this](const AutoLogoutState &previous, const AutoLogoutState &current) {
        onState(previous, current);
    });
}

bool AutoLogoutListener::eventFilter(QObject *watched, QEvent *event) {
    if (watched->isWindowType() && isActivity(event)) onActivity();
    return false;
}

void AutoLogoutListener::onActivity() {
    if (!cubit_) return;
    cubit_->onResetTimer();
    if (GlobalBanner::isShowingOverlayWithKey(warningKey)) GlobalBanner::clearBanner();
}

void AutoLogoutListener::onState(const AutoLogoutState &previous, const AutoLogoutState &current) {
    const bool wasWarning = std::holds_alternative<AutoLogoutWarningState>(previous);
    if (std::holds_alternative<AutoLogoutWarningState>(current)) {
        excluding_ = true;
        showWarning();
        return;
    }
    excluding_ = false;
    // However the warning ended, its banner goes with it.
    if (wasWarning && GlobalBanner::isShowingOverlayWithKey(warningKey)) GlobalBanner::clearBanner();

    if (std::holds_alternative<AutoLogoutTimerFinishedState>(current)) {
        focusReturn_.stop();
        // The page that had the focus goes with the sign-out.
        remembered_ = nullptr;
        if (sink_->hasFocus()) sink_->clearFocus();
        if (!scope_) return;
        scope_->appPageCubit().onReset();
        scope_->authCubit().onAuthenticationSignOutRequested();
        return;
    }
    if (!std::holds_alternative<AutoLogoutTimerRunningState>(previous)) {
        focusReturn_.start(focusReturnDelayMs, [this] {
            QWidget *target = remembered_;
            remembered_ = nullptr;
            // A control the user picked meanwhile keeps the focus.
            QWidget *focused = QApplication::focusWidget();
            if (focused && focused != sink_) return;
            if (target && target->isVisible() && target->isEnabled())
                target->setFocus(Qt::OtherFocusReason);
            else if (sink_->hasFocus())
                sink_->clearFocus();
        });
    }
}

void AutoLogoutListener::showWarning() {
    if (!scope_ || !scope_->appCubit().state().isAppVisible) return;
    focusReturn_.stop();
    if (QWidget *focused = QApplication::focusWidget(); focused != sink_) remembered_ = focused;
    sink_->setFocus(Qt::OtherFocusReason);
    GlobalBanner::init(window());
    QPointer<AutoLogoutListener> self(this);
    GlobalBanner::showWarningBanner(
        AppLocalizations::current().autoLogoutWarningText(AutoLogoutCubit::warningPeriodSeconds),
        AutoLogoutCubit::warningPeriodSeconds,
        [self] {
            if (self) self->onActivity();
        },
        warningKey);
}

void AutoLogoutListener::onFocusChanged(QWidget *, QWidget *now) {
    // Nothing below the listener takes the focus while the warning is up.
    if (excluding_ && now && now != sink_ && child_->isAncestorOf(now)) sink_->setFocus(Qt::OtherFocusReason);
}

} // namespace palvik
