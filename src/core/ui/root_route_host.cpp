// The root layers of the main window.
#include "core/ui/root_route_host.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/route_host.h"

#include <QMainWindow>

namespace palvik {

RouteHost *installRootRouteHost(QMainWindow *window) {
    auto *host = new RouteHost;
    window->setCentralWidget(new GlobalLoadingOverlayWidget(host));
    // The banner is a child of the window itself, so it stays above the overlay and every route.
    GlobalBanner::init(window);
    return host;
}

} // namespace palvik
