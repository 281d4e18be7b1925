// Page routes that fade: the new page fades in over 200 ms and out again over 200 ms when it
// leaves. A page fills its host and takes no barrier click.
#pragma once

#include "core/ui/route_host.h"

namespace palvik {

namespace GlobalFadeTransitionPageRoute {
inline constexpr int durationMs = 200;

// The route settings of a fading page with that name.
RouteOptions options(QString name = {});

// Pushes content as a fading page on host and awaits what it is popped with.
template <typename T>
QCoro::Task<std::optional<T>> push(RouteHost *host, QWidget *content, QString name = {}) {
    co_return co_await RouteHost::awaitResult<T>(host->push(content, options(std::move(name))));
}
} // namespace GlobalFadeTransitionPageRoute

// A stack of pages in one host that shows its top page (each step of a multi-step dialog): show
// replaces the top page with a fading one, without a report; the first one is pushed.
class FadePageStack : public RouteHost {
    Q_OBJECT
public:
    using RouteHost::RouteHost;
    Route *showPage(QWidget *page, QString name = {});
};

} // namespace palvik
