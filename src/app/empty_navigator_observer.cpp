// EmptyNavigatorObserver.
#include "app/empty_navigator_observer.h"

#include "core/app_exception.h"
#include "core/crash_reporter.h"
#include "core/stack_trace.h"
#include "core/ui/route_host.h"

#include <QTimer>

namespace palvik {

EmptyNavigatorObserver::EmptyNavigatorObserver(QObject *parent) : QObject(parent) {}

void EmptyNavigatorObserver::attach(RouteHost *host) {
    if (host_) disconnect(host_, nullptr, this, nullptr);
    host_ = host;
    if (!host) return;
    connect(host, &RouteHost::routePushed, this, [this] { didPush(); });
    connect(host, &RouteHost::routePopped, this, &EmptyNavigatorObserver::didLeave);
    connect(host, &RouteHost::routeRemoved, this, &EmptyNavigatorObserver::didLeave);
}

void EmptyNavigatorObserver::didPush() { ++count_; }

void EmptyNavigatorObserver::didLeave(const QString &routeName) {
    --count_;
    if (count_ >= 1) return;
    // After the current frame: a route pushed meanwhile means the navigator never stayed empty.
    QTimer::singleShot(0, this, [this, routeName] {
        if (count_ >= 1 || !host_) return;
        const QString text = QStringLiteral("Root Navigator became empty after \"%1\" was removed — black screen")
                                 .arg(routeName);
        reportError(std::make_exception_ptr(AppException(QStringLiteral("EmptyNavigator"), text)), currentStackTrace());
    });
}

} // namespace palvik
