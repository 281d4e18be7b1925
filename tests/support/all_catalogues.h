// allCatalogues: one catalogue of each of the seven languages, in the catalogue's order.
#pragma once

#include "l10n/app_localizations.h"

#include <memory>
#include <vector>

namespace palvik::test {

inline std::vector<std::unique_ptr<AppLocalizations>> allCatalogues() {
    std::vector<std::unique_ptr<AppLocalizations>> all;
    for (const Locale &locale : AppLocalizations::supportedLocales()) all.push_back(lookupAppLocalizations(locale));
    return all;
}

} // namespace palvik::test
