// The login page on a shown window against the stand-in backend, keys sent to the window: the
// form's trimmed sign-in, the required PIN, the PIN hold of a refused user code as it is edited,
// the PIN field emptied on every error, and the typing that opens the form from the device users.
#include "app/app_scope.h"
#include "app/login_fixture.h"
#include "auth/login/login_device_users_widget.h"
#include "auth/login/login_form_user_widget.h"
#include "auth/login/login_page.h"
#include "auth/login/login_tumbik_animations.h"
#include "auth/login/pincode_form_field_widget.h"
#include "core/app_sizes.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_pin_hold_builder.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_touch_numpad_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

using namespace palvik;
using namespace palvik::test;

namespace {

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

class LoginPageTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        KitAnimations::setDurationScale(0);
        open(nlohmann::ordered_json::array({standInLink("1")}));
        window = std::make_unique<QMainWindow>();
        host = installRootRouteHost(window.get());
        scope = new AppScope(*manager, std::move(clients), std::move(repositories), window.get());
    }
    void TearDown() override {
        window.reset();
        GlobalBanner::clearBanner();
        AppSizesScaler::instance().setScale(1.0);
        LoginFixture::TearDown();
    }
    // Shows the page and waits until its state holder is ready.
    void showPage(QSize size = {1280, 960}) {
        page = new LoginPage(*scope);
        host->setPage(page);
        showActive(*window, size);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return page->view() && page->view()->cubit().state().status == LoginStatus::ready; }, 5000));
    }
    LoginCubit &loginCubit() const { return page->view()->cubit(); }
    LoginFormWidget *formWidget() const { return page->view()->formWidget(); }
    LoginFormUserWidget *form() const { return formWidget()->form(); }
    QWindow *input() const { return window->windowHandle(); }
    void fill(const QString &userCode, const QString &pin) {
        form()->userCodeField()->focusNode()->setFocus();
        form()->userCodeField()->field()->setText(QString());
        typeText(input(), userCode);
        form()->pinField()->focusNode()->setFocus();
        typeText(input(), pin);
    }
    bool waitForLoginStatus(LoginStatus status) {
        return QTest::qWaitFor([&] { return loginCubit().state().status == status; }, 5000);
    }
    int postCount() const {
        int n = 0;
        for (const RecordedRequest &r : server.requests())
            n += r.method == "POST";
        return n;
    }

    std::unique_ptr<QMainWindow> window;
    RouteHost *host = nullptr;
    AppScope *scope = nullptr;
    LoginPage *page = nullptr;
};

TEST_F(LoginPageTest, TheFormSendsTheTrimmedCodeAndPinAndHandsTheSignInOver) {
    showPage();
    ASSERT_EQ(formWidget()->content(), LoginFormWidget::Content::form);
    EXPECT_TRUE(form()->userCodeField()->focusNode()->hasFocus());
    typeText(input(), " DeMo ");
    EXPECT_EQ(form()->userCodeField()->text(), " demo ") << "every letter is turned to lower case";
    saveScreenshot(window.get(), "login_page_keyboard");
    // Arrow Down goes on to the PIN field.
    keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(form()->pinField()->focusNode()->hasFocus());
    typeText(input(), " 1234 ");
    EXPECT_EQ(form()->pinField()->secretField()->field()->lineEdit()->echoMode(), QLineEdit::Password);

    QList<AuthStatus> auth;
    scope->authCubit().listen(nullptr, [&](const AuthState &, const AuthState &s) { auth << s.status; });
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.contains(AuthStatus::savingLoginDetails); }, 5000));
    ASSERT_EQ(postCount(), 1);
    for (const RecordedRequest &r : server.requests())
        if (r.method == "POST") {
            EXPECT_EQ(r.path, "/v2/account");
            EXPECT_EQ(r.body, R"({"userCode":"demo","password":"1234"})");
        }
    // The rest of the sign-in is the authentication state's; it ends before the backend goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return auth.last() != AuthStatus::savingLoginDetails; }, 5000));
}

TEST_F(LoginPageTest, AnEmptyPinIsRequiredAndSendsNothing) {
    showPage();
    typeText(input(), "demo");
    form()->signInButton()->click();
    EXPECT_EQ(form()->pinField()->field()->shownError(), QString("The field is required."));
    EXPECT_TRUE(form()->pinField()->focusNode()->hasFocus());
    keyTap(input(), Qt::Key_Return);
    EXPECT_FALSE(QTest::qWaitFor([&] { return postCount() > 0; }, 50));
    EXPECT_EQ(postCount(), 0);
}

