// The end-to-end fixture: the program's own start-up on a fresh storage against the in-process
// stand-in backend, with the steps a person takes typed as keys into the window.
#pragma once

#include "app/app_main_menu.h"
#include "app/app_window_fixture.h"
#include "auth/auth_cubit.h"
#include "auth/login/login_page.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_text_field_search_widget.h"
#include "data/repository/device_repository.h"
#include "data/repository/handling_repository.h"
#include "data/repository/repositories.h"
#include "features/till/till_cubit.h"
#include "http/http_log_repository.h"

namespace palvik::test {

class EndToEndTest : public AppWindowFixture {
protected:
    LoginFormUserWidget *linkAndOpenLogin() { return AppWindowFixture::linkAndOpenLogin(QStringLiteral("end_to_end")); }

    // Types the user code and the PIN into the login form and waits for the shell's sale page.
    void signInToShell(LoginFormUserWidget *login, const QString &pin) {
        typeLogin(login, pin);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shellShowsSale(); }, 5000));
    }
};

} // namespace palvik::test
