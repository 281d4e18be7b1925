// The app bar: the store, device, till and user texts and their refresh, the copies of the
// device name and (lab features only) the access token, the clock on the fake clock with its
// calendar popover, and the PIN change popover driven by keys against the stand-in: its checks
// in order before any request, a refused current PIN and its hold, the one PUT of a change.
#include "api/gen/tenant_user_response_schema.h"
#include "app/app_bar_clock_widget.h"
#include "app/app_bar_widget.h"
#include "app/app_page_cubit.h"
#include "app/authenticated_app.h"
#include "app/change_pin_popover.h"
#include "app/environment_display_widget.h"
#include "app/network_connection_listener.h"
#include "app/network_fakes.h"
#include "app/pin_answers.h"
#include "app/scope_fixture.h"
#include "core/banners/banner_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_calendar_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_pin_hold_builder.h"
#include "auth/login/pincode_form_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "features/sale/sale_cubit.h"
#include "features/till/till_cubit.h"
#include "l10n/localization_scope.h"
#include "support/fake_time_source.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

QString plain(const QLabel *label) {
    if (label->textFormat() == Qt::PlainText) return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

QPoint centreIn(QWidget *window, QWidget *widget) { return widget->mapTo(window, widget->rect().center()); }

void click(QWidget *widget) {
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centreIn(window, widget));
}

qint64 localMicroseconds(QDate day, QTime time) {
    return QDateTime(day, time, Qt::LocalTime).toMSecsSinceEpoch() * 1000;
}

// The clock alone.
class AppBarClockTest : public ::testing::Test {
protected:
    void start(qint64 microseconds) {
        widget.reset();
        clock.reset();
        clock = std::make_unique<FakeTimeSource>(microseconds);
        widget = std::make_unique<AppBarClockWidget>();
    }

    LocalizationScope english{Locale("en")};
    std::unique_ptr<FakeTimeSource> clock;
    std::unique_ptr<AppBarClockWidget> widget;
};

TEST_F(AppBarClockTest, ShowsTheIsoWeekTheLongDateAndTheTimeInWeight600) {
    struct Case {
        QDate day;
        QTime time;
        QString text;
    };
    const Case cases[] = {
        {{2026, 1, 5}, {9, 4, 7}, "Week 2, Mon 5 Jan 2026, 09:04:07"},
        {{2021, 1, 1}, {0, 0, 0}, "Week 53, Fri 1 Jan 2021, 00:00:00"},
        {{2024, 12, 30}, {23, 59, 59}, "Week 1, Mon 30 Dec 2024, 23:59:59"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const DateTime date = DateTime::fromMicrosecondsSinceEpoch(localMicroseconds(c.day, c.time), false);
        EXPECT_EQ(AppBarClockWidget::dateText(date) + u' ' + AppBarClockWidget::timeText(date), c.text);
    }

    start(localMicroseconds({2026, 1, 5}, {9, 4, 7}));
    clock->advance(1000);
    EXPECT_EQ(widget->text(), "Week 2, Mon 5 Jan 2026, 09:04:08");

    start(localMicroseconds({2026, 1, 4}, {23, 59, 58}));
    EXPECT_EQ(widget->text(), "Week 1, Sun 4 Jan 2026, 23:59:58");
    EXPECT_TRUE(widget->label()->text().contains("font-weight: 600;'>23:59:58"))
        << widget->label()->text().toStdString();
    clock->advance(1000);
    EXPECT_EQ(plain(widget->label()), "Week 1, Sun 4 Jan 2026, 23:59:59");
    clock->advance(1000);
    EXPECT_EQ(plain(widget->label()), "Week 2, Mon 5 Jan 2026, 00:00:00") << "the week and day move with the tick";
}

class AppBarTest : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startSignedOut());
        runTask(manager->saveAccessToken(validToken("access")));
        user = userNamed("Kari Nordmann");
        signInUser(user);
        auto *shell = new QWidget;
        auto *column = new QVBoxLayout(shell);
        column->setContentsMargins(0, 0, 0, 0);
        bar = new AppBarWidget(*scope);
        column->addWidget(bar);
        column->addStretch();
        host->setPage(shell);
        QCoreApplication::sendPostedEvents();
        before = server.requests().size();
    }
    static TeskalUser userNamed(const QString &name) {
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->tenantUserUid = "user-uid";
        tenantUser->displayName = name;
        return TeskalUser{tenantUser, "tenant-uid", "store-uid", "kari", "0000", "en"};
    }
    // A new device information, shown as a sign-in brings it.
    void showDevice(const std::function<void(DeviceInfo &)> &change) {
        DeviceInfo info = manager->deviceInfo();
        change(info);
        runTask(manager->setDeviceInfo(info));
        signInUser(UserManager::instance().user());
    }
    QWindow *input() const { return window->windowHandle(); }
    QList<RecordedRequest> later() const { return server.requests().mid(before); }
    ChangePinPopover *popover() const {
        Route *top = host->topRoute();
        if (!top || !top->isPending()) return nullptr;
        return top->content()->findChild<ChangePinPopover *>();
    }
    ChangePinPopover *openPopover() {
        click(bar->userLabel());
        EXPECT_TRUE(QTest::qWaitFor([&] { return popover() != nullptr; }));
        ChangePinPopover *p = popover();
        if (p) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return p->currentPinField()->focusNode()->hasFocus(); }));
        }
        return p;
    }
    void closePopover() {
        if (Route *top = host->topRoute()) top->dismiss();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popover() == nullptr; }));
    }
    // Each PIN followed by Enter, which moves on to the next field and submits from the last.
    void typePins(const QString &current, const QString &next, const QString &repeat) {
        for (const QString &pin : {current, next, repeat}) {
            typeText(input(), pin);
            keyTap(input(), Qt::Key_Return);
        }
    }

    FakeTimeSource clock;
    TeskalUser user;
    AppBarWidget *bar = nullptr;
    qsizetype before = 0;
};

