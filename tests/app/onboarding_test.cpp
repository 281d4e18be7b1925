// The device-link screen against the stand-in backend: the device-code rule as typed, the
// link's requests in order with the environment stored first, a refused link, the server
// dialog's shortcut words and address check, and the success view's hand-over.
#include "api/api_settings.h"
#include "app/app_scope.h"
#include "app/auth_fixture.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "app/onboarding/connect_to_other_server_dialog.h"
#include "app/onboarding/onboarding_cubit.h"
#include "app/onboarding/onboarding_page.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

QByteArray linkAnswer() {
    return R"({"expires":3600,"token":")" + validToken("linked").toLatin1() +
           R"(","refreshToken":"refresh-x"})";
}

class OnboardingTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        KitAnimations::setDurationScale(0);
        ApiSettings settings = ApiSettings::defaults();
        settings.productionUrl = server.baseUrl();
        ApiSettings::install(settings);
        secrets << "refresh-x" << validToken("linked");
        // One link without a token: the device asks for a link.
        open(Json::array({link("1", "")}));
        window = std::make_unique<QMainWindow>();
        host = installRootRouteHost(window.get());
        scope = new AppScope(*manager, std::move(clients), std::move(repositories), window.get());
        page = new OnboardingPage(*scope);
        host->setPage(page);
        showActive(*window, {1280, 960});
        ASSERT_TRUE(QTest::qWaitFor([&] { return view()->deviceCodeField()->focusNode()->hasFocus(); }));
    }
    void TearDown() override {
        window.reset();
        ApiSettings::install(ApiSettings::defaults());
        GlobalBanner::clearBanner();
        AuthFixture::TearDown();
    }
    OnboardingView *view() const { return page->view(); }
    QWindow *input() const { return window->windowHandle(); }
    void fill(const QString &code) {
        view()->deviceCodeField()->focusNode()->setFocus();
        typeText(input(), code);
        view()->userCodeField()->focusNode()->setFocus();
        typeText(input(), "kari");
        view()->pinField()->focusNode()->setFocus();
        typeText(input(), "1234");
    }
    GlobalLoadingOverlayWidget *overlay() const { return GlobalLoadingOverlayWidget::of(host); }
    Route *topRoute(const QString &name) const {
        Route *top = host->topRoute();
        return top && top->name() == name && top->isPending() ? top : nullptr;
    }

    std::unique_ptr<QMainWindow> window;
    RouteHost *host = nullptr;
    AppScope *scope = nullptr;
    OnboardingPage *page = nullptr;
};

TEST_F(OnboardingTest, TheDeviceCodeTakesEightLettersOrDigitsInCapitalsAndRefusesAnyOtherChangeWhole) {
    GlobalTextFieldWidget *code = view()->deviceCodeField();
    typeText(input(), "abcd1234");
    EXPECT_EQ(code->text(), "ABCD1234");
    EXPECT_EQ(view()->cubit().state().formData.deviceCode, "ABCD1234");
    struct Case {
        const char *what;
        QString keys;
    } refused[] = {{"a ninth character", "x"}, {"a blank", " "}, {"a hyphen", "-"}};
    for (const Case &c : refused) {
        typeText(input(), c.keys);
        EXPECT_EQ(code->text(), "ABCD1234") << c.what;
    }
    // A paste that would make the text too long is refused whole, not cut.
    code->setText("");
    QApplication::clipboard()->setText("abcd12345");
    keyTap(input(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code->text(), "");
    QApplication::clipboard()->setText("ab-c");
    keyTap(input(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code->text(), "");
    QApplication::clipboard()->setText("ab12");
    keyTap(input(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code->text(), "AB12");

    EXPECT_EQ(acceptedDeviceCode(QStringLiteral("æøå")), std::nullopt);
    EXPECT_EQ(acceptedDeviceCode(QStringLiteral("１２")), std::nullopt) << "full-width digits are not 0-9";
}

TEST_F(OnboardingTest, AShortOrEmptyCodeIsNotSentAndShowsItsError) {
    view()->connectButton()->click();
    EXPECT_EQ(view()->deviceCodeField()->shownError(), QString("The field is required."));
    typeText(input(), "ABCD123");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(view()->deviceCodeField()->shownError(), QString("Device code must be 8 characters"));
    saveScreenshot(window.get(), "onboarding_link_form");

    // A valid code afterwards: its link is the first request the server sees.
    server.enqueue(ScriptedAnswer::json(400, R"({"code":"ErrLink","message":"Unknown device code"})"));
    view()->deviceCodeField()->setText("");
    fill("ABCD1234");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().linkDeviceState.isError(); }, 5000));
    EXPECT_EQ(requestLines(), QStringList({"POST /v2/device/ABCD1234/link"}));
}

