// The root navigator of the main window: start-up attaches it, and code outside a screen (the
// network listener, global shortcut actions) opens its routes on it.
#pragma once

namespace palvik {

class RouteHost;

// nullptr before start-up attached one, and after it went away.
RouteHost *globalNavigator();
void attachGlobalNavigator(RouteHost *host);

} // namespace palvik