TEST_F(LoginPageTest, ARefusedCodeHoldsThePinAsTypedInAnyCaseOrBlanksAndAnotherLetterFreesIt) {
    showPage();
    signIn = ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong user code or PIN"})");
    // Locked for five minutes after the fake clock's start.
    users = ScriptedAnswer::json(
        200, deviceUsersAnswer({{"uid-demo", "demo", "Demo", "2025-12-01T09:00:00Z", false, "2025-12-15T09:05:00Z"}}));
    fill("demo", "1234");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForLoginStatus(LoginStatus::error));
    EXPECT_EQ(bannerText(), "Wrong user code or PIN");
    EXPECT_EQ(form()->pinField()->text(), "");
    EXPECT_TRUE(form()->userCodeField()->focusNode()->hasFocus());

    struct Case {
        const char *what;
        QString userCode;
        bool held;
    } cases[] = {{"the refused code", "demo", true},
                 {"with blanks", "  demo ", true},
                 {"in capitals as set by a scanner", "DEMO", true},
                 {"another letter", "demx", false},
                 {"changed back", "demo", true}};
    for (const Case &c : cases) {
        // Set as the program would, so that no formatter hides the case.
        form()->userCodeField()->field()->lineEdit()->setText(c.userCode);
        EXPECT_EQ(form()->pinHold().isHeld(), c.held) << c.what;
        EXPECT_EQ(form()->pinField()->isEnabled(), !c.held) << c.what;
        EXPECT_EQ(form()->signInButton()->isButtonDisabled(), c.held) << c.what;
        EXPECT_EQ(form()->pinHoldNotice()->isVisibleTo(form()), c.held) << c.what;
    }
    EXPECT_EQ(form()->pinHold().kind, PinHoldENUM::wait);
    EXPECT_EQ(form()->pinHoldNotice()->text(), "Too many wrong attempts. Try again in 5:00.");

    // Held, Enter in the user code field reads the users again instead of signing in.
    const int posts = postCount();
    users = ScriptedAnswer::json(200, deviceUsersAnswer({{"uid-demo", "demo", "Demo"}}));
    form()->userCodeField()->focusNode()->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->pinHold().isHeld(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form()->pinField()->focusNode()->hasFocus(); }));
    EXPECT_EQ(postCount(), posts);
}

TEST_F(LoginPageTest, EveryErrorEmptiesThePinField) {
    showPage();
    struct Case {
        const char *what;
        ScriptedAnswer answer;
        QString banner;
    } cases[] = {
        {"a refusal", ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong PIN"})"), "Wrong PIN"},
        {"a backend error", ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"Down"})"), "Down"},
    };
    for (const Case &c : cases) {
        signIn = c.answer;
        fill("kari", "9999");
        loginStatuses.clear();
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(waitForLoginStatus(LoginStatus::error)) << c.what;
        EXPECT_EQ(form()->pinField()->text(), "") << c.what;
        EXPECT_EQ(form()->userCodeField()->text(), "kari") << c.what;
        EXPECT_EQ(bannerText(), c.banner) << c.what;
        EXPECT_FALSE(GlobalLoadingOverlayWidget::of(host)->isLoading()) << c.what;
    }
}