TEST_F(OnboardingTest, TheLinkStoresTheEnvironmentThenPostsThenReadsTheDeviceWithItsNewToken) {
    AuthCubit &auth = scope->authCubit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.state().status == AuthStatus::onboardingRequired; }));
    QString environmentAtPost;
    QString versionAtPost;
    server.setResponder([&](const RecordedRequest &r) {
        if (r.method == "POST") {
            environmentAtPost = manager->environmentUrl();
            versionAtPost = manager->environmentVersion();
            return ScriptedAnswer::json(200, linkAnswer());
        }
        return ScriptedAnswer::json(200, deviceInfoAnswer());
    });
    fill("devcode1");
    view()->connectButton()->click();
    EXPECT_TRUE(overlay()->isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().linkDeviceState.isComplete(); }, 5000));
    EXPECT_FALSE(overlay()->isLoading());

    ASSERT_EQ(requestLines(), QStringList({"POST /v2/device/DEVCODE1/link", "GET /v2/device"}));
    const RecordedRequest &post = server.requests()[0];
    EXPECT_EQ(post.header("Authorization"), std::nullopt);
    const Json body = Json::parse(post.body.toStdString());
    std::vector<std::string> keys;
    for (const auto &[key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"appId", "userCode", "password", "systemInformation"}));
    EXPECT_EQ(body["appId"], ApiSettings::current().applicationId.toStdString());
    EXPECT_EQ(body["userCode"], "kari");
    EXPECT_EQ(body["password"], "1234");
    EXPECT_EQ(body["systemInformation"], manager->systemInfo().text.toStdString());
    EXPECT_EQ(server.requests()[1].header("Authorization"), "Bearer " + validToken("linked").toLatin1());

    EXPECT_EQ(environmentAtPost, server.baseUrl());
    EXPECT_EQ(versionAtPost, "v2");
    EXPECT_EQ(manager->deviceToken(), validToken("linked"));
    EXPECT_EQ(manager->deviceInfo().name, "Till PC");
    EXPECT_TRUE(manager->hasOnboardingData());

    // The success view; its button hands over to the authentication state.
    EXPECT_TRUE(view()->successView()->isVisible());
    EXPECT_FALSE(view()->form()->isVisible());
    saveScreenshot(window.get(), "onboarding_success");
    QList<AuthStatus> seen;
    auth.listen(nullptr, [&](const AuthState &, const AuthState &s) { seen << s.status; });
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(seen, QList<AuthStatus>({AuthStatus::initiating, AuthStatus::unauthenticated}));
}

TEST_F(OnboardingTest, ARefusedLinkShowsTheBackendsTextKeepsTheFormAndTakesTheOverlayDown) {
    server.enqueue(
        ScriptedAnswer::json(400, R"({"code":"ErrInvalidDeviceCode","message":"Unknown device code"})"));
    fill("devcode1");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().linkDeviceState.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Unknown device code");
    EXPECT_FALSE(overlay()->isLoading());
    EXPECT_EQ(requestLines(), QStringList({"POST /v2/device/DEVCODE1/link"}));
    EXPECT_TRUE(view()->form()->isVisible());
    EXPECT_EQ(view()->deviceCodeField()->text(), "DEVCODE1");
    EXPECT_EQ(view()->userCodeField()->text(), "kari");
    EXPECT_EQ(view()->pinField()->text(), "1234");
    // The environment stays stored; no device token came.
    EXPECT_EQ(manager->environmentUrl(), server.baseUrl());
    EXPECT_EQ(manager->deviceToken(), "");
}