TEST_F(AppBarTest, ShowsTheStoreDeviceTillAndUserAndRefreshesOnEverySignIn) {
    EXPECT_EQ(bar->height(), AppBarWidget::barHeight);
    EXPECT_EQ(plain(bar->deviceLabel()), "Device Till PC");
    EXPECT_EQ(bar->tillLabel()->text(), " (3) ");
    EXPECT_EQ(plain(bar->userLabel()), "User Kari Nordmann");
    EXPECT_TRUE(bar->userLabel()->text().contains("font-weight: 500;'>Kari Nordmann"));

    struct Case {
        QString tenant, store, externalId, shown;
    };
    const Case stores[] = {
        {"Chain", "Chain Oslo", "042", "Oslo (042)"},
        {"Chain", "Outlet Oslo", "", "Outlet Oslo"},
        {"Chain", "ChainOslo", "7", "ChainOslo (7)"},
        {"Chain", "Oslo Chain Sentrum", "", "Oslo Sentrum"},
    };
    for (const Case &c : stores) {
        SCOPED_TRACE(c.store.toStdString());
        showDevice([&](DeviceInfo &info) {
            info.tenantInfo.name = c.tenant;
            info.storeInfo.name = c.store;
            info.storeInfo.externalId = c.externalId;
        });
        EXPECT_EQ(bar->storeLabel()->text(), c.shown);
    }

    for (const qint64 number : {qint64(0), qint64(-1)}) {
        showDevice([&](DeviceInfo &info) { info.tillInfo.tillNumber = number; });
        EXPECT_EQ(bar->tillLabel()->text(), "") << number;
        EXPECT_FALSE(bar->tillLabel()->isVisible());
    }
    showDevice([](DeviceInfo &info) { info.tillInfo = Till{}; });
    EXPECT_FALSE(bar->tillLabel()->isVisible()) << "a device without a till";
    showDevice([](DeviceInfo &info) { info.tillInfo.tillNumber = 12; });
    EXPECT_EQ(bar->tillLabel()->text(), " (12) ");
    EXPECT_TRUE(bar->tillLabel()->isVisible());

    signInUser(userNamed("Ola Hansen"));
    EXPECT_EQ(plain(bar->userLabel()), "User Ola Hansen");
}

