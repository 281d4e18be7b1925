// The application settings: the language and theme holder with its builder, the settings
// dialog's save against the stand-in (the exact body), its Save button, the lab taps and their
// banners, the update button, and the theme dialog.
#include "api/gen/tenant_user_response_schema.h"
#include "app/app_cubit.h"
#include "app/scope_fixture.h"
#include "app/settings/app_settings_builder.h"
#include "app/settings/app_settings_cubit.h"
#include "app/settings/app_settings_form_cubit.h"
#include "app/settings/app_settings_open_dialog.h"
#include "core/banners/banner_widget.h"
#include "core/color_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "init_auto_updater.h"
#include "l10n/app_localizations.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

class SettingsTest : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        scope->setAutoUpdater(&updater);
        runTask(manager->saveAccessToken(validToken("access")));
        signInWithLanguage("nb");
    }
    void signInWithLanguage(const QString &code) {
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->tenantUserUid = "user-uid";
        tenantUser->languageCode = code;
        UserManager::instance().setUser(
            TeskalUser{tenantUser, "tenant-uid", "store-uid", "kari", "1234", code});
    }
    AppSettingsOpenDialog *openSettings() {
        AppSettingsOpenDialog::open(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }));
        return dialog();
    }
    AppSettingsOpenDialog *dialog() const {
        Route *top = host->topRoute();
        return top && top->isPending() ? qobject_cast<AppSettingsOpenDialog *>(top->content()) : nullptr;
    }
    void closeSettings() {
        dialog()->requestClose();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() == nullptr; }));
    }
    void tap(int times) {
        for (int i = 0; i < times; ++i)
            dialog()->onVersionTapped();
    }
    TenantRepository &repositories_() { return scope->repositories().tenantRepository(); }
    bool labOn() { return scope->appCubit().state().isLabFeaturesEnabled; }

    RecordingAutoUpdater updater;
};

TEST_F(SettingsTest, SaveWaitsForAChangeAndPutsExactlyTheLanguage) {
    AppSettingsOpenDialog *settings = openSettings();
    saveScreenshot(window.get(), "settings_dialog");
    EXPECT_TRUE(settings->saveButton()->isButtonDisabled());
    settings->formCubit().onLanguageCodeChanged("sv");
    EXPECT_FALSE(settings->saveButton()->isButtonDisabled());
    settings->formCubit().onLanguageCodeChanged("nb");
    EXPECT_TRUE(settings->saveButton()->isButtonDisabled()) << "back at the opening language";
    keyTap(window->windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    // A request sent by the disabled Save would reach the server before the real save's below.
    EXPECT_TRUE(server.requests().isEmpty()) << "a disabled Save sends nothing";

    settings->formCubit().onLanguageCodeChanged("sv");
    api::TenantUserResponseSchema saved;
    saved.tenantUserUid = "user-uid";
    saved.languageCode = "sv";
    server.setResponder(
        [answer = answerOf(saved)](const RecordedRequest &) { return ScriptedAnswer::json(200, answer); });
    settings->saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() == nullptr; }, 5000));
    ASSERT_EQ(server.requests().size(), 1) << "only the enabled Save went out";
    EXPECT_EQ(server.requests()[0].requestLine(), "PUT /v2/tenants/tenant-uid/account");
    EXPECT_EQ(server.requests()[0].body, R"({"languageCode":"sv"})");
    EXPECT_EQ(scope->appSettingsCubit().state().languageCode, "sv");
}

TEST_F(SettingsTest, AFailedSaveKeepsTheDialogWithItsErrorAndSaveEnabled) {
    AppSettingsOpenDialog *settings = openSettings();
    settings->formCubit().onLanguageCodeChanged("da");
    server.setResponder([](const RecordedRequest &) {
        return ScriptedAnswer::json(400, R"({"code":"ErrBadRequest","message":"Language not allowed"})");
    });
    settings->saveButton()->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return settings->formCubit().state().saveSettingsState.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Language not allowed");
    EXPECT_EQ(dialog(), settings);
    EXPECT_FALSE(settings->saveButton()->isButtonDisabled());
    EXPECT_FALSE(GlobalLoadingOverlayWidget::of(host)->isLoading());
    EXPECT_EQ(scope->appSettingsCubit().state().languageCode, "nb");
}

