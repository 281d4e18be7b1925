// The application settings: theme and language, and the colour theme reader of the kit.
#include "app/settings/app_settings_cubit.h"

#include "app/device_manager.h"
#include "data/models/auth/tenant_user.h"

#include <QPointer>

namespace palvik {

AppSettingsState AppSettingsState::of(RetailThemeSetting themeSetting, QString languageCode) {
    AppSettingsState state;
    state.themeSetting = themeSetting;
    state.languageCode = std::move(languageCode);
    state.colorTheme = ColorTheme::of(int(themeSetting) > 0 ? RetailThemeSetting::quelanClassic
                                                            : RetailThemeSetting::teskalDefault);
    TextStyle base;
    base.family = themeSetting == RetailThemeSetting::quelanClassic ? QStringLiteral("IBMPlexMono")
                                                                    : QStringLiteral("IBMPlexSans");
    state.textTheme = getTextTheme(state.colorTheme, base, themeSetting);
    return state;
}

AppSettingsCubit::AppSettingsCubit(DeviceManager &device, QObject *parent)
    : Cubit(AppSettingsState::of(), parent), device_(device) {
    QPointer<AppSettingsCubit> self(this);
    setColorThemeReader([self]() -> const ColorTheme & {
        return self ? self->state().colorTheme : ColorTheme::teskalDefault();
    });
}

AppSettingsCubit::~AppSettingsCubit() { setColorThemeReader({}); }

void AppSettingsCubit::onInitSettingsFromUser(const TenantUser &tenantUser) {
    emit(state().copyWith(tenantUser.languageCode));
}

void AppSettingsCubit::onInitSettingsFromDevice() {
    if (!device_.hasOnboardingData()) return;
    try {
        emit(state().copyWith(device_.deviceInfo().tenantInfo.languageCode));
    } catch (...) {
        // The device information is not read yet: the language stays.
    }
}

void AppSettingsCubit::changeThemeToTeskalDefault() {
    emit(state().copyWith(std::nullopt, RetailThemeSetting::teskalDefault));
}

void AppSettingsCubit::onChangeThemeToQuelan() {
    emit(state().copyWith(std::nullopt, RetailThemeSetting::quelanClassic));
}

QString runtimeLanguageCode(const QString &code) {
    if (code == QLatin1String("nn")) return QStringLiteral("no");
    static const QStringList supported{"da", "de", "en", "fi", "nb", "no", "sv"};
    return supported.contains(code) ? code : QStringLiteral("en");
}

} // namespace palvik
