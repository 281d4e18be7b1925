// The program as a new user meets it: its own start-up against the routed stand-in backend,
// typed through the link form and the login into the shell, then the shell's keys, popovers,
// drop-downs and texts, with real keys sent to the window.
#include "api/gen/device_info_response_schema.h"
#include "app/app_bar_widget.h"
#include "app/app_main_menu.h"
#include "app/app_main_menu_dialog.h"
#include "app/app_main_menu_dropdown_overlay_widget.h"
#include "app/app_page_cubit.h"
#include "app/app_page_widget.h"
#include "app/app_scope.h"
#include "app/authenticated_app.h"
#include "app/change_pin_popover.h"
#include "app/app_window_fixture.h"
#include "app/network_fakes.h"
#include "app/onboarding/connect_to_other_server_dialog.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/select_onboarding_dialog.h"
#include "app/settings/app_settings_open_dialog.h"
#include "app/teskal_sales_app.h"
#include "auth/app_information_and_onboarding_widget.h"
#include "auth/auth_cubit.h"
#include "auth/login/login_form_user_widget.h"
#include "auth/login/pincode_form_field_widget.h"
#include "core/crash_reporter.h"
#include "core/token_refresh_notifier.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "dev_backend/dev_backend.h"
#include "devtools/devtools_dialog.h"
#include "init_auto_updater.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "main.h"
#include "support/backend_fakes.h"
#include "support/event_loop.h"
#include "support/key_input.h"
#include "support/recording_crash_reporter.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTemporaryFile>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace palvik;
using namespace palvik::test;
using palvik::devbackend::BackendAnswer;
using palvik::devbackend::BackendRequest;
using palvik::devbackend::DevBackend;
using palvik::devbackend::PathParams;

namespace {

// A frame line of a stack trace ("#3 binary(...) [0x...]").
const QRegularExpression stackFrame(QStringLiteral("(^|\\n)#\\d+ "));

class ShellByKeysTest : public AppWindowFixture {
protected:
    bool routeOpen(const QString &name) const {
        for (Route *r : navigator()->routes())
            if (r->isPending() && r->name() == name) return true;
        return false;
    }
    bool focusIn(const QWidget *w) const {
        const QWidget *f = QApplication::focusWidget();
        return w && f && (f == w || w->isAncestorOf(f));
    }
    void click(QWidget *w, QPoint at = {}) {
        const QPoint local = at.isNull() ? w->rect().center() : at;
        QTest::mouseClick(input(), Qt::LeftButton, {}, w->mapTo(window(), local));
    }

    // Signs in and waits for the shell's first page, read and holding the focus.
    AuthenticatedApp *signIn() {
        LoginFormUserWidget *login = linkAndOpenLogin();
        if (!login) return nullptr;
        typeLogin(login, backend.script().pin);
        AuthenticatedApp *shell = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shell = top<AuthenticatedApp>();
                return shell && application->scope() &&
                       application->scope()->appPageCubit().state().initState.isComplete() && focusIn(shell);
            },
            5000));
        return shell;
    }
    AppBarWidget *appBar(AuthenticatedApp *shell) const { return shell->findChild<AppBarWidget *>(); }
    // The main menu dialog's navigator, or nullptr while it is closed.
    AppMainMenuNavigator *menuDialog() const {
        AppMainMenu *menu = AppMainMenuDialog::openMenu();
        return menu ? menu->navigator() : nullptr;
    }
    // The device answer of the stand-in's script for a device without a till, said explicitly.
    void answerDeviceWithoutTill() {
        const auto &s = backend.script();
        backend.server().override(
            "GET", QStringLiteral("/device"),
            [s](const BackendRequest &, const PathParams &) {
                api::DeviceInfoResponseSchema device;
                device.deviceIdentifier = s.deviceIdentifier;
                device.deviceUid = s.deviceUid;
                device.name = s.deviceName;
                device.tenantInfo.tenantUid = s.tenantUid;
                device.tenantInfo.name = s.tenantName;
                device.tenantInfo.countryCode = QStringLiteral("NO");
                device.tenantInfo.languageCode = QStringLiteral("en");
                device.tenantInfo.timezone = QStringLiteral("Europe/Oslo");
                device.tenantInfo.currency.code = QStringLiteral("NOK");
                const DateTime recorded = DateTime::fromMicrosecondsSinceEpoch(1736154000000000LL, true);
                device.tenantInfo.createdAt = recorded;
                device.tenantInfo.lastModifiedAt = recorded;
                device.storeInfo.emplace();
                device.storeInfo->createdAt = recorded;
                device.storeInfo->lastModifiedAt = recorded;
                device.storeInfo->storeUid = s.storeUid;
                device.storeInfo->name = s.storeName;
                device.storeInfo->isActive = true;
                device.tillInfo.tillUid = QString();
                device.tillInfo.tillNumber = 0;
                return BackendAnswer::json(200, answerOf(device));
            },
            -1);
    }

};

