// From a fresh installation to the signed-in shell: the program's own start-up against the routed
// stand-in backend, driven by keys sent to the window as a person would type them.
#include "end_to_end_fixture.h"

using namespace palvik;
using namespace palvik::test;
using palvik::devbackend::DevBackend;

namespace {

TEST_F(EndToEndTest, AFreshInstallationLinksSignsInAndOpensTheShell) {
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    saveScreenshot(application->window(), "end_to_end_login_form");
    typeText(input(), "demo");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->pinField()->focusNode()->hasFocus(); }, 5000));
    typeText(input(), "1234");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<AuthenticatedApp>() != nullptr; }, 5000));

    // Then the shell's own calls, with the user's access token.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestLines().join(",").contains("/handlings"); }, 5000))
        << requestLines().join(", ").toStdString();
    // The shell has read its page state and its till (no call of it left in flight).
    AppScope &scope = *application->scope();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !scope.appPageCubit().state().initState.isInProgress() &&
                   !scope.appPageCubit().state().initState.isIdle() &&
                   !scope.tillCubit().state().tillData.isInProgress() &&
                   !scope.tillCubit().state().tillData.isIdle();
        },
        5000));
    // The demo device has a till: the shell opens on the sale page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shellShowsSale(); }, 5000));
    saveScreenshot(application->window(), "end_to_end_shell");
    const QStringList lines = requestLines();
    ASSERT_GE(lines.size(), 6) << lines.join(", ").toStdString();
    EXPECT_EQ(lines.mid(0, 6), QStringList({"POST /device/DEVCODE1/link", "GET /device", "GET /device",
                                            "GET /device", "POST /account", "GET /health"}))
        << lines.join(", ").toStdString();
    EXPECT_FALSE(backend.requests().first().header("Authorization").has_value());
    const QByteArray deviceBearer = "Bearer " + backend.lastDeviceToken().toUtf8();
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(backend.requests()[i].header("Authorization"), deviceBearer) << lines[i].toStdString();
    EXPECT_EQ(QString::fromUtf8(backend.requests()[4].body), R"({"userCode":"demo","password":"1234"})");
    bool handlings = false;
    for (const auto &r : backend.requests()) {
        EXPECT_TRUE(r.header("User-Agent").value_or("").startsWith("Palvik-Client-Development/"));
        EXPECT_FALSE(r.header("Accept-Language").has_value());
        if (r.path.endsWith("/handlings")) {
            handlings = true;
            EXPECT_EQ(r.header("Authorization"), "Bearer " + backend.lastAccessToken().toUtf8());
        }
    }
    EXPECT_TRUE(handlings) << lines.join(", ").toStdString();
    EXPECT_TRUE(crashes.reports().isEmpty());
    // The storage keeps none of the tokens in the clear.
    const QByteArray stored = fileBytes();
    for (const QString &token : backend.issuedTokens())
        EXPECT_FALSE(stored.contains(token.toUtf8()));

    // Past the access token's expiry: the next user call signs in again with the kept code and PIN.
    clock.advance((backend.script().accessTokenSeconds + 60) * 1000);
    qsizetype from = backend.requests().size();
    runTask(scope.repositories().handlingRepository().listHandlings(backend.script().tenantUid));
    QStringList later = requestLines().mid(from);
    ASSERT_GE(later.size(), 2) << later.join(", ").toStdString();
    EXPECT_EQ(later[0], "POST /account");
    EXPECT_EQ(QString::fromUtf8(backend.requests()[from].body), R"({"userCode":"demo","password":"1234"})");
    EXPECT_TRUE(later[1].startsWith("GET /tenants/")) << later[1].toStdString();

    // Past the device token's: it is renewed with the device identifier before the device call.
    clock.advance((backend.script().deviceTokenSeconds + 60) * 1000);
    from = backend.requests().size();
    runTask(scope.repositories().deviceRepository().getDeviceInformation());
    later = requestLines().mid(from);
    ASSERT_GE(later.size(), 2) << later.join(", ").toStdString();
    EXPECT_EQ(later[0], "POST /device/token");
    EXPECT_TRUE(QString::fromUtf8(backend.requests()[from].body)
                    .contains(QString(R"("refreshToken":"%1")").arg(backend.script().deviceIdentifier)))
        << backend.requests()[from].body.toStdString();
    EXPECT_EQ(later[1], "GET /device");
}

TEST_F(EndToEndTest, AWrongPinShowsTheBackendsTextAndEmptiesThePinField) {
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    backend.refuseNextLogin();
    typeText(input(), "demo");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->pinField()->focusNode()->hasFocus(); }, 5000));
    typeText(input(), "9999");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            BannerWidget *banner = GlobalBanner::instance().currentBanner();
            return banner && banner->text() == DevBackend::wrongPinMessage();
        },
        5000));
    EXPECT_TRUE(login->pinField()->text().isEmpty());
    EXPECT_TRUE(crashes.reports().isEmpty());
    for (const HTTPLogEntry &entry : HTTPLogRepository::instance().entries()) {
        const QString logged = entry.url.toString() +
                               (entry.requestBody ? entry.requestBody->text : QString()) +
                               (entry.responseBody ? entry.responseBody->text : QString());
        EXPECT_FALSE(logged.contains("9999")) << logged.toStdString();
        for (const QString &token : backend.issuedTokens())
            EXPECT_FALSE(logged.contains(token));
    }
}

} // namespace