TEST_F(AppBarTest, TheEnvironmentShowsForDeveloperAndStageOnlyAndTheStoreOpensTheLinkChooser) {
    const std::pair<EnvironmentENUM, QString> environments[] = {
        {EnvironmentENUM::production, ""},
        {EnvironmentENUM::stage, "Stage"},
        {EnvironmentENUM::developer, "Developer"},
        {EnvironmentENUM::unknown, ""},
    };
    for (const auto &[environment, text] : environments) {
        runTask(manager->saveCurrentOnboardingData({.environment = environment}));
        signInUser(userNamed(text.isEmpty() ? "Kari" : text));
        auto *label = qobject_cast<EnvironmentDisplayWidget *>(bar->environmentLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isShown(), !text.isEmpty()) << text.toStdString();
        if (label->isShown()) EXPECT_EQ(label->text(), text);
    }

    click(bar->storeLabel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() && host->topRoute()->isPending(); }));
    EXPECT_EQ(host->topRoute()->name(), "SelectOnboardingDialog");
    EXPECT_TRUE(later().isEmpty());
}

TEST_F(AppBarTest, AClickOnTheClockShowsTheMonthOfItsDateBelowIt) {
    AppBarClockWidget *time = bar->clock();
    clock.advance(3000);
    click(time);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() && host->topRoute()->isPending(); }));
    EXPECT_EQ(host->topRoute()->name(), "GlobalPopover");
    auto *calendar = host->topRoute()->content()->findChild<GlobalCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->mode(), CalendarMode::view);
    EXPECT_EQ(calendar->selectedDate(), time->date());
    EXPECT_EQ(time->date(), clock.now());
    EXPECT_EQ(calendar->shownMonth().month(), 12);
    const int shownTop = calendar->mapTo(window.get(), QPoint()).y();
    EXPECT_GE(shownTop, time->mapTo(window.get(), QPoint()).y() + time->height()) << "below the clock";
    saveScreenshot(window.get(), "app_bar_clock_calendar");
}

TEST_F(AppBarTest, TheDeviceCopiesItsNameAndALongPressOnTheUserTheTokenOnlyWithLabFeatures) {
    QGuiApplication::clipboard()->setText("before");
    click(bar->deviceLabel());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Till PC");
    EXPECT_EQ(bannerText(), "Copied");
    EXPECT_EQ(popover(), nullptr);

    const QPoint at = centreIn(window.get(), bar->userLabel());
    const auto longPress = [&] {
        QTest::mousePress(input(), Qt::LeftButton, {}, at);
        clock.advance(AppBarWidget::longPressMs);
        QTest::mouseRelease(input(), Qt::LeftButton, {}, at);
    };
    GlobalBanner::clearBanner();
    longPress();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Till PC") << "no lab features: nothing is copied";
    EXPECT_EQ(popover(), nullptr) << "a long press is not a click";

    runTask(manager->saveLabFeaturesEnabled(true));
    longPress();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), validToken("access"));
    EXPECT_EQ(bannerText(), "Access token copied to clipboard");
    EXPECT_EQ(popover(), nullptr);
    EXPECT_TRUE(later().isEmpty());
}

