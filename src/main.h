// The application's entry for the host: the product name, the main window and the start-up
// sequence, which fills the window with the application or with the start-up failure screen.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QMainWindow;
class QWidget;

namespace palvik {

class AppScope;
class AutoUpdater;
class ConnectivityQuery;
class CrashReporter;
class PayExFactory;
class PlatformPreferences;
class ReachabilityChecker;
class TimeSource;
class TokenProtection;

QString productName();

// Enlarges the window to 1280 x 960 when it is smaller in both directions, and sets its minimum
// size to 1280 x 720.
void applyMainWindowSizing(QWidget *window);

// The main window, sized as the till expects, with the root layers in it.
std::unique_ptr<QWidget> createMainWindow();

// What start-up uses; every piece left empty is this machine's own.
struct StartupOptions {
    // The device storage's folder; this build stage's folder when empty.
    QString storageFolder;
    PlatformPreferences *platformPreferences = nullptr;
    TokenProtection *tokenProtection = nullptr;
    // Installed for the whole run when given.
    TimeSource *timeSource = nullptr;
    std::shared_ptr<ReachabilityChecker> reachabilityChecker;
    std::shared_ptr<ConnectivityQuery> connectivity;
    // Started last, with the filter; this build's HTTP client when none.
    CrashReporter *crashReporter = nullptr;
    // This platform's recording updater when none.
    AutoUpdater *autoUpdater = nullptr;
    // Makes the card terminal link; the real link over the broker when none.
    std::shared_ptr<PayExFactory> payExFactory;
    // Told the name of each step as it starts.
    std::function<void(const QString &step)> onStep;
};

// What start-up made. It lives as long as the program runs: the window, and, unless start-up
// failed, the device manager with its storage and the application's scope.
class Application {
public:
    Application();
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    QMainWindow *window() const;
    // nullptr when start-up failed.
    AppScope *scope() const;
    bool failed() const;

    struct Parts;
    std::unique_ptr<Parts> parts;
};

// Runs start-up in order, each step awaited: the window, the device manager (its failure shows
// the failure screen and ends start-up), the network monitor, the update check, the token
// refresh notifier, focus tracker and scanner detector, the HTTP log, the three HTTP stacks
// with the repositories, the error display, crash reporting and the root view.
QCoro::Task<std::unique_ptr<Application>> startApplication(StartupOptions options = {});

} // namespace palvik
