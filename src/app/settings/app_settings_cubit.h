// AppSettingsCubit: the colour theme and display language of the whole application. The theme
// is not stored (every start and every log-out begins with the default); the language follows
// the signed-in user, or the device's tenant while nobody is signed in.
#pragma once

#include "core/async_data.h"
#include "core/color_theme.h"
#include "core/cubit.h"
#include "core/text_theme.h"

#include <QString>
#include <optional>

namespace palvik {

class DeviceManager;
struct TenantUser;

struct AppSettingsState {
    ColorTheme colorTheme;
    TextTheme textTheme;
    RetailThemeSetting themeSetting = RetailThemeSetting::teskalDefault;
    AsyncState<> saveSettingsState;
    QString languageCode;

    static AppSettingsState of(RetailThemeSetting themeSetting = RetailThemeSetting::teskalDefault,
                               QString languageCode = QStringLiteral("nb"));
    AppSettingsState copyWith(std::optional<QString> languageCode = std::nullopt,
                              std::optional<RetailThemeSetting> themeSetting = std::nullopt) const {
        return of(themeSetting.value_or(this->themeSetting), languageCode.value_or(this->languageCode));
    }

    bool operator==(const AppSettingsState &other) const {
        return themeSetting == other.themeSetting && languageCode == other.languageCode &&
               saveSettingsState == other.saveSettingsState && textTheme == other.textTheme;
    }
};

class AppSettingsCubit : public Cubit<AppSettingsState> {
    Q_OBJECT
public:
    // Installs itself as the reader of the current colour theme.
    explicit AppSettingsCubit(DeviceManager &device, QObject *parent = nullptr);
    ~AppSettingsCubit() override;

    void onInitSettingsFromUser(const TenantUser &tenantUser);
    void onInitSettingsFromDevice();
    void changeThemeToTeskalDefault();
    void onChangeThemeToQuelan();

private:
    DeviceManager &device_;
};

// The language the application runs in for a settings code: "nn" runs as "no", the other
// catalogue languages as themselves, anything else as "en".
QString runtimeLanguageCode(const QString &code);

} // namespace palvik