TEST_F(AppBarTest, ThePinChecksRunInOrderBeforeAnyRequestAndEachOpeningStartsEmpty) {
    struct Case {
        QString current, next, repeat;
        // The fields that show "The field is required."; else the popover's error text.
        QList<int> requiredFields;
        QString error;
    };
    const Case cases[] = {
        {"", "1234", "5678", {0}, ""},
        {"1111", "", "", {1, 2}, ""},
        {"1111", "1234", "", {2}, ""},
        {"9999", "1234", "5678", {}, "New PINs do not match"},
        {"1234", "1234", "5678", {}, "New PINs do not match"},
        {"1234", "1234", "1234", {}, "New PIN cannot be the same as the current PIN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.current + '/' + c.next + '/' + c.repeat).toStdString());
        ChangePinPopover *p = openPopover();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->currentPinField()->text(), "") << "a new opening starts empty";
        EXPECT_FALSE(p->errorLabel()->isVisibleTo(p));
        typePins(c.current, c.next, c.repeat);
        PincodeFormFieldWidget *fields[] = {p->currentPinField(), p->newPinField(), p->repeatPinField()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fields[i]->field()->shownError(),
                      c.requiredFields.contains(i) ? std::optional<QString>("The field is required.") : std::nullopt)
                << i;
        EXPECT_EQ(p->errorLabel()->isVisibleTo(p), !c.error.isEmpty());
        EXPECT_EQ(p->errorLabel()->text(), c.error);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(p->currentPinField()->text(), c.current);
            EXPECT_EQ(p->newPinField()->text(), "") << "both new fields are emptied";
            EXPECT_EQ(p->repeatPinField()->text(), "");
            EXPECT_TRUE(p->newPinField()->focusNode()->hasFocus());
        }
        EXPECT_FALSE(QTest::qWaitFor([&] { return !later().isEmpty(); }, 50));
        EXPECT_TRUE(later().isEmpty()) << "no check reaches the backend";
        closePopover();
    }
}

TEST_F(AppBarTest, AChangeChecksTheCurrentPinOnceAndPutsTheNewOne) {
    ChangePinPopover *p = openPopover();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width(), ChangePinPopover::formWidth);
    keyTap(input(), Qt::Key_Down);
    EXPECT_TRUE(p->newPinField()->focusNode()->hasFocus()) << "Arrow Down moves to the next field";
    keyTap(input(), Qt::Key_Up);
    EXPECT_TRUE(p->currentPinField()->focusNode()->hasFocus()) << "Arrow Up to the previous one";
    ScriptedAnswer held = ScriptedAnswer::json(200, loginAnswer(validToken("access-2")));
    held.held = true;
    server.enqueue(held);
    api::TenantUserResponseSchema saved;
    saved.tenantUserUid = "user-uid";
    saved.displayName = "Kari Nordmann";
    server.enqueue(ScriptedAnswer::json(200, answerOf(saved)));

    for (const char *pin : {"0000", "1234"}) {
        typeText(input(), pin);
        keyTap(input(), Qt::Key_Return);
    }
    typeText(input(), "1234");
    saveScreenshot(window.get(), "app_bar_change_pin_popover");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later().size() == 1; }, 5000));
    EXPECT_TRUE(p->confirmButton()->isWorking());
    p->confirmButton()->click();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(QTest::qWaitFor([&] { return later().size() > 1; }, 50));
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover() == nullptr; }, 5000));
    EXPECT_EQ(bannerText(), "PIN code changed");

    const QList<RecordedRequest> sent = later();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].requestLine(), "POST /v2/account");
    EXPECT_EQ(sent[0].body, R"({"userCode":"kari","password":"0000"})");
    EXPECT_EQ(sent[1].requestLine(), "PUT /v2/tenants/tenant-uid/account");
    EXPECT_EQ(sent[1].body, R"({"password":"1234"})");
    EXPECT_EQ(UserManager::instance().user().password, "1234");
    EXPECT_FALSE(GlobalLoadingOverlayWidget::of(host)->isLoading());
}

