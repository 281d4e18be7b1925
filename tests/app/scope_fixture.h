// The application's scope on a shown main window with the root layers, over the
// authentication fixture's device manager and stacks, with the log-out listener as its page.
#pragma once

#include "app/app_main_window.h"
#include "app/app_scope.h"
#include "app/auth_fixture.h"
#include "app/log_out/log_out_cubit.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "support/show_window.h"

#include <QMainWindow>

namespace palvik::test {

class ScopeFixture : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        KitAnimations::setDurationScale(0);
        open(storedLinks());
        window = std::make_unique<AppMainWindow>();
        host = installRootRouteHost(window.get());
        scope = new AppScope(*manager, std::move(clients), std::move(repositories), window.get());
        page = new LogOutListener(*scope, new QWidget);
        host->setPage(page);
        showActive(*window, {1280, 960});
    }
    // The device links the storage holds at the start, the first current.
    virtual nlohmann::ordered_json storedLinks() const { return nlohmann::ordered_json::array({standInLink("1")}); }
    void TearDown() override {
        window.reset();
        GlobalBanner::clearBanner();
        AuthFixture::TearDown();
    }
    // Starts the scope's authentication holder on the stand-in's device answer, signed out.
    void startSignedOut() {
        server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
        AuthCubit &auth = scope->authCubit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return auth.state().status == AuthStatus::unauthenticated; }, 5000));
    }
    // Signs the user in as the login does, in the user manager and in the scope's holder.
    void signInUser(const TeskalUser &user) {
        UserManager::instance().setUser(user);
        scope->authCubit().emit(AuthState{AuthStatus::authenticated, user, manager->deviceInfo(), {}});
    }
    Route *confirmRoute(int index) const {
        QList<Route *> pending;
        for (Route *r : host->routes())
            if (r->isPending() && r->name() == "GlobalConfirmDialog") pending << r;
        return index < pending.size() ? pending[index] : nullptr;
    }
    GlobalConfirmDialog *confirmDialog(int index) const {
        Route *r = confirmRoute(index);
        return r ? qobject_cast<GlobalConfirmDialog *>(r->content()) : nullptr;
    }

    std::unique_ptr<QMainWindow> window;
    RouteHost *host = nullptr;
    AppScope *scope = nullptr;
    LogOutListener *page = nullptr;
};

} // namespace palvik::test
