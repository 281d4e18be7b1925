// PIN confirmation against the stand-in on the fake clock: when it is asked for, the dialog's
// keys and checks, one request per press, the new PIN and token, and the answers to a refusal
// (the lock read, a locked PIN's sign-out, a wait that holds the input until it ends).
#include "app/pin_answers.h"
#include "app/scope_fixture.h"
#include "auth/confirm_password/confirm_password_cubit.h"
#include "auth/confirm_password/confirm_password_dialog.h"
#include "core/banners/banner_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_pin_hold_builder.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "support/fake_time_source.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class PinConfirmationTest : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startSignedOut());
        requireFor(true, true);
        runTask(manager->saveAccessToken(validToken("access")));
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->tenantUserUid = "user-uid";
        tenantUser->displayName = "Kari Nordmann";
        user = TeskalUser{tenantUser, "tenant-uid", "store-uid", "kari", "0000", "nb"};
        signInUser(user);
        before = server.requests().size();
    }
    void TearDown() override {
        ScopeFixture::TearDown();
        // A question still open ends with the window; its coroutine writes the answer into this
        // fixture on the next turn, which must come while the fixture lives.
        QCoreApplication::processEvents();
    }
    void requireFor(bool sale, bool credit) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.appSettings.requirePinCodeForSale = sale;
        info.tenantInfo.appSettings.requirePinCodeForCredit = credit;
        runTask(manager->setDeviceInfo(info));
    }
    // Past the ten seconds after the sign-in, so that the dialog is asked for.
    void pastFreshPin() { clock.advance(10000); }
    ConfirmPasswordDialog *dialog() const {
        Route *top = host->topRoute();
        return top && top->isPending() ? qobject_cast<ConfirmPasswordDialog *>(top->content()) : nullptr;
    }
    // Starts the question; result is set when it ends.
    void ask(bool forCredit) {
        result.reset();
        running = [](PinConfirmationTest *self, QWidget *from, bool credit) -> QCoro::Task<> {
            const bool answer = co_await onConfirmPassword(from, credit);
            self->result = answer;
        }(this, page, forCredit);
    }
    ConfirmPasswordDialog *askAndWaitForDialog() {
        ask(false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }));
        ConfirmPasswordDialog *d = dialog();
        if (d) EXPECT_TRUE(QTest::qWaitFor([&] { return d->pinField()->focusNode()->hasFocus(); }));
        return d;
    }
    QList<RecordedRequest> later() const { return server.requests().mid(before); }
    QWindow *input() const { return window->windowHandle(); }

    FakeTimeSource clock;
    TeskalUser user;
    qsizetype before = 0;
    std::optional<bool> result;
    QCoro::Task<> running;
};

TEST_F(PinConfirmationTest, AsksOnlyWhenTheTenantRequiresItAndNotRightAfterAPin) {
    requireFor(false, true);
    EXPECT_TRUE(runTask(onConfirmPassword(page, false))) << "sales need no PIN";
    clock.advance(9900);
    EXPECT_TRUE(runTask(onConfirmPassword(page, true))) << "9.9 s after the sign-in";
    EXPECT_EQ(dialog(), nullptr);

    clock.advance(100);
    ask(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }));
    EXPECT_FALSE(result.has_value());
    QStringList texts;
    for (const QLabel *label : dialog()->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Kari Nordmann")) << texts.join('|').toStdString();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result) << "a dismissed dialog lets nothing go on";
    EXPECT_TRUE(later().isEmpty());
}

TEST_F(PinConfirmationTest, AnEmptyPinIsRequiredAndSendsNothing) {
    pastFreshPin();
    ConfirmPasswordDialog *d = askAndWaitForDialog();
    ASSERT_NE(d, nullptr);
    keyTap(input(), Qt::Key_Return);
    EXPECT_TRUE(d->errorLabel()->isVisible());
    EXPECT_EQ(d->errorLabel()->text(), "The field is required.");
    EXPECT_FALSE(QTest::qWaitFor([&] { return !later().isEmpty(); }, 50));
    EXPECT_TRUE(later().isEmpty());

    d->changeUserButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value() || !UserManager::instance().hasUser(); }));
    EXPECT_EQ(scope->authCubit().state().status, AuthStatus::unauthenticated) << "Change user logs out";
}

