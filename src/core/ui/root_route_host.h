// installRootRouteHost: fills a main window with the root layers: the loading overlay over the
// root route host, and the banners bound to the window above both.
#pragma once

class QMainWindow;

namespace palvik {

class RouteHost;

// The window's central widget becomes the overlay around a new host, which is returned.
RouteHost *installRootRouteHost(QMainWindow *window);

} // namespace palvik