TEST_F(LoginPageTest, TypingOnTheDeviceUsersOpensTheFormWithTheLetterInLowerCaseUnlessTheKeyPassesOn) {
    device = deviceAnswerWithTouchMode("ALWAYS");
    users = ScriptedAnswer::json(200, deviceUsersAnswer({{"uid-kari", "kari", "Kari Nordmann"},
                                                         {"uid-ola", "ola", "Ola Hansen"}}));
    showPage();
    ASSERT_EQ(formWidget()->content(), LoginFormWidget::Content::deviceUsers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return formWidget()->deviceUsers()->isLoaded(); }));
    // Two users and the other-user tile: three columns, and the panel grows to hold them.
    LoginDeviceUsersWidget *list = formWidget()->deviceUsers();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->columns() == 3 && list->width() >= list->tileArea()->width(); }));
    EXPECT_EQ(list->tileArea()->width(), 3 * 300 + 2 * 14);
    saveScreenshot(window.get(), "login_page_touch");

    struct Case {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
    } passOn[] = {{"Shift held", Qt::Key_A, Qt::ShiftModifier, "A"},
                  {"Control held", Qt::Key_A, Qt::ControlModifier, "\x01"},
                  {"Enter", Qt::Key_Return, {}, "\r"},
                  {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
                  {"Tab", Qt::Key_Tab, {}, "\t"},
                  {"an arrow", Qt::Key_Down, {}, ""},
                  {"no character", Qt::Key_F5, {}, ""},
                  {"Escape", Qt::Key_Escape, {}, "\x1b"}};
    for (const Case &c : passOn) {
        keyTap(input(), c.key, c.mods, c.text);
        EXPECT_EQ(formWidget()->content(), LoginFormWidget::Content::deviceUsers) << c.what;
    }
    // An open route takes the key.
    Route *route = host->push(new QWidget);
    keyTap(input(), Qt::Key_B, {}, "b");
    EXPECT_EQ(formWidget()->content(), LoginFormWidget::Content::deviceUsers) << "a route is open";
    host->remove(route);

    // Caps Lock: the letter arrives in capitals without Shift.
    keyTap(input(), Qt::Key_A, {}, "A");
    ASSERT_EQ(formWidget()->content(), LoginFormWidget::Content::form);
    EXPECT_TRUE(loginCubit().state().otherUserFromTouchmode);
    EXPECT_EQ(form()->userCodeField()->text(), "a");
    EXPECT_TRUE(form()->userCodeField()->focusNode()->hasFocus());
    typeText(input(), "ri");
    EXPECT_EQ(form()->userCodeField()->text(), "ari");
}

TEST_F(LoginPageTest, ATenantPictureThatCannotBeLoadedGivesWayToOneOfTheFallbackPictures) {
    device = deviceAnswerWithTouchMode("", server.baseUrl().toStdString() + "/assets/splash.jpg");
    showPage();
    LoginImageWidget *image = formWidget()->image();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->isLoaded(); }, 5000));
    const QStringList fallbacks = {":/assets/images/bg--woman-in-messy-store.jpg",
                                   ":/assets/images/bg--fancy-appleish-store.jpg",
                                   ":/assets/images/bg--modern-appleish-store-seaview.jpg",
                                   ":/assets/images/bg--wooden-store-alternate.jpg",
                                   ":/assets/images/bg--wooden-store.jpg"};
    EXPECT_TRUE(fallbacks.contains(image->fallbackShown())) << image->fallbackShown().toStdString();
    EXPECT_EQ(image->geometry(), formWidget()->rect()) << "it fills the window";
    saveScreenshot(window.get(), "login_page_tenant_picture_fallback");
}

TEST_F(LoginPageTest, TheSignedOutNoticeNamesAHeldUserUntilACodeIsRefused) {
    users = ScriptedAnswer::json(
        200, deviceUsersAnswer({{"uid-kari", "kari", "Kari Nordmann", "2025-12-01T09:00:00Z", true}}));
    TokenRefreshNotifier::instance().recordAccessTokenRefusal("uid-kari");
    showPage();
    LoginSignedOutNoticeWidget *notice = form()->signedOutNotice();
    EXPECT_TRUE(notice->isShowing());
    EXPECT_EQ(notice->text(), "Kari Nordmann was signed out.");
    EXPECT_TRUE(notice->isVisibleTo(form()));

    signIn = ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong PIN"})");
    fill("ola", "1");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForLoginStatus(LoginStatus::error));
    EXPECT_FALSE(notice->isShowing());
    EXPECT_FALSE(notice->isVisibleTo(form()));
}

TEST_F(LoginPageTest, AFailedOpeningStartsTheStatusOverAndThePageGetsANewStateHolder) {
    // The authentication state reads the device first; the page's holder reads it second.
    int deviceReads = 0;
    server.setResponder([&](const RecordedRequest &r) {
        if (r.path.endsWith("/device") && ++deviceReads == 2)
            return ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"Down"})");
        return answer(r);
    });
    page = new LoginPage(*scope);
    host->setPage(page);
    showActive(*window, {1280, 960});
    ASSERT_TRUE(QTest::qWaitFor([&] { return deviceReads >= 3 && page->view() &&
                                             page->view()->cubit().state().status == LoginStatus::ready; }, 5000));
    EXPECT_EQ(deviceReads, 4) << "the status and a new holder read the device again";
    EXPECT_EQ(formWidget()->content(), LoginFormWidget::Content::form);
    EXPECT_EQ(scope->authCubit().state().status, AuthStatus::unauthenticated);
}