TEST_F(SettingsTest, APinChangeSendsOnlyThePinAndKeepsTheOldOneWhenRefused) {
    AppSettingsFormCubit form(repositories_(), UserManager::instance().user());
    runTask(form.onChangePassword(""));
    EXPECT_TRUE(server.requests().isEmpty()) << "an empty PIN changes nothing";

    server.enqueue(ScriptedAnswer::json(400, R"({"code":"ErrPin","message":"PIN too simple"})"));
    runTask(form.onChangePassword("1111"));
    EXPECT_EQ(form.state().saveSettingsState.error, std::optional<QString>("PIN too simple"));
    EXPECT_EQ(UserManager::instance().user().password, "1234");

    api::TenantUserResponseSchema saved;
    saved.tenantUserUid = "user-uid";
    saved.displayName = "Kari N.";
    server.enqueue(ScriptedAnswer::json(200, answerOf(saved)));
    runTask(form.onChangePassword("4321"));
    EXPECT_EQ(server.requests().last().body, R"({"password":"4321"})");
    EXPECT_TRUE(form.state().saveSettingsState.isComplete());
    EXPECT_EQ(UserManager::instance().user().password, "4321");
    EXPECT_EQ(UserManager::instance().user().tenantUser->displayName, "Kari N.");
    EXPECT_EQ(UserManager::instance().user().userName, "kari");
}

TEST_F(SettingsTest, AUserLanguageInCapitalsShowsItsItem) {
    signInWithLanguage("SV");
    AppSettingsOpenDialog *settings = openSettings();
    EXPECT_EQ(settings->languageDropdown()->dropDown()->chosenIndex(),
              LaunguageDropdownWidget::languageCodes().indexOf("sv"));
}

TEST_F(SettingsTest, FiveTapsPerOpeningSwitchTheLabFeaturesWithABannerEachTime) {
    openSettings();
    tap(4);
    closeSettings();
    openSettings();
    tap(1);
    // A write through the same storage after the tap: once it is done, a toggle that tap started
    // has saved and set the state.
    runTask(manager->saveLabFeaturesEnabled(false));
    EXPECT_FALSE(labOn()) << "the count starts again with each opening";

    tap(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return labOn(); }));
    EXPECT_EQ(bannerText(), "Lab Features enabled");
    tap(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !labOn(); }));
    EXPECT_EQ(bannerText(), "Lab Features disabled");
    EXPECT_FALSE(manager->isLabFeaturesEnabled());
}

TEST_F(SettingsTest, TheUpdateButtonAsksTheUpdaterAndIsMissingWithTheMarkerFile) {
    AppSettingsOpenDialog *settings = openSettings();
    ASSERT_NE(settings->checkForUpdatesButton(), nullptr);
    settings->checkForUpdatesButton()->click();
    EXPECT_EQ(updater.calls(), QStringList({"checkForUpdates inBackground=false"}));
    closeSettings();

    QFile marker(QDir(tmp.path()).filePath("disable_auto_update"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(openSettings()->checkForUpdatesButton(), nullptr);
}

TEST_F(SettingsTest, ThemeAndLanguageFollowTheHolderThroughTheBuilder) {
    struct Case {
        QString code;
        QString runtime;
    } cases[] = {{"nn", "no"}, {"pl", "en"}, {"sv", "sv"}, {"nb", "nb"}};
    for (const Case &c : cases)
        EXPECT_EQ(runtimeLanguageCode(c.code), c.runtime) << c.code.toStdString();

    AppSettingsCubit &settings = scope->appSettingsCubit();
    QStringList built;
    AppSettingsBuilder builder(settings, [&](const AppTheme &theme, const QString &code) {
        built << code + "/" + theme.text.bodyMedium.family;
        return new QLabel(AppLocalizations::current().cancel());
    });
    TenantUser user;
    user.languageCode = "nn";
    settings.onInitSettingsFromUser(user);
    EXPECT_EQ(builder.runtimeLanguage(), "no");
    user.languageCode = "pl";
    settings.onInitSettingsFromUser(user);
    EXPECT_EQ(builder.runtimeLanguage(), "en");
    EXPECT_EQ(qobject_cast<QLabel *>(builder.content())->text(), "Cancel");

    // "Yes, please!" switches to the second colour set and the monospace font at once.
    ChangeToQuelanThemeDialog::open(page);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Route *top = host->topRoute();
        return top && top->isPending() && qobject_cast<ChangeToQuelanThemeDialog *>(top->content());
    }));
    auto *quelan = qobject_cast<ChangeToQuelanThemeDialog *>(host->topRoute()->content());
    ASSERT_TRUE(QTest::qWaitFor([&] { return quelan->yesButton()->hasFocus(); }));
    saveScreenshot(window.get(), "quelan_dialog");
    keyTap(window->windowHandle(), Qt::Key_Space);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return settings.state().themeSetting == RetailThemeSetting::quelanClassic; }));
    EXPECT_TRUE(currentColorTheme().isClassic());
    EXPECT_EQ(built.last(), "pl/IBMPlexMono");
    settings.changeThemeToTeskalDefault();
    EXPECT_FALSE(currentColorTheme().isClassic());
    EXPECT_EQ(built.last(), "pl/IBMPlexSans");
}

} // namespace