TEST_F(OnboardingTest, AFailedFirstWriteEndsInTheErrorStateWithoutTheOverlay) {
    fill("devcode1");
    // The storage's folder is gone: the environment cannot be written.
    ASSERT_TRUE(tmp.remove());
    view()->connectButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().linkDeviceState.isError(); }, 5000));
    EXPECT_FALSE(overlay()->isLoading());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(OnboardingTest, TheServerDialogReplacesShortcutWordsAndTakesOnlySafeAddresses) {
    const auto addressError = [](const QString &text) {
        return ConnectToOtherServerDialog::addressError(text);
    };
    const QString invalid = "Invalid web address.";
    struct Case {
        QString address;
        bool valid;
    } cases[] = {
        {"example.com", false},
        {"http://backend.example/v2", false},
        {"ftp://backend.example", false},
        {"https://backend.example/x#part", false},
        {"https://backend.example", true},
        {QString("http://127.0.0.1:%1/vx").arg(server.port()), true},
        {"http://localhost:3010/vx", true},
        {"http://[::1]:3010/vx", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(addressError(c.address), c.valid ? std::nullopt : std::optional<QString>(invalid))
            << c.address.toStdString();

    view()->otherServerButton()->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute("ConnectToOtherServerDialog"); }));
    auto *dialog =
        qobject_cast<ConnectToOtherServerDialog *>(topRoute("ConnectToOtherServerDialog")->content());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->field()->focusNode()->hasFocus(); }));
    typeText(input(), "STAGE");
    EXPECT_EQ(dialog->field()->text(), ApiSettings::current().stagingUrl);
    dialog->field()->setText("");
    typeText(input(), "local");
    EXPECT_TRUE(dialog->field()->text().endsWith("/vx"));
    EXPECT_EQ(dialog->field()->text(), ApiSettings::current().localUrl);
    dialog->field()->setText("");
    typeText(input(), "example");
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(dialog->field()->shownError(), invalid);
    saveScreenshot(window.get(), "onboarding_server_dialog");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !topRoute("ConnectToOtherServerDialog"); }));
}

TEST_F(OnboardingTest, AnotherServerLinksAtOnceAndConnectAfterItsFailureUsesProduction) {
    StandInServer other;
    other.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"other is down"})"));
    server.enqueue(ScriptedAnswer::json(200, linkAnswer()));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    fill("devcode1");
    const QString address = QString("http://127.0.0.1:%1/vx").arg(other.port());

    view()->connectToOtherServer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute("ConnectToOtherServerDialog"); }));
    auto *dialog =
        qobject_cast<ConnectToOtherServerDialog *>(topRoute("ConnectToOtherServerDialog")->content());
    dialog->field()->setText(address);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().linkDeviceState.isError(); }, 5000));
    ASSERT_EQ(other.requests().size(), 1);
    EXPECT_EQ(other.requests()[0].requestLine(), "POST /device/DEVCODE1/link");
    EXPECT_EQ(bannerText(), "other is down");
    EXPECT_EQ(view()->lastCustomUrl(), address);

    view()->connectButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().linkDeviceState.isComplete(); }, 5000));
    EXPECT_EQ(requestLines(), QStringList({"POST /v2/device/DEVCODE1/link", "GET /v2/device"}));
    EXPECT_EQ(manager->environmentUrl(), server.baseUrl());
}

TEST_F(OnboardingTest, AnAddressTypedWithTrailingSlashesIsStoredWithoutThem) {
    server.enqueue(ScriptedAnswer::json(200, linkAnswer()));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    fill("devcode1");
    runTask(view()->cubit().onLinkDevice(server.baseUrl() + "//"));
    ASSERT_TRUE(view()->cubit().state().linkDeviceState.isComplete());
    EXPECT_EQ(manager->environmentUrl(), server.baseUrl());
    EXPECT_EQ(requestLines(), QStringList({"POST /v2/device/DEVCODE1/link", "GET /v2/device"}));
}

TEST_F(OnboardingTest, TheDialogFormClosesWithTrueFromTheSuccessButtonAndWithNothingOnEscape) {
    // Settled before the link, so that the hand-over at the end reads nothing in the background.
    AuthCubit &auth = scope->authCubit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.state().status == AuthStatus::onboardingRequired; }));
    std::optional<std::optional<bool>> result;
    const auto openDialog = [&] {
        result.reset();
        [](QWidget *from, std::optional<std::optional<bool>> &out) -> QCoro::Task<> {
            out = co_await OnboardingPage::open(from);
        }(page, result);
        return QTest::qWaitFor([&] { return topRoute("OnboardingPage") != nullptr; });
    };
    ASSERT_TRUE(openDialog());
    auto *inner = topRoute("OnboardingPage")->content()->findChild<OnboardingView *>();
    ASSERT_TRUE(inner);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::nullopt);

    server.enqueue(ScriptedAnswer::json(200, linkAnswer()));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    ASSERT_TRUE(openDialog());
    inner = topRoute("OnboardingPage")->content()->findChild<OnboardingView *>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inner->deviceCodeField()->focusNode()->hasFocus(); }));
    typeText(input(), "devcode1");
    inner->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inner->cubit().state().linkDeviceState.isComplete(); }, 5000));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::optional<bool>(true));
    EXPECT_EQ(auth.state().status, AuthStatus::unauthenticated);
}

} // namespace
