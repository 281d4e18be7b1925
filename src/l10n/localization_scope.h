// LocalizationScope: installs the catalogue and the locale that the application runs in, the
// one place where every state holder, action and formatting function finds its texts.
// intlLocale and currentLocale read it.
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/locale.h"

#include <memory>

namespace palvik {

class LocalizationScope {
public:
    // Runs the application in the locale; "no" gets the Nynorsk catalogue, as the shell's
    // Nynorsk delegate answers for it. Throws FatalError for a language outside the catalogue.
    explicit LocalizationScope(const Locale &locale);
    LocalizationScope(std::unique_ptr<AppLocalizations> catalogue, const Locale &locale);
    // Takes this scope off the chain wherever it sits: when it is the newest, the one installed
    // before it (still alive) comes back; a scope swapped in before the old one goes is untouched.
    ~LocalizationScope();
    LocalizationScope(const LocalizationScope &) = delete;
    LocalizationScope &operator=(const LocalizationScope &) = delete;

    const AppLocalizations &catalogue() const { return *catalogue_; }
    const Locale &locale() const { return locale_; }

    // The installed scope, or nullptr.
    static const LocalizationScope *current();

private:
    std::unique_ptr<AppLocalizations> catalogue_;
    Locale locale_;
};

// The locale name for formatting dates and numbers: the catalogue's localeName, with "nn" as
// "no". Throws FatalError when no catalogue is installed.
QString intlLocale();

// The text form of the locale the application runs in ("nb", or "no" while Nynorsk is chosen).
// Throws FatalError when none is installed.
QString currentLocale();

} // namespace palvik