TEST_F(ShellByKeysTest, EscapeOnThePageOpensTheMainMenuAndEscapeAgainClosesIt) {
    AuthenticatedApp *shell = signIn();
    ASSERT_TRUE(shell);
    AppScope &scope = *application->scope();
    // The demo device has a till: the shell opens on the sale page, which takes the focus.
    AppPageWidget *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            page = shell->findChild<AppPageWidget *>();
            return page && focusIn(page);
        },
        5000));
    ASSERT_TRUE(scope.appPageCubit().state().activePage);
    EXPECT_EQ(scope.appPageCubit().state().activePage->pageValue, AppPageENUM::sale);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after the switch" : "after a click on the page");
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return menuDialog() && menuDialog()->searchField()->focusNode()->hasFocus(); }, 5000));
        if (round == 0) {
            saveScreenshot(window(), "shell_menu_dialog_by_escape");
            for (QScrollArea *scroll : menuDialog()->findChildren<QScrollArea *>())
                if (scroll->isVisible()) EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        }
        // At the top level with the sale page active, Escape only closes the dialog.
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menuDialog() && !routeOpen("AppMainMenuDialog"); }, 5000));
        EXPECT_EQ(scope.appPageCubit().state().activePage->pageValue, AppPageENUM::sale);
        EXPECT_TRUE(focusIn(page));
        // The focus elsewhere (the app bar), then a click on the page's background: its top right
        // corner, above the tiles' row end (the keyboard sale's tab bar runs along the bottom,
        // and a click there opens the sale).
        QWidget *button = appBar(shell)->menuButton()->button();
        ASSERT_TRUE(button);
        button->setFocus();
        click(page, QPoint(page->width() - 10, 10));
        ASSERT_TRUE(focusIn(page));
    }
    EXPECT_TRUE(crashes.reports().isEmpty());
}

TEST_F(ShellByKeysTest, TheAppBarButtonStandsInTheBarAndTheDevtoolsNameTheTenantAndStore) {
    AuthenticatedApp *shell = signIn();
    ASSERT_TRUE(shell);
    AppBarWidget *bar = appBar(shell);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->menuButton()->button() && bar->menuButton()->button()->isVisible(); },
                                5000));
    QWidget *button = bar->menuButton()->button();
    runQueuedEvents();
    const QRect inBar(button->mapTo(bar, QPoint(0, 0)), button->size());
    // 6 above and below inside the 50-high bar, so its middle is the bar's and nothing is cut.
    EXPECT_EQ(inBar.top(), AppMainMenuDropdownOverlayWidget::verticalPadding);
    EXPECT_EQ(inBar.height(), AppBarWidget::barHeight - 2 * AppMainMenuDropdownOverlayWidget::verticalPadding);
    EXPECT_EQ(inBar.center().y(), bar->rect().center().y());
    EXPECT_TRUE(bar->rect().contains(inBar));
    // The face is as wide as asked; the focus ring around it is drawn outside.
    auto *body = qobject_cast<GlobalButtonBody *>(button);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->faceRect().width(), AppMainMenuDropdownOverlayWidget::buttonWidth);
    saveScreenshot(bar, "shell_app_bar");

    // Ctrl+Shift+I opens the developer tools, titled with the tenant and the store.
    keyTap(input(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<DevtoolsDialog>() != nullptr; }, 5000));
    const QString title =
        QStringLiteral("Devtools (%1 - %2)").arg(backend.script().tenantName, backend.script().storeName);
    EXPECT_EQ(title, "Devtools (Palvik Demo - Demo Store)");
    EXPECT_EQ(devtoolsDialogTitle(), title);
    bool shown = false;
    for (QLabel *label : navigator()->topRoute()->findChildren<QLabel *>())
        shown = shown || label->text() == title;
    EXPECT_TRUE(shown);
    saveScreenshot(window(), "shell_devtools");
}