TEST_F(AppBarTest, ARefusedCurrentPinKeepsTheNewOnesAndAWaitHoldsTheCurrentFieldAndButton) {
    ChangePinPopover *p = openPopover();
    ASSERT_NE(p, nullptr);
    server.enqueue(ScriptedAnswer::json(401, pinRefusal));
    server.enqueue(ScriptedAnswer::json(200, lockAnswer(false, clock.nowUtc().addSeconds(5))));
    typePins("9999", "1234", "1234");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->currentPinField()->isEnabled(); }, 5000));
    EXPECT_EQ(p->errorLabel()->text(), "Wrong PIN");
    EXPECT_EQ(p->pinLockNotice()->text(), "Too many wrong attempts. Try again in 0:05.");
    EXPECT_TRUE(p->confirmButton()->isButtonDisabled());
    EXPECT_EQ(p->currentPinField()->text(), "");
    EXPECT_EQ(p->newPinField()->text(), "1234");
    EXPECT_EQ(p->repeatPinField()->text(), "1234");
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->newPinField()->focusNode()->hasFocus(); }))
        << "the refusal put a hold on the user";
    p->submit();
    EXPECT_FALSE(QTest::qWaitFor([&] { return later().size() > 2; }, 50));
    EXPECT_EQ(later().size(), 2) << "nothing is sent during the wait";

    clock.advance(5000);
    EXPECT_TRUE(p->currentPinField()->isEnabled());
    EXPECT_FALSE(p->confirmButton()->isButtonDisabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->newPinField()->focusNode()->hasFocus()) << "the end of the wait leaves a new PIN field focused";

    // A refusal without a hold gives the focus back to the current PIN.
    server.enqueue(ScriptedAnswer::json(401, pinRefusal));
    server.enqueue(ScriptedAnswer::json(200, lockAnswer(false)));
    p->currentPinField()->focusNode()->setFocus();
    typeText(input(), "8888");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later().size() == 4; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->currentPinField()->text().isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->currentPinField()->focusNode()->hasFocus(); }));
    EXPECT_TRUE(p->currentPinField()->isEnabled());
    EXPECT_EQ(p->errorLabel()->text(), "Wrong PIN");
    EXPECT_EQ(p->newPinField()->text(), "1234");
    EXPECT_EQ(popover(), p);
}

TEST_F(AppBarTest, AFailedSaveShowsItsErrorAndKeepsThePopoverAsItWas) {
    ChangePinPopover *p = openPopover();
    ASSERT_NE(p, nullptr);
    server.enqueue(ScriptedAnswer::json(200, loginAnswer(validToken("access-2"))));
    server.enqueue(ScriptedAnswer::json(400, R"({"code":"ErrPin","message":"PIN too simple"})"));
    typePins("0000", "1111", "1111");
    ASSERT_TRUE(QTest::qWaitFor([&] { return later().size() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "PIN too simple"; }, 5000));
    EXPECT_EQ(popover(), p);
    EXPECT_EQ(p->newPinField()->text(), "1111");
    EXPECT_FALSE(GlobalLoadingOverlayWidget::of(host)->isLoading());
    EXPECT_EQ(UserManager::instance().user().password, "0000");
}

// The bar in the signed-in shell, inside the network listener as the root puts it.
class AppBarShellTest : public AppBarTest {
protected:
    void SetUp() override {
        AppBarTest::SetUp();
        checker->answers.push_back({true, 0});
        runTask(network.init(checker, std::make_shared<FakeConnectivityQuery>()));
    }

    std::shared_ptr<FakeReachabilityChecker> checker = std::make_shared<FakeReachabilityChecker>();
    NetworkManager network;
};

TEST_F(AppBarShellTest, TheShellHoldsTheBarWhoseConnectionIconFollowsTheListenerAroundIt) {
    auto *shell = new AuthenticatedApp(*scope);
    host->setPage(new NetworkConnectionListener(shell, network));
    QCoreApplication::sendPostedEvents();
    auto *shown = shell->appBarSlot()->findChild<AppBarWidget *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->height(), AppBarWidget::barHeight);
    EXPECT_EQ(plain(shown->userLabel()), "User Kari Nordmann");
    auto *icon = qobject_cast<NetworkConnectionBuilder *>(shown->connectionIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->currentView()->toolTip(), "Connected to the internet");
    // The shell's own reads end before the network goes.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !scope->tillCubit().state().tillData.isInProgress() &&
                   !scope->saleCubit().state().initState.isInProgress() &&
                   !scope->appPageCubit().state().initState.isInProgress();
        },
        5000));
    checker->answers = {{false, 0}, {false, 0}, {false, 0}};
    checker->report(false);
    clock.advance(2400);
    EXPECT_EQ(icon->currentView()->toolTip(), "Not connected to the internet");
}

} // namespace
