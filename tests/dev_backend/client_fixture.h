// The client's own API clients and repositories over an in-process stand-in backend, with the
// device linked and the demo user signed in.
#pragma once

#include "data/models/client_model_seams.h"
#include "data/repository/auth_repository.h"
#include "data/repository/onboarding_repository.h"
#include "dev_backend/dev_backend.h"
#include "support/backend_fakes.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace palvik::test {

class ClientOverDevBackendTest : public CoreApiEndpointsTest {
protected:
    void SetUp() override {
        CoreApiEndpointsTest::SetUp();
        ASSERT_TRUE(backend.listen());
        device.url = backend.baseUrl();
        device.device.clear();
        device.access.clear();
        installClientModelSeams();
    }

    QStringList requestLines() const {
        QStringList out;
        for (const auto &r : backend.requests())
            out << r.requestLine();
        return out;
    }

    // Links and signs in as the README says, keeping the tokens as the device context does.
    void linkAndSignIn(const QString &pin = QStringLiteral("1234")) {
        OnboardingRepository onboarding(*clients->corePublicApi);
        const DeviceLinkResponse link = runTask(
            onboarding.linkPhysicalDevice(DeviceLinkRequest::create("demo", pin, "test PC"), "DEVCODE1"));
        device.device = link.token;
        device.refresh = link.refreshToken;
        AuthRepository auth(*clients->deviceApi);
        const LoginResponse login = runTask(auth.login("demo", pin));
        EXPECT_EQ(login.accessToken, device.access);
        EXPECT_EQ(login.user.tenantUid, backend.script().tenantUid);
        EXPECT_EQ(login.user.storeUid, backend.script().storeUid);
    }

    QString tenant() const { return backend.script().tenantUid; }
    QString store() const { return backend.script().storeUid; }

    FakeTimeSource clock;
    devbackend::DevBackend backend;
};

} // namespace palvik::test
