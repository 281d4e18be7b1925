// The application's main window as the host starts it.
#include "main.h"

#include "core/ui/root_route_host.h"
#include "data/models/client_model_seams.h"

#include <QMainWindow>

namespace palvik {

QString productName() { return QStringLiteral("Palvik"); }

std::unique_ptr<QWidget> createMainWindow() {
    installClientModelSeams();
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(productName());
    const QSize size = window->size();
    if (size.width() < 1280 && size.height() < 960) window->resize(1280, 960);
    window->setMinimumSize(1280, 720);
    installRootRouteHost(window.get());
    return window;
}

} // namespace palvik