TEST_F(ShellByKeysTest, EscapeClosesThePinChangePopover) {
    AuthenticatedApp *shell = signIn();
    ASSERT_TRUE(shell);
    click(appBar(shell)->userLabel());
    ChangePinPopover *popover = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            popover = top<ChangePinPopover>();
            return popover && focusIn(popover->currentPinField());
        },
        5000));
    typeText(input(), "12");
    saveScreenshot(window(), "shell_pin_popover");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routeOpen("GlobalPopover"); }, 5000));
    EXPECT_TRUE(top<AuthenticatedApp>());
}

TEST_F(ShellByKeysTest, TheLanguageDropDownShowsWholeLettersAndAListInsideTheWindow) {
    AuthenticatedApp *shell = signIn();
    ASSERT_TRUE(shell);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuDialog() && menuDialog()->searchField()->focusNode()->hasFocus(); },
                                5000));
    typeText(input(), "settings");
    keyTap(input(), Qt::Key_Down);
    keyTap(input(), Qt::Key_Return);
    AppSettingsOpenDialog *settings = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (settings = top<AppSettingsOpenDialog>()) != nullptr; }, 5000));
    GlobalDropDownButtonCore *drop = settings->languageDropdown()->dropDown();
    // The window at its smallest, the dialog's drop-down first with keys, then with the pointer.
    for (const QSize size : {QSize(1280, 960), QSize(1280, 720)}) {
        SCOPED_TRACE(size.height());
        window()->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return navigator()->size() == window()->centralWidget()->size(); }, 2000));
        runQueuedEvents();
        drop->setFocus();
        keyTap(input(), Qt::Key_Return);
        clock.advance(GlobalDropDownButtonCore::focusDelayMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return drop->searchField() && drop->searchField()->hasFocus(); }, 5000));
        QLineEdit *search = drop->searchField();
        typeText(input(), "gy");
        QWidget *menu = drop->menu();
        const QRect menuRect(menu->mapTo(navigator(), QPoint(0, 0)), menu->size());
        EXPECT_TRUE(navigator()->rect().contains(menuRect)) << menuRect.y() << "+" << menuRect.height();
        // The text's line fits the field's inside: nothing of "g" and "y" below its edge.
        QStyleOptionFrame option;
        option.initFrom(search);
        option.rect = search->rect();
        const QRect inner = search->style()->subElementRect(QStyle::SE_LineEditContents, &option, search);
        EXPECT_GE(inner.height(), search->fontMetrics().height()) << inner.height();
        saveScreenshot(window(), QStringLiteral("shell_language_drop_down_%1").arg(size.height()));
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !drop->isMenuOpen(); }, 5000));
    }
}

TEST(DeviceLineText, StoreTillNumberAndDeviceWithTheNumberOnlyForATill) {
    const LocalizationScope english{Locale("en")};
    DeviceInfo info;
    info.storeInfo.name = QStringLiteral("Oslo");
    info.name = QStringLiteral("Till PC");
    const std::pair<qint64, QString> cases[] = {{3, "Oslo, 3, Till PC"}, {0, "Oslo, Till PC"}};
    for (const auto &[number, text] : cases) {
        info.tillInfo.tillNumber = number;
        EXPECT_EQ(AppInformationAndOnboardingWidget::deviceLineText(info), text);
    }
    EXPECT_EQ(AppInformationAndOnboardingWidget::deviceLineText(std::nullopt), "Unknown");
}