TEST_F(PinConfirmationTest, ADoublePressSendsOneRequestAndTheNewPinAndTokenAreKept) {
    pastFreshPin();
    ConfirmPasswordDialog *d = askAndWaitForDialog();
    ASSERT_NE(d, nullptr);
    ScriptedAnswer held = ScriptedAnswer::json(200, loginAnswer(validToken("access-2")));
    held.held = true;
    server.enqueue(held);
    typeText(input(), "1234");
    saveScreenshot(window.get(), "pin_confirmation_dialog");
    keyTap(input(), Qt::Key_Return);
    d->confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return later().size() == 1; }, 5000));
    EXPECT_TRUE(d->confirmButton()->isWorking());
    EXPECT_FALSE(QTest::qWaitFor([&] { return later().size() > 1; }, 50));
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_TRUE(*result);
    ASSERT_EQ(later().size(), 1);
    EXPECT_EQ(later()[0].requestLine(), "POST /v2/account");
    EXPECT_EQ(later()[0].body, R"({"userCode":"kari","password":"1234"})");
    EXPECT_EQ(UserManager::instance().user().password, "1234");
    EXPECT_EQ(manager->accessToken(), validToken("access-2"));
    EXPECT_TRUE(UserManager::instance().passwordJustEntered()) << "a confirmation starts the ten seconds again";
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(PinConfirmationTest, ARefusalReadsTheLockAndALockedPinSignsOut) {
    struct Case {
        const char *name;
        ScriptedAnswer answer;
        std::optional<ScriptedAnswer> lock;
        QStringList requests;
        QString error;
        bool signedOut;
    };
    const QStringList refusedAndRead{"POST /v2/account", "GET /v2/tenants/tenant-uid/account"};
    const Case cases[] = {
        {"lock read fails", ScriptedAnswer::json(401, pinRefusal),
         ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"Lock unknown"})"), refusedAndRead,
         "Wrong PIN", false},
        {"not a refusal", ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"Server down"})"),
         std::nullopt, {"POST /v2/account"}, "Server down", false},
        // Last: the sign-out deletes the access token the lock read needs.
        {"locked", ScriptedAnswer::json(401, pinRefusal), ScriptedAnswer::json(200, lockAnswer(true)), refusedAndRead,
         "Wrong PIN", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signInUser(user);
        TokenRefreshNotifier::instance().takeAccessTokenRefusedTenantUserUid();
        before = server.requests().size();
        server.enqueue(c.answer);
        if (c.lock) server.enqueue(*c.lock);
        ConfirmPasswordCubit cubit(user, scope->authCubit(), scope->repositories().authRepository(),
                                   scope->repositories().tenantRepository(), *manager);
        EXPECT_FALSE(runTask(cubit.onPasswordSubmitted("9999")));
        QStringList lines;
        for (const RecordedRequest &r : later())
            lines << r.requestLine();
        EXPECT_EQ(lines, c.requests);
        EXPECT_EQ(cubit.state().errorMessage(), c.error);
        EXPECT_EQ(cubit.state().pinHold().isHeld(), c.signedOut) << "only the locked PIN is held";
        EXPECT_EQ(scope->authCubit().state().status == AuthStatus::unauthenticated, c.signedOut);
        EXPECT_EQ(TokenRefreshNotifier::instance().takeAccessTokenRefusedTenantUserUid(),
                  c.signedOut ? "user-uid" : "");
        if (!c.signedOut) EXPECT_EQ(UserManager::instance().user().password, "0000");
    }
}

TEST_F(PinConfirmationTest, AWaitHoldsTheInputUntilItEnds) {
    pastFreshPin();
    ConfirmPasswordDialog *d = askAndWaitForDialog();
    ASSERT_NE(d, nullptr);
    server.enqueue(ScriptedAnswer::json(401, pinRefusal));
    server.enqueue(ScriptedAnswer::json(200, lockAnswer(false, clock.nowUtc().addSeconds(65))));
    typeText(input(), "9999");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->pinField()->isEnabled(); }, 5000));
    EXPECT_EQ(d->pinLockNotice()->text(), "Too many wrong attempts. Try again in 1:05.");
    EXPECT_EQ(d->errorLabel()->text(), "Wrong PIN");
    EXPECT_TRUE(d->confirmButton()->isButtonDisabled());
    EXPECT_TRUE(d->pinField()->text().isEmpty()) << "a failure clears the field";
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->changeUserButton()->hasFocus(); }));
    EXPECT_EQ(scope->authCubit().state().status, AuthStatus::authenticated) << "a wait does not sign out";
    d->verify();
    EXPECT_FALSE(QTest::qWaitFor([&] { return later().size() > 2; }, 50));
    EXPECT_EQ(later().size(), 2) << "nothing is sent during the wait";

    clock.advance(64000);
    EXPECT_EQ(d->pinLockNotice()->text(), "Too many wrong attempts. Try again in 0:01.");
    EXPECT_FALSE(d->pinField()->isEnabled());
    clock.advance(1000);
    EXPECT_TRUE(d->pinField()->isEnabled());
    EXPECT_FALSE(d->confirmButton()->isButtonDisabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->pinField()->focusNode()->hasFocus(); }));
}

} // namespace
