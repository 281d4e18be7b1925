// The installed catalogue and locale, and the two locale accessors that read them.
#include "l10n/localization_scope.h"

#include "core/fatal_error.h"

#include <QList>

namespace palvik {

namespace {

// Live scopes, oldest first; the newest is the installed one. A scope leaves from wherever it
// sits, so destruction in any order never leaves a pointer to a destroyed scope.
QList<const LocalizationScope *> &chain() {
    static auto *scopes = new QList<const LocalizationScope *>; // never freed: scopes may outlive statics
    return *scopes;
}

std::unique_ptr<AppLocalizations> loadFor(const Locale &locale) {
    if (locale.languageCode() == u"no")
        return AppLocalizations::delegate().load(Locale(QStringLiteral("nn")));
    return AppLocalizations::delegate().load(locale);
}

const LocalizationScope &requireScope() {
    const LocalizationScope *scope = LocalizationScope::current();
    if (!scope) throw FatalError(QStringLiteral("No texts can be read: no catalogue is installed"));
    return *scope;
}

} // namespace

LocalizationScope::LocalizationScope(const Locale &locale) : LocalizationScope(loadFor(locale), locale) {}

LocalizationScope::LocalizationScope(std::unique_ptr<AppLocalizations> catalogue, const Locale &locale)
    : catalogue_(std::move(catalogue)), locale_(locale) {
    if (!catalogue_) throw FatalError(QStringLiteral("A localisation scope needs a catalogue"));
    chain().append(this);
}

LocalizationScope::~LocalizationScope() { chain().removeOne(this); }

const LocalizationScope *LocalizationScope::current() { return chain().isEmpty() ? nullptr : chain().last(); }

QString intlLocale() {
    const QString name = requireScope().catalogue().localeName();
    return name == u"nn" ? QStringLiteral("no") : name;
}

QString currentLocale() { return requireScope().locale().toString(); }

} // namespace palvik
