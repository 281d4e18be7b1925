// TeskalSalesApp: the root of the user interface, the main window's content over the
// application's scope (facades, repositories and application-wide state holders).
// TeskalSalesAppView below it: the global shortcuts, the authentication and language listeners,
// the theme and language of the settings, the root navigator with its named pages, and the
// layers around every page.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace palvik {

class AppScope;
class AppSettingsBuilder;
class EmptyNavigatorObserver;
class Route;
class RouteHost;
class TeskalSalesAppView;

// The names of the root navigator's pages; any other name shows the splash page.
namespace RootRoutes {
inline const QString initial = QStringLiteral("/");
inline const QString authenticated = QStringLiteral("/authenticated");
inline const QString onboarding = QStringLiteral("/onboarding");
inline const QString login = QStringLiteral("/login");
} // namespace RootRoutes

class TeskalSalesApp : public QWidget {
    Q_OBJECT
public:
    explicit TeskalSalesApp(AppScope &scope, QWidget *parent = nullptr);

    AppScope &scope() const { return *scope_; }
    TeskalSalesAppView *view() const { return view_; }

private:
    QPointer<AppScope> scope_;
    QPointer<TeskalSalesAppView> view_;
};

class TeskalSalesAppView : public QWidget {
    Q_OBJECT
public:
    explicit TeskalSalesAppView(AppScope &scope, QWidget *parent = nullptr);
    ~TeskalSalesAppView() override;

    // The root navigator; its routes are the named pages and, above them, the dialogs.
    RouteHost *navigator() const { return navigator_; }
    // The overlay that the banners and the certificate refresh indicator float over.
    QWidget *rootOverlay() const { return overlay_; }
    EmptyNavigatorObserver *navigatorObserver() const { return observer_; }
    AppSettingsBuilder *settingsBuilder() const { return settings_; }

    // The page of a route name; "/" by the authentication status now.
    QWidget *buildPage(const QString &name);
    // A full-page route of the name on top.
    Route *pushNamed(const QString &name);
    // The top route replaced by the named page.
    Route *pushReplacementNamed(const QString &name);
    // The named page on top, every other route removed.
    Route *pushNamedAndRemoveAll(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildLayers();
    void bindKeys();
    // The three global shortcuts, on the window the view is shown in.
    void bindGlobalKeys(QWidget *window);
    void listen();

    AppScope &scope_;
    QPointer<RouteHost> navigator_;
    QWidget *overlay_ = nullptr;
    EmptyNavigatorObserver *observer_ = nullptr;
    AppSettingsBuilder *settings_ = nullptr;
    QPointer<QWidget> keysWindow_;
};

} // namespace palvik
