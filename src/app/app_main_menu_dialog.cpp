// AppMainMenuDialog.
#include "app/app_main_menu_dialog.h"

#include "app/app_main_menu.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/ui/route_host.h"

#include <QApplication>
#include <QPointer>
#include <coroutine>

namespace palvik {

namespace {

// The process-wide menu key: the menu of the dialog, while it is shown.
QPointer<AppMainMenu> &menuKey() {
    static QPointer<AppMainMenu> menu;
    return menu;
}

struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        QMetaObject::invokeMethod(qApp, [h] { h.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<> AppMainMenuDialog::open(QWidget *from) {
    QPointer<QWidget> origin(from);
    co_await NextTurn{};
    if (!origin) co_return;
    AppScope *scope = AppScope::of(origin);
    RouteHost *host = RouteHost::of(origin);
    if (!scope || !host) co_return;
    auto route = std::make_shared<QPointer<Route>>();
    auto *menu = new AppMainMenu(*scope, [route] {
        if (*route) (*route)->dismiss();
    });
    menuKey() = menu;
    *route = host->push(menu, {.name = QStringLiteral("AppMainMenuDialog")});
    RouteCompletion::Awaiter done{(*route)->completion()};
    co_await done;
}

void AppMainMenuDialog::close() {
    AppMainMenu *menu = menuKey();
    if (!menu) return;
    if (Route *route = Route::of(menu); route && route->isPending()) route->dismiss();
}

AppMainMenu *AppMainMenuDialog::openMenu() {
    AppMainMenu *menu = menuKey();
    if (!menu) return nullptr;
    Route *route = Route::of(menu);
    return route && route->isPending() ? menu : nullptr;
}

void AppMainMenuDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QStringLiteral("AppMainMenuDialog"),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
        co_await AppMainMenuDialog::open(from);
    });
}

} // namespace palvik