TEST_F(ShellByKeysTest, ADeviceWithoutATillShowsNoTillNumber) {
    answerDeviceWithoutTill();
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    auto *box = window()->findChild<AppInformationAndOnboardingWidget *>();
    ASSERT_TRUE(box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->deviceLine()->text().startsWith("Demo Store"); }, 5000))
        << box->deviceLine()->text().toStdString();
    EXPECT_EQ(box->deviceLine()->text(), "Demo Store, Developer PC");
    saveScreenshot(window(), "login_footer_without_till");

    typeLogin(login, backend.script().pin);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<AuthenticatedApp>() != nullptr; }, 5000));
    AuthenticatedApp *shell = top<AuthenticatedApp>();
    EXPECT_FALSE(appBar(shell)->tillLabel()->isVisible());
    // The link chooser: "Cash register:" with no number after it.
    click(appBar(shell)->storeLabel());
    SelectOnboardingDialog *chooser = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (chooser = top<SelectOnboardingDialog>()) && chooser->rows().size() == 1; }, 5000));
    auto *number = chooser->rows().first()->findChild<QLabel *>("tillNumber");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), "");
    saveScreenshot(window(), "link_chooser_without_till");

    // A search without a match shows the kit's text for no results, not an empty list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusIn(chooser->searchField()); }, 5000));
    typeText(input(), "zzz");
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->rows().isEmpty(); }, 5000));
    EXPECT_FALSE(chooser->list()->isVisible());
    ASSERT_TRUE(chooser->emptyView()->isVisible());
    bool said = false;
    for (QLabel *label : chooser->emptyView()->findChildren<QLabel *>())
        said = said || label->text() == AppLocalizations::current().noneFound();
    EXPECT_TRUE(said);
    saveScreenshot(window(), "link_chooser_no_match");
    for (int i = 0; i < 3; ++i)
        keyTap(input(), Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->rows().size() == 1 && chooser->list()->isVisible(); }, 5000));
    EXPECT_FALSE(chooser->emptyView()->isVisible());
}

TEST_F(ShellByKeysTest, AFieldThatShowedAnErrorValidatesAgainOnEachChange) {
    OnboardingView *link = openLinkForm();
    ASSERT_TRUE(link);
    GlobalTextFieldWidget *code = link->deviceCodeField();
    // One border, the field's own outline (2 wide while focused): the input inside draws none
    // of the theme's bare inputs and keeps no padding of them.
    QLineEdit *line = code->lineEdit();
    QStyleOptionFrame option;
    option.initFrom(line);
    option.rect = line->rect();
    EXPECT_EQ(line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line), line->rect());
    EXPECT_EQ(code->shownOutline().width, 2);
    saveScreenshot(window(), "link_form_focused_field");
    typeText(input(), "DEVCODE");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return code->currentError().has_value(); }, 5000));
    EXPECT_EQ(code->currentError(),
              AppLocalizations::current().onboardingLinkDeviceDeviceCodeValidationMustBe8CharactersErrorText());
    typeText(input(), "1");
    EXPECT_EQ(code->currentError(), std::nullopt);
    EXPECT_EQ(code->shownError(), std::nullopt);
    // And shows it again when the text turns wrong again.
    keyTap(input(), Qt::Key_Backspace);
    EXPECT_TRUE(code->currentError().has_value());
    typeText(input(), "1");

    // The server dialog: a wrong address, then the shortcut "local" that becomes the stand-in's.
    ConnectToOtherServerDialog *server = openServerDialog(link);
    ASSERT_TRUE(server);
    GlobalTextFieldWidget *url = server->field();
    typeText(input(), "nothing");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return url->currentError().has_value(); }, 5000));
    EXPECT_EQ(url->currentError(), AppLocalizations::current().invalidUrl());
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    typeText(input(), "local");
    EXPECT_NE(url->text(), "local");
    EXPECT_EQ(url->currentError(), std::nullopt) << url->text().toStdString();
}

TEST_F(ShellByKeysTest, AWrongPinWritesOneLineAndNoStackTrace) {
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    backend.refuseNextLogin();
    // Standard error itself, besides the messages the log capture sees.
    QTemporaryFile err;
    ASSERT_TRUE(err.open());
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(err.handle(), STDERR_FILENO);
    const qsizetype from = logs.lines().size();
    typeLogin(login, "9999");
    const bool refused = QTest::qWaitFor([&] { return login->pinField()->text().isEmpty(); }, 5000);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    ASSERT_TRUE(refused);
    const QStringList lines = logs.lines().mid(from);
    QStringList refusals;
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(stackFrame)) << line.toStdString();
        if (line.startsWith("[Repository]")) refusals << line;
    }
    ASSERT_EQ(refusals.size(), 1) << lines.join("\n").toStdString();
    EXPECT_FALSE(refusals.first().contains(u'\n'));
    EXPECT_TRUE(refusals.first().contains(DevBackend::wrongPinMessage())) << refusals.first().toStdString();
    err.seek(0);
    const QString written = QString::fromUtf8(err.readAll());
    EXPECT_FALSE(written.contains(stackFrame)) << written.toStdString();
}

} // namespace