TEST_F(LoginPageTest, WhenTheWaitEndsThePinFieldTakesTheFocus) {
    showPage();
    signIn = ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong PIN"})");
    users = ScriptedAnswer::json(
        200, deviceUsersAnswer({{"uid-demo", "demo", "Demo", "2025-12-01T09:00:00Z", false, "2025-12-15T09:00:03Z"}}));
    fill("demo", "1234");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForLoginStatus(LoginStatus::error));
    ASSERT_EQ(form()->pinHold().kind, PinHoldENUM::wait);
    EXPECT_EQ(form()->pinHold().secondsLeft, 3);
    EXPECT_TRUE(form()->userCodeField()->focusNode()->hasFocus());
    clock.advance(2000);
    EXPECT_EQ(form()->pinHold().secondsLeft, 1);
    clock.advance(1000);
    EXPECT_FALSE(form()->pinHold().isHeld());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form()->pinField()->focusNode()->hasFocus(); }));
    EXPECT_TRUE(form()->pinField()->isEnabled());
}

TEST_F(LoginPageTest, TheForgottenDetailsLinksOpenTheirHelpWithAFocusedCloseButton) {
    showPage();
    struct Case {
        QString button;
        QString title;
        QString bodyStart;
    } cases[] = {{"forgotUserCodeButton", "Forgotten your username?", "Check for any typo"},
                 {"forgotPinCodeButton", "Forgot your PIN?", "Your PIN code is most likely"}};
    for (const Case &c : cases) {
        form()->findChild<QAbstractButton *>(c.button)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return host->topRoute() && host->topRoute()->isPending() &&
                   host->topRoute()->name() == "ForgotLoginDetailsDialog";
        }));
        Route *route = host->topRoute();
        EXPECT_EQ(route->name(), "ForgotLoginDetailsDialog");
        QStringList texts;
        for (QLabel *label : route->findChildren<QLabel *>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(c.title)) << c.title.toStdString();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(c.bodyStart); }));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *focused = qobject_cast<GlobalButtonPrimary *>(QApplication::focusWidget());
            return focused && focused->label() == "Close" && route->isAncestorOf(focused);
        }));
        qobject_cast<GlobalButtonPrimary *>(QApplication::focusWidget())->click();
        EXPECT_FALSE(route->isPending());
    }
}

TEST(LoginDeviceUsersColumnsTest, ColumnsStartAtTheUsersPlusOneAtMostThreeAndShrinkToTheWidth) {
    struct Case {
        int users;
        int width;
        int columns;
    } cases[] = {{0, 1216, 1}, {0, 400, 1}, {2, 1216, 3}, {2, 700, 2}, {5, 1216, 3}, {5, 700, 2},
                 // Exactly three tiles and their gaps, plus the 4 kept free.
                 {5, 3 * 300 + 2 * 14 + 4, 3}, {5, 3 * 300 + 2 * 14 + 3, 2}, {5, 200, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(LoginDeviceUsersWidget::columnsFor(c.users, c.width), c.columns)
            << c.users << " users in " << c.width;
}

class LoginDeviceUsersTest : public LoginPageTest {
protected:
    void SetUp() override {
        LoginPageTest::SetUp();
        device = deviceAnswerWithTouchMode("ALWAYS");
    }
    LoginDeviceUsersWidget *list() const { return formWidget()->deviceUsers(); }
    void showList(const std::vector<StandInUser> &listed) {
        users = ScriptedAnswer::json(200, deviceUsersAnswer(listed));
        showPage();
        ASSERT_EQ(formWidget()->content(), LoginFormWidget::Content::deviceUsers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list()->isLoaded(); }));
    }
    LoginDeviceUserDialog *dialog() const {
        Route *top = host->topRoute();
        if (!top || !top->isPending() || top->name() != "LoginDeviceUserDialog") return nullptr;
        return top->content()->findChild<LoginDeviceUserDialog *>();
    }
};

