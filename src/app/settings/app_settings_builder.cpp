// The settings builder.
#include "app/settings/app_settings_builder.h"

#include "app/settings/app_settings_cubit.h"
#include "core/theme/theme_widgets.h"
#include "l10n/localization_scope.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

AppSettingsBuilder::AppSettingsBuilder(AppSettingsCubit &cubit, Builder builder, QWidget *parent)
    : QWidget(parent), builder_(std::move(builder)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cubit.listen(this,
                 [this](const AppSettingsState &, const AppSettingsState &current) { rebuild(current); });
    rebuild(cubit.state());
}

AppSettingsBuilder::~AppSettingsBuilder() {
    delete content_;
    localization_.reset();
}

void AppSettingsBuilder::rebuild(const AppSettingsState &state) {
    // Decided here: the catalogue scope refuses a language it does not hold.
    const QString language = runtimeLanguageCode(state.languageCode);
    if (language != runtimeLanguage_ || !localization_) {
        delete content_;
        localization_.reset();
        localization_ = std::make_unique<LocalizationScope>(Locale(language));
        runtimeLanguage_ = language;
    }
    const AppTheme theme =
        createThemeFromTextAndColorTheme(QApplication::palette(), state.textTheme, state.colorTheme);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) applyAppTheme(*app, theme);
    delete content_;
    if (!builder_) return;
    content_ = builder_(theme, state.languageCode);
    if (content_) layout()->addWidget(content_);
}

} // namespace palvik
