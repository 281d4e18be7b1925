// The catalogue's delegate, its supported locales and the choice of a language class for a
// locale; the generated classes hold the texts.
#include "l10n/app_localizations.h"

#include "core/fatal_error.h"
#include "l10n/app_localizations_da.h"
#include "l10n/app_localizations_de.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fi.h"
#include "l10n/app_localizations_nb.h"
#include "l10n/app_localizations_nn.h"
#include "l10n/app_localizations_sv.h"
#include "l10n/localization_scope.h"

namespace palvik {

const AppLocalizationsDelegate &AppLocalizations::delegate() {
    static const AppLocalizationsDelegate instance;
    return instance;
}

const QList<Locale> &AppLocalizations::supportedLocales() {
    static const QList<Locale> locales = {
        Locale(QStringLiteral("da")), Locale(QStringLiteral("de")), Locale(QStringLiteral("en")),
        Locale(QStringLiteral("fi")), Locale(QStringLiteral("nb")), Locale(QStringLiteral("nn")),
        Locale(QStringLiteral("sv")),
    };
    return locales;
}

const AppLocalizations *AppLocalizations::maybeCurrent() {
    const LocalizationScope *scope = LocalizationScope::current();
    return scope ? &scope->catalogue() : nullptr;
}

const AppLocalizations &AppLocalizations::current() {
    const AppLocalizations *l10n = maybeCurrent();
    if (!l10n) throw FatalError(QStringLiteral("No texts can be read: no catalogue is installed"));
    return *l10n;
}

bool AppLocalizationsDelegate::isSupported(const Locale &locale) const {
    const QString code = locale.languageCode();
    for (const Locale &l : AppLocalizations::supportedLocales())
        if (l.languageCode() == code) return true;
    return false;
}

std::unique_ptr<AppLocalizations> AppLocalizationsDelegate::load(const Locale &locale) const {
    return lookupAppLocalizations(locale);
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const Locale &locale) {
    const QString code = locale.languageCode();
    if (code == u"da") return std::make_unique<AppLocalizationsDa>(code);
    if (code == u"de") return std::make_unique<AppLocalizationsDe>(code);
    if (code == u"en") return std::make_unique<AppLocalizationsEn>(code);
    if (code == u"fi") return std::make_unique<AppLocalizationsFi>(code);
    if (code == u"nb") return std::make_unique<AppLocalizationsNb>(code);
    if (code == u"nn") return std::make_unique<AppLocalizationsNn>(code);
    if (code == u"sv") return std::make_unique<AppLocalizationsSv>(code);
    throw FatalError(QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". "
                                    "This is likely an issue with the localizations generation tool.")
                         .arg(locale.toString()));
}

} // namespace palvik
