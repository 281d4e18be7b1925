// The root navigator, held weakly.
#include "app/global_navigator_key.h"

#include "core/ui/route_host.h"

#include <QPointer>

namespace palvik {

namespace {
QPointer<RouteHost> &navigator() {
    static QPointer<RouteHost> host;
    return host;
}
} // namespace

RouteHost *globalNavigator() { return navigator(); }
void attachGlobalNavigator(RouteHost *host) { navigator() = host; }

} // namespace palvik