TEST_F(LoginDeviceUsersTest, UsersSeenTodayStandTwiceAndAnEmptyListHasOnlyTheOtherUserTile) {
    showList({{"uid-a", "anna", "Anna", "2025-12-15T08:00:00Z"},
              {"uid-b", "bo", "Bo", "2025-12-01T08:00:00Z"},
              {"uid-c", "cai", "Cai", "2025-12-15T07:00:00Z"}});
    QStringList shown;
    for (DeviceUserButtonWidget *tile : list()->tiles())
        shown << tile->user().userCode;
    EXPECT_EQ(shown, QStringList({"anna", "cai", "anna", "bo", "cai"}));
    QStringList subtitles;
    for (QLabel *label : list()->findChildren<QLabel *>("deviceUsersSubtitle"))
        subtitles << label->text();
    EXPECT_EQ(subtitles, QStringList({"Logged in today", "All"}));

    users = ScriptedAnswer::json(200, deviceUsersAnswer({}));
    runTask(loginCubit().onPinHoldRechecked());
    EXPECT_TRUE(list()->tiles().isEmpty());
    EXPECT_EQ(list()->columns(), 1);
    ASSERT_NE(list()->otherUserButton(), nullptr);
    EXPECT_TRUE(list()->findChildren<QLabel *>("deviceUsersSubtitle").isEmpty());
    list()->otherUserButton()->click();
    EXPECT_EQ(formWidget()->content(), LoginFormWidget::Content::form);
}

TEST_F(LoginDeviceUsersTest, TheDialogSignsInWithTheTypedPinOnceItsOwnHolderHasReadTheDevice) {
    showList({{"uid-kari", "kari", "Kari Nordmann"}});
    holdDevice = true;
    list()->tiles()[0]->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->cubit()->state().status, LoginStatus::initiating);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() &&
                                             QApplication::focusWidget()->objectName() == "deviceUserFocusRegion"; }));
    typeText(input(), "12");
    keyTap(input(), Qt::Key_3, Qt::KeypadModifier, "3");
    EXPECT_EQ(dialog()->pin(), "123");
    EXPECT_EQ(dialog()->pinText()->text(), QString(3, QChar(0x25CF)));
    // The device is not read yet: Sign in stays off and Enter sends nothing.
    EXPECT_TRUE(dialog()->signInButton()->isButtonDisabled());
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(postCount(), 0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->pin(), "123");

    holdDevice = false;
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog()->signInButton()->isButtonDisabled(); }, 5000));
    saveScreenshot(window.get(), "login_device_user_dialog");
    auto *eyes = dialog()->findChild<TumbikPasswordEyesClosedWidget *>();
    ASSERT_NE(eyes, nullptr);
    EXPECT_DOUBLE_EQ(eyes->controller()->value(), 0);
    clock.advance(400);
    EXPECT_DOUBLE_EQ(eyes->controller()->value(), 0.3) << "held closed 400 ms after the first frame";
    keyTap(input(), Qt::Key_Backspace);
    EXPECT_EQ(dialog()->pin(), "12");
    signIn = ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong PIN"})");
    keyTap(input(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog()->pin(), "") << "cleared at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog()->cubit()->state().status == LoginStatus::error; }, 5000));
    ASSERT_EQ(postCount(), 1);
    for (const RecordedRequest &r : server.requests())
        if (r.method == "POST") EXPECT_EQ(r.body, R"({"userCode":"kari","password":"12"})");
    EXPECT_EQ(bannerText(), "Wrong PIN");
    EXPECT_NE(dialog(), nullptr) << "the dialog stays open";
    // Enter with an empty PIN sends nothing.
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(postCount(), 1);
}

