// A stand-in backend for the login screens: the device (in keyboard or touch mode), its users and
// the sign-in answer, each replaceable per test, over the authentication fixture; and the
// authentication state holder the login state holders report to.
#pragma once

#include "api/gen/account_login_response.h"
#include "api/gen/device_user_list_response.h"
#include "api/gen/general_parameter_response_schema.h"
#include "app/auth_fixture.h"
#include "auth/login/login_cubit.h"
#include "support/recording_crash_reporter.h"
#include "support/run_task.h"

#include <QUrlQuery>

namespace palvik::test {

struct StandInUser {
    std::string uid;
    std::string code;
    std::string displayName;
    // ISO texts; an empty lock end leaves that member out.
    std::string lastAccessed = "2025-12-01T09:00:00Z";
    bool pinLocked = false;
    std::string pinLockedUntil;
};

inline QByteArray deviceUsersAnswer(const std::vector<StandInUser> &users) {
    nlohmann::json page = nlohmann::json::parse(answerOf<api::DeviceUserListResponse>().toStdString());
    const nlohmann::json blank = nlohmann::json::parse(answerOf<api::DeviceUserResponseSchema>().toStdString());
    page["items"] = nlohmann::json::array();
    for (const StandInUser &u : users) {
        nlohmann::json item = blank;
        item["tenantUserUid"] = u.uid;
        item["userCode"] = u.code;
        item["displayName"] = u.displayName;
        item["accountType"] = "REGULAR";
        item["lastAccessed"] = u.lastAccessed;
        item["pinLocked"] = u.pinLocked;
        if (!u.pinLockedUntil.empty()) item["pinLockedUntil"] = u.pinLockedUntil;
        page["items"].push_back(item);
    }
    return QByteArray::fromStdString(page.dump());
}

// The device answer with the "TOUCH_MODE" setting given (none for an empty text).
inline QByteArray deviceAnswerWithTouchMode(const std::string &touchMode, const std::string &splash = {}) {
    nlohmann::json device = nlohmann::json::parse(deviceInfoAnswer().toStdString());
    if (!touchMode.empty()) {
        nlohmann::json setting =
            nlohmann::json::parse(answerOf<api::GeneralParameterResponseSchema>().toStdString());
        setting["key"] = "TOUCH_MODE";
        setting["value"] = touchMode;
        device["settings"] = nlohmann::json::array({setting});
    }
    if (!splash.empty()) device["tenantInfo"]["assets"]["splash"]["url"] = splash;
    return QByteArray::fromStdString(device.dump());
}

inline QByteArray loginAnswer() {
    api::AccountLoginResponse answer;
    answer.accessToken = validToken("access");
    answer.tenantUser.tenantUserUid = "uid-demo";
    answer.tenantUser.displayName = "Demo User";
    answer.tenantUser.languageCode = "sv";
    return answerOf(answer);
}

class LoginFixture : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        server.setResponder([this](const RecordedRequest &r) { return answer(r); });
    }
    void openBackend() {
        open(nlohmann::ordered_json::array({standInLink("1")}));
        makeCubit();
        ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    }
    ScriptedAnswer answer(const RecordedRequest &r) {
        if (r.path.endsWith("/device/users")) return users;
        if (r.path.endsWith("/device")) {
            ScriptedAnswer a = ScriptedAnswer::json(200, device);
            a.held = holdDevice;
            return a;
        }
        if (r.path.endsWith("/account")) return signIn;
        return ScriptedAnswer::json(404, R"({"code":"ErrNotFound","message":"no such call"})");
    }
    std::unique_ptr<LoginCubit> makeLoginCubit() {
        auto login = std::make_unique<LoginCubit>(*cubit, repositories->authRepository(),
                                                  repositories->deviceRepository(), *manager);
        login->listen(nullptr, [this](const LoginState &, const LoginState &s) { loginStatuses << s.status; });
        return login;
    }
    bool waitForLogin(LoginCubit &login, LoginStatus status) {
        return QTest::qWaitFor([&] { return login.state().status == status; }, 5000);
    }
    // The request lines from the given index on.
    QStringList requestLinesFrom(qsizetype first) const { return requestLines().mid(first); }

    QByteArray device = deviceInfoAnswer();
    // Device reads wait for server.releaseHeld().
    bool holdDevice = false;
    ScriptedAnswer users = ScriptedAnswer::json(200, deviceUsersAnswer({}));
    ScriptedAnswer signIn = ScriptedAnswer::json(200, loginAnswer());
    QList<LoginStatus> loginStatuses;
};

} // namespace palvik::test
