// The installed catalogue and locale, and the two locale accessors that read them.
#include "l10n/localization_scope.h"

#include "core/fatal_error.h"

namespace palvik {

namespace {

const LocalizationScope *installed = nullptr;

std::unique_ptr<AppLocalizations> loadFor(const Locale &locale) {
    if (locale.languageCode() == u"no")
        return AppLocalizations::delegate().load(Locale(QStringLiteral("nn")));
    return AppLocalizations::delegate().load(locale);
}

const LocalizationScope &requireScope() {
    if (!installed) throw FatalError(QStringLiteral("No texts can be read: no catalogue is installed"));
    return *installed;
}

} // namespace

LocalizationScope::LocalizationScope(const Locale &locale) : LocalizationScope(loadFor(locale), locale) {}

LocalizationScope::LocalizationScope(std::unique_ptr<AppLocalizations> catalogue, const Locale &locale)
    : catalogue_(std::move(catalogue)), locale_(locale), previous_(installed) {
    if (!catalogue_) throw FatalError(QStringLiteral("A localisation scope needs a catalogue"));
    installed = this;
}

LocalizationScope::~LocalizationScope() {
    if (installed == this) installed = previous_;
}

const LocalizationScope *LocalizationScope::current() { return installed; }

QString intlLocale() {
    const QString name = requireScope().catalogue().localeName();
    return name == u"nn" ? QStringLiteral("no") : name;
}

QString currentLocale() { return requireScope().locale().toString(); }

} // namespace palvik