TEST_F(LoginDeviceUsersTest, AHeldUserTypesNothingAndKeysRightAfterTheDialogDoNotOpenTheForm) {
    showList({{"uid-kari", "kari", "Kari", "2025-12-01T09:00:00Z", true}});
    list()->tiles()[0]->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->canSignIn() == false &&
                                             dialog()->cubit()->state().status == LoginStatus::ready; }, 5000));
    EXPECT_EQ(dialog()->pinHold().kind, PinHoldENUM::locked);
    typeText(input(), "12");
    dialog()->numpad()->findChildren<QAbstractButton *>().value(0)->click();
    EXPECT_EQ(dialog()->pin(), "");
    EXPECT_FALSE(dialog()->numpad()->isEnabled());
    EXPECT_TRUE(dialog()->signInButton()->isButtonDisabled());

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() == nullptr; }));
    keyTap(input(), Qt::Key_X, {}, "x");
    EXPECT_EQ(formWidget()->content(), LoginFormWidget::Content::deviceUsers) << "within 500 ms of the close";
    clock.advance(499);
    keyTap(input(), Qt::Key_X, {}, "x");
    EXPECT_EQ(formWidget()->content(), LoginFormWidget::Content::deviceUsers) << "499 ms after";
    EXPECT_TRUE(formWidget()->isDeviceUserDialogOpen());
    clock.advance(1);
    EXPECT_FALSE(formWidget()->isDeviceUserDialogOpen());
    keyTap(input(), Qt::Key_X, {}, "x");
    ASSERT_EQ(formWidget()->content(), LoginFormWidget::Content::form);
    EXPECT_EQ(form()->userCodeField()->text(), "x");
}

class LoginMascotTest : public LoginPageTest {
protected:
    LoginTumbikFormUserWidget *mascot() const { return form()->findChild<LoginTumbikFormUserWidget *>(); }
    void showForm() {
        showPage();
        ASSERT_NE(mascot(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mascot()->isVisible(); }));
        // The intro runs 200 ms after the first frame.
        clock.advance(200);
        ASSERT_FALSE(mascot()->isIntro());
    }
};

TEST_F(LoginMascotTest, TheUserCodeAnimationFollowsTheLengthOfTheCode) {
    struct Case {
        int characters;
        double position;
    } cases[] = {{3, 0.15}, {4, 0.15}, {12, 0.4}, {20, 0.64}, {40, 0.64}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(LoginTumbikFormUserWidget::typingPosition(c.characters), c.position) << c.characters;

    showForm();
    EXPECT_TRUE(mascot()->showsUserCodeAnimation());
    EXPECT_DOUBLE_EQ(mascot()->userCodeController()->value(), 0.15);
    form()->userCodeField()->field()->lineEdit()->setText(QString(40, QChar('a')));
    EXPECT_DOUBLE_EQ(mascot()->userCodeController()->value(), 0.64);
    form()->userCodeField()->field()->lineEdit()->setText("abcdefghijkl");
    EXPECT_DOUBLE_EQ(mascot()->userCodeController()->value(), 0.4);
    form()->userCodeField()->field()->lineEdit()->setText("abc");
    EXPECT_DOUBLE_EQ(mascot()->userCodeController()->value(), 0.15);

    // The PIN field closes the eyes.
    form()->pinField()->focusNode()->setFocus();
    EXPECT_FALSE(mascot()->showsUserCodeAnimation());
    EXPECT_DOUBLE_EQ(mascot()->pinController()->value(), 0.3);
    EXPECT_DOUBLE_EQ(mascot()->userCodeController()->value(), 0);
}

TEST_F(LoginMascotTest, NobodyActingKnocksOnlyWithoutThePinFocusedAndTypingStopsIt) {
    showForm();
    TumbikIdleAnimationWidget *idle = mascot()->idle();
    form()->pinField()->focusNode()->setFocus();
    EXPECT_FALSE(idle->idleTimerRunning());
    clock.advance(60'000);
    EXPECT_FALSE(idle->isKnocking());
    EXPECT_FALSE(idle->isWatching());

    form()->userCodeField()->focusNode()->setFocus();
    clock.advance(9'999);
    EXPECT_FALSE(idle->isKnocking());
    clock.advance(1);
    EXPECT_TRUE(idle->isKnocking());
    clock.advance(20'000);
    EXPECT_TRUE(idle->isWatching());
    EXPECT_FALSE(idle->isKnocking());
    // The watch ends and the idle time starts again.
    EXPECT_TRUE(idle->idleTimerRunning());
    clock.advance(10'000);
    EXPECT_TRUE(idle->isKnocking());

    typeText(input(), "k");
    EXPECT_FALSE(idle->isKnocking());
    EXPECT_FALSE(idle->isWatching());
    EXPECT_FALSE(idle->knockController()->isAnimating());
    EXPECT_TRUE(idle->idleTimerRunning());
}

} // namespace
