// AppSettingsBuilder: builds its content anew with the theme and the language of the
// application settings whenever they change, applies the theme to the application and runs the
// texts in the settings' language.
#pragma once

#include "core/app_theme.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace palvik {

class AppSettingsCubit;
class LocalizationScope;
struct AppSettingsState;

class AppSettingsBuilder : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(const AppTheme &theme, const QString &languageCode)>;

    AppSettingsBuilder(AppSettingsCubit &cubit, Builder builder, QWidget *parent = nullptr);
    ~AppSettingsBuilder() override;

    QWidget *content() const { return content_; }
    // The language the texts run in now.
    QString runtimeLanguage() const { return runtimeLanguage_; }

private:
    void rebuild(const AppSettingsState &state);

    Builder builder_;
    QPointer<QWidget> content_;
    std::unique_ptr<LocalizationScope> localization_;
    QString runtimeLanguage_;
};

} // namespace palvik
