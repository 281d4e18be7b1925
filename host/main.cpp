// palvik_development: the program a user starts; it runs the start-up sequence, shows the main
// window and runs the loop.
#include "core/event_dispatcher_choice.h"
#include "main.h"
#include "app/network_manager.h"
#include "startup_probe/startup_probe.h"

#include <QApplication>
#include <QMainWindow>

namespace {

// PALVIK_REACHABILITY_URLS, addresses separated by commas, replaces the public ones that the
// network monitor asks; scripts/run points it at the backend the program runs against.
std::shared_ptr<palvik::ReachabilityChecker> configuredReachabilityChecker() {
    const QStringList urls = qEnvironmentVariable("PALVIK_REACHABILITY_URLS").split(u',', Qt::SkipEmptyParts);
    QList<QString> endpoints;
    for (const QString &url : urls)
        if (!url.trimmed().isEmpty()) endpoints << url.trimmed();
    if (endpoints.isEmpty()) return nullptr;
    return std::make_shared<palvik::HttpReachabilityChecker>(endpoints);
}

} // namespace

int main(int argc, char **argv) {
    palvik::chooseEventDispatcher();
    QApplication app(argc, argv);
    QApplication::setApplicationName(palvik::productName());
    // --startup-probe: quit once the link form or the login form has been painted.
    if (const auto screens = palvik::probe::requestedScreens(
            argc, argv, {QStringLiteral("onboardingFormCard"), QStringLiteral("LoginFormWidget")}))
        palvik::probe::install(*screens);
    std::unique_ptr<palvik::Application> application;
    palvik::StartupOptions options;
    options.reachabilityChecker = configuredReachabilityChecker();
    // Start-up awaits its steps on the event loop; the window shows once it has run.
    auto start = [](std::unique_ptr<palvik::Application> &into,
                    palvik::StartupOptions options) -> QCoro::Task<> {
        into = co_await palvik::startApplication(std::move(options));
        into->window()->show();
    };
    auto running = start(application, std::move(options));
    const int code = QApplication::exec();
    application.reset();
    return code;
}
