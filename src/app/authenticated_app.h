// AuthenticatedApp: the frame of the signed-in application, the app bar above the active
// page. Made on every sign-in, it starts the till, the sale and the page state.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace palvik {

class AppScope;
struct AppPage;
struct AppPageState;

class AuthenticatedApp : public QWidget {
    Q_OBJECT
public:
    explicit AuthenticatedApp(AppScope &scope, QWidget *parent = nullptr);

    // Where the app bar goes; empty until the app bar is put in it.
    QWidget *appBarSlot() const { return appBarSlot_; }
    QWidget *pageArea() const { return pageArea_; }
    // What the page area shows now: the working indicator, the error view or the page.
    QWidget *pageView() const { return pageView_; }

    // The main menu dialog closes when the touch mode changes under it.
    static void closeMainMenuDialog(const QWidget *from);

private:
    void onPageState(const AppPageState &previous, const AppPageState &current);
    void showPage(const AppPageState &state);

    QPointer<AppScope> scope_;
    QWidget *appBarSlot_;
    QWidget *pageArea_;
    QPointer<QWidget> pageView_;
};

} // namespace palvik
